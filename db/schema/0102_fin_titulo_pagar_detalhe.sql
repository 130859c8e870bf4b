-- What the payable-title detail reads beyond the payables list: the settlement history of a title
-- (payments with their bank movement and currency, invoice payments, invoice payments waiting in
-- the workflow, reversals), cancelled electronic payments, the local company a user's titles are
-- collected at, approval levels, the contract and enrolment look-ups and the configuration
-- switches of the screen.

-- ---- Configuration and parameters ----

alter table orbek.config_orbek
  add column if not exists conta_moeda_internacional double precision default 0,
  add column if not exists mascara_cnpj              varchar(30),
  add column if not exists mascara_cpf               varchar(30);

-- Number of approval levels of a company's payables (more than 1 shows the approval history).
alter table orbek_fin.parametros add column if not exists qtde_aprovacao_financeira double precision;

-- The right to change the cost split of approved or visaed titles.
alter table orbek_rh.funcionario add column if not exists alterar_distribuicao double precision default 0;

-- The local company the titles of a company are collected at, per user (usuario in capitals).
create table if not exists orbek_fin.parametro_local_cobranca (
  codigo_empresa       double precision not null,
  usuario              varchar(128) not null,
  codigo_empresa_local double precision not null,
  primary key (codigo_empresa, usuario)
);

-- ---- Settlement history ----

-- Payments: who made them and when, the surcharges and discounts, the remark, and the currency
-- they were paid in with its rate (codigo_indice null: the title's).
alter table orbek_fin.pagamento_titulo
  add column if not exists usuario          varchar(128),
  add column if not exists data_criacao     timestamp(0),
  add column if not exists valor_juros      double precision,
  add column if not exists valor_multa      double precision,
  add column if not exists valor_desconto   double precision,
  add column if not exists valor_abatimento double precision,
  add column if not exists observacao       varchar(500),
  add column if not exists codigo_indice    double precision,
  add column if not exists valor_cotacao    double precision;

-- Bank movements: "C" reconciled.
alter table orbek_fin.movimento_bancario add column if not exists situacao varchar(1);

alter table orbek_fin.pagamento_fatura
  add column if not exists valor_liquido    double precision,
  add column if not exists valor_juros      double precision,
  add column if not exists valor_multa      double precision,
  add column if not exists valor_desconto   double precision,
  add column if not exists valor_abatimento double precision,
  add column if not exists usuario          varchar(128),
  add column if not exists data_criacao     timestamp(0),
  add column if not exists observacao       varchar(500);

-- Goods-return notes used to abate a title through an invoice payment.
create table if not exists orbek_mat.nota_devolucao_abatimento (
  id_pagamento_fatura double precision primary key references orbek_fin.pagamento_fatura on delete cascade,
  numero_nota_saida   double precision not null
);

-- Invoice payments waiting in the approval workflow (situacao "P" pending).
create table if not exists orbek_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf  double precision primary key,
  sequencial_titulo_pagar double precision not null references orbek_fin.titulo_pagar on delete cascade,
  data                    timestamp(0) not null,
  codigo_tipo_baixa       double precision,
  valor                   double precision,
  valor_liquido           double precision,
  valor_juros             double precision,
  valor_multa             double precision,
  valor_desconto          double precision,
  valor_abatimento        double precision,
  situacao                varchar(1) not null default 'P',
  usuario                 varchar(128),
  data_criacao            timestamp(0),
  observacao              varchar(500)
);
create index if not exists pagamento_fatura_wf_titulo on orbek_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

-- A reversed payment: the payment as it was (its movement id_movimento_bancario) and the movement
-- that took it back (id_movimento_estorno). The payment row itself is gone from pagamento_titulo.
create table if not exists orbek_fin.estorno_pagamento_titulo (
  id_estorno_pagamento_titulo double precision primary key,
  sequencial_titulo_pagar     double precision not null references orbek_fin.titulo_pagar on delete cascade,
  data                        timestamp(0) not null,
  data_estorno                timestamp(0) not null,
  codigo_tipo_baixa           double precision,
  id_movimento_bancario       double precision,
  id_movimento_estorno        double precision,
  valor_baixado               double precision,
  valor_liquido               double precision,
  valor_juros                 double precision,
  valor_multa                 double precision,
  valor_desconto              double precision,
  valor_abatimento            double precision,
  usuario                     varchar(128),
  data_criacao                timestamp(0),
  usuario_estorno             varchar(128),
  observacao                  varchar(500)
);
create index if not exists estorno_pagamento_titulo_titulo on orbek_fin.estorno_pagamento_titulo (sequencial_titulo_pagar);

-- Electronic payments of a title cancelled after sending (retorno "E" sent, "O" OK, "R" refused,
-- "F" finished).
create table if not exists orbek_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento  double precision primary key,
  sequencial_titulo_pagar    double precision not null references orbek_fin.titulo_pagar on delete cascade,
  sequencial_pagamento       double precision,
  id_titulo_pagar_modalidade double precision,
  retorno                    varchar(1),
  data_baixa                 timestamp(0),
  usuario                    varchar(128),
  data                       timestamp(0)
);
create index if not exists historico_cancelamento_pagfor_titulo on orbek_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);

-- ---- Approval history: the order of the rows ----
create sequence if not exists orbek_fin.sq_titulo_pagar_aprovacao;
alter table orbek_fin.titulo_pagar_aprovacao
  add column if not exists id_titulo_pagar_aprovacao double precision default nextval('orbek_fin.sq_titulo_pagar_aprovacao');

-- ---- Contracts and enrolments of the look-ups ----

alter table orbek_fin.tipo_contrato add column if not exists codigo_fornecedor_tit double precision;
alter table orbek_fin.contrato
  add column if not exists codigo_empresa  double precision,
  add column if not exists data            timestamp(0),
  add column if not exists data_vencimento timestamp(0),
  add column if not exists valor           double precision;

create table if not exists orbek_acad.pessoa (
  id_pessoa double precision primary key,
  nome      varchar(100) not null
);
alter table orbek_acad.matricula
  add column if not exists ano                   double precision,
  add column if not exists id_pessoa_matriculada double precision,
  add column if not exists situacao              varchar(20);

-- Suppliers: "B" blocked for new operations.
alter table orbek_mat.fornecedor add column if not exists bloqueio varchar(1);
