#!/usr/bin/env bash
# The private PostgreSQL 15 cluster under the build tree.
#   pg.sh start    initialise (first time) and start the cluster
#   pg.sh stop     stop it
#   pg.sh status   tell whether it runs
#   pg.sh ensure   start, then bring the template and demo databases up to date with db/
#   pg.sh reset    stop, delete the cluster and build it again from db/
#   pg.sh psql [DB] open psql as the cluster's administrator (default: the demo database)
set -euo pipefail
. "$(dirname "$0")/common.sh"

cluster_init() {
  [ -f "$PGDATA_DIR/PG_VERSION" ] && return 0
  log "initialising cluster in $PGDATA_DIR"
  mkdir -p "$PGBASE"
  [ "$(id -u)" = 0 ] && chown postgres: "$PGBASE"
  if ! as_pg test -w "$PGBASE"; then
    log "the cluster owner cannot write $PGBASE (its parent folders must be reachable)"; exit 1
  fi
  local pwfile; pwfile="$(mktemp)"; printf '%s\n' "$ORBEK_DBA_PASSWORD" > "$pwfile"
  [ "$(id -u)" = 0 ] && chown postgres: "$pwfile"
  as_pg "$PGBIN/initdb" -D "$PGDATA_DIR" -U "$ORBEK_DBA_USER" --pwfile="$pwfile" \
        --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
  rm -f "$pwfile"
  local tz; tz="$(grep -E "^timezone" "$PGDATA_DIR/postgresql.conf" | sed -E "s/^timezone = '([^']*)'.*/\1/")"
  as_pg tee -a "$PGDATA_DIR/postgresql.conf" >/dev/null <<CONF
# --- orbek private cluster ---
listen_addresses = '127.0.0.1'
port = $ORBEK_PGPORT
unix_socket_directories = '$PGSOCK'
password_encryption = 'scram-sha-256'
max_connections = 300
search_path = '"\$user", public, oracle'
orafce.timezone = '${tz:-UTC}'
# A disposable development cluster: durability traded for speed.
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  as_pg tee "$PGDATA_DIR/pg_hba.conf" >/dev/null <<HBA
local   all all                scram-sha-256
host    all all 127.0.0.1/32   scram-sha-256
host    all all ::1/128        scram-sha-256
HBA
}

is_running() { as_pg "$PGBIN/pg_ctl" -D "$PGDATA_DIR" status >/dev/null 2>&1; }

# True when something already listens on the cluster's address and port.
port_taken() { (exec 3<>"/dev/tcp/$ORBEK_PGHOST/$ORBEK_PGPORT") 2>/dev/null; }

cluster_start() {
  cluster_init
  mkdir -p "$PGSOCK"; [ "$(id -u)" = 0 ] && chown postgres: "$PGSOCK"
  if is_running; then return 0; fi
  if port_taken; then
    log "port $ORBEK_PGPORT on $ORBEK_PGHOST is taken by another server (another checkout's cluster?)."
    log "Stop that server, or give this checkout another port: ORBEK_PGPORT=<free port> bash scripts/pg.sh ensure"
    exit 1
  fi
  log "starting cluster on port $ORBEK_PGPORT"
  # The port is passed at every start, so ORBEK_PGPORT holds also for a cluster made with another.
  if ! as_pg "$PGBIN/pg_ctl" -D "$PGDATA_DIR" -l "$PGLOG" -o "-p $ORBEK_PGPORT" -w -t 60 start >/dev/null; then
    log "the cluster did not start; its log: $PGLOG"
    tail -n 5 "$PGLOG" >&2 || true
    exit 1
  fi
}

# Settings that follow the scripts also in clusters made before them.
cluster_settings() {
  # Just-in-time compilation costs the list queries more than it saves at this data size.
  psql_dba postgres -Atc "alter system set jit = off" -c "select pg_reload_conf()" >/dev/null
  # Two-phase commits over the sites of a replicated installation (platform/db, sites): enough
  # prepared transactions for the parallel test executables. Taken only at a start.
  if [ "$(psql_dba postgres -Atc "show max_prepared_transactions")" != "$ORBEK_PG_MAX_PREPARED" ]; then
    psql_dba postgres -Atc "alter system set max_prepared_transactions = $ORBEK_PG_MAX_PREPARED" >/dev/null
    log "restarting the cluster for max_prepared_transactions = $ORBEK_PG_MAX_PREPARED"
    as_pg "$PGBIN/pg_ctl" -D "$PGDATA_DIR" -l "$PGLOG" -o "-p $ORBEK_PGPORT" -m fast -w -t 60 restart >/dev/null
  fi
}

cluster_stop() {
  if [ -f "$PGDATA_DIR/PG_VERSION" ] && is_running; then
    as_pg "$PGBIN/pg_ctl" -D "$PGDATA_DIR" -m fast -w stop >/dev/null; log "cluster stopped"
  fi
}

db_exists() { [ "$(psql_dba postgres -Atc "select 1 from pg_database where datname = '$1'")" = 1 ]; }

# Applies db/roles.sql (cluster-wide, idempotent), then the ordered files of the given folders once.
migrate() { # migrate DB folder...
  local db="$1"; shift
  psql_dba "$db" -c "create table if not exists public.orbek_migration (
      name text primary key, checksum text not null, applied_at timestamp(0) default localtimestamp(0))"
  local dir f name sum old
  for dir in "$@"; do
    for f in "$ROOT/db/$dir"/*.sql; do
      [ -e "$f" ] || continue
      name="$dir/$(basename "$f")"; sum="$(sha1sum "$f" | cut -c1-40)"
      old="$(psql_dba "$db" -Atc "select checksum from public.orbek_migration where name = '$name'")"
      if [ -n "$old" ]; then
        [ "$old" = "$sum" ] && continue
        return 3   # an applied file changed: the caller rebuilds the database
      fi
      log "$db: applying $name"
      # A failing file stops the set-up (set -e does not hold inside a function called with ||).
      if ! psql_dba "$db" --single-transaction \
          -v role_password="$ORBEK_ROLE_PASSWORD" -v pasta_remessa="$PG_BUILD_DIR/remessa/" \
          -f "$f" -c "insert into public.orbek_migration(name, checksum) values ('$name', '$sum')" >/dev/null; then
        log "$db: $name failed; nothing of it was applied"
        return 1
      fi
    done
  done
}

roles() {
  psql_dba postgres \
    -v role_password="$ORBEK_ROLE_PASSWORD" \
    -v buyer_user="$ORBEK_BUYER_USER" -v buyer_password="$ORBEK_BUYER_PASSWORD" \
    -v approver_user="$ORBEK_APPROVER_USER" -v approver_password="$ORBEK_APPROVER_PASSWORD" \
    -v readonly_user="$ORBEK_READONLY_USER" -v readonly_password="$ORBEK_READONLY_PASSWORD" \
    -v finance_user="$ORBEK_FINANCE_USER" -v finance_password="$ORBEK_FINANCE_PASSWORD" \
    -v admin_user="$ORBEK_ADMIN_USER" -v admin_password="$ORBEK_ADMIN_PASSWORD" \
    -f "$ROOT/db/roles.sql" >/dev/null
}

create_db() {
  psql_dba postgres -c "create database $1" >/dev/null
  psql_dba postgres -c "alter database $1 set search_path = \"\$user\", public, oracle" >/dev/null
}

ensure_db() { # ensure_db DB folder...
  local db="$1"; shift
  db_exists "$db" || create_db "$db"
  local rc=0; migrate "$db" "$@" || rc=$?
  if [ $rc = 3 ]; then
    log "$db: an applied file of db/ changed; rebuilding $db"
    psql_dba postgres -c "drop database $db with (force)" >/dev/null
    create_db "$db"; migrate "$db" "$@"
  elif [ $rc != 0 ]; then return $rc; fi
}

# Who may connect where: the logins (the groups) only to the demo database, nobody but the
# administrator to postgres, template1 and the template; no login creates temporary objects.
access() {
  local db
  for db in postgres template1 "$ORBEK_TEMPLATE_DB" "$ORBEK_DEMO_DB"; do
    psql_dba postgres -c "revoke connect, temporary on database \"$db\" from public" >/dev/null
  done
  psql_dba postgres -c "revoke connect, temporary on database \"$ORBEK_TEMPLATE_DB\" from orbek_leitura" >/dev/null
  psql_dba postgres -c "grant connect on database \"$ORBEK_DEMO_DB\" to orbek_leitura" >/dev/null
}

# The demo rows take their dates from the day they are applied (a title due "today"): a template
# built on an earlier day is built again, so the suites' dates hold whatever day they run.
drop_if_stale() { # drop_if_stale DB
  db_exists "$1" || return 0
  local stale
  stale="$(psql_dba "$1" -Atc "select coalesce(min(applied_at)::date < current_date, false)
      from public.orbek_migration where name like 'demo/%'" 2>/dev/null || echo f)"
  if [ "$stale" = t ]; then
    log "$1: its demo rows were dated on an earlier day; rebuilding $1"
    psql_dba postgres -c "drop database $1 with (force)" >/dev/null
  fi
}

# The stand-in of the document manager's local NFS-e database (its table TspdNFSe) and the ODBC data
# source "EdocNFSe" that reaches it: build/odbc/odbc.ini (point ODBCINI at it) and the login's
# password file build/odbc/pgpass (PGPASSFILE), both readable by their owner only.
edoc_nfse() {
  local dir="$PG_BUILD_DIR/odbc"
  mkdir -p "$dir"
  psql_dba postgres -v usuario="$ORBEK_EDOC_NFSE_USER" -v senha="$ORBEK_EDOC_NFSE_PASSWORD" >/dev/null <<'SQL'
select format('create role %I login password %L', :'usuario', :'senha')
 where not exists (select 1 from pg_roles where rolname = :'usuario') \gexec
select format('alter role %I login password %L', :'usuario', :'senha') \gexec
SQL
  db_exists "$ORBEK_EDOC_NFSE_DB" ||
    psql_dba postgres -c "create database $ORBEK_EDOC_NFSE_DB owner $ORBEK_EDOC_NFSE_USER" >/dev/null
  psql_dba postgres -c "revoke connect, temporary on database \"$ORBEK_EDOC_NFSE_DB\" from public" >/dev/null
  PGPASSWORD="$ORBEK_EDOC_NFSE_PASSWORD" "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$ORBEK_PGHOST" -p "$ORBEK_PGPORT" \
    -U "$ORBEK_EDOC_NFSE_USER" -d "$ORBEK_EDOC_NFSE_DB" >/dev/null <<'SQL'
create table if not exists tspdnfse (
  nrps           varchar(20) primary key,
  nprotocolo     varchar(100),
  dtautorizacao  date,
  nnota          varchar(20),
  codverificacao varchar(60),
  situacao       varchar(20)
);
SQL
  ( umask 077
    cat > "$dir/odbc.ini" <<INI
[EdocNFSe]
Description = the document manager's NFS-e database (stand-in on the private cluster)
Driver      = PostgreSQL Unicode
Servername  = $ORBEK_PGHOST
Port        = $ORBEK_PGPORT
Database    = $ORBEK_EDOC_NFSE_DB
Username    = $ORBEK_EDOC_NFSE_USER
INI
    printf '%s:%s:%s:%s:%s\n' "$ORBEK_PGHOST" "$ORBEK_PGPORT" "$ORBEK_EDOC_NFSE_DB" "$ORBEK_EDOC_NFSE_USER" \
      "$ORBEK_EDOC_NFSE_PASSWORD" > "$dir/pgpass" )
}

ensure() {
  mkdir -p "$PG_BUILD_DIR/remessa"   # the demo accounts' remittance folder
  cluster_start
  cluster_settings
  roles
  drop_if_stale "$ORBEK_TEMPLATE_DB"
  ensure_db "$ORBEK_TEMPLATE_DB" schema demo
  ensure_db "$ORBEK_DEMO_DB" schema demo
  access
  edoc_nfse
}

case "${1:-ensure}" in
  start) cluster_start ;;
  stop) cluster_stop ;;
  status) if [ -f "$PGDATA_DIR/PG_VERSION" ] && is_running; then echo "running on port $ORBEK_PGPORT"; else echo "stopped"; exit 1; fi ;;
  ensure) ensure ;;
  reset) cluster_stop; rm -rf "$PGBASE"; ensure ;;
  psql) cluster_start; shift; exec "$PGBIN/psql" -h "$ORBEK_PGHOST" -p "$ORBEK_PGPORT" -U "$ORBEK_DBA_USER" -d "${1:-$ORBEK_DEMO_DB}" ;;
  *) echo "usage: $0 start|stop|status|ensure|reset|psql [db]" >&2; exit 2 ;;
esac
