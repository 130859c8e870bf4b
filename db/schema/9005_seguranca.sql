-- Security of the installation around the per-table grants of 9000_direitos.sql (applied after it):
-- the Oracle compatibility layer's facilities, the session hand-shake rows, the audit trail, the
-- views, the secrets of the integration settings. The layout and the reasons: docs/rights.md,
-- "Security of the cluster and the session". The databases' CONNECT and TEMP rights are cluster
-- settings, set by scripts/pg.sh (and by the tests' database set-up).

-- ---- The Oracle compatibility layer ----
-- The system calls only the functions of schema oracle (nvl, decode, add_months, dual...). The
-- packages that keep state between sessions or run as the cluster's superuser (alerts, pipes,
-- output buffers, files, the unit-test and string packages) are nobody's to call: a definer
-- function of them without a pinned search_path would run a caller's own objects as superuser.
do $$
declare
  s text;
begin
  foreach s in array array['dbms_alert', 'dbms_pipe', 'dbms_output', 'dbms_random', 'dbms_utility', 'dbms_assert',
                           'dbms_sql', 'utl_file', 'plunit', 'plvdate', 'plvstr', 'plvchr', 'plvsubst', 'plvlex'] loop
    if exists (select 1 from pg_namespace where nspname = s) then
      execute format('revoke all on schema %I from public', s);
      execute format('revoke all on all functions in schema %I from public', s);
      execute format('revoke all on all tables in schema %I from public', s);
      execute format('revoke all on all sequences in schema %I from public', s);
    end if;
  end loop;
end $$;
-- A definer function the groups may still reach runs with a fixed search_path.
do $$
declare
  f record;
begin
  for f in select p.oid::regprocedure as assinatura
             from pg_proc p join pg_namespace n on n.oid = p.pronamespace
            where p.prosecdef and n.nspname in ('oracle', 'public', 'pg_catalog')
              and not exists (select 1 from unnest(coalesce(p.proconfig, '{}')) c where c like 'search_path=%')
              and exists (select 1 from pg_depend d join pg_extension e on e.oid = d.refobjid
                           where d.objid = p.oid and d.deptype = 'e' and e.extname = 'orafce') loop
    execute format('alter function %s set search_path = pg_catalog, pg_temp', f.assinatura);
  end loop;
end $$;

-- ---- The session hand-shake rows ----
-- Each row belongs to the database session that wrote it: it is kept under the session's key and
-- only that session sees, writes or deletes it, so a row another login planted (or left) is never
-- read as the session's parameters. The host writes its rows inside its own transaction and the
-- library deletes them there: no row, the password's included, is ever committed.
alter table orbek.orbek_session add column if not exists sessao varchar(40) not null default orbek.id_sessao();
alter table orbek.orbek_session enable row level security;
drop policy if exists orbek_session_da_sessao on orbek.orbek_session;
create policy orbek_session_da_sessao on orbek.orbek_session
  using (sessao = orbek.id_sessao()) with check (sessao = orbek.id_sessao());
revoke update, truncate on orbek.orbek_session from orbek_leitura, orbek_user, orbek_admin;

-- ---- The audit trail only grows ----
-- No login updates or deletes the audit rows, the integration log or the remittances' validation
-- log; each new row names the session's login (and, for the audit trail, the moment), whatever
-- it sends. The integration log marks older pending exchanges resolved by a later one: that
-- marking is the only change it takes.
alter table orbek_mat.integracao_log add column if not exists usuario varchar(128);
alter table orbek_fin.log_remessa_pagfor add column if not exists usuario varchar(128);
revoke update, delete, truncate on orbek.log_orbek, orbek_mat.integracao_log, orbek_fin.log_remessa_pagfor
  from orbek_leitura, orbek_user, orbek_admin;
grant update (id_resolve_integracao, resolve_integracao) on orbek_mat.integracao_log to orbek_user;

-- Whether the statement runs as the cluster's superuser (data loads and maintenance).
create or replace function orbek.pelo_superusuario() returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select coalesce((select r.rolsuper from pg_roles r where r.rolname = current_user), false)
$$;

create or replace function orbek.carimba_log_orbek() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_superusuario() then
    new.usuario := upper(session_user);
    new.data := localtimestamp(0);
  end if;
  return new;
end $$;
drop trigger if exists log_orbek_carimbo on orbek.log_orbek;
create trigger log_orbek_carimbo before insert on orbek.log_orbek
  for each row execute function orbek.carimba_log_orbek();

create or replace function orbek_mat.carimba_integracao_log() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if orbek.pelo_superusuario() then
    return new;
  end if;
  if tg_op = 'INSERT' then
    new.usuario := upper(session_user);
  elsif not (old.resolve_integracao = 1 and new.resolve_integracao = 0
             and new.id_resolve_integracao > old.id_integracao_log) then
    raise exception 'Usuário % sem permissão para alterar o log de integração %.',
      upper(session_user), old.id_integracao_log using errcode = '42501';
  end if;
  return new;
end $$;
drop trigger if exists integracao_log_carimbo on orbek_mat.integracao_log;
create trigger integracao_log_carimbo before insert or update on orbek_mat.integracao_log
  for each row execute function orbek_mat.carimba_integracao_log();

-- A remittance run's validation line names the login and the session that wrote it.
create or replace function orbek_fin.carimba_log_remessa_pagfor() returns trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.pelo_superusuario() then
    new.usuario := upper(session_user);
    new.sessao := orbek.id_sessao();
  end if;
  return new;
end $$;
drop trigger if exists log_remessa_pagfor_carimbo on orbek_fin.log_remessa_pagfor;
create trigger log_remessa_pagfor_carimbo before insert on orbek_fin.log_remessa_pagfor
  for each row execute function orbek_fin.carimba_log_remessa_pagfor();

-- ---- Views ----
-- A simple view writes through to its tables with its owner's rights: only the session work views
-- (each shows and takes the session's own rows) take writes; every other view only reads, now
-- and when a later file creates one.
create or replace function orbek.vista_de_sessao(p_vista regclass) returns boolean
language sql stable set search_path = pg_catalog, pg_temp as $$
  select p_vista in (to_regclass('orbek.clausula_in'), to_regclass('orbek_pec.temp_adiantamento_nota_entrada'),
                     to_regclass('public.work_recebimento'), to_regclass('public.work_cheque'))
$$;

create or replace function orbek.vista_so_leitura(p_vista regclass) returns void
language plpgsql set search_path = pg_catalog, pg_temp as $$
begin
  if not orbek.vista_de_sessao(p_vista) then
    execute format('revoke insert, update, delete, truncate on %s from public, orbek_leitura, orbek_user, orbek_admin',
                   p_vista);
  end if;
end $$;

do $$
declare
  v record;
begin
  for v in select c.oid::regclass as vista
             from pg_class c join pg_namespace n on n.oid = c.relnamespace
            where c.relkind = 'v' and n.nspname not in ('pg_catalog', 'information_schema')
              and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e') loop
    perform orbek.vista_so_leitura(v.vista);
  end loop;
end $$;

create or replace function orbek.vista_nova_so_leitura() returns event_trigger
language plpgsql set search_path = pg_catalog, pg_temp as $$
declare
  r record;
begin
  for r in select c.objid from pg_event_trigger_ddl_commands() c
            where c.command_tag = 'CREATE VIEW' and c.classid = 'pg_class'::regclass loop
    perform orbek.vista_so_leitura(r.objid::regclass);
  end loop;
end $$;
drop event trigger if exists orbek_vista_nova_so_leitura;
create event trigger orbek_vista_nova_so_leitura on ddl_command_end when tag in ('CREATE VIEW')
  execute function orbek.vista_nova_so_leitura();

-- ---- Secrets ----
-- The passwords of the electronic-document services (the company's and the point of sale's), those
-- and the access tokens of the integration APIs, the insurers' web-service passwords and the
-- company's remembered mail password are read only through the definer functions below, by plant
-- logins, for the code that sends them; every other column stays readable by every login.
-- Administrators keep the settings and read them whole.
do $$
declare
  t record;
  colunas text;
begin
  for t in select * from (values ('orbek_nfe', 'parametros', array['edoc_senha', 'csrt_resp_tecnico']),
                                 ('orbek_mat', 'integracao_api', array['senha', 'token']),
                                 ('orbek_pdv', 'parametros', array['edoc_senha', 'sat_senha']),
                                 ('orbek_fis', 'seguradora', array['senha_web_service']),
                                 ('orbek_fis', 'empresa', array['senha_autenticacao'])) v(esquema, tabela, segredos) loop
    select string_agg(quote_ident(c.column_name), ', ' order by c.ordinal_position) into colunas
      from information_schema.columns c
     where c.table_schema = t.esquema and c.table_name = t.tabela and c.column_name::text <> all (t.segredos::text[]);
    execute format('revoke select on %I.%I from orbek_leitura', t.esquema, t.tabela);
    execute format('grant select (%s) on %I.%I to orbek_leitura', colunas, t.esquema, t.tabela);
    execute format('grant select on %I.%I to orbek_admin, orbek_pacote', t.esquema, t.tabela);
  end loop;
end $$;

-- The check before a secret of the e-document settings is read: a plant login, for the session's
-- company when it may use it (o_que names the secret in the refusal).
create or replace function orbek_nfe.confere_leitura_segredo_edoc(p_codigo_empresa double precision, p_o_que varchar)
returns void
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler %.', upper(session_user), p_o_que using errcode = '42501';
  end if;
  if p_codigo_empresa is distinct from pkg_orbek.get_empresa() or orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_codigo_empresa
      using errcode = '42501';
  end if;
end $$;

-- The e-document service's password of the session's company, for a plant login that may use it.
create or replace function orbek_nfe.senha_edoc(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform orbek_nfe.confere_leitura_segredo_edoc(p_codigo_empresa, 'a senha do serviço de documentos eletrônicos');
  return (select p.edoc_senha from orbek_nfe.parametros p where p.codigo_empresa = p_codigo_empresa);
end $$;

-- The responsible technician's CSRT of the session's company, for a plant login that may use it
-- (the hash of the documents is computed from it; it is never sent itself).
create or replace function orbek_nfe.csrt_edoc(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform orbek_nfe.confere_leitura_segredo_edoc(p_codigo_empresa, 'o CSRT do responsável técnico');
  return (select p.csrt_resp_tecnico from orbek_nfe.parametros p where p.codigo_empresa = p_codigo_empresa);
end $$;

-- The password of an integration API, for a plant login (the integration console and the platforms).
create or replace function orbek_mat.senha_integracao_api(p_id_integracao_api double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha da integração.', upper(session_user)
      using errcode = '42501';
  end if;
  return (select a.senha from orbek_mat.integracao_api a where a.id_integracao_api = p_id_integracao_api);
end $$;

-- The traceability service's password of the session's company, for a plant login that may use it.
-- Its table is the administrators' alone.
revoke all on orbek_ven.parametros_safe_trace_senha from orbek_leitura, orbek_user;
grant select, insert, update, delete on orbek_ven.parametros_safe_trace_senha to orbek_admin;
grant select on orbek_ven.parametros_safe_trace_senha to orbek_pacote;
create or replace function orbek_ven.senha_safe_trace(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  perform orbek_nfe.confere_leitura_segredo_edoc(p_codigo_empresa, 'a senha do serviço Safe Trace');
  return (select s.senha_safe_trace from orbek_ven.parametros_safe_trace_senha s where s.codigo_empresa = p_codigo_empresa);
end $$;

-- The access token a provider gave an integration API, for a plant login (the integration console
-- and the card checkout send it back).
create or replace function orbek_mat.token_integracao_api(p_id_integracao_api double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler o token da integração.', upper(session_user)
      using errcode = '42501';
  end if;
  return (select a.token from orbek_mat.integracao_api a where a.id_integracao_api = p_id_integracao_api);
end $$;

-- The web-service password of an insurer, for a plant login (the CT-e insurance registration).
create or replace function orbek_fis.senha_seguradora(p_id_seguradora double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha do serviço da seguradora.', upper(session_user)
      using errcode = '42501';
  end if;
  return (select g.senha_web_service from orbek_fis.seguradora g where g.id_seguradora = p_id_seguradora);
end $$;

-- The company's remembered buyer mail password (its stored, encrypted form), for a plant login that
-- may use the company (the order e-mail).
create or replace function orbek_fis.senha_email_empresa(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha do e-mail da empresa.', upper(session_user)
      using errcode = '42501';
  end if;
  if orbek.permissao_empresa(p_codigo_empresa) <> 1 then
    raise exception 'Usuário % sem permissão para a empresa %!', upper(session_user), p_codigo_empresa
      using errcode = '42501';
  end if;
  return (select e.senha_autenticacao from orbek_fis.empresa e where e.codigo_empresa = p_codigo_empresa);
end $$;

do $$
declare
  f text;
begin
  foreach f in array array['orbek_nfe.senha_edoc(double precision)', 'orbek_nfe.csrt_edoc(double precision)',
                           'orbek_mat.token_integracao_api(double precision)',
                           'orbek_fis.senha_seguradora(double precision)',
                           'orbek_fis.senha_email_empresa(double precision)',
                           'orbek_pdv.senha_edoc_pdv(double precision)', 'orbek_pdv.senha_sat_pdv(double precision)',
                           'orbek_ven.senha_safe_trace(double precision)',
                           'orbek_nfe.confere_leitura_segredo_edoc(double precision, varchar)',
                           'orbek_mat.senha_integracao_api(double precision)'] loop
    execute format('alter function %s owner to orbek_pacote', f);
    execute format('revoke execute on function %s from public', f);
    execute format('grant execute on function %s to orbek_leitura', f);
  end loop;
end $$;

-- The password of the company's trip-monitoring SOAP service: the administrators' to keep, read by
-- a plant login only through this function, for the send and cancel that carry it.
revoke select on orbek_ven.parametros_web_service from orbek_leitura;
grant select on orbek_ven.parametros_web_service to orbek_admin, orbek_pacote;
create or replace function orbek_ven.senha_web_service(p_codigo_empresa double precision) returns varchar
language plpgsql stable security definer set search_path = pg_catalog, pg_temp as $$
begin
  if not pg_has_role(session_user, 'orbek_user', 'member') then
    raise exception 'Usuário % sem permissão para ler a senha do serviço de monitoramento.', upper(session_user)
      using errcode = '42501';
  end if;
  return (select w.web_service_senha from orbek_ven.parametros_web_service w where w.codigo_empresa = p_codigo_empresa);
end $$;
alter function orbek_ven.senha_web_service(double precision) owner to orbek_pacote;
revoke execute on function orbek_ven.senha_web_service(double precision) from public;
grant execute on function orbek_ven.senha_web_service(double precision) to orbek_leitura;

-- The company's remembered buyer mail password is the administrators' to write, like the rest of
-- the company register.
revoke update (senha_autenticacao, gravar_senha_autenticacao) on orbek_fis.empresa from orbek_user;
