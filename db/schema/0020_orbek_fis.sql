-- Schema orbek_fis: companies and branches.
create table if not exists orbek_fis.empresa (
  codigo_empresa      double precision primary key,
  razao_social        varchar(100) not null,
  nome_fantasia       varchar(100),
  cgc                 varchar(20),
  inscricao_estadual  varchar(20),
  endereco            varchar(150),
  bairro              varchar(60),
  municipio           varchar(60),
  uf                  varchar(2),
  cep                 varchar(10),
  telefone            varchar(30),
  id_pais             double precision,
  logotipo            bytea
);

-- A branch links a company to the company that is its branch.
create table if not exists orbek_fis.filial (
  codigo_empresa        double precision not null references orbek_fis.empresa,
  codigo_empresa_filial double precision not null references orbek_fis.empresa,
  primary key (codigo_empresa, codigo_empresa_filial)
);

-- Accounting inconsistencies listed after an online-accounting failure; each row belongs to the
-- database session that produced it, so the list and its clean-up never touch another session's rows.
create table if not exists orbek_fis.inconsistencia_contabilizacao (
  codigo_empresa double precision,
  data           timestamp(0),
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000),
  sessao         varchar(40) not null default orbek.id_sessao()
);
create index if not exists inconsistencia_contabilizacao_sessao
  on orbek_fis.inconsistencia_contabilizacao (sessao);

-- Tax situation codes (CST); tributacao_monofasica 1 marks single-phase taxation.
create table if not exists orbek_fis.situacao_tributaria (
  codigo_situacao_tributaria varchar(5) primary key,
  descricao                  varchar(200),
  tributacao_monofasica      double precision
);

-- Fiscal classifications (NCM) of products and their taxable unit.
create table if not exists orbek_fis.classificacao_fiscal (
  id_classificacao_fiscal double precision primary key,
  codigo_ncm              varchar(10),
  unidade_tributavel      varchar(6)
);

-- Branch of activity of a company (read by the shared routines).
alter table orbek_fis.empresa add column if not exists ramo_atividade varchar(60);
-- The company's tax regime (1 simple, 2 simple above the gross-revenue limit, 3 normal), the number
-- of its address and its town (orbek_fin.cidade, with the town's IBGE code).
alter table orbek_fis.empresa
  add column if not exists regime_tributario double precision default 3,
  add column if not exists numero            varchar(20),
  add column if not exists codigo_cidade     double precision;
