-- Business days of the finance calendar (package orbek_fin.pkg_financeiro and orbek.dias_uteis).
--
-- A day is a business day of a company when it is Monday to Friday, is not one of the fixed
-- national holidays (01/01, 21/04, 01/05, 07/09, 12/10, 02/11, 15/11, 25/12) and is not listed in
-- orbek_fin.feriado for that company or for every company (codigo_empresa null).
create schema if not exists pkg_financeiro;

create or replace function pkg_financeiro.eh_dia_util(p_codigo_empresa double precision, p_data timestamp)
returns boolean
language sql stable as $$
  select extract(isodow from p_data) < 6
     and to_char(p_data, 'MM-DD') not in ('01-01', '04-21', '05-01', '09-07', '10-12', '11-02', '11-15', '12-25')
     and not exists (select 1 from orbek_fin.feriado f
                      where f.data = date_trunc('day', p_data)
                        and (f.codigo_empresa is null or f.codigo_empresa = p_codigo_empresa))
$$;

-- The due date to use for a date: the date itself (without its time) when it is a business day,
-- else the next business day. Null for a null date.
create or replace function pkg_financeiro.dia_util(p_codigo_empresa double precision, p_data timestamp)
returns timestamp(0)
language plpgsql stable as $$
declare
  d timestamp(0) := date_trunc('day', p_data);
begin
  if d is null then
    return null;
  end if;
  -- A year always holds a business day; the bound only guards a calendar that lists every day.
  for i in 1 .. 400 loop
    if pkg_financeiro.eh_dia_util(p_codigo_empresa, d) then
      return d;
    end if;
    d := d + interval '1 day';
  end loop;
  raise exception 'Nenhum dia útil encontrado a partir de %', to_char(p_data, 'DD/MM/YYYY');
end $$;

-- The number of business days from the first date to the last, both included (0 when the last
-- comes before the first or either is null). 1 for a single day means that day is a business day.
create or replace function orbek.dias_uteis(p_codigo_empresa double precision, p_data_inicial timestamp,
                                            p_data_final timestamp)
returns double precision
language sql stable as $$
  select count(*)::double precision
    from generate_series(date_trunc('day', p_data_inicial), date_trunc('day', p_data_final), interval '1 day') d
   where pkg_financeiro.eh_dia_util(p_codigo_empresa, d)
$$;

-- The same for dates given with a time zone (now(), a date plus an interval): read as the
-- session's local date and time.
create or replace function pkg_financeiro.dia_util(p_codigo_empresa double precision, p_data timestamptz)
returns timestamp(0)
language sql stable as $$ select pkg_financeiro.dia_util(p_codigo_empresa, p_data::timestamp) $$;

create or replace function orbek.dias_uteis(p_codigo_empresa double precision, p_data_inicial timestamptz,
                                            p_data_final timestamptz)
returns double precision
language sql stable as $$ select orbek.dias_uteis(p_codigo_empresa, p_data_inicial::timestamp, p_data_final::timestamp) $$;
