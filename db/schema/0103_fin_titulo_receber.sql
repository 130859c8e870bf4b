-- Receivable titles: the columns of the title record and the registers the receivables list and
-- the title detail read (collection species, agents, commitments, cost objects, accounting
-- accounts, borderos, boletos, inconsistencies, supplier-advance reimbursements, export
-- references).

alter table orbek_fin.titulo_receber
  add column if not exists codigo_empresa              double precision,
  add column if not exists codigo_empresa_local        double precision,
  add column if not exists codigo_cliente              double precision,
  add column if not exists codigo_cliente_emitente     double precision,
  add column if not exists codigo_cedente              double precision,
  add column if not exists codigo_representante        double precision,
  add column if not exists codigo_representante_baixa  double precision,
  add column if not exists sequencial_transportadora   double precision,
  add column if not exists numero_titulo               varchar(30),
  add column if not exists numero_titulo_banco         varchar(30),
  add column if not exists sequencial_especie_titulo   double precision,
  add column if not exists origem                      varchar(1),
  add column if not exists manual                      double precision default 0,
  add column if not exists observacao                  varchar(4000),
  add column if not exists justificativa               varchar(4000),
  add column if not exists codigo_empenho              double precision,
  add column if not exists codigo_objeto_custo         double precision,
  add column if not exists sequencial_cobranca         double precision,
  add column if not exists numero_cobranca             double precision,
  add column if not exists sequencial_bordero          double precision,
  add column if not exists sequencial_romaneio         double precision,
  add column if not exists id_contrato                 double precision,
  add column if not exists sequencial_ad               double precision,
  add column if not exists numero_recno_dataflex       varchar(30),
  add column if not exists sequencial_titulo_anterior  double precision,
  add column if not exists termo_responsabilidade      double precision,
  add column if not exists banco_correspondente        double precision,
  add column if not exists data_emissao                timestamp(0),
  add column if not exists data_vencimento_original    timestamp(0),
  add column if not exists data_vencimento             timestamp(0),
  add column if not exists data_desconto               timestamp(0),
  add column if not exists data_baixa                  timestamp(0),
  add column if not exists data_comissao               timestamp(0),
  add column if not exists data_reabertura             timestamp(0),
  add column if not exists data_lucro_perda            timestamp(0),
  add column if not exists data_fechamento_cambio      timestamp(0),
  add column if not exists valor                       double precision,
  add column if not exists multa                       double precision,
  add column if not exists mora_diaria                 double precision,
  add column if not exists desconto                    double precision,
  add column if not exists abatimento                  double precision,
  add column if not exists despesas                    double precision,
  add column if not exists comissao                    double precision,
  add column if not exists valor_recebido              double precision,
  add column if not exists valor_lucro_perda           double precision,
  add column if not exists codigo_indice_lucro_perda   double precision,
  add column if not exists valor_fechamento_cambio     double precision,
  add column if not exists codigo_indice               double precision,
  add column if not exists codigo_tipo_baixa           double precision,
  add column if not exists usuario_baixa               varchar(128),
  add column if not exists usuario_reabertura          varchar(128),
  add column if not exists situacao_aprovacao          varchar(1),
  add column if not exists data_aprovacao              timestamp(0),
  add column if not exists usuario_aprovacao           varchar(128),
  add column if not exists data_criacao                timestamp(0) default localtimestamp(0),
  add column if not exists usuario_criacao             varchar(128) default upper(session_user),
  add column if not exists valor_cambio_faturamento    double precision,
  add column if not exists retornado_carteira_cobranca double precision,
  add column if not exists codigo_empresa_origem       double precision,
  add column if not exists data_integracao             timestamp(0);
create index if not exists titulo_receber_vencimento on orbek_fin.titulo_receber (data_vencimento);
create index if not exists titulo_receber_empresa on orbek_fin.titulo_receber (codigo_empresa);

create sequence if not exists orbek_fin.sq_titulo_receber start with 100000;
create sequence if not exists orbek_fin.sq_relacionamento_titulo_receb start with 100000;

-- The link of a title to its outgoing note and sales order.
alter table orbek_fin.relacionamento_titulo_receber
  add column if not exists id_relacionamento_titulo_receb double precision,
  add column if not exists sequencial_pedido              double precision;
create index if not exists relacionamento_titulo_receber_titulo
  on orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber);

alter table orbek_mat.nota_saida
  add column if not exists numero_nota    double precision,
  add column if not exists especie        varchar(10),
  add column if not exists serie          varchar(5),
  add column if not exists codigo_empresa double precision;

-- The invoice document of a link row, as the title detail shows it ("Documento Origem").
create or replace view orbek_fin.v_relacionamento_titulo_receb as
  select r.sequencial_titulo_receber, r.sequencial_nota_saida, r.sequencial_pedido,
         n.numero_nota::varchar as numero_documento
    from orbek_fin.relacionamento_titulo_receber r
    left join orbek_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida;

alter table orbek_fin.cliente
  add column if not exists nome_fantasia varchar(200),
  add column if not exists id_entidade   double precision,
  add column if not exists cep           varchar(10);

-- ativa: 'S' for an account in use.
alter table orbek_fin.conta_corrente
  add column if not exists ativa                    varchar(1) default 'S',
  add column if not exists seq_conta_correspondente double precision;

-- banco_correspondente: 1 when the bank collects through a correspondent bank's account.
alter table orbek_fin.banco add column if not exists banco_correspondente double precision default 0;

alter table orbek_fin.parametros
  add column if not exists codigo_especie_cobranca     double precision,
  add column if not exists juros_mora                  double precision,
  add column if not exists obrig_aprov_receber_manuais double precision,
  add column if not exists obrigatorio_objeto_custo    double precision;

alter table orbek.config_orbek
  add column if not exists utiliza_emitente_titulo double precision default 0,
  add column if not exists codigo_cooperativa      double precision default 0;

-- visualizar_titulo_receber: 1 when the employee sees every user's receivable titles;
-- alterar_titulo: 1 when the employee may alter titles of other origins.
alter table orbek_rh.funcionario
  add column if not exists visualizar_titulo_receber double precision,
  add column if not exists alterar_titulo            double precision;

-- Collection species; tipo 'CO' is collection by boleto.
create table if not exists orbek_fin.especie_cobranca (
  id_especie_cobranca double precision primary key,
  descricao           varchar(100),
  tipo                varchar(2),
  juros_mora          double precision,
  multa               double precision
);

-- Sales agents.
create table if not exists orbek_fin.representante (
  codigo_representante double precision primary key,
  razao_social         varchar(200),
  ativo                varchar(1) default 'S'
);

-- Revenue and expense commitments (with the unified chart of accounts, the ledger accounts).
create table if not exists orbek_ger.empenho (
  codigo_empenho double precision primary key,
  descricao      varchar(200)
);

create table if not exists orbek_ger.objeto_custo (
  codigo_objeto_custo double precision primary key,
  descricao           varchar(200)
);

-- Accounting accounts of a company; conta is the commitment code the account stands for.
create table if not exists orbek_fis.conta_contabil (
  codigo_conta_contabil double precision primary key,
  codigo_empresa        double precision not null,
  conta                 double precision not null,
  possui_centro_custo   double precision default 0
);
create table if not exists orbek_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil double precision not null,
  codigo_objeto_custo   double precision not null,
  primary key (codigo_conta_contabil, codigo_objeto_custo)
);

create table if not exists orbek_fin.bordero (
  sequencial_bordero double precision primary key,
  data_bordero       timestamp(0)
);

create sequence if not exists orbek_fin.sq_titulo_receber_boleto;
create table if not exists orbek_fin.titulo_receber_boleto (
  id_titulo_receber_boleto  double precision primary key default nextval('orbek_fin.sq_titulo_receber_boleto'),
  sequencial_titulo_receber double precision not null,
  data_geracao              timestamp(0)
);
create index if not exists titulo_receber_boleto_titulo on orbek_fin.titulo_receber_boleto (sequencial_titulo_receber);

create sequence if not exists orbek_fin.sq_titulo_receb_inconsistencia;
create table if not exists orbek_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia double precision primary key default nextval('orbek_fin.sq_titulo_receb_inconsistencia'),
  sequencial_titulo_receber      double precision not null,
  mensagem                       varchar(4000)
);
create index if not exists titulo_receb_inconsistencia_titulo
  on orbek_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);

-- Supplier advances and the receivable titles that reimburse them.
create table if not exists orbek_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor double precision primary key,
  sequencial_titulo_pagar    double precision,
  valor_adiantamento         double precision,
  data_criacao               timestamp(0)
);
create table if not exists orbek_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor double precision not null,
  sequencial_titulo_receber  double precision not null,
  primary key (id_adiantamento_fornecedor, sequencial_titulo_receber)
);

-- Containers of an order, with the invoice they were shipped under.
create table if not exists orbek_ven.container (
  id_container      double precision primary key,
  sequencial_pedido double precision,
  id_invoice        double precision
);
create index if not exists container_pedido on orbek_ven.container (sequencial_pedido);
