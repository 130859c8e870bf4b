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

-- Products; id_classificacao_fiscal points to orbek_fis.classificacao_fiscal.
create table if not exists orbek_ven.produto (
  sequencial_produto      double precision primary key,
  codigo_produto          varchar(30) not null,
  descricao               varchar(200),
  id_classificacao_fiscal double precision
);
create index if not exists produto_codigo on orbek_ven.produto (codigo_produto);
