-- Stand-alone notes printed on paper: their cancellation (transfer destination, assets, titles)
-- and the sanitary certificate / transit guide prints.

-- The site through which this database reaches a company's own tables (a configured site of the
-- installation's site registry). An identifier, never anything else; never put into a statement.
alter table orbek_fis.empresa
  add column if not exists dblink varchar(63) check (dblink is null or dblink ~ '^[a-z_][a-z0-9_]*$');

-- The warehouse a transfer note sends its goods to.
alter table orbek_mat.transferencia
  add column if not exists codigo_almoxarifado_destino double precision;

-- Certificate print parameters and the codes of a title cancellation.
alter table orbek_ven.parametros
  add column if not exists imprime_dados_certificado        double precision default 0,
  add column if not exists serie_certificado                varchar(10),
  add column if not exists graus_certificado                varchar(10),
  add column if not exists vias_certificado                 double precision,
  add column if not exists informar_numero_sif              double precision default 0,
  add column if not exists codigo_tipo_baixa_cancelamento   double precision,
  add column if not exists codigo_instrucao_cancelamento    double precision;

-- The product's text on certificates and whether it is edible (1).
alter table orbek_ven.produto
  add column if not exists descricao_certificado varchar(200),
  add column if not exists comestivel            double precision default 0;

-- Where a fixed asset is and where it was before a note moved it.
alter table orbek_fis.bem
  add column if not exists id_objeto_custo           double precision,
  add column if not exists id_local_bem              double precision,
  add column if not exists id_responsavel            double precision,
  add column if not exists situacao                  varchar(1),
  add column if not exists observacao_local          varchar(200),
  add column if not exists id_objeto_custo_anterior  double precision,
  add column if not exists id_local_bem_anterior     double precision,
  add column if not exists id_responsavel_anterior   double precision,
  add column if not exists situacao_anterior         varchar(1),
  add column if not exists observacao_local_anterior varchar(200);

-- 1 when the note is printed on paper (it has no electronic note), 0 when the electronic issuer
-- handles it. Stand-in of the note package's rule.
create or replace function pkg_nota_saida.imprime_nota_avulsa_papel(p_sequencial_nota double precision)
returns double precision language sql stable as $$
  select case when n.id_nota_fiscal is null then 1 else 0 end::double precision
    from orbek_mat.nota_saida n
   where n.sequencial_nota_saida = p_sequencial_nota
$$;

-- Cancels a stand-alone note printed on paper: situation 'C', the day and the session's login.
-- Runs with the caller's rights (the caller must be allowed to change the note) and commits
-- nothing: the caller's transaction holds the whole cancellation. Stand-in of the note package.
create or replace function pkg_nota_saida.cancela_nota_saida_avulsa(p_sequencial_nota double precision)
returns void language plpgsql as $$
begin
  update orbek_mat.nota_saida
     set situacao = 'C', data_cancelamento = localtimestamp(0), usuario_cancelamento = upper(session_user)
   where sequencial_nota_saida = p_sequencial_nota and origem = 'M';
  if not found then
    raise exception 'Nota de Saída % não encontrada.', p_sequencial_nota;
  end if;
end $$;

-- Moves a note's fixed asset: the new cost object, location, responsible and situation when given,
-- else the previous ones passed (the asset returns to where it was). Caller's rights, no commit.
create or replace function pkg_item_nota_servico.atualiza_bem(
  p_sequencial_nota double precision, p_id_bem double precision,
  p_objeto_custo double precision, p_local double precision, p_responsavel double precision, p_situacao varchar,
  p_objeto_custo_anterior double precision, p_local_anterior double precision,
  p_responsavel_anterior double precision, p_situacao_anterior varchar, p_observacao_anterior varchar)
returns void language plpgsql as $$
begin
  if not exists (select 1 from orbek_mat.item_nota_servico i
                  where i.sequencial_nota_saida = p_sequencial_nota and i.id_bem = p_id_bem) then
    raise exception 'O bem % não pertence à nota %.', p_id_bem, p_sequencial_nota;
  end if;
  update orbek_fis.bem
     set id_objeto_custo = coalesce(p_objeto_custo, p_objeto_custo_anterior),
         id_local_bem = coalesce(p_local, p_local_anterior),
         id_responsavel = coalesce(p_responsavel, p_responsavel_anterior),
         situacao = coalesce(p_situacao, p_situacao_anterior),
         observacao_local = case when p_local is null then p_observacao_anterior else observacao_local end
   where id_bem = p_id_bem;
end $$;

-- Cancellation of a receivable title of a cancelled note: the company's cancellation instruction
-- is recorded on the title (once). The open value is checked against the title; the write-off
-- itself stays with the receipt package. Caller's rights, no commit. Stand-in of the package.
create or replace function pkg_nota_fiscal.gera_cancelamento_titulo(
  p_sequencial_titulo double precision, p_empresa double precision, p_valor double precision, p_valor_baixa double precision)
returns void language plpgsql as $$
declare
  v_instrucao double precision;
  v_tipo_baixa double precision;
  v_titulo orbek_fin.titulo_receber%rowtype;
  v_aberto numeric;
begin
  select p.codigo_instrucao_cancelamento, p.codigo_tipo_baixa_cancelamento into v_instrucao, v_tipo_baixa
    from orbek_ven.parametros p where p.codigo_empresa = p_empresa;
  select * into v_titulo from orbek_fin.titulo_receber t where t.sequencial_titulo_receber = p_sequencial_titulo for update;
  if not found then
    raise exception 'Título a Receber % não encontrado.', p_sequencial_titulo;
  end if;
  if coalesce(p_valor, 0) < 0 or coalesce(p_valor_baixa, 0) > coalesce(p_valor, 0) then
    raise exception 'Valor de cancelamento inválido para o Título a Receber %.', p_sequencial_titulo;
  end if;
  if v_instrucao is not null and not exists (
       select 1 from orbek_fin.instrucao_titulo i
        where i.sequencial_titulo_receber = p_sequencial_titulo and i.codigo_instrucao_cobranca = v_instrucao) then
    insert into orbek_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca)
    values (p_sequencial_titulo, v_instrucao);
  end if;
  -- The write-off of what is still open of the title, once: a receipt of the company's cancellation
  -- settlement type, which the receipt rules check (the login's right to the type) and which
  -- settles the title. A title already settled, or with nothing open, is left as it is.
  v_aberto := least(round(coalesce(p_valor_baixa, 0)::numeric, 2),
                    round(pkg_titulo_receber.valor_aberto(p_sequencial_titulo)::numeric, 2));
  if v_titulo.data_baixa is null and v_aberto > 0 then
    if v_tipo_baixa is null then
      raise exception 'A empresa % não tem o tipo de baixa do cancelamento de títulos nos parâmetros comerciais: o título a receber % não foi baixado.',
        trunc(p_empresa)::bigint, coalesce(nullif(trim(v_titulo.numero_titulo), ''), trunc(p_sequencial_titulo)::bigint::text);
    end if;
    insert into orbek_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,
                                              acrescimo1, acrescimo2, desconto1, desconto2, data)
    values (p_sequencial_titulo, v_tipo_baixa, v_aberto, v_aberto, 0, 0, 0, 0, date_trunc('day', localtimestamp(0)));
  end if;
end $$;

-- The plant inspection texts the certificate and guide forms print with the company data.
alter table orbek.config_orbek
  add column if not exists texto_inspecao_certificado varchar(200),
  add column if not exists texto_inspecao_caldurino   varchar(200);
