-- Receivable titles: what their record rules and field exits read (commitment groups, cost
-- objects, collection species with their bank and rates, agents of a client) and what the title's
-- read-only tabs show (receipts of every kind, exchange movements of invoice receipts, borderos,
-- conversions, credit-bureau notices, agent commissions and cancelled settlements).

-- ---- Registers read by the record rules and the field exits ----

-- tipo: 'R' revenue, 'I' non-operating, others for expenses.
alter table orbek_ger.grupo_empenho add column if not exists tipo varchar(1);
alter table orbek_ger.objeto_custo add column if not exists ativo double precision default 1;
alter table orbek_fin.representante add column if not exists id_entidade double precision;

-- codigo_banco: the bank that collects a "CO" species; percentual_mora_diaria and multa: the
-- daily interest and the fine it proposes.
alter table orbek_fin.especie_cobranca
  add column if not exists codigo_banco           double precision,
  add column if not exists percentual_mora_diaria double precision;

create table if not exists orbek_fin.cliente_representante (
  codigo_cliente       double precision not null,
  codigo_representante double precision not null,
  primary key (codigo_cliente, codigo_representante)
);

-- ---- Receipts ----

-- The bank movement a receipt credited; codigo_especie_movimento: its kind ("DEP", "CRE", ...).
alter table orbek_fin.movimento_bancario add column if not exists codigo_especie_movimento varchar(3);

-- gerar_estorno_comissao: 2 when a conversion with this type moves the agents' commission to the
-- new titles.
alter table orbek_fin.tipo_baixa add column if not exists gerar_estorno_comissao double precision default 0;

-- A bank or cash receipt of a title; codigo_indice is the currency received.
create sequence if not exists orbek_fin.sq_recebimento_titulo;
create table if not exists orbek_fin.recebimento_titulo (
  id_recebimento_titulo     double precision primary key default nextval('orbek_fin.sq_recebimento_titulo'),
  sequencial_titulo_receber double precision not null,
  id_movimento_bancario     double precision,
  data                      timestamp(0) not null,
  codigo_tipo_baixa         double precision,
  valor                     double precision default 0,
  acrescimo1                double precision default 0,
  acrescimo2                double precision default 0,
  desconto1                 double precision default 0,
  desconto2                 double precision default 0,
  valor_liquido             double precision default 0,
  codigo_indice             double precision,
  valor_cotacao             double precision,
  usuario                   varchar(128) default upper(session_user),
  data_criacao              timestamp(0) default localtimestamp(0)
);
create index if not exists recebimento_titulo_titulo on orbek_fin.recebimento_titulo (sequencial_titulo_receber);

-- Pre-dated cheques and the receipts they paid.
create table if not exists orbek_fin.cheque_pre (
  id_cheque_pre  double precision primary key,
  numero_cheque  varchar(20),
  codigo_banco   double precision,
  agencia        varchar(10),
  conta          varchar(20),
  data_deposito  timestamp(0),
  valor          double precision
);
create sequence if not exists orbek_fin.sq_recebimento_titulo_cheque;
create table if not exists orbek_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque double precision primary key default nextval('orbek_fin.sq_recebimento_titulo_cheque'),
  sequencial_titulo_receber    double precision not null,
  data                         timestamp(0) not null,
  codigo_tipo_baixa            double precision,
  valor                        double precision default 0,
  acrescimo1                   double precision default 0,
  acrescimo2                   double precision default 0,
  desconto1                    double precision default 0,
  desconto2                    double precision default 0,
  valor_liquido                double precision default 0,
  codigo_indice                double precision,
  valor_cotacao                double precision,
  usuario                      varchar(128) default upper(session_user),
  data_criacao                 timestamp(0) default localtimestamp(0)
);
create index if not exists recebimento_titulo_cheque_titulo on orbek_fin.recebimento_titulo_cheque (sequencial_titulo_receber);
create table if not exists orbek_fin.link_recebimento_cheque (
  id_recebimento_titulo_cheque double precision not null,
  id_cheque_pre                double precision not null,
  primary key (id_recebimento_titulo_cheque, id_cheque_pre)
);

-- Receipts of a title through an invoice, approved (orbek_fin) or awaiting approval
-- (orbek_ger ..._wf, situacao 'P').
create sequence if not exists orbek_fin.sq_recebimento_fatura;
create table if not exists orbek_fin.recebimento_fatura (
  id_recebimento_fatura       double precision primary key default nextval('orbek_fin.sq_recebimento_fatura'),
  sequencial_titulo_receber   double precision not null,
  data                        timestamp(0) not null,
  codigo_tipo_baixa           double precision,
  valor                       double precision default 0,
  acrescimo1                  double precision default 0,
  acrescimo2                  double precision default 0,
  desconto1                   double precision default 0,
  desconto2                   double precision default 0,
  valor_liquido               double precision default 0,
  valor_cotacao               double precision,
  numero_comprovante_retencao varchar(50),
  data_pagamento              timestamp(0),
  numero_fatura               varchar(30),
  observacao                  varchar(4000),
  usuario                     varchar(128) default upper(session_user),
  data_criacao                timestamp(0) default localtimestamp(0)
);
create index if not exists recebimento_fatura_titulo on orbek_fin.recebimento_fatura (sequencial_titulo_receber);
create table if not exists orbek_ger.recebimento_fatura_wf (
  id_recebimento_fatura_wf    double precision primary key,
  sequencial_titulo_receber   double precision not null,
  situacao                    varchar(1) default 'P',
  data                        timestamp(0) not null,
  codigo_tipo_baixa           double precision,
  valor                       double precision default 0,
  acrescimo1                  double precision default 0,
  acrescimo2                  double precision default 0,
  desconto1                   double precision default 0,
  desconto2                   double precision default 0,
  valor_liquido               double precision default 0,
  valor_cotacao               double precision,
  numero_comprovante_retencao varchar(50),
  data_pagamento              timestamp(0),
  numero_fatura               varchar(30),
  observacao                  varchar(4000),
  usuario                     varchar(128) default upper(session_user),
  data_criacao                timestamp(0) default localtimestamp(0)
);
create index if not exists recebimento_fatura_wf_titulo on orbek_ger.recebimento_fatura_wf (sequencial_titulo_receber);

-- Exchange-contract movements that settled an invoice receipt: valor in the foreign currency,
-- taxa_conversao its rate.
create table if not exists orbek_fin.movimento_contrato_cambio (
  id_movimento_contrato_cambio double precision primary key,
  id_contrato_cambio           double precision,
  id_recebimento_fatura        double precision not null,
  valor                        double precision default 0,
  taxa_conversao               double precision default 0
);
create index if not exists movimento_contrato_cambio_recebimento
  on orbek_fin.movimento_contrato_cambio (id_recebimento_fatura);

-- ---- Borderos ----

create table if not exists orbek_fin.factoring (
  codigo_factoring double precision primary key,
  nome             varchar(100)
);
create table if not exists orbek_fin.produto_financeiro (
  id_produto_financeiro double precision primary key,
  descricao             varchar(100)
);
-- A title's portfolio: carteira, with its description.
create table if not exists orbek_fin.carteira (
  carteira  varchar(10) primary key,
  descricao varchar(100)
);
alter table orbek_fin.titulo_receber add column if not exists carteira varchar(10);
alter table orbek_fin.bordero
  add column if not exists sequencial_agencia      double precision,
  add column if not exists codigo_banco            double precision,
  add column if not exists codigo_empresa_coligada double precision,
  add column if not exists codigo_factoring        double precision,
  add column if not exists carteira                varchar(10),
  add column if not exists codigo_empresa          double precision,
  add column if not exists taxa                    double precision,
  add column if not exists custo_registro          double precision,
  add column if not exists codigo_representante    double precision,
  add column if not exists sequencial_conta_corrente double precision,
  add column if not exists id_produto_financeiro   double precision,
  add column if not exists valor_bruto             double precision,
  add column if not exists valor_juros             double precision,
  add column if not exists valor_tarifa            double precision,
  add column if not exists recompra                double precision,
  add column if not exists outras_taxas            double precision,
  add column if not exists valor_liquido           double precision;

-- ---- Conversions ----

create table if not exists orbek_fin.conversao_receber (
  sequencial_conversao double precision primary key,
  data                 timestamp(0),
  codigo_tipo_baixa    double precision,
  usuario              varchar(128)
);
-- tipo: 'O' an origin title of the conversion, 'D' a title it created.
create table if not exists orbek_fin.item_conversao_receber (
  sequencial_conversao      double precision not null,
  sequencial_titulo_receber double precision not null,
  tipo                      varchar(1) not null,
  primary key (sequencial_conversao, sequencial_titulo_receber, tipo)
);
create index if not exists item_conversao_receber_titulo on orbek_fin.item_conversao_receber (sequencial_titulo_receber);

-- ---- Credit-bureau notices ----

create table if not exists orbek_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item      double precision not null,
  sequencial_titulo_receber double precision not null,
  tipo_aviso                varchar(1) not null,
  primary key (id_serasa_pefin_item, sequencial_titulo_receber)
);

-- ---- Agent commissions and cancelled settlements ----

create table if not exists orbek_fin.titulo_conta_corrente_agente (
  id_conta_corrente_agente  double precision primary key,
  sequencial_titulo_receber double precision not null,
  codigo_empresa            double precision,
  data_criacao              timestamp(0),
  data_liberacao            timestamp(0),
  status                    varchar(20),
  codigo_representante      double precision,
  codigo_especie_comissao   double precision,
  descricao_especie_comissao varchar(100),
  documento                 varchar(40),
  valor_base                double precision,
  aliquota                  double precision,
  valor_comissao            double precision,
  tipo_comissao             varchar(2),
  descricao_tipo_comissao   varchar(100),
  operacao                  varchar(20),
  sequencial_pedido         double precision,
  codigo_instrucao          double precision,
  descricao_instrucao       varchar(100),
  sequencial_titulo_pagar   double precision,
  emissao_titulo_pagar      timestamp(0),
  vencimento_titulo_pagar   timestamp(0)
);
create index if not exists titulo_conta_corrente_agente_titulo
  on orbek_fin.titulo_conta_corrente_agente (sequencial_titulo_receber);

create table if not exists orbek_fin.cancelamento_baixa_receber (
  id_cancelamento_baixa     double precision primary key,
  sequencial_titulo_receber double precision not null,
  data_cancelamento         timestamp(0),
  usuario                   varchar(128),
  data_baixa                timestamp(0),
  valor                     double precision
);
create index if not exists cancelamento_baixa_receber_titulo
  on orbek_fin.cancelamento_baixa_receber (sequencial_titulo_receber);
