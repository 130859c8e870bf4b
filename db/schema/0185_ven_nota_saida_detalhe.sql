-- The record form of an outgoing note of a loading list: its items, the weighings of an item, its
-- discounts and the columns its totals and look-ups read (the note package's stand-ins: 0731).

-- Items of an outgoing note. tipo_unidade_medida 'U' unit, 'P' weight; desconto a percentage.
create sequence if not exists orbek_ven.sq_item_saida_produto start with 1000000;
create table if not exists orbek_ven.item_saida_produto (
  id_item_saida_produto    double precision primary key,
  sequencial_nota_saida    double precision not null references orbek_mat.nota_saida on delete cascade,
  sequencial_produto       double precision,
  quantidade               double precision,
  valor_unitario           double precision,
  valor_unitario_pauta     double precision,
  tipo_unidade_medida      varchar(1) check (tipo_unidade_medida in ('U', 'P')),
  desconto                 double precision,
  peso                     double precision,
  codigo_natureza_operacao double precision,
  aliquota_icms            double precision,
  aliquota_reducao         double precision
);
create index if not exists item_saida_produto_nota on orbek_ven.item_saida_produto (sequencial_nota_saida);

-- Weighings of an item: one row per weighed box (lot, weight, box number, production date).
create sequence if not exists orbek_ven.sq_item_saida_produto_lote start with 1000000;
create table if not exists orbek_ven.item_saida_produto_lote (
  id_item_saida_produto_lote double precision primary key,
  id_item_saida_produto      double precision not null references orbek_ven.item_saida_produto on delete cascade,
  id_lote                    double precision,
  peso                       double precision,
  numero_caixa               double precision,
  data_producao              timestamp(0)
);
create index if not exists item_saida_produto_lote_item on orbek_ven.item_saida_produto_lote (id_item_saida_produto);

-- Discounts of a note: PR promotional, ES special, CO granted, TR exchange, SF Suframa, IC ICMS
-- waived.
create sequence if not exists orbek_mat.sq_nota_saida_desconto start with 1000000;
create table if not exists orbek_mat.nota_saida_desconto (
  id_nota_saida_desconto double precision primary key,
  sequencial_nota_saida  double precision not null references orbek_mat.nota_saida on delete cascade,
  tipo                   varchar(2) check (tipo in ('PR', 'ES', 'CO', 'TR', 'SF', 'IC')),
  valor                  double precision
);
create index if not exists nota_saida_desconto_nota on orbek_mat.nota_saida_desconto (sequencial_nota_saida);

alter table orbek_mat.nota_saida
  add column if not exists observacoes_corpo varchar(4000),
  add column if not exists marca             varchar(60),
  add column if not exists especie_volumes   varchar(60),
  add column if not exists frete             double precision,
  add column if not exists aliquota_frete    double precision,
  add column if not exists tipo_frete        varchar(1);

-- The list price table of the items (tabela_pauta: a code of orbek_ven.item_preco).
alter table orbek.config_orbek add column if not exists tabela_pauta varchar(20);

-- frete_valor_fixo 1: a meat plant's note of the category adds its freight to the total.
alter table orbek_ven.categoria_pedido add column if not exists frete_valor_fixo double precision default 0;

-- A product's own unit code (codigo_unidade_medida; null: none), its unit (unidade_medida, "KG"
-- valued by weight), its volume kind and brand, and its ICMS group.
alter table orbek_ven.produto
  add column if not exists codigo_unidade_medida varchar(6),
  add column if not exists especie_volume        varchar(60),
  add column if not exists marca                 varchar(60),
  add column if not exists sequencial_grupo_icms double precision;

-- ICMS group items: by group, destination region (destino), order category; rate and reduction.
alter table orbek_ven.item_grupo_icms
  add column if not exists sequencial_grupo_icms       double precision,
  add column if not exists sequencial_categoria_pedido double precision,
  add column if not exists aliquota                    double precision,
  add column if not exists reducao                     double precision;

-- Taxes of an outgoing note: taxation type (1 taxed, 2 exempt, 3 other, 4 difference,
-- 5 substitution) and the tax debited.
alter table orbek_fis.tributacao_saida
  add column if not exists codigo_tipo_tributacao double precision,
  add column if not exists imposto_debitado       double precision;

-- The client's situation (its payment conditions: orbek_fin.condicao_situacao, 0179_ven_pedido_refaturado).
alter table orbek_fin.cliente add column if not exists sequencial_situacao_cliente double precision;

-- The title species and the commitment a collection species gives a title typed by hand.
alter table orbek_fin.especie_cobranca
  add column if not exists sequencial_especie_titulo double precision,
  add column if not exists codigo_empenho            double precision;
