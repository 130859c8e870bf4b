-- Stock reclassification: what its document and item queries read beyond the production and
-- receiving tables (which keep their columns in their own file).

-- A receipt of goods from outside, by the supplier's note.
alter table orbek_ven.recepcao_produto
  add column if not exists codigo_fornecedor double precision,
  add column if not exists nota_entrada      double precision,
  add column if not exists serie             varchar(5);
create index if not exists recepcao_produto_nota on orbek_ven.recepcao_produto (codigo_fornecedor, nota_entrada, serie);

-- A shipped box's weight and warehouse.
alter table orbek_ven.item_pedido_lote
  add column if not exists peso                double precision,
  add column if not exists codigo_almoxarifado double precision;

-- A product shipped as its composition (1: a box counts the composition's quantity) and the
-- warehouse that keeps it.
alter table orbek_ven.produto
  add column if not exists romaneio_composicao double precision default 0,
  add column if not exists codigo_almoxarifado double precision;

-- Stock-account movements: the movement type (its classification, 'R' a reclassification, and
-- operation, 'E' entry or 'S' exit), the production table that moved and the units and weight.
create table if not exists orbek_ven.tipo_movimento_estoque (
  id_tipo_movimento_estoque double precision primary key,
  descricao                 varchar(100),
  classificacao             varchar(1),
  operacao                  varchar(1) check (operacao in ('E', 'S'))
);
alter table orbek_ven.conta_corrente_produto
  add column if not exists id_tipo_movimento_estoque double precision references orbek_ven.tipo_movimento_estoque,
  add column if not exists id_tabela_pcp             double precision,
  add column if not exists quantidade                double precision,
  add column if not exists peso                      double precision;
create index if not exists conta_corrente_produto_tabela on orbek_ven.conta_corrente_produto (id_tabela_pcp);
