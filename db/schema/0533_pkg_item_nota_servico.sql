-- Package orbek_mat.pkg_item_nota_servico.
create schema if not exists pkg_item_nota_servico;

-- Where IPI joins the ICMS base: an order category, optionally narrowed to a customer and/or a
-- product (null: any).
create table if not exists pkg_item_nota_servico.ipi_base_icms (
  sequencial_categoria_pedido double precision not null,
  codigo_cliente              double precision,
  sequencial_produto          double precision
);

-- 1 when the IPI of the product is added to the ICMS base for the category and customer.
create or replace function pkg_item_nota_servico.soma_ipi_base_calculo_icms(
  p_sequencial_categoria_pedido double precision, p_codigo_cliente double precision,
  p_sequencial_produto double precision) returns integer
language sql stable as $$
  select case when exists (select 1 from pkg_item_nota_servico.ipi_base_icms r
                            where r.sequencial_categoria_pedido = p_sequencial_categoria_pedido
                              and (r.codigo_cliente is null or r.codigo_cliente = p_codigo_cliente)
                              and (r.sequencial_produto is null or r.sequencial_produto = p_sequencial_produto))
              then 1 else 0 end
$$;
