-- The screen's session named by the server. An authorising login works on a separate connection of
-- the same program; the audit rows it writes name the login of the screen's session (the shared
-- connection). That login is never taken from the client's text: the screen's session proves
-- itself by holding, for the length of the call, the advisory lock keyed to the authorising
-- connection's backend (orbek.prova_sessao_tela on the screen's connection), and the authorising
-- side reads its login from the server's list of sessions (orbek.login_sessao_tela). Only that
-- very session can hold that lock, so no other session's login can be named.

-- First key of the proof's advisory lock (the second is the authorising connection's backend id).
create or replace function orbek.chave_prova_sessao() returns integer
language sql immutable as $$ select 730113 $$;

-- On the screen's connection: takes the proof for the authorising connection of backend
-- p_pid_autorizador and answers this session's backend id; null when another session holds it.
create or replace function orbek.prova_sessao_tela(p_pid_autorizador integer) returns integer
language sql volatile set search_path = pg_catalog, pg_temp as $$
  select case when pg_try_advisory_lock(orbek.chave_prova_sessao(), p_pid_autorizador) then pg_backend_pid() end
$$;

-- On the screen's connection: gives the proof back (every one this session took for that backend).
create or replace function orbek.solta_prova_sessao_tela(p_pid_autorizador integer) returns void
language plpgsql volatile set search_path = pg_catalog, pg_temp as $$
begin
  while pg_advisory_unlock(orbek.chave_prova_sessao(), p_pid_autorizador) loop
  end loop;
end $$;

-- On the authorising connection: the login (in capitals) of the screen's session p_pid. Refused
-- (SQLSTATE 42501) unless p_pid is another live client session of this database, from the same
-- client address as the caller, holding the proof keyed to the caller's backend. It runs as
-- orbek_sessoes (roles.sql), which alone may read the client address of another login's session.
create or replace function orbek.login_sessao_tela(p_pid integer) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
declare
  v_login varchar;
begin
  select upper(a.usename) into v_login
    from pg_stat_activity a
    join pg_stat_activity eu on eu.pid = pg_backend_pid()
   where a.pid = p_pid and a.pid <> pg_backend_pid() and a.backend_type = 'client backend'
     and a.datname = current_database() and a.client_addr is not distinct from eu.client_addr
     and exists (select 1 from pg_locks l
                  where l.locktype = 'advisory' and l.granted and l.pid = a.pid
                    and l.database = (select d.oid from pg_database d where d.datname = current_database())
                    and l.classid = orbek.chave_prova_sessao()::oid and l.objid = pg_backend_pid()::oid
                    and l.objsubid = 2);
  if v_login is null then
    raise exception 'A sessão % não é a sessão da tela deste login!', coalesce(p_pid::text, '(nula)')
      using errcode = '42501';
  end if;
  return v_login;
end $$;

grant usage on schema orbek to orbek_sessoes;
alter function orbek.login_sessao_tela(integer) owner to orbek_sessoes;
revoke execute on function orbek.login_sessao_tela(integer) from public;
-- Plant logins call it through libera_funcao; the definer releases (owned by orbek_pacote) too.
grant execute on function orbek.login_sessao_tela(integer) to orbek_user, orbek_pacote;
