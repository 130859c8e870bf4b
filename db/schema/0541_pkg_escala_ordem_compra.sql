-- Package orbek_pec.pkg_escala_ordem_compra: the slaughter forecast of a production line and day.
create schema if not exists pkg_escala_ordem_compra;

-- "F" when the forecast of the line on the day (date part) is closed, else "P" (open).
create or replace function pkg_escala_ordem_compra.situacao_previsao_empresa(
  p_id_linha_producao double precision, p_data_abate timestamp) returns varchar
language sql stable as $$
  select coalesce((select p.situacao
                     from orbek_pec.previsao_escala_abate p
                    where p.id_linha_producao = p_id_linha_producao
                      and p.data_abate = date_trunc('day', p_data_abate)), 'P')::varchar
$$;
