-- Package orbek.pkg_orbek: the session's current company and the login's rights; and the
-- session's language settings (orbek.set_nls_parameters).
create schema if not exists pkg_orbek;

-- Current company of the session. A session that never chose one works in company 1, the
-- installation's default company.
create or replace function pkg_orbek.get_empresa() returns double precision
language sql stable as $$
  select coalesce(nullif(current_setting('orbek.empresa', true), '')::double precision, 1)
$$;

-- Makes a registered company the session's current company, one of the companies the login may
-- use (orbek.permissao_empresa).
create or replace procedure pkg_orbek.set_empresa(p_empresa double precision)
language plpgsql as $$
begin
  if p_empresa is null or not exists (select 1 from orbek_fis.empresa where codigo_empresa = p_empresa) then
    raise exception 'Empresa % não cadastrada!', coalesce(p_empresa::text, '(nula)');
  end if;
  if orbek.permissao_empresa(p_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_empresa
      using errcode = '42501';
  end if;
  perform set_config('orbek.empresa', p_empresa::text, false);
end $$;

-- Rights of the session's login: 1 denies the action, 0 allows it.
create or replace function pkg_orbek.get_no_insert() returns double precision
language sql stable as $$
  select coalesce((select no_insert from orbek.direito_usuario where username = upper(session_user)), 0)
$$;
create or replace function pkg_orbek.get_no_update() returns double precision
language sql stable as $$
  select coalesce((select no_update from orbek.direito_usuario where username = upper(session_user)), 0)
$$;
create or replace function pkg_orbek.get_no_delete() returns double precision
language sql stable as $$
  select coalesce((select no_delete from orbek.direito_usuario where username = upper(session_user)), 0)
$$;

-- Language settings of an ORBEK session: dates read and written day first.
create or replace procedure orbek.set_nls_parameters()
language plpgsql as $$
begin
  perform set_config('DateStyle', 'ISO, DMY', false);
end $$;
