-- Daily purchase authority: the planned cash of each company and day, and the finance rows whose
-- sums it shows (settlement payment forms, payable titles, their payments and conversions).

-- ---- The authority: one row per company and day ----

create sequence if not exists orbek_pec.sq_alcada_compra_diaria;

-- caixa_previsto is entered by finance; valor_comprado, valor_faturado and realizado are the sums
-- of the day (pkg_alcada_compra_diaria) and caixa_disponivel = caixa_previsto - (realizado +
-- valor_comprado + valor_faturado).
create table if not exists orbek_pec.alcada_compra_diaria (
  id_alcada_compra_diaria double precision primary key,
  codigo_empresa          double precision not null,
  data                    timestamp(0) not null,
  caixa_previsto          double precision,
  valor_comprado          double precision,
  valor_faturado          double precision,
  realizado               double precision default 0,
  caixa_disponivel        double precision,
  constraint alcada_compra_diaria_empresa_data unique (codigo_empresa, data)
);

-- The screens insert the row with an empty id and may send a date with a time: the id comes from
-- the sequence and the day is kept without its time, so the unique key holds per calendar day.
create or replace function orbek_pec.alcada_compra_diaria_antes_gravar() returns trigger
language plpgsql as $$
begin
  if new.id_alcada_compra_diaria is null then
    new.id_alcada_compra_diaria := nextval('orbek_pec.sq_alcada_compra_diaria');
  end if;
  new.data := date_trunc('day', new.data);
  new.realizado := coalesce(new.realizado, 0);
  return new;
end $$;

drop trigger if exists alcada_compra_diaria_antes_gravar on orbek_pec.alcada_compra_diaria;
create trigger alcada_compra_diaria_antes_gravar
  before insert or update on orbek_pec.alcada_compra_diaria
  for each row execute function orbek_pec.alcada_compra_diaria_antes_gravar();

-- ---- Settlement payment forms ----

-- Payment-form lines of a settlement; situacao_pagamento "C" marks a line whose payable title
-- sequencial_titulo_pagar was created.
create table if not exists orbek_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento double precision primary key,
  id_acerto                 double precision not null references orbek_pec.acerto on delete cascade,
  codigo_forma_pagamento    double precision,
  sequencial_especie_titulo double precision,
  data                      timestamp(0),
  percentagem               double precision,
  valor                     double precision,
  situacao_pagamento        varchar(1),
  sequencial_titulo_pagar   double precision
);
create index if not exists acerto_forma_pagamento_acerto on orbek_pec.acerto_forma_pagamento (id_acerto);
create index if not exists acerto_forma_pagamento_titulo
  on orbek_pec.acerto_forma_pagamento (sequencial_titulo_pagar);

-- ---- Payable titles, their payments, note instalments and conversions ----

create sequence if not exists orbek_fin.sq_titulo_pagar;

-- Payable titles. data_baixa is filled once the title is paid in full; situacao "C" cancelled.
create table if not exists orbek_fin.titulo_pagar (
  sequencial_titulo_pagar   double precision primary key,
  codigo_empresa            double precision,
  codigo_fornecedor         double precision,
  numero_titulo             varchar(30),
  sequencial_especie_titulo double precision,
  sequencial_nota_entrada   double precision,
  origem                    varchar(1),
  data_emissao              timestamp(0),
  data_vencimento_original  timestamp(0),
  data_vencimento           timestamp(0),
  valor                     double precision,
  codigo_indice             double precision,
  codigo_empenho            double precision,
  situacao                  varchar(1),
  situacao_aprovacao        varchar(1),
  data_baixa                timestamp(0),
  id_adiantamento_fornecedor double precision
);
create index if not exists titulo_pagar_vencimento on orbek_fin.titulo_pagar (data_vencimento);

-- The rest of the payable title as the payables list reads and writes it: parties and payee bank
-- data, document links, dates, amounts, electronic payment, and the columns written by settlement,
-- approval and the payment files (read only by the list).
alter table orbek_fin.titulo_pagar
  add column if not exists codigo_empresa_local          double precision,
  add column if not exists codigo_cliente                double precision,
  add column if not exists codigo_favorecido             double precision,
  add column if not exists id_conta_corrente_entidade    double precision,
  add column if not exists razao_social_favorecido       varchar(100),
  add column if not exists tipo_pessoa_favorecido        varchar(1),
  add column if not exists cnpj_cpf_favorecido           varchar(20),
  add column if not exists codigo_banco_fornecedor       double precision,
  add column if not exists codigo_agencia_fornecedor     varchar(10),
  add column if not exists digito_agencia_fornecedor     varchar(2),
  add column if not exists conta_corrente_fornecedor     varchar(20),
  add column if not exists digito_conta_fornecedor       varchar(2),
  add column if not exists tipo_conta                    varchar(2),
  add column if not exists codigo_banco                  double precision,
  add column if not exists numero_titulo_banco           varchar(30),
  add column if not exists documento                     varchar(30),
  add column if not exists observacao                    varchar(4000),
  add column if not exists observacao_pagfor             varchar(200),
  add column if not exists codigo_objeto_custo           double precision,
  add column if not exists sequencial_tributacao_entrada double precision,
  add column if not exists sequencial_romaneio           double precision,
  add column if not exists id_contrato                   double precision,
  add column if not exists id_contrato_cambio            double precision,
  add column if not exists id_cte_viagem                 double precision,
  add column if not exists id_boletim_ocorrencia_dev     double precision,
  add column if not exists id_boletim_ocorrencia_gnre    double precision,
  add column if not exists compra_gado_aprovada          double precision,
  add column if not exists codigo_usuario                double precision,
  add column if not exists usuario_criacao               varchar(128),
  add column if not exists data_desconto                 timestamp(0),
  add column if not exists data_fechamento_cambio        timestamp(0),
  add column if not exists multa                         double precision,
  add column if not exists mora_diaria                   double precision,
  add column if not exists juros_multa                   double precision,
  add column if not exists juros_mora                    double precision,
  add column if not exists valor_juros                   double precision,
  add column if not exists desconto                      double precision,
  add column if not exists desconto_diario               double precision,
  add column if not exists tipo_desconto                 varchar(1),
  add column if not exists abatimento                    double precision,
  add column if not exists despesas                      double precision,
  add column if not exists valor_documento               double precision,
  add column if not exists valor_carteira                double precision,
  add column if not exists taxa_boleto                   double precision,
  add column if not exists valor_fechamento_cambio       double precision,
  add column if not exists modalidade_pagamento          varchar(2),
  add column if not exists campo_livre                   varchar(25),
  add column if not exists finalidade_doc                varchar(5),
  add column if not exists tipo_documento                varchar(5),
  add column if not exists instrucao                     varchar(40),
  add column if not exists carteira                      varchar(5),
  add column if not exists fator_vencimento              varchar(4),
  add column if not exists digito_codigo_barra           varchar(1),
  add column if not exists nosso_numero                  varchar(20),
  add column if not exists valor_pago                    double precision,
  add column if not exists usuario_baixa                 varchar(128),
  add column if not exists codigo_tipo_baixa             double precision,
  add column if not exists justificativa                 varchar(500),
  add column if not exists pedido_cheque                 double precision,
  add column if not exists status_pagfor                 varchar(10),
  add column if not exists data_baixa_pagfor             timestamp(0),
  add column if not exists ano_nosso_numero              double precision,
  add column if not exists usuario_aprovacao_pagto       varchar(128),
  add column if not exists data_aprovacao_pagto          timestamp(0),
  add column if not exists usuario_redirecionamento      varchar(128),
  add column if not exists data_redirecionamento         timestamp(0),
  add column if not exists data_integracao               timestamp(0),
  add column if not exists data_envio                    timestamp(0),
  add column if not exists data_criacao                  timestamp(0) default localtimestamp(0),
  add column if not exists excluir_fluxo_caixa           double precision,
  add column if not exists id_integracao_contabil        double precision,
  add column if not exists titulo_icms_frete             double precision,
  add column if not exists pagamento_antecipado_liberado double precision,
  add column if not exists finalidade_cheque             varchar(100),
  add column if not exists finalidade_titulo             varchar(100),
  add column if not exists codigo_representante          double precision,
  add column if not exists numero_recno_dataflex         double precision;
create index if not exists titulo_pagar_empresa on orbek_fin.titulo_pagar (codigo_empresa);
create index if not exists titulo_pagar_nota on orbek_fin.titulo_pagar (sequencial_nota_entrada);

create sequence if not exists orbek_fin.sq_pagamento_titulo;

-- Payments (settlements) of payable titles: valor_liquido is the cash paid, valor_baixado the part
-- of the title's value it settles (the value less discounts plus interest paid on it).
create table if not exists orbek_fin.pagamento_titulo (
  sequencial_pagamento_titulo double precision primary key,
  sequencial_titulo_pagar     double precision not null references orbek_fin.titulo_pagar on delete cascade,
  data                        timestamp(0) not null,
  valor_baixado               double precision,
  valor_liquido               double precision,
  id_titulo_pagar_modalidade  double precision
);
create index if not exists pagamento_titulo_titulo on orbek_fin.pagamento_titulo (sequencial_titulo_pagar);
create index if not exists pagamento_titulo_data on orbek_fin.pagamento_titulo (data);
-- The bank movement of a payment, its settlement type and reversals (estorno = 1: the row takes
-- back an earlier payment; its amounts are negative).
alter table orbek_fin.pagamento_titulo
  add column if not exists id_movimento_bancario double precision,
  add column if not exists codigo_tipo_baixa     double precision,
  add column if not exists estorno               double precision default 0;

-- Instalments of an incoming note: the payable titles the note produced.
create table if not exists orbek_mat.vencimentos_nota (
  sequencial_nota_entrada double precision not null,
  sequencial_titulo_pagar double precision not null,
  data_vencimento         timestamp(0),
  valor                   double precision,
  valor_pago              double precision,
  primary key (sequencial_nota_entrada, sequencial_titulo_pagar)
);
create index if not exists vencimentos_nota_titulo on orbek_mat.vencimentos_nota (sequencial_titulo_pagar);

create sequence if not exists orbek_fin.sq_conversao_titulo_pagar;

-- Conversions of payable titles into new titles; id_acerto set when a settlement made it
-- (automatic), empty when made by hand.
create table if not exists orbek_fin.conversao_titulo_pagar (
  sequencial_conversao double precision primary key,
  data                 timestamp(0),
  codigo_fornecedor    double precision,
  codigo_empresa       double precision,
  usuario              varchar(128),
  id_acerto            double precision
);
create index if not exists conversao_titulo_pagar_acerto on orbek_fin.conversao_titulo_pagar (id_acerto);

create sequence if not exists orbek_fin.sq_item_conversao_pagar;

-- One row per origin title and one per destination title of a conversion.
create table if not exists orbek_fin.item_conversao_pagar (
  sequencial_item_conversao double precision primary key default nextval('orbek_fin.sq_item_conversao_pagar'),
  sequencial_conversao      double precision not null references orbek_fin.conversao_titulo_pagar on delete cascade,
  sequencial_titulo_origem  double precision,
  sequencial_titulo_destino double precision,
  valor                     double precision
);
create index if not exists item_conversao_pagar_conversao on orbek_fin.item_conversao_pagar (sequencial_conversao);
create index if not exists item_conversao_pagar_origem on orbek_fin.item_conversao_pagar (sequencial_titulo_origem);
create index if not exists item_conversao_pagar_destino on orbek_fin.item_conversao_pagar (sequencial_titulo_destino);
