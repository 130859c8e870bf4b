-- Package orbek_fin.pkg_titulo_receber.
create schema if not exists pkg_titulo_receber;

-- The number of a receivable's instalment: the title number, the separator and the instalment
-- padded with zeros to the width of the format. An empty separator gives "-", an empty format "00".
create or replace function pkg_titulo_receber.formatanumerotituloreceber(
  p_codigo_empresa double precision, p_numero_titulo varchar, p_parcela double precision,
  p_separador varchar, p_formato varchar) returns varchar
language sql immutable as $$
  select btrim(coalesce(p_numero_titulo, ''))
         || coalesce(nullif(p_separador, ''), '-')
         || lpad(coalesce(trunc(p_parcela)::bigint, 0)::text,
                 greatest(length(coalesce(nullif(p_formato, ''), '00')),
                          length(coalesce(trunc(p_parcela)::bigint, 0)::text)), '0')
$$;
