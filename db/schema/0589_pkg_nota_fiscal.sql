-- The electronic note of a fiscal note, once for the system: every routine that gives a note its
-- electronic note calls pkg_nota_fiscal.gerar_nfe. No commit: the caller's transaction decides.

create schema if not exists pkg_nota_fiscal;
create sequence if not exists orbek_nfe.sq_nota_fiscal start with 100000;

-- Creates or refreshes the electronic note of a note: p_sequencial_nota is the note's row in its
-- origin: an entry note (orbek_mat.nota_entrada) for "FE" a settlement's entry note, "FEA" and
-- "FEM" its species and description notes, "E" and "ES" other entry notes; an outgoing note
-- (orbek_mat.nota_saida) for "F". A note that has its electronic note keeps its id, its number
-- once given and its access key, whatever origin of its kind it is called with; the header
-- (company, series, species, dates, total, category, an entry note's SEFAZ payment means) is
-- refreshed from the note, and its access key built (orbek_nfe.gerar_chave_acesso). While the note
-- is in typing, the nature of the operation comes from its tax lines and an outgoing note's
-- recipient is its client's entity (each kept when the note gives none). p_flag 1 also
-- refreshes the number from the note while it is in typing or has no key yet. Returns the id.
create or replace function pkg_nota_fiscal.gerar_nfe(p_sequencial_nota double precision, p_origem varchar,
                                                     p_flag double precision default 0)
returns double precision
language plpgsql as $$
declare
  v_entrada  boolean := p_origem in ('FE', 'FEA', 'FEM', 'E', 'ES');
  v_origens  varchar[];
  v_tipo     varchar(1);
  v_atual    double precision;
  v_numero   double precision;
  v_empresa  double precision;
  v_serie    varchar(5);
  v_especie  varchar(10);
  v_emissao  timestamp(0);
  v_saida    timestamp(0);
  v_total    double precision;
  v_cat      double precision;
  v_meio     varchar(2);
  v_desc     varchar(100);
  v_natureza varchar(60);
  v_dest     double precision;
  v_id       double precision;
begin
  if v_entrada then
    v_origens := array['FE', 'FEA', 'FEM', 'E', 'ES'];
    v_tipo := 'E';
    select ne.id_nota_fiscal, ne.nota_entrada, ne.codigo_empresa, ne.serie, ne.especie, ne.data_emissao,
           ne.data_entrada, ne.valor_total, ne.sequencial_categoria_entrada, ne.forma_pgto_sefaz,
           ne.desc_meio_pagamento_sefaz
      into v_atual, v_numero, v_empresa, v_serie, v_especie, v_emissao, v_saida, v_total, v_cat, v_meio, v_desc
      from orbek_mat.nota_entrada ne where ne.sequencial_nota_entrada = p_sequencial_nota for update;
    if not found then
      raise exception 'Nota de entrada % não encontrada.', p_sequencial_nota;
    end if;
  elsif p_origem = 'F' then
    v_origens := array['F'];
    v_tipo := 'S';
    select ns.id_nota_fiscal, coalesce(ns.nota_saida, ns.numero_nota), ns.codigo_empresa, ns.serie, ns.especie,
           ns.data_emissao, ns.data_saida, ns.valor_total, ns.sequencial_categoria_pedido,
           (select c.id_entidade from orbek_fin.cliente c where c.codigo_cliente = ns.codigo_cliente)
      into v_atual, v_numero, v_empresa, v_serie, v_especie, v_emissao, v_saida, v_total, v_cat, v_dest
      from orbek_mat.nota_saida ns where ns.sequencial_nota_saida = p_sequencial_nota for update;
    if not found then
      raise exception 'Nota de saída % não encontrada.', p_sequencial_nota;
    end if;
  else
    raise exception 'Origem de nota fiscal não prevista: %.', p_origem;
  end if;
  -- The nature of the operation the note's text names: the CFOP codes of its tax lines with their
  -- names (an outgoing note's, an entry note's); a settlement's entry note names its highest.
  if p_origem in ('FE', 'FEA', 'FEM') then
    select left(max(trunc(t.codigo_natureza_operacao)::bigint || ' ' || coalesce(trim(n.nome), trim(n.descricao), '')), 60)
      into v_natureza
      from orbek_mat.tributacao_entrada t
      left join orbek_mat.natureza_operacao n on n.codigo_natureza_operacao = t.codigo_natureza_operacao
     where t.sequencial_nota_entrada = p_sequencial_nota and t.codigo_natureza_operacao is not null;
  elsif v_entrada then
    v_natureza := left(orbek_mat.concatena_cfop_entrada(p_sequencial_nota), 60);
  else
    v_natureza := left(orbek_ven.concatena_cfop_saida(p_sequencial_nota), 60);
  end if;
  v_id := v_atual;
  if v_id is not null and not exists (select 1 from orbek_nfe.nota_fiscal where id_nota_fiscal = v_id) then
    v_id := null;
  end if;
  if v_id is null then
    select id_nota_fiscal into v_id from orbek_nfe.nota_fiscal
     where origem = any(v_origens) and sequencial_nota = p_sequencial_nota;
  end if;
  if v_id is null then
    v_id := nextval('orbek_nfe.sq_nota_fiscal');
    insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, origem, tipo_documento,
                                       numero_documento, emitente, data_criacao, usuario_criacao)
    values (v_id, 'D', p_sequencial_nota, p_origem, v_tipo, v_numero, 0, localtimestamp(0), session_user);
  end if;
  update orbek_nfe.nota_fiscal
     set sequencial_nota = p_sequencial_nota, origem = p_origem, tipo_documento = v_tipo,
         numero_documento = case when numero_documento is null or (p_flag = 1 and (chave_acesso is null or situacao = 'D'))
                                 then v_numero else numero_documento end,
         codigo_empresa = v_empresa, serie = v_serie, especie = v_especie,
         data_emissao = v_emissao, data_saida_entrada = v_saida, valor_total = v_total, categoria = v_cat,
         meio_pagamento = coalesce(v_meio, meio_pagamento),
         descricao_meio_pagamento = coalesce(left(v_desc, 60), descricao_meio_pagamento),
         natureza_operacao = case when situacao = 'D' or natureza_operacao is null
                                  then coalesce(nullif(v_natureza, ''), natureza_operacao) else natureza_operacao end,
         id_entidade_dest = case when situacao = 'D' or id_entidade_dest is null
                                 then coalesce(v_dest, id_entidade_dest) else id_entidade_dest end
   where id_nota_fiscal = v_id;
  if v_atual is distinct from v_id then
    if v_entrada then
      update orbek_mat.nota_entrada set id_nota_fiscal = v_id where sequencial_nota_entrada = p_sequencial_nota;
    else
      update orbek_mat.nota_saida set id_nota_fiscal = v_id where sequencial_nota_saida = p_sequencial_nota;
    end if;
  end if;
  -- Its access key from the header just written (kept once the note has been sent).
  perform orbek_nfe.gerar_chave_acesso(v_id);
  return v_id;
end $$;

-- ---- What the electronic-document manager screen reads ----

-- The notes the manager screen may show: visualizar 1 for the company's own notes that the
-- session's login may work with.
create or replace view orbek_nfe.vw_nfe2 as
  select nf.id_nota_fiscal,
         case when coalesce(nf.emitente, 0) = 0 and orbek.permissao_empresa(coalesce(nf.codigo_empresa, 0)) = 1
                   or nf.codigo_empresa is null then 1 else 0 end as visualizar
    from orbek_nfe.nota_fiscal nf;

-- The loading list of an outgoing note (the manager screen's loading-list page).
alter table orbek_mat.nota_saida add column if not exists sequencial_romaneio double precision;
create index if not exists nota_saida_romaneio on orbek_mat.nota_saida (sequencial_romaneio);
-- FS-DA contingency allowed by the company's commercial parameters (1 allowed).
alter table orbek_ven.parametros add column if not exists permite_contigencia_fsda double precision default 1;

-- Billing dates of a company: situacao "P" planned (not opened yet), "A" open, "F" closed.
create table if not exists orbek_fis.controle_data_faturamento (
  codigo_empresa   double precision not null,
  data_faturamento date not null,
  situacao         varchar(1),
  primary key (codigo_empresa, data_faturamento)
);
