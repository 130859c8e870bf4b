-- Package orbek_pec.pkg_lote_abate_preco: the session switch g_gerar_registros, set to 1 while an
-- order's detail screen is open (the batch-price routines generate their rows only then) and back
-- to 0 when it closes. The value lives in the database session, as a package variable does.
create schema if not exists pkg_lote_abate_preco;

create or replace function pkg_lote_abate_preco.g_gerar_registros() returns integer
language sql stable as $$
  select coalesce(nullif(current_setting('pkg_lote_abate_preco.g_gerar_registros', true), ''), '0')::integer
$$;

create or replace procedure pkg_lote_abate_preco.set_g_gerar_registros(p_valor integer)
language sql as $$
  select set_config('pkg_lote_abate_preco.g_gerar_registros', coalesce(p_valor, 0)::text, false)
$$;
