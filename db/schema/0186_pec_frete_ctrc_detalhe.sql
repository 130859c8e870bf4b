-- The record screen of a road freight bill: the CFOP of a freight by the states it joins, the
-- vehicles' brands, the products' conservation, the price's kind and place, and a cargo nature's
-- situation.

-- The freight's nature of operation from the sender's state to the recipient's.
create table if not exists orbek_ven.natureza_operacao_frete (
  id_natureza_operacao_frete double precision primary key,
  uf_origem                  varchar(2) not null,
  uf_destino                 varchar(2) not null,
  codigo_natureza_operacao   double precision not null
);
create index if not exists natureza_operacao_frete_ufs on orbek_ven.natureza_operacao_frete (uf_origem, uf_destino);

-- Vehicle brands.
create table if not exists orbek_fro.marca (
  id_marca  double precision primary key,
  descricao varchar(60) not null
);
alter table orbek_fro.equipamento add column if not exists id_marca double precision;

-- How a product is kept ("RESFRIADO", "CONGELADO", ...): the bill's special transport conditions.
alter table orbek_ven.produto add column if not exists tipo_conservacao varchar(20);

-- A freight price's kind (1 meat, 2 meal, 3 tallow) and its place; a cargo nature 'I' is inactive.
alter table orbek_pec.preco_frete
  add column if not exists tipo_frete         double precision,
  add column if not exists complemento_cidade varchar(100);
alter table orbek_pec.natureza_carga add column if not exists situacao varchar(1) default 'A';
