-- The stored sums of the demo authority rows, once every area's demo orders, instalments and
-- titles are in.
do $$
declare
  e double precision;
  v_dias timestamp[];
begin
  for e in select distinct codigo_empresa from orbek_pec.alcada_compra_diaria loop
    select array_agg(data::timestamp) into v_dias from orbek_pec.alcada_compra_diaria where codigo_empresa = e;
    call pkg_alcada_compra_diaria.atualiza_dias(e, v_dias);
  end loop;
end $$;
