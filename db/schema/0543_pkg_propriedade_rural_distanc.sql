-- Package orbek_pec.pkg_propriedade_rural_distanc: road distances of rural properties.
create schema if not exists pkg_propriedade_rural_distanc;

-- Kilometres from the property to the company's plant on roads of a kind ("T" dirt,
-- "A" asphalt); 0 when not registered.
-- As a row, for a list to join laterally (folded into its statement, no call per row).
create or replace function pkg_propriedade_rural_distanc.distancia_estrada(
  p_id_propriedade_rural double precision, p_codigo_empresa double precision, p_tipo varchar)
  returns table (distancia double precision)
language sql stable as $$
  select coalesce((select d.distancia
                     from orbek_pec.propriedade_rural_distancia d
                    where d.id_propriedade_rural = p_id_propriedade_rural
                      and d.codigo_empresa = p_codigo_empresa
                      and d.tipo_estrada = p_tipo), 0)::double precision
$$;

-- The same distance as a value.
create or replace function pkg_propriedade_rural_distanc.distancia_propriedade_rural(
  p_id_propriedade_rural double precision, p_codigo_empresa double precision, p_tipo varchar)
  returns double precision
language sql stable as $$
  select d.distancia from pkg_propriedade_rural_distanc.distancia_estrada(p_id_propriedade_rural, p_codigo_empresa, p_tipo) d
$$;
