-- Routines of the checks before saving a purchase order and of the taxpayer-registry query.

-- The digits of a text, in order ('' for a text without digits, null for null).
create or replace function orbek.so_numero(p_texto varchar) returns varchar
language sql immutable as $$
  select regexp_replace(p_texto, '[^0-9]', '', 'g')::varchar
$$;
