-- Transmission of electronic notes: what the manager's answers leave on a note (the login that
-- sent it, the authorisation's protocol and date, the authorised XML, the emission form's
-- contingency data), the package routines the send calls, the items of a regenerated note, the
-- manifests that carry a note, and the lookups of the invoicing undo's webhook.

alter table orbek_nfe.nota_fiscal
  add column if not exists usuario_transmissao        varchar(128),
  add column if not exists data_autorizacao           timestamp(0),
  add column if not exists numero_protocolo           varchar(20),
  add column if not exists arquivo_nfe                text,
  add column if not exists data_contingencia          timestamp(0),
  add column if not exists justificativa_contingencia varchar(256);
create index if not exists nota_fiscal_epec on orbek_nfe.nota_fiscal (codigo_empresa)
  where situacao = 'P' and forma_emissao = 4;

-- The login that put a note into a batch is the session's own, whatever the statement sends.
create or replace function orbek_nfe.carimba_usuario_transmissao() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if new.usuario_transmissao is distinct from old.usuario_transmissao and new.usuario_transmissao is not null
     and not orbek.pelo_superusuario() then
    new.usuario_transmissao := trim(session_user);
  end if;
  return new;
end $$;
drop trigger if exists nota_fiscal_usuario_transmissao on orbek_nfe.nota_fiscal;
create trigger nota_fiscal_usuario_transmissao before update of usuario_transmissao on orbek_nfe.nota_fiscal
  for each row execute function orbek_nfe.carimba_usuario_transmissao();

-- ---- Package routines of the send (no commit: the caller's unit decides) ----

-- The emission form of a note and its contingency data: a contingency form keeps the moment it was
-- chosen and its justification; the normal form (1) clears both.
create or replace function pkg_nota_fiscal.setarformaemissao(p_id_nota_fiscal double precision,
                                                             p_forma_emissao double precision,
                                                             p_justificativa varchar)
returns void
language plpgsql as $$
begin
  if p_forma_emissao is null or p_forma_emissao not in (1, 4, 5, 6, 7, 8) then
    raise exception 'Forma de emissão inválida: %.', coalesce(p_forma_emissao::text, 'nula');
  end if;
  if p_forma_emissao <> 1 and coalesce(trim(p_justificativa), '') = '' then
    raise exception 'Informe o motivo da contingência da nota %.', p_id_nota_fiscal;
  end if;
  update orbek_nfe.nota_fiscal
     set forma_emissao = p_forma_emissao,
         data_contingencia = case when p_forma_emissao = 1 then null else localtimestamp(0) end,
         justificativa_contingencia = case when p_forma_emissao = 1 then null else left(trim(p_justificativa), 256) end
   where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
end $$;

-- The carrier rule of a note sent: a note that names a carrier must name a registered entity.
create or replace function pkg_nota_fiscal.validaregratransportadora(p_id_nota_fiscal double precision)
returns void
language plpgsql as $$
declare
  v_transportadora double precision;
begin
  select id_entidade_transportadora into v_transportadora from orbek_nfe.nota_fiscal
   where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
  if v_transportadora is not null
     and not exists (select 1 from orbek_ven.entidade e where e.id_entidade = v_transportadora) then
    raise exception 'A transportadora % da nota % não está cadastrada.', v_transportadora, p_id_nota_fiscal;
  end if;
end $$;

-- A note the authority denied.
create or replace function pkg_nota_fiscal.denegar_nfe_facade(p_id_nota_fiscal double precision)
returns void
language plpgsql as $$
begin
  update orbek_nfe.nota_fiscal set situacao = 'G' where id_nota_fiscal = p_id_nota_fiscal;
  if not found then
    raise exception 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  end if;
end $$;

-- ---- Items of an electronic note ----

-- An item of the note knows the origin row it was made from.
alter table orbek_nfe.item_nota
  add column if not exists origem_item         varchar(3),
  add column if not exists sequencial_item     double precision;
create unique index if not exists item_nota_origem on orbek_nfe.item_nota (origem_item, sequencial_item)
  where sequencial_item is not null;
create sequence if not exists orbek_nfe.sq_item_nota start with 100000;

create schema if not exists pkg_item_nota;

-- Creates or refreshes the electronic item of an origin item (its electronic note must exist):
-- its note, product code and quantity. Origins: "ES" an incoming item (orbek_mat.item_entrada),
-- "F" an outgoing product item (orbek_ven.item_saida_produto: its weight for a unit type other
-- than "U"), "A" a stand-alone note's item (orbek_mat.item_nota_servico, with its values and
-- taxes), "FEA" a species item
-- (orbek_pec.item_especie_nota, product "E" + the species), "FEM" a description item
-- (orbek_pec.item_descricao_nota, likewise), "FE" either (a description item given by its id
-- negated, as itens_origem lists it), "DS" a customer-return item (orbek_ven.devolucao_cliente_item
-- of the return of that incoming note). "DE" (the return items of an outgoing devolution) is
-- refused: their table is not in this database. Returns the item's id.
create or replace function pkg_item_nota.gerar_item_nfe(p_item double precision, p_origem varchar,
                                                        p_flag double precision default 0)
returns double precision
language plpgsql as $$
declare
  v_nota     double precision;
  v_produto  varchar;
  v_seq_prod double precision;
  v_qtd      double precision;
  v_id       double precision;
  v_origem   varchar := p_origem;
  v_item     double precision := p_item;
  v_tipo     varchar;
begin
  if p_origem = 'ES' then
    v_tipo := 'Item de entrada';
    select ne.id_nota_fiscal, trunc(ie.codigo_material)::bigint::text, null, ie.quantidade
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_mat.item_entrada ie
      join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
     where ie.sequencial_item_entrada = v_item;
  elsif p_origem = 'F' then
    v_tipo := 'Item de produto da nota de saída';
    select ns.id_nota_fiscal, nullif(trim(p.codigo_produto), ''), i.sequencial_produto,
           case when i.tipo_unidade_medida = 'U' then i.quantidade else coalesce(i.peso, i.quantidade) end
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_ven.item_saida_produto i
      join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = i.sequencial_nota_saida
      left join orbek_ven.produto p on p.sequencial_produto = i.sequencial_produto
     where i.id_item_saida_produto = v_item;
  elsif p_origem = 'A' then
    v_tipo := 'Item da nota avulsa';
    select ns.id_nota_fiscal,
           coalesce(nullif(trim(i.codigo_produto), ''), trunc(i.codigo_material)::bigint::text), i.sequencial_produto, i.quantidade
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_mat.item_nota_servico i
      join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = i.sequencial_nota_saida
     where i.sequencial_item_nota_servico = v_item;
  elsif p_origem = 'FEA' or (p_origem = 'FE' and p_item > 0) then
    v_tipo := 'Item de espécie da nota de entrada';
    v_origem := 'FEA';
    select ne.id_nota_fiscal, 'E' || trunc(i.id_especie_gado)::bigint::text, null, i.quantidade
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_pec.item_especie_nota i
      join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = i.sequencial_nota_entrada
     where i.id_item_especie_nota = v_item;
  elsif p_origem = 'FEM' or (p_origem = 'FE' and p_item < 0) then
    v_tipo := 'Item de descrição da nota de entrada';
    v_origem := 'FEM';
    v_item := abs(p_item);
    select ne.id_nota_fiscal, 'E' || trunc(i.id_especie_gado)::bigint::text, null, i.quantidade
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_pec.item_descricao_nota i
      join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = i.sequencial_nota_entrada
     where i.id_item_descricao_nota = v_item;
  elsif p_origem = 'DS' then
    v_tipo := 'Item da devolução de cliente';
    select ne.id_nota_fiscal, nullif(trim(i.codigo_produto), ''), i.sequencial_produto, i.quantidade
      into v_nota, v_produto, v_seq_prod, v_qtd
      from orbek_ven.devolucao_cliente_item i
      join orbek_ven.devolucao_cliente d on d.sequencial_devolucao_cliente = i.sequencial_devolucao_cliente
      join orbek_mat.nota_entrada ne on ne.sequencial_nota_entrada = d.sequencial_nota_entrada
     where i.id_devolucao_cliente_item = v_item;
  elsif p_origem = 'DE' then
    raise exception 'A geração dos itens de origem DE (devolução de entrada) ainda não está disponível nesta versão.';
  else
    raise exception 'Origem de nota fiscal não prevista: %.', p_origem;
  end if;
  if not found then
    raise exception '% % não encontrado.', v_tipo, v_item;
  end if;
  if v_nota is null then
    raise exception 'A nota do % % não tem nota fiscal eletrônica.', lower(v_tipo), v_item;
  end if;
  if v_produto is null then
    raise exception 'O % % não tem o código do produto.', lower(v_tipo), v_item;
  end if;
  select id_item_nota into v_id from orbek_nfe.item_nota where origem_item = v_origem and sequencial_item = v_item;
  if v_id is null then
    v_id := nextval('orbek_nfe.sq_item_nota');
    insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, origem_item, sequencial_item)
    values (v_id, v_nota, v_origem, v_item);
  end if;
  update orbek_nfe.item_nota set id_nota_fiscal = v_nota, codigo_produto = v_produto,
                                 sequencial_produto = coalesce(v_seq_prod, sequencial_produto), quantidade = v_qtd
   where id_item_nota = v_id;
  -- A stand-alone note's item carries its values and taxes as its item form computed them: the
  -- quantity sold (the weight of an item sold by the kilogram), the products value the note's
  -- total adds, the CFOP and the ICMS, IPI, PIS and COFINS situations, bases, rates and values.
  if v_origem = 'A' then
    update orbek_nfe.item_nota n
       set numero_item = (select count(*) from orbek_mat.item_nota_servico o
                           where o.sequencial_nota_saida = i.sequencial_nota_saida
                             and o.sequencial_item_nota_servico <= i.sequencial_item_nota_servico),
           sequencial_item_nota_servico = i.sequencial_item_nota_servico,
           quantidade = case when upper(trim(coalesce(i.codigo_unidade_medida, ''))) = 'KG' and coalesce(i.peso, 0) <> 0
                             then i.peso else i.quantidade end,
           valor_unitario = i.valor_unitario,
           total_item = pkg_nota_saida.valor_produto_item(i, false),
           unidade = i.codigo_unidade_medida, unidade_tributada = i.codigo_unidade_medida,
           cfop = trunc(i.codigo_natureza_operacao)::bigint::text,
           cst_icms = nullif(trim(i.codigo_situacao_tributaria), ''), modalidade_bc_icms = i.modalidade_icms,
           reducao_bc_icms = nullif(i.reducao_base_icms, 0), base_icms = i.base_calculo_icms,
           aliquota_icms = coalesce(i.aliquota_icms_nfe, i.icms), valor_icms = i.valor_icms_nfe,
           modalidade_bc_st = i.modalidade_icms_st, reducao_bc_st = nullif(i.reducao_base_icms_st, 0),
           base_icms_st = i.base_calculo_icms_st, aliquota_icms_st = i.aliquota_icms_st, valor_icms_st = i.valor_icms_st,
           cst_ipi = nullif(trim(i.situacao_tributaria_ipi), ''), base_ipi = i.base_calculo_ipi,
           aliquota_ipi = i.aliquota_ipi_nfe, valor_ipi = i.valor_ipi_nfe,
           cst_pis = nullif(trim(i.situacao_tributaria_pis), ''), base_pis = i.base_calculo_pis,
           aliquota_pis = i.aliquota_percentual_pis, valor_pis = i.valor_pis_nfe,
           cst_cofins = nullif(trim(i.situacao_tributaria_cofins), ''), base_cofins = i.base_calculo_cofins,
           aliquota_cofins = i.aliquota_percentual_cofins, valor_cofins = i.valor_cofins_nfe,
           valor_frete = nullif(i.valor_frete, 0), valor_desconto = nullif(i.desconto_valor, 0),
           valor_outros = nullif(i.despesas_acessorias, 0)
      from orbek_mat.item_nota_servico i
     where n.id_item_nota = v_id and i.sequencial_item_nota_servico = v_item;
  end if;
  return v_id;
end $$;

-- The origin items of a note, by its origin (the items gerar_item_nfe refreshes); a settlement's
-- entry note ("FE") lists its species items and then its description items, these by their id
-- negated.
create or replace function pkg_item_nota.itens_origem(p_sequencial_nota double precision, p_origem varchar)
returns setof double precision
language plpgsql stable as $$
begin
  if p_origem = 'ES' then
    return query select ie.sequencial_item_entrada from orbek_mat.item_entrada ie
                  where ie.sequencial_nota_entrada = p_sequencial_nota order by ie.sequencial_item_entrada;
  elsif p_origem = 'F' then
    return query select i.id_item_saida_produto from orbek_ven.item_saida_produto i
                  where i.sequencial_nota_saida = p_sequencial_nota order by i.id_item_saida_produto;
  elsif p_origem = 'A' then
    return query select i.sequencial_item_nota_servico from orbek_mat.item_nota_servico i
                  where i.sequencial_nota_saida = p_sequencial_nota order by i.sequencial_item_nota_servico;
  elsif p_origem in ('FEA', 'FEM', 'FE') then
    if p_origem in ('FEA', 'FE') then
      return query select i.id_item_especie_nota from orbek_pec.item_especie_nota i
                    where i.sequencial_nota_entrada = p_sequencial_nota order by i.id_item_especie_nota;
    end if;
    if p_origem in ('FEM', 'FE') then
      return query select case when p_origem = 'FE' then -i.id_item_descricao_nota else i.id_item_descricao_nota end
                     from orbek_pec.item_descricao_nota i
                    where i.sequencial_nota_entrada = p_sequencial_nota order by i.id_item_descricao_nota;
    end if;
  elsif p_origem = 'DS' then
    return query select i.id_devolucao_cliente_item from orbek_ven.devolucao_cliente_item i
                   join orbek_ven.devolucao_cliente d on d.sequencial_devolucao_cliente = i.sequencial_devolucao_cliente
                  where d.sequencial_nota_entrada = p_sequencial_nota order by i.id_devolucao_cliente_item;
  elsif p_origem = 'DE' then
    raise exception 'A regeneração dos itens de origem DE (devolução de entrada) ainda não está disponível nesta versão.';
  else
    raise exception 'Origem de nota fiscal não prevista: %.', p_origem;
  end if;
end $$;

-- ---- Manifests that carry a note or a freight document ----

create table if not exists orbek_nfe.mdfe (
  id_mdfe          double precision primary key,
  codigo_empresa   double precision,
  numero_documento double precision,
  situacao         varchar(2) default 'D'
);
create table if not exists orbek_nfe.mdfe_documento (
  id_mdfe_documento double precision primary key,
  id_mdfe           double precision not null references orbek_nfe.mdfe on delete cascade,
  id_nota_fiscal    double precision,
  id_cte            double precision
);
create index if not exists mdfe_documento_nota on orbek_nfe.mdfe_documento (id_nota_fiscal);
create index if not exists mdfe_documento_cte on orbek_nfe.mdfe_documento (id_cte);

-- ---- What the invoicing undo's webhook asks of a loading list ----

-- An order item's account product, and the EFD item type of a material.
create table if not exists orbek_ven.conta_corrente_produto (
  id_conta_corrente_produto double precision primary key,
  sequencial_produto        double precision not null
);
create table if not exists orbek_fis.tipo_item_efd (
  id_tipo_item_efd double precision primary key,
  codigo           varchar(2) not null,
  descricao        varchar(100)
);
alter table orbek_ven.item_pedido add column if not exists id_conta_corrente_produto double precision;
alter table orbek_mat.material add column if not exists id_tipo_item_efd double precision;

-- ---- What the boleto web-service hand-off of the manager reads ----

-- A receivable title's id at the boleto web service, and a loading list's master list (the lists
-- loaded together under one).
alter table orbek_fin.titulo_receber add column if not exists id_integracao_plugboleto varchar(100);
alter table orbek_ven.romaneio add column if not exists sequencial_romaneio_mestre double precision;
