-- Functions of the settlement and advance report: the due date of a batch's settlement and the
-- producer notes received for an order.
create schema if not exists pkg_lote_abate;
create schema if not exists pkg_nota_fiscal_produtor;

-- The due date of a batch's settlement: the latest date of its order's payment forms; null when the
-- order has none.
create or replace function pkg_lote_abate.vencimento_acerto(p_id_lote_abate double precision) returns timestamp(0)
language sql stable as $$
  select max(f.data)
    from orbek_pec.lote_abate l
    join orbek_pec.forma_pagamento_ordem_compra f on f.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.id_lote_abate = p_id_lote_abate
$$;

-- The number of a producer note as text (series after a "-" when it has one). The one place that
-- reads the note's number column.
create or replace function pkg_nota_fiscal_produtor.numero_nota(p_id_nota_fiscal_produtor double precision)
returns varchar
language sql stable as $$
  select trim(to_char(n.numero_nota_fiscal_produtor, 'FM999999999990')) ||
         case when coalesce(trim(n.serie), '') <> '' then '-' || trim(n.serie) else '' end
    from orbek_pec.nota_fiscal_produtor n
   where n.id_nota_fiscal_produtor = p_id_nota_fiscal_produtor
$$;

-- The producer notes received for an order, "12, 13-1", in note order; null when there is none.
create or replace function pkg_nota_fiscal_produtor.concatena_nota_produtor(p_id_ordem_compra_gado double precision)
returns varchar
language sql stable as $$
  select string_agg(pkg_nota_fiscal_produtor.numero_nota(n.id_nota_fiscal_produtor), ', '
                    order by n.data_emissao nulls last, n.id_nota_fiscal_produtor)
    from orbek_pec.nota_fiscal_produtor n
   where n.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;
