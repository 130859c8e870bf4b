-- Ground of every ORBEK database: the Oracle compatibility layer, the schemas and their grants.
create extension if not exists orafce;

create schema if not exists orbek;
create schema if not exists orbek_pec;
create schema if not exists orbek_fin;
create schema if not exists orbek_ven;
create schema if not exists orbek_fis;
create schema if not exists orbek_mat;
create schema if not exists orbek_nfe;
create schema if not exists orbek_rh;
create schema if not exists orbek_fro;
create schema if not exists orbek_ger;
create schema if not exists orbek_pdv;
create schema if not exists orbek_pcp;
create schema if not exists orbek_acad;
create schema if not exists orbek_agr;
create schema if not exists orbek_coop;

-- The grants every schema of the installation gets: usage for every group and the package
-- owner, reading for orbek_leitura, writing for orbek_user, for what its files create afterwards.
create or replace function public.orbek_direitos_padrao(p_schema text) returns void
language plpgsql as $$
begin
  execute format('revoke create on schema %s from public', quote_ident(p_schema));
  execute format('grant usage on schema %s to orbek_leitura, orbek_pacote', quote_ident(p_schema));
  execute format('alter default privileges in schema %s grant select on tables to orbek_leitura', quote_ident(p_schema));
  execute format('alter default privileges in schema %s grant insert, update, delete on tables to orbek_user',
                 quote_ident(p_schema));
  execute format('alter default privileges in schema %s grant select on sequences to orbek_leitura', quote_ident(p_schema));
  execute format('alter default privileges in schema %s grant usage on sequences to orbek_user', quote_ident(p_schema));
end $$;

-- Rights (docs/rights.md): orbek_leitura reads every table and sequence; orbek_user (a member of
-- it) also writes the tables and draws from the sequences. Tables that only administrators write,
-- the session work rows that reading logins write too and the package procedures that run as
-- their owner are listed in 9000_direitos.sql, applied after every table exists. Logins create no
-- objects: no schema grants CREATE.
do $$
declare s text;
begin
  foreach s in array array['orbek','orbek_pec','orbek_fin','orbek_ven','orbek_fis','orbek_mat',
                           'orbek_nfe','orbek_rh','orbek_fro','orbek_ger','orbek_pdv','orbek_pcp',
                           'orbek_acad','orbek_agr','orbek_coop','public','oracle'] loop
    perform public.orbek_direitos_padrao(s);
  end loop;
end $$;
-- Database packages become schemas named pkg_*; created later by their own files, they get the
-- same grants through this event trigger.
create or replace function public.orbek_grant_new_schema() returns event_trigger
language plpgsql as $$
declare r record;
begin
  for r in select n.nspname from pg_event_trigger_ddl_commands() c join pg_namespace n on n.oid = c.objid
            where c.command_tag = 'CREATE SCHEMA' loop
    perform public.orbek_direitos_padrao(r.nspname);
  end loop;
end $$;
drop event trigger if exists orbek_grant_new_schema;
create event trigger orbek_grant_new_schema on ddl_command_end when tag in ('CREATE SCHEMA')
  execute function public.orbek_grant_new_schema();

grant select on all tables in schema oracle to orbek_leitura;

-- Oracle dictionary stand-ins.
create or replace view public.all_users as
  select r.rolname::varchar(128) as username, r.oid::integer as user_id, null::timestamp(0) as created
    from pg_roles r
   where r.rolcanlogin;
grant select on public.all_users to orbek_leitura;

-- Oracle's uid: the numeric id of the session's login (same as all_users.user_id).
create or replace function public.uid() returns integer
language sql stable as $$ select oid::integer from pg_roles where rolname = session_user $$;
grant execute on function public.uid() to orbek_leitura;

-- Oracle's SYS_CONTEXT for the USERENV keys this system reads; other keys give null.
create or replace function public.sys_context(p_namespace text, p_parametro text) returns varchar
language sql stable as $$
  select case when upper(p_namespace) <> 'USERENV' then null
              else case upper(p_parametro)
                     when 'SERVER_HOST'  then coalesce(host(inet_server_addr()), 'localhost')
                     when 'HOST'         then coalesce(host(inet_client_addr()), 'localhost')
                     when 'IP_ADDRESS'   then host(inet_client_addr())
                     when 'DB_NAME'      then current_database()
                     when 'OS_USER'      then coalesce(nullif(current_setting('orbek.os_user', true), ''), session_user)
                     when 'SESSION_USER' then upper(session_user)
                     when 'CURRENT_USER' then upper(current_user)
                     when 'SESSIONID'    then pg_backend_pid()::text
                   end
         end::varchar
$$;
grant execute on function public.sys_context(text, text) to orbek_leitura;
