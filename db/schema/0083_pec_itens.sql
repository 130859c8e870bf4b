-- Items of a cattle purchase order and what their save reads: breeds, state reference prices,
-- origination price tables with the order's negotiated prices, daily purchase quotas and price
-- releases, weighing classifications, the discount tables (company and order copy), assessor
-- commission types and the rancher's Funrural settings.

-- ---- Items ----

-- forma_pagamento: "VI" cash, "PR" term. aliquota_comissao: the assessor's commission in % (may
-- be empty). A species occurs at most once per order.
alter table orbek_pec.item_ordem_compra_gado
  add column if not exists id_raca           double precision,
  add column if not exists forma_pagamento   varchar(2) default 'VI',
  add column if not exists aliquota_comissao double precision,
  add column if not exists observacao        varchar(4000),
  add column if not exists justificativa     varchar(4000),
  add column if not exists usuario_criacao   varchar(128),
  add column if not exists data_criacao      timestamp(0);
create unique index if not exists item_ordem_compra_gado_especie
  on orbek_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado);

-- Species may be switched off (ativo 0): they are no longer offered to new items.
alter table orbek_pec.especie_gado add column if not exists ativo double precision default 1;

-- Breeds, typed by code on the items.
create table if not exists orbek_pec.raca (
  id_raca     double precision primary key,
  codigo_raca varchar(10) not null unique,
  descricao   varchar(100) not null
);

-- State reference price ("pauta") per head of a species; desconto_icms: % of the ICMS rate that
-- applies (0 = all of it).
create table if not exists orbek_pec.pauta_compra_gado (
  id_pauta_compra_gado double precision primary key,
  uf                   varchar(2) not null,
  id_especie_gado      double precision not null references orbek_pec.especie_gado,
  valor                double precision,
  desconto_icms        double precision default 0
);
create index if not exists pauta_compra_gado_uf on orbek_pec.pauta_compra_gado (uf, id_especie_gado);

-- ---- Purchasing switches read by the items ----

-- validar_cota_metodo: "G" the quota blocks an item above it; "F" the batch prices are checked
-- against quota and releases before billing; any other value only marks the item.
alter table orbek_pec.parametro_ordem_compra_gado alter column validar_cota_metodo drop default;
alter table orbek_pec.parametro_ordem_compra_gado
  alter column validar_cota_metodo type varchar(1) using validar_cota_metodo::varchar;
alter table orbek_pec.parametro_ordem_compra_gado
  add column if not exists acerto_por_idade_animal double precision default 0;

-- validar_especie_negociada_oc: 1 lets items be added to an approved order (with a
-- justification). funrural_pessoa_fisica / _juridica: the company's Funrural rates in %.
alter table orbek_pec.parametros
  add column if not exists validar_especie_negociada_oc double precision default 0,
  add column if not exists funrural_pessoa_fisica       double precision,
  add column if not exists funrural_pessoa_juridica     double precision;

-- ---- Origination price tables and the order's negotiated prices ----

create table if not exists orbek_pec.preco_originacao (
  id_preco_originacao      double precision primary key,
  codigo_empresa           double precision,
  descricao                varchar(100) not null,
  utiliza_preco_dias_prazo double precision default 0,
  vigencia_inicial         timestamp(0),
  vigencia_final           timestamp(0)
);

-- Base price and negotiation tolerance of a species in a table.
create table if not exists orbek_pec.preco_originacao_item (
  id_preco_originacao_item double precision primary key,
  id_preco_originacao      double precision not null references orbek_pec.preco_originacao on delete cascade,
  id_especie_gado          double precision not null references orbek_pec.especie_gado,
  valor_base               double precision not null default 0,
  valor_margem_negociacao  double precision not null default 0,
  unidade_compra           varchar(2),
  unique (id_preco_originacao, id_especie_gado)
);

-- The order's copy of its table, one row per species: the table price at the time of the copy
-- and the price negotiated with the rancher.
create sequence if not exists orbek_pec.sq_preco_originacao_item_oc;
create table if not exists orbek_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc double precision primary key,
  id_ordem_compra_gado        double precision not null references orbek_pec.ordem_compra_gado on delete cascade,
  id_preco_originacao_item    double precision not null references orbek_pec.preco_originacao_item,
  valor_tabela                double precision,
  valor_negociado             double precision,
  unique (id_ordem_compra_gado, id_preco_originacao_item)
);

-- ---- Daily purchase quotas and price releases ----

create table if not exists orbek_pec.cota_compra_gado (
  id_cota_compra_gado double precision primary key,
  codigo_empresa      double precision not null,
  data                timestamp(0) not null
);
create index if not exists cota_compra_gado_data on orbek_pec.cota_compra_gado (codigo_empresa, data);

-- Cash and term prices of a species in a state under a quota.
create table if not exists orbek_pec.item_cota_compra_gado (
  id_item_cota_compra_gado double precision primary key,
  id_cota_compra_gado      double precision not null references orbek_pec.cota_compra_gado on delete cascade,
  id_especie_gado          double precision not null,
  uf                       varchar(2) not null,
  preco_avista             double precision,
  preco_aprazo             double precision
);
create index if not exists item_cota_compra_gado_cota on orbek_pec.item_cota_compra_gado (id_cota_compra_gado);

-- A price above the quota released for an order's species, payment form and day.
create table if not exists orbek_pec.liberacao_cota (
  id_liberacao_cota     double precision primary key,
  codigo_empresa        double precision not null,
  id_ordem_compra_gado  double precision not null,
  id_especie_gado       double precision not null,
  forma_pagamento       varchar(2) not null,
  data_vencimento       timestamp(0) not null,
  valor_arroba_liberado double precision not null,
  usuario_liberacao     varchar(128),
  data_liberacao        timestamp(0)
);
create index if not exists liberacao_cota_ordem on orbek_pec.liberacao_cota (id_ordem_compra_gado, id_especie_gado);

-- ---- Weighing classes and discount tables ----

-- Weight bands of a species at a company.
create table if not exists orbek_pec.classificacao_pesagem (
  id_classificacao_pesagem double precision primary key,
  codigo_empresa           double precision not null,
  id_especie_gado          double precision not null references orbek_pec.especie_gado,
  descricao                varchar(100) not null,
  peso_inicial             double precision,
  peso_final               double precision
);
create index if not exists classificacao_pesagem_especie
  on orbek_pec.classificacao_pesagem (codigo_empresa, id_especie_gado);

-- Cattle typifications (desconto: % of live weight discounted) and carcass qualities.
create table if not exists orbek_pec.tipificacao_gado (
  id_tipificacao_gado double precision primary key,
  descricao           varchar(100) not null,
  desconto            double precision
);
create table if not exists orbek_pec.qualidade_carcaca (
  id_qualidade_carcaca double precision primary key,
  descricao            varchar(100) not null
);

-- The company's discount table: a % per weighing class, typification and carcass quality.
create table if not exists orbek_pec.tabela_desconto (
  id_tabela_desconto       double precision primary key,
  codigo_empresa           double precision not null,
  id_classificacao_pesagem double precision not null references orbek_pec.classificacao_pesagem,
  id_tipificacao_gado      double precision references orbek_pec.tipificacao_gado,
  id_qualidade_carcaca     double precision references orbek_pec.qualidade_carcaca,
  percentual_desconto      double precision
);
create index if not exists tabela_desconto_classificacao on orbek_pec.tabela_desconto (id_classificacao_pesagem);

-- An order's copy of company discount rows, with its own percentage; a company row at most once.
create sequence if not exists orbek_pec.sq_ordem_compra_tabela_descont;
create table if not exists orbek_pec.ordem_compra_tabela_desconto (
  id_oc_tabela_desconto double precision primary key,
  id_ordem_compra_gado  double precision not null references orbek_pec.ordem_compra_gado on delete cascade,
  id_tabela_desconto    double precision not null references orbek_pec.tabela_desconto,
  percentual_desconto   double precision,
  data_criacao          timestamp(0),
  usuario_criacao       varchar(128),
  data_alteracao        timestamp(0),
  usuario_alteracao     varchar(128),
  unique (id_ordem_compra_gado, id_tabela_desconto)
);

-- ---- Assessor commission and rancher Funrural ----

-- metodo_calculo "P" percentage, "F" a typed value; tipo_valor_percentual "E" per species;
-- alterar_aliquota_negociacao 1: an item's per-species rate may be changed by hand.
create table if not exists orbek_pec.tipo_comissao (
  id_tipo_comissao            double precision primary key,
  descricao                   varchar(100),
  metodo_calculo              varchar(1),
  tipo_valor_percentual       varchar(1),
  alterar_aliquota_negociacao double precision default 0
);

create table if not exists orbek_pec.tipo_comissao_especie (
  id_tipo_comissao  double precision not null references orbek_pec.tipo_comissao on delete cascade,
  id_especie_gado   double precision not null references orbek_pec.especie_gado,
  aliquota_comissao double precision,
  primary key (id_tipo_comissao, id_especie_gado)
);

-- An assessor (entity) and its commission type.
create table if not exists orbek_pec.assessor_pecuario (
  id_entidade      double precision primary key references orbek_ven.entidade,
  id_tipo_comissao double precision references orbek_pec.tipo_comissao
);

-- destaca_funrural 1: the Funrural shows on the rancher's documents; tipo_pessoa "F" natural
-- person; incidencia_funrural "R" the company's rate (also when empty), "F" the rancher's own.
alter table orbek_pec.pecuarista
  add column if not exists destaca_funrural    double precision default 0,
  add column if not exists tipo_pessoa         varchar(1),
  add column if not exists incidencia_funrural varchar(1),
  add column if not exists aliquota_funrural   double precision;
