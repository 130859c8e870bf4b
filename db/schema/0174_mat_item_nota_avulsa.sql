-- Items of stand-alone outgoing notes: the registers their checks read (materials with their
-- fuel code and stock, price tables, fixed assets and their write-off types) and the link tables
-- of an item (its exports, its assets).

-- Materials: services are of type 'S'; a fuel has its ANP product code.
create table if not exists orbek_mat.material (
  codigo_material       double precision primary key,
  descricao             varchar(200),
  tipo_material         varchar(1),
  codigo_produto_anp    varchar(20),
  descricao_produto_anp varchar(200)
);
alter table orbek_ven.produto add column if not exists codigo_material double precision;
-- The warehouses that keep a material.
create table if not exists orbek_mat.estoque (
  codigo_material     double precision not null,
  codigo_almoxarifado double precision not null,
  quantidade          double precision default 0,
  primary key (codigo_material, codigo_almoxarifado)
);
-- Natures of operation used by fuel notes.
alter table orbek_mat.natureza_operacao add column if not exists cfop_combustivel double precision default 0;

-- Prices of products per price table; the configuration names the table of the pauta price.
create table if not exists orbek_ven.item_preco (
  id_item_preco      double precision primary key,
  codigo_tabela      varchar(20) not null,
  sequencial_produto double precision not null,
  preco              double precision
);
create index if not exists item_preco_tabela on orbek_ven.item_preco (codigo_tabela, sequencial_produto);
alter table orbek.config_orbek add column if not exists tabela_pauta varchar(20);

-- Fixed assets and the types of their write-off ('T' transfer).
create table if not exists orbek_fis.bem (
  id_bem     double precision primary key,
  codigo_bem varchar(30) not null,
  descricao  varchar(200)
);
create table if not exists orbek_fis.local_bem (
  id_local_bem double precision primary key,
  descricao    varchar(200)
);
create table if not exists orbek_fis.tipo_baixa_bem (
  id_tipo_baixa_bem double precision primary key,
  descricao         varchar(200),
  classificacao     varchar(1)
);

-- An item's exports (the item stock and exports screens fill it).
create sequence if not exists orbek_mat.sq_item_nota_exportacao;
create table if not exists orbek_mat.item_nota_exportacao (
  id_item_nota_exportacao      double precision primary key,
  sequencial_item_nota_servico double precision not null,
  numero_registro_exportacao   varchar(30),
  quantidade_exportada         double precision
);
create index if not exists item_nota_exportacao_item on orbek_mat.item_nota_exportacao (sequencial_item_nota_servico);
-- The assets an item carries.
create sequence if not exists orbek_mat.sq_item_nota_servico_bem;
create table if not exists orbek_mat.item_nota_servico_bem (
  id_item_nota_servico_bem     double precision primary key,
  sequencial_item_nota_servico double precision not null,
  id_bem                       double precision not null
);
create index if not exists item_nota_servico_bem_item on orbek_mat.item_nota_servico_bem (sequencial_item_nota_servico);

-- How a category's items are typed: by their total (the unit price derived) and with fixed-asset
-- control ('B' write-off, 'T' transfer, other: location only).
alter table orbek_ven.categoria_pedido
  add column if not exists lancar_item_valor_total       double precision default 0,
  add column if not exists controle_patrimonial          double precision default 0,
  add column if not exists operacao_controle_patrimonial varchar(1);
