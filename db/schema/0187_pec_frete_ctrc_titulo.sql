-- Note and title generation of the road freight bills and the cargo manifests linked to a bill:
-- the company's title defaults, the manifests with their notes, and the stand-in of the package
-- that turns a printed or released bill into its entry note, payable and receivable titles.

-- The title dialog's defaults of a company: receivable cost object, collection species, the
-- receivable account by the sender's region ('DE' or else) and the payable account.
alter table orbek_ven.parametros
  add column if not exists objeto_custo_receber_frete double precision,
  add column if not exists especie_cobranca_frete     double precision,
  add column if not exists empenho_receber_de_frete   double precision,
  add column if not exists empenho_receber_fe_frete   double precision,
  add column if not exists empenho_frete              double precision;

-- Cargo manifests: situacao 'G' generated, 'I' printed, 'C' cancelled; each item one outgoing note
-- with its value when it was added.
create sequence if not exists orbek_pec.sq_manifesto_carga;
create table if not exists orbek_pec.manifesto_carga (
  id_manifesto_carga   double precision primary key,
  codigo_empresa       double precision not null,
  numero_manifesto     double precision not null,
  id_frete_ctrc        double precision references orbek_pec.frete_ctrc on delete set null,
  data_emissao         timestamp(0),
  situacao             varchar(1) not null default 'G' check (situacao in ('G', 'I', 'C')),
  usuario_emissao      varchar(30),
  usuario_cancelamento varchar(30),
  data_cancelamento    timestamp(0),
  motivo_cancelamento  varchar(200),
  usuario_reemissao    varchar(30),
  observacao           varchar(500)
);
create index if not exists manifesto_carga_frete on orbek_pec.manifesto_carga (id_frete_ctrc);
create sequence if not exists orbek_pec.sq_item_manifesto_carga;
create table if not exists orbek_pec.item_manifesto_carga (
  id_item_manifesto_carga double precision primary key,
  id_manifesto_carga      double precision not null references orbek_pec.manifesto_carga on delete cascade,
  sequencial_nota_saida   double precision not null,
  valor_nota              double precision
);
create index if not exists item_manifesto_carga_manifesto on orbek_pec.item_manifesto_carga (id_manifesto_carga);

-- STAND-IN for the main ERP's generation: what gera_nota was asked to write for a bill, one row
-- per side ('N' entry note, 'P' payable title, 'R' receivable title) with its parameters.
create sequence if not exists orbek_pec.sq_frete_ctrc_geracao;
create table if not exists orbek_pec.frete_ctrc_geracao (
  id_frete_ctrc_geracao double precision primary key default nextval('orbek_pec.sq_frete_ctrc_geracao'),
  id_frete_ctrc         double precision not null references orbek_pec.frete_ctrc on delete cascade,
  lado                  varchar(1) not null check (lado in ('N', 'P', 'R')),
  codigo_fornecedor     double precision,
  objeto_custo          double precision,
  empenho               double precision,
  especie_cobranca      varchar(20),
  vencimento            timestamp(0),
  observacao            varchar(1024),
  valor                 double precision
);
create index if not exists frete_ctrc_geracao_frete on orbek_pec.frete_ctrc_geracao (id_frete_ctrc);

-- STAND-IN: pkg_frete_ctrc.gera_nota. A side the screen leaves out comes with the account 0: the
-- payable side (an entry note, or a payable title when the configuration's gerar_titulo_frete_ctrc
-- is 1) is written unless its account is 0, the receivable title unless its account is '0'; a bill
-- generated before is generated again. Does not commit: the screen commits the bill with its mark.
create or replace procedure pkg_frete_ctrc.gera_nota(
  p_id_frete_ctrc double precision, p_objeto_custo_pagar double precision, p_empenho_pagar double precision,
  p_vencimento_pagar timestamp, p_observacao varchar, p_objeto_custo_receber double precision,
  p_especie_cobranca_receber varchar, p_vencimento_receber timestamp, p_observacao_receber varchar,
  p_empenho_receber varchar)
language plpgsql as $$
declare
  v_frete record;
  v_fornecedor double precision;
  v_titulo double precision;
begin
  select f.id_frete_ctrc, f.codigo_empresa, f.valor_total into v_frete
    from orbek_pec.frete_ctrc f where f.id_frete_ctrc = p_id_frete_ctrc for update;
  if not found then
    raise exception 'CTRC % não encontrado.', p_id_frete_ctrc;
  end if;
  select p.fornecedor_titulo_frete into v_fornecedor from orbek_ven.parametros p
   where p.codigo_empresa = v_frete.codigo_empresa;
  if v_fornecedor is null then
    raise exception 'Fornecedor Nota/Título não Configurado!';
  end if;
  select coalesce(c.gerar_titulo_frete_ctrc, 0) into v_titulo from orbek.config_orbek c limit 1;
  delete from orbek_pec.frete_ctrc_geracao where id_frete_ctrc = p_id_frete_ctrc;
  if p_empenho_pagar is distinct from 0 then
    insert into orbek_pec.frete_ctrc_geracao (id_frete_ctrc, lado, codigo_fornecedor, objeto_custo, empenho,
      vencimento, observacao, valor)
    values (p_id_frete_ctrc, case when v_titulo = 1 then 'P' else 'N' end, v_fornecedor, p_objeto_custo_pagar,
      p_empenho_pagar, p_vencimento_pagar, p_observacao, v_frete.valor_total);
  end if;
  if p_empenho_receber is distinct from '0' then
    insert into orbek_pec.frete_ctrc_geracao (id_frete_ctrc, lado, objeto_custo, empenho, especie_cobranca,
      vencimento, observacao, valor)
    values (p_id_frete_ctrc, 'R', p_objeto_custo_receber, nullif(p_empenho_receber, '')::double precision,
      p_especie_cobranca_receber, p_vencimento_receber, p_observacao_receber, v_frete.valor_total);
  end if;
end $$;
