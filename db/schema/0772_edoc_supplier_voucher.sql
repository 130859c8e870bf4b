-- The manager hand-offs: supplier finance, the return voucher, the trip fuel orders and the pending
-- delivery receipts.

-- Supplier finance ("Supplier Pay"): the sales of a client whose credit-analysis form is 2 are
-- financed through the service, reached only through the package pkg_supplier_pay.

-- The credit-analysis forms of the clients; SUPPLIER_ENVIO_NFE_FSDA 1 sends the invoicing of FS-DA
-- notes while they are still in processing.
create table if not exists orbek_fin.tipo_analise_credito (
  id_tipo_analise_credito double precision primary key,
  descricao               varchar(60),
  supplier_envio_nfe_fsda double precision default 0
);
alter table orbek_fin.cliente add column if not exists forma_analise_credito double precision;
-- The service's transaction of an order, and the moment the service took a note's cancellation.
alter table orbek_ven.pedido add column if not exists supplier_codigo_transacao varchar(60);
alter table orbek_mat.nota_saida add column if not exists supplier_pay_data_cancelada timestamp(0);

-- The package's calls (pre-authorization check, invoicing, boleto request, cancellation of an
-- electronic note's sale). The service client is not part of this version: each call refuses with
-- its message, so no note of such a client is sent as if the service had accepted it.
create schema if not exists pkg_supplier_pay;
do $$
declare
  p text;
begin
  foreach p in array array['revalidarpreautorizacao', 'enviarfaturamento', 'solicitarboletos', 'cancelarfaturamento'] loop
    execute format('create or replace procedure pkg_supplier_pay.%I(p_id_nota_fiscal double precision)'
                   ' language plpgsql as $b$ begin raise exception %L; end $b$',
                   p, 'A integração Supplier Pay ainda não está disponível nesta versão.');
  end loop;
end $$;

-- ---- The return voucher of an entry note ----
-- The outgoing note whose goods came back (its number and series are printed on the voucher).
alter table orbek_ven.boletim_ocorrencia_dev add column if not exists sequencial_nota_saida double precision;

-- ---- Fuel orders of a trip ----
-- One order of fuel for the trip at a fuel station (a supplier); an order that is cancelled or that
-- became an incoming note is no longer printed.
create table if not exists orbek_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento double precision primary key,
  id_cte_viagem               double precision not null,
  codigo_ordem_abastecimento  double precision not null,
  data_abastecimento          timestamp(0),
  codigo_fornecedor           double precision,
  placas                      varchar(60),
  motorista                   varchar(100),
  cpf_motorista               varchar(14),
  quantidade                  double precision,
  combustivel                 varchar(60),
  observacao                  varchar(500),
  data_cancelamento           timestamp(0),
  usuario_cancelamento        varchar(128),
  sequencial_nota_entrada     double precision
);
create index if not exists cte_viagem_abastecimento_viagem on orbek_fis.cte_viagem_abastecimento (id_cte_viagem);

-- ---- Pending delivery receipts ----
-- The receipt stub of an outgoing note once it came back signed (its number); the invoicing lists
-- the notes of the loading list's customers still without one after canhoto_pendente_dias days
-- when imprime_canhoto_pendente_fat is 1.
create table if not exists orbek_mat.nota_saida_canhoto (
  sequencial_nota_saida double precision primary key,
  numero_canhoto        varchar(30),
  data_canhoto          timestamp(0)
);
alter table orbek_ven.parametros
  add column if not exists canhoto_pendente_dias        double precision,
  add column if not exists imprime_canhoto_pendente_fat double precision default 0;
