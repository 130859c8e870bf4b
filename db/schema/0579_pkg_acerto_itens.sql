-- The species of a lot as one property of the order sent it: those of the property's received
-- cattle in the lot's pens, else the lot's species whatever the property.
create or replace function pkg_especie_gado.especie_gado(p_id_ordem_compra_gado double precision,
                                                         p_id_propriedade_rural double precision,
                                                         p_id_lote_abate double precision) returns varchar
language sql stable as $$
  select coalesce(
    (select string_agg(distinct e.descricao, ', ')
       from orbek_pec.lote_abate_curral lc
       join orbek_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
       join orbek_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
       join orbek_pec.especie_gado e on e.id_especie_gado = ir.id_especie_gado
      where lc.id_lote_abate = p_id_lote_abate
        and r.id_ordem_compra_gado = p_id_ordem_compra_gado
        and r.id_propriedade_rural = p_id_propriedade_rural),
    pkg_especie_gado.especie_gado(p_id_ordem_compra_gado, p_id_lote_abate))
$$;
