-- Settlement of receivable titles: the session's work rows, the settlement types with what they
-- allow, the receipt parameters of each company, the receipts of one title and the bank movement
-- with its bank receipts, the bank histories and movement species, and the pre-dated cheques.

-- ---- Work rows of the settlement under way ----
-- Each database session keeps its own rows (the session key defaults to the session), and the
-- screens reach them through the view work_recebimento, which shows, takes, changes and deletes
-- only the session's rows. Nothing is created or dropped while a screen opens.
create table if not exists orbek_fin.work_recebimento_sessao (
  sessao                        varchar(40) not null default orbek.id_sessao(),
  sequencial_movimento_bancario double precision,
  sequencial_cheque_pre         double precision,
  sequencial_titulo_receber     double precision,
  conta_acrescimo1              double precision,
  codigo_tipo_baixa             numeric(3),
  valor_bruto                   numeric(12,2),
  valor_liquido                 numeric(12,2),
  acrescimo1                    numeric(8,2),
  acrescimo2                    numeric(8,2),
  desconto1                     numeric(8,2),
  desconto2                     numeric(8,2),
  data                          timestamp(0),
  conta_acrescimo2              double precision,
  conta_desconto1               double precision,
  conta_desconto2               double precision,
  observacao                    varchar(512)
);
create index if not exists work_recebimento_sessao_titulo
  on orbek_fin.work_recebimento_sessao (sessao, sequencial_titulo_receber);
create or replace view public.work_recebimento as
  select sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber, conta_acrescimo1,
         codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data,
         conta_acrescimo2, conta_desconto1, conta_desconto2, observacao
    from orbek_fin.work_recebimento_sessao
   where sessao = orbek.id_sessao()
  with cascaded check option;

-- ---- Settlement types ----
-- receber: 1 = usable for receivables; the type's default account and bank history, and whether
-- the bank dialog lets the user change them.
alter table orbek_fin.tipo_baixa
  add column if not exists receber                   double precision default 0,
  add column if not exists sequencial_conta_corrente double precision,
  add column if not exists permite_alterar_conta     double precision default 1,
  add column if not exists codigo_historico_bancario double precision,
  add column if not exists permite_alterar_historico double precision default 1;

-- Collection species a type may not settle.
create table if not exists orbek_fin.tipo_baixa_especie_cobranca (
  codigo_tipo_baixa   double precision not null,
  id_especie_cobranca double precision not null,
  primary key (codigo_tipo_baixa, id_especie_cobranca)
);
-- Logins allowed to use a type; a type without rows is open to every login.
create table if not exists orbek_fin.tipo_baixa_usuario (
  codigo_tipo_baixa double precision not null,
  usuario           varchar(128) not null,
  primary key (codigo_tipo_baixa, usuario)
);
-- Bank accounts a type may credit; a type without rows may credit every account.
create table if not exists orbek_fin.tipo_baixa_conta_corrente (
  codigo_tipo_baixa         double precision not null,
  sequencial_conta_corrente double precision not null,
  primary key (codigo_tipo_baixa, sequencial_conta_corrente)
);

-- ---- Receipt parameters of a company ----
-- rec_acrescimo1/2 and rec_desconto1/2: default accounting accounts (codigo_conta_contabil);
-- the flags (1 = on) say where fine, interest, early discount and rebate go, and which amounts
-- and accounts the receipt detail lets the user change.
alter table orbek_fin.parametros
  add column if not exists rec_acrescimo1                double precision,
  add column if not exists rec_acrescimo2                double precision,
  add column if not exists rec_desconto1                 double precision,
  add column if not exists rec_desconto2                 double precision,
  add column if not exists rec_acrescimo1_multa          double precision default 0,
  add column if not exists rec_acrescimo1_mora           double precision default 0,
  add column if not exists rec_acrescimo2_multa          double precision default 0,
  add column if not exists rec_acrescimo2_mora           double precision default 0,
  add column if not exists rec_desconto1_desconto_ate    double precision default 0,
  add column if not exists rec_desconto2_desconto_ate    double precision default 0,
  add column if not exists rec_desconto1_abatimento      double precision default 0,
  add column if not exists rec_desconto2_abatimento      double precision default 0,
  add column if not exists rec_acrescimo1_permite_conta  double precision default 0,
  add column if not exists rec_acrescimo2_permite_conta  double precision default 0,
  add column if not exists rec_acrescimo1_permite_valor  double precision default 0,
  add column if not exists rec_acrescimo2_permite_valor  double precision default 0,
  add column if not exists rec_desconto1_permite_conta   double precision default 0,
  add column if not exists rec_desconto2_permite_conta   double precision default 0,
  add column if not exists rec_desconto1_permite_valor   double precision default 0,
  add column if not exists rec_desconto2_permite_valor   double precision default 0,
  add column if not exists sequencial_especie_cheque     double precision;

-- The bank history a company's receipts are booked under by default.
alter table orbek_fis.empresa add column if not exists codigo_historico_recebimento double precision;
-- 1 when the employee may cancel settlements.
alter table orbek_rh.funcionario add column if not exists cancelar_liquidacao double precision default 0;

-- ---- Bank histories and movement species ----
create table if not exists orbek_fin.especie_movimento (
  codigo_especie_movimento varchar(5) primary key,
  descricao                varchar(100),
  tipo                     varchar(1)   -- 'C' credit, 'D' debit
);
create table if not exists orbek_fin.historico_bancario (
  codigo_historico_bancario double precision primary key,
  descricao                 varchar(100),
  codigo_especie_movimento  varchar(5),
  permite_alterar_especie   double precision default 1
);

-- ---- Receipt of one title (cash, payroll deduction, cancellation) ----
alter table orbek_fin.recebimento_fatura
  add column if not exists valor_bruto      double precision,
  add column if not exists conta_acrescimo1 double precision,
  add column if not exists conta_acrescimo2 double precision,
  add column if not exists conta_desconto1  double precision,
  add column if not exists conta_desconto2  double precision;

alter table orbek_fin.recebimento_titulo_cheque add column if not exists valor_bruto double precision;

-- ---- Bank movement and its bank receipts ----
create sequence if not exists orbek_fin.sq_movimento_bancario start with 100000;
alter table orbek_fin.movimento_bancario
  add column if not exists sequencial_movimento_bancario double precision,
  add column if not exists sequencial_cobranca           double precision,
  add column if not exists codigo_objeto_custo           double precision,
  add column if not exists codigo_empenho                double precision,
  add column if not exists codigo_historico              double precision,
  add column if not exists complemento                   varchar(200),
  add column if not exists nominal                       varchar(100),
  add column if not exists data_conciliacao              timestamp(0),
  add column if not exists origem                        varchar(1),
  add column if not exists usuario_estorno               varchar(128),
  add column if not exists justificativa_estorno         varchar(4000),
  add column if not exists data_estorno                  timestamp(0),
  add column if not exists codigo_empresa                double precision;
create index if not exists movimento_bancario_documento
  on orbek_fin.movimento_bancario (sequencial_conta_corrente, documento);

alter table orbek_fin.recebimento_titulo
  add column if not exists sequencial_movimento_bancario double precision,
  add column if not exists valor_bruto                   double precision,
  add column if not exists conta_acrescimo1              double precision,
  add column if not exists conta_acrescimo2              double precision,
  add column if not exists conta_desconto1               double precision,
  add column if not exists conta_desconto2               double precision;
create index if not exists recebimento_titulo_movimento
  on orbek_fin.recebimento_titulo (sequencial_movimento_bancario);

-- ---- Pre-dated cheques ----
create sequence if not exists orbek_fin.sq_cheque_pre start with 100000;
alter table orbek_fin.cheque_pre
  add column if not exists sequencial_cheque_pre     double precision,
  add column if not exists sequencial_cobranca       double precision,
  add column if not exists codigo_cliente            double precision,
  add column if not exists codigo_empenho            double precision,
  add column if not exists codigo_tipo_baixa         double precision,
  add column if not exists codigo_agencia            varchar(10),
  add column if not exists numero_conta              varchar(20),
  add column if not exists tipo_pessoa               varchar(1),
  add column if not exists cpf                       varchar(20),
  add column if not exists data                      timestamp(0),
  add column if not exists vencimento_original       timestamp(0),
  add column if not exists vencimento                timestamp(0),
  add column if not exists data_devolucao            timestamp(0),
  add column if not exists numero_cobranca           double precision default 0,
  add column if not exists acrescimo                 double precision default 0,
  add column if not exists desconto                  double precision default 0,
  add column if not exists codigo_empresa            double precision,
  add column if not exists sequencial_agencia        double precision,
  add column if not exists portador                  varchar(100),
  add column if not exists codigo_representante      double precision,
  add column if not exists codigo_empresa_local      double precision,
  add column if not exists sequencial_conta_corrente double precision,
  add column if not exists sequencial_especie_titulo double precision,
  add column if not exists codigo_barra              varchar(60);
