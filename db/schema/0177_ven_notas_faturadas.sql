-- Invoiced notes of a loading list: the note columns the screen writes, the lot items a
-- distribution ties to an outgoing item, the employee rights of the screen and the
-- nature-of-operation functions of its list (the package stand-ins: 0723).

alter table orbek_mat.nota_saida
  add column if not exists selo_fiscal_numero double precision,
  add column if not exists selo_fiscal_digito double precision,
  add column if not exists selo_fiscal_serie  varchar(10);

-- Lot items of an order; a distribution ties one to an outgoing item (distribuido 1).
create table if not exists orbek_ven.item_pedido_lote (
  id_item_pedido_lote   double precision primary key,
  sequencial_pedido     double precision not null,
  distribuido           double precision default 0,
  id_item_saida_produto double precision
);
create index if not exists item_pedido_lote_pedido on orbek_ven.item_pedido_lote (sequencial_pedido);
create index if not exists item_pedido_lote_saida on orbek_ven.item_pedido_lote (id_item_saida_produto);

alter table orbek_ven.pedido
  add column if not exists sequencial_categoria_pedido double precision,
  add column if not exists tipo_mercado                varchar(1),
  add column if not exists reimprimir_nota             double precision default 0;

alter table orbek_ven.parametros
  add column if not exists sequencial_transportadora double precision;

-- cancelar_pedido 1: the employee may cancel invoiced notes; alterar_nota_saida 1: may add,
-- change and delete them.
alter table orbek_rh.funcionario
  add column if not exists cancelar_pedido    double precision default 0,
  add column if not exists alterar_nota_saida double precision default 0;

-- The nature of operation of a note: that of its order's category (code and description).
create or replace function orbek_ven.codigo_natureza(p_sequencial_nota_saida double precision) returns varchar
language sql stable as $$
  select c.sequencial_categoria_pedido::bigint::varchar
    from orbek_mat.nota_saida n
    join orbek_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
   where n.sequencial_nota_saida = p_sequencial_nota_saida
$$;
create or replace function orbek_ven.descricao_natureza(p_sequencial_nota_saida double precision) returns varchar
language sql stable as $$
  select c.descricao
    from orbek_mat.nota_saida n
    join orbek_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
   where n.sequencial_nota_saida = p_sequencial_nota_saida
$$;
