-- Schema orbek_ven: sales, clients and the entities (people and companies) of every register.

-- An entity: client, supplier, rancher, employee... e_mail is its main address.
create table if not exists orbek_ven.entidade (
  id_entidade     double precision primary key,
  codigo_entidade double precision,
  nome            varchar(200) not null,
  e_mail          varchar(500),
  ativa           double precision not null default 1 -- 1 active, 0 inactive
);
create index if not exists entidade_codigo on orbek_ven.entidade (codigo_entidade);

-- E-mail addresses of an entity by type: FI Financeiro, FA Faturamento, CO Comercial,
-- EX Exportação, PE Pessoal, CP Compras.
create sequence if not exists orbek_ven.sq_entidade_email;
create table if not exists orbek_ven.entidade_email (
  id_entidade_email double precision primary key,
  id_entidade       double precision not null references orbek_ven.entidade,
  tipo_mail         varchar(2),
  email             varchar(500)
);
create index if not exists entidade_email_entidade on orbek_ven.entidade_email (id_entidade);

-- Order categories; ativa 0 means the category may no longer be used.
create table if not exists orbek_ven.categoria_pedido (
  sequencial_categoria_pedido double precision primary key,
  descricao                   varchar(100),
  ativa                       double precision
);
-- The intermediary (marketplace) of a category's sales: its CNPJ and the seller's profile there.
alter table orbek_ven.categoria_pedido
  add column if not exists cnpj_intermediador   varchar(14),
  add column if not exists identificacao_perfil varchar(60);

-- Products; id_classificacao_fiscal points to orbek_fis.classificacao_fiscal.
create table if not exists orbek_ven.produto (
  sequencial_produto      double precision primary key,
  codigo_produto          varchar(30) not null,
  descricao               varchar(200),
  id_classificacao_fiscal double precision
);
create index if not exists produto_codigo on orbek_ven.produto (codigo_produto);

-- Registry data of an entity: document (CPF or CNPJ), person type ("F" natural, "J" legal) and
-- state of its address.
alter table orbek_ven.entidade
  add column if not exists cpf_cnpj      varchar(20),
  add column if not exists tipo_entidade varchar(1),
  add column if not exists uf            varchar(2);
-- The entity's state registration (digits, or "ISENTO" for an exempt taxpayer).
alter table orbek_ven.entidade add column if not exists inscricao_estadual varchar(20);
-- The rest of the entity's address: complement, district, postal code and town (orbek_fin.cidade,
-- with the town's IBGE code; cidade keeps the town's name as typed).
alter table orbek_ven.entidade
  add column if not exists complemento   varchar(60),
  add column if not exists bairro        varchar(60),
  add column if not exists cep           varchar(10),
  add column if not exists codigo_cidade double precision;
-- A product's codes: its GTIN (ean), its own barcode when it has no GTIN, its CEST; products counted
-- by package (apuracao_quantidade_expedida above 0) hold quantidade_embalagem units a box, whose
-- GTIN-14 is gtin_embalagem.
alter table orbek_ven.produto
  add column if not exists ean                          varchar(14),
  add column if not exists codigo_barras                varchar(30),
  add column if not exists codigo_cest                  varchar(9),
  add column if not exists apuracao_quantidade_expedida double precision default 0,
  add column if not exists quantidade_embalagem         double precision,
  add column if not exists gtin_embalagem               varchar(14);

-- Kinds of entity (client, supplier, rancher, assessor, ...), by a code of the installation.
create table if not exists orbek_ven.tipo_entidade (
  id_tipo_entidade     double precision primary key,
  codigo_tipo_entidade double precision not null,
  descricao            varchar(100)
);

-- The kinds an entity is registered as.
create table if not exists orbek_ven.relacionamento_entidade (
  id_entidade      double precision not null references orbek_ven.entidade,
  id_tipo_entidade double precision not null references orbek_ven.tipo_entidade,
  primary key (id_entidade, id_tipo_entidade)
);
create index if not exists relacionamento_entidade_tipo on orbek_ven.relacionamento_entidade (id_tipo_entidade);

-- Carriers.
create table if not exists orbek_ven.transportadora (
  sequencial_transportadora double precision primary key,
  codigo_transportadora     double precision,
  razao_social              varchar(200)
);
