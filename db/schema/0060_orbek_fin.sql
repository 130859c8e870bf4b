-- Schema orbek_fin: finance (customers, banks and accounts, receivable titles, boleto homologation).

-- Customers; uf is the state of the customer's address.
create table if not exists orbek_fin.cliente (
  codigo_cliente double precision primary key,
  nome_cliente   varchar(200),
  uf             varchar(2)
);
-- consumidor_final 1: the customer buys for its own use (its notes go to a final consumer).
alter table orbek_fin.cliente add column if not exists consumidor_final double precision default 0;

-- Bank accounts of the plant.
create table if not exists orbek_fin.conta_corrente (
  sequencial_conta_corrente double precision primary key,
  codigo_banco              double precision,
  numero_conta              varchar(20),
  digito                    varchar(2)
);

-- Banks; sequencial_conta_corrente is the bank's default account.
create table if not exists orbek_fin.banco (
  codigo_banco              double precision primary key,
  nome_banco                varchar(100),
  sequencial_conta_corrente double precision
);

-- Receivable titles. The account of a title's boleto is the correspondent account when set, else
-- the title's own account, else the bank's default account.
create table if not exists orbek_fin.titulo_receber (
  sequencial_titulo_receber double precision primary key,
  id_especie_cobranca       double precision,
  codigo_banco              double precision,
  seq_conta_correspondente  double precision,
  sequencial_conta_corrente double precision,
  sequencial_nota_saida     double precision
);

-- Titles related to outgoing notes.
create table if not exists orbek_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber double precision not null,
  sequencial_nota_saida     double precision not null,
  primary key (sequencial_titulo_receber, sequencial_nota_saida)
);
create index if not exists relacionamento_titulo_receber_nota
  on orbek_fin.relacionamento_titulo_receber (sequencial_nota_saida);

-- Boleto printing homologated for a pair (collection species, bank account); chave_boleto holds
-- the scrambled snapshot of the boleto settings.
create table if not exists orbek_fin.homologacao_boleto (
  id_homologacao_boleto     double precision primary key,
  id_especie_cobranca       double precision not null,
  sequencial_conta_corrente double precision not null,
  versao_patch              varchar(20),
  homologado                double precision,
  chave_boleto              text
);
create index if not exists homologacao_boleto_par
  on orbek_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente);
-- The snapshot of the pair's boleto settings (the scrambled key), when and by whom it was taken,
-- and the layout of the key.
alter table orbek_fin.homologacao_boleto
  add column if not exists data_chave_boleto    timestamp(0),
  add column if not exists usuario_chave_boleto varchar(128),
  add column if not exists versao_chave_boleto  double precision;

-- Index register: currencies and price indexes.
create table if not exists orbek_fin.indice (
  codigo_indice double precision primary key,
  descricao     varchar(100) not null
);

-- Cities and postal codes.
create table if not exists orbek_fin.cidade (
  codigo_cidade double precision primary key,
  codigo        double precision,
  nome          varchar(100) not null,
  uf            varchar(2)
);
-- A town whose time zone is not its state's (an island, the west of a state): its tz database
-- name ("America/Noronha").
alter table orbek_fin.cidade add column if not exists zona_horaria varchar(40);
-- Cities the postal-code lookup adds; above every IBGE code (seven digits) the registered cities use.
create sequence if not exists orbek_fin.sq_cidade start with 10000000;
create table if not exists orbek_fin.cep (
  cep           varchar(10) primary key,
  codigo_cidade double precision references orbek_fin.cidade,
  logradouro    varchar(200),
  bairro        varchar(100)
);
