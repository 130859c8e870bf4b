-- Payment terms of cattle purchase orders, their registers, and what closing an order reads and
-- writes: transport planning, approval history, workflow attachments and the order documents.

-- ---- Registers ----

-- Payment forms of the company register: dias = days from the slaughter date to the due date;
-- tipo "VI" (à vista) or "PR" (a prazo).
create table if not exists orbek_mat.forma_pagamento (
  codigo_forma_pagamento double precision primary key,
  descricao              varchar(100) not null,
  data                   timestamp(0),
  dias                   double precision,
  tipo                   varchar(2)
);

-- Title species (kinds of payable/receivable title).
create table if not exists orbek_fin.especie_titulo (
  sequencial_especie_titulo double precision primary key,
  codigo_especie            varchar(10) not null,
  descricao                 varchar(100)
);
create unique index if not exists especie_titulo_codigo on orbek_fin.especie_titulo (codigo_especie);

-- Finance parameters of a company: the minimum days from today to a due date.
create table if not exists orbek_fin.parametros (
  codigo_empresa double precision primary key
);
alter table orbek_fin.parametros add column if not exists dias_minimo_vencimento double precision;

-- The same minimum per accounting code ("empenho") of a company.
create table if not exists orbek_fin.parametros_empenho (
  codigo_empresa         double precision not null,
  codigo_empenho         varchar(30) not null,
  dias_minimo_vencimento double precision,
  primary key (codigo_empresa, codigo_empenho)
);

-- Non-working days of the finance calendar: codigo_empresa null = every company.
create table if not exists orbek_fin.feriado (
  codigo_empresa double precision,
  data           timestamp(0) not null,
  descricao      varchar(100)
);
create unique index if not exists feriado_empresa_data on orbek_fin.feriado (coalesce(codigo_empresa, -1), data);

-- Accounting code of an instalment of a transfer purchase.
alter table orbek_pec.parametros add column if not exists empenho_transferencia varchar(30);

-- ---- Payment terms of an order ----

create sequence if not exists orbek_pec.sq_forma_pagamento_compra;

-- One row per instalment: percentage of the order's total, due date, value and the day's
-- available cash as last computed by the payment-terms tab.
create table if not exists orbek_pec.forma_pagamento_ordem_compra (
  id_forma_pagamen_ordem_compra double precision primary key,
  id_ordem_compra_gado          double precision not null
                                references orbek_pec.ordem_compra_gado on delete cascade,
  codigo_forma_pagamento        double precision,
  porcentagem                   double precision,
  sequencial_especie_titulo     double precision,
  forma_pagamento               varchar(2),
  data                          timestamp(0),
  valor_parcela                 double precision,
  caixa_disponivel              double precision
);
create index if not exists forma_pagamento_ordem_compra_ordem
  on orbek_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado);

-- ---- What closing an order reads and writes ----

-- Transport planning of an order; data_encerramento set = planning finished.
create sequence if not exists orbek_pec.sq_transporte_animal;
create table if not exists orbek_pec.transporte_animal (
  id_transporte_animal double precision primary key,
  id_ordem_compra_gado double precision not null,
  data_encerramento    timestamp(0)
);
create index if not exists transporte_animal_ordem on orbek_pec.transporte_animal (id_ordem_compra_gado);

-- Approval history of orders: tipo "AP" approved, "CA" approval withdrawn (undone or opened for
-- modification).
create sequence if not exists orbek_pec.sq_historico_aprovacao_compra;
create table if not exists orbek_pec.historico_aprovacao_compra (
  id_historico_aprovacao_compra double precision primary key,
  id_ordem_compra_gado          double precision not null,
  tipo                          varchar(2) not null,
  data                          timestamp(0) default localtimestamp(0),
  usuario                       varchar(128) default upper(session_user)
);
create index if not exists historico_aprovacao_compra_ordem
  on orbek_pec.historico_aprovacao_compra (id_ordem_compra_gado);

-- Attachments of the approval workflow (id_tabela_base 8 = cattle purchase order, chave = its id).
create sequence if not exists orbek_ger.sq_workflow_anexo;
create table if not exists orbek_ger.workflow_anexo (
  id_workflow_anexo double precision primary key,
  id_tabela_base    double precision not null,
  chave             double precision not null,
  data_criacao      timestamp(0),
  usuario_criacao   varchar(128),
  nome_anexo        varchar(255),
  anexo             bytea
);
create index if not exists workflow_anexo_chave on orbek_ger.workflow_anexo (id_tabela_base, chave);

-- The order document sent for a future-market acceptance.
alter table orbek_pec.ordem_compra_gado add column if not exists pdf_aceite_negociacao_m_futuro bytea;

-- ---- What the order documents read (price tables and approval history: the items' and
-- states' tables) ----

-- Advances paid to the rancher on an order (deduz_acerto_final 1: deducted at settlement).
create table if not exists orbek_pec.adiantamento_compra_gado (
  id_adiantamento_compra_gado double precision primary key,
  id_ordem_compra_gado        double precision not null,
  data_pagamento              timestamp(0),
  tipo                        varchar(30),
  favorecido                  varchar(200),
  codigo_banco                double precision,
  agencia                     varchar(20),
  conta_corrente              varchar(30),
  valor                       double precision,
  deduz_acerto_final          double precision default 1
);
alter table orbek_pec.adiantamento_compra_gado
  add column if not exists data_pagamento     timestamp(0),
  add column if not exists tipo               varchar(30),
  add column if not exists favorecido         varchar(200),
  add column if not exists codigo_banco       double precision,
  add column if not exists agencia            varchar(20),
  add column if not exists conta_corrente     varchar(30),
  add column if not exists valor              double precision,
  add column if not exists deduz_acerto_final double precision default 1;

-- Company data printed on the documents and its buyer's mail account (senha_autenticacao is kept
-- in the mail library's encrypted form).
alter table orbek_fis.empresa
  add column if not exists numero                        varchar(20),
  add column if not exists fax                           varchar(30),
  add column if not exists smtp                          varchar(200),
  add column if not exists porta                         double precision,
  add column if not exists pop3                          double precision,
  add column if not exists porta_internet                double precision,
  add column if not exists possui_conexao_segura_ssl     double precision,
  add column if not exists e_mail_comprador              varchar(200),
  add column if not exists utiliza_autenticacao_servidor double precision,
  add column if not exists gravar_senha_autenticacao     double precision,
  add column if not exists senha_autenticacao            varchar(255);

alter table orbek_ven.entidade
  add column if not exists fone varchar(30),
  add column if not exists fax  varchar(30);

alter table orbek_pec.parametro_ordem_compra_gado add column if not exists termo_de_aceite varchar(4000);

-- possui_cnpj 1: the rancher's documents carry the register's CNPJ instead of the CPF.
alter table orbek_pec.pecuarista add column if not exists possui_cnpj double precision default 0;
