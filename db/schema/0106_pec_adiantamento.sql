-- Advances of a purchase order, the rancher's bank-account register and the order's payee
-- accounts, with what their checks read: the title species a login may use, the accounting codes
-- and their ledger accounts, the supplier record's bank columns and the supplier advances a payable
-- title may come from.

-- ---- Advances: the columns beyond the order documents' ----
alter table orbek_pec.adiantamento_compra_gado
  add column if not exists cnpj_cpf_favorecido       varchar(20),
  add column if not exists tipo_pessoa_favorecido    varchar(1),
  add column if not exists digito_agencia            varchar(2),
  add column if not exists digito_conta_corrente     varchar(2),
  add column if not exists tipo_conta                double precision default 1,
  add column if not exists sequencial_especie_titulo double precision,
  add column if not exists codigo_empenho            double precision,
  add column if not exists codigo_empresa_local      double precision,
  add column if not exists sequencial_titulo_pagar   double precision;
create index if not exists adiantamento_compra_gado_ordem
  on orbek_pec.adiantamento_compra_gado (id_ordem_compra_gado);
create sequence if not exists orbek_pec.sq_adiantamento_compra_gado;

-- ---- The entity's bank-account register ----
-- The purchase orders keep the rancher's own accounts here (id_entidade the rancher, no payee
-- entity): agency and account as typed, the payee's name and document, whether the account may
-- still be used (ativa 0: no), the advance type it was registered for and the account type
-- (1 current, 2 savings).
alter table orbek_fin.conta_corrente_entidade
  alter column id_entidade_favorecido drop not null;
alter table orbek_fin.conta_corrente_entidade
  add column if not exists agencia                varchar(20),
  add column if not exists conta                  varchar(30),
  add column if not exists nome                   varchar(200),
  add column if not exists ativa                  double precision default 1,
  add column if not exists tipo                   varchar(30),
  add column if not exists tipo_conta             double precision default 1,
  add column if not exists tipo_pessoa_favorecido varchar(1),
  add column if not exists cnpj_cpf_favorecido    varchar(20);
create index if not exists conta_corrente_entidade_conta
  on orbek_fin.conta_corrente_entidade (id_entidade, codigo_banco, agencia, conta);
create sequence if not exists orbek_fin.sq_conta_corrente_entidade;

-- ---- Payee accounts of an order ----
create table if not exists orbek_pec.acerto_conta_bancaria (
  id_acerto_conta_bancaria   double precision primary key,
  id_ordem_compra_gado       double precision not null,
  id_conta_corrente_entidade double precision not null references orbek_fin.conta_corrente_entidade
);
create index if not exists acerto_conta_bancaria_ordem on orbek_pec.acerto_conta_bancaria (id_ordem_compra_gado);
create sequence if not exists orbek_pec.sq_acerto_conta_bancaria;

-- ---- The supplier record's account (the columns the order screens write) ----
alter table orbek_mat.fornecedor
  add column if not exists conta_corrente_fornecedor varchar(30),
  add column if not exists tipo_conta                double precision;

-- ---- Accounting codes and ledger accounts ----
-- Accounting codes ("empenhos"): ativo 1 in use, tipo_empenho_financeiro 1 visible to finance.
-- (The register itself is defined with the receivables' registers.)
alter table orbek_ger.empenho
  add column if not exists ativo                   double precision default 1,
  add column if not exists tipo_empenho_financeiro double precision default 1,
  add column if not exists codigo_grupo_empenho    double precision;
-- The codes of a group of codes, and the groups each cost object may use.
create table if not exists orbek_ger.empenho_conta (
  codigo_grupo_empenho double precision not null,
  codigo_empenho       double precision not null,
  primary key (codigo_grupo_empenho, codigo_empenho)
);
create table if not exists orbek_ger.grupo_empenho (
  codigo_grupo_empenho double precision not null,
  codigo_objeto_custo  double precision not null,
  codigo_empresa       double precision,
  primary key (codigo_grupo_empenho, codigo_objeto_custo)
);
-- The cost objects an employee works for.
create table if not exists orbek_ger.objeto_custo_funcionario (
  codigo_objeto_custo double precision not null,
  codigo_funcionario  double precision not null,
  primary key (codigo_objeto_custo, codigo_funcionario)
);
-- Ledger accounts of a company (conta: the account's code in the unified chart, which is also the
-- accounting code's number; defined with the receivables' registers); an account with children
-- only groups them.
alter table orbek_fis.conta_contabil
  add column if not exists descricao                 varchar(200),
  add column if not exists codigo_conta_contabil_pai double precision;
create index if not exists conta_contabil_conta on orbek_fis.conta_contabil (conta);

-- ---- Supplier advances: a payable title may settle one ----
alter table orbek_fin.adiantamento_fornecedor
  add column if not exists codigo_fornecedor double precision,
  add column if not exists valor             double precision;
create index if not exists adiantamento_fornecedor_titulo on orbek_fin.adiantamento_fornecedor (sequencial_titulo_pagar);

-- The edit masks of a CNPJ and a CPF.
alter table orbek.config_orbek
  add column if not exists mascara_cnpj varchar(30) default '99.999.999/9999-99',
  add column if not exists mascara_cpf  varchar(30) default '999.999.999-99';
