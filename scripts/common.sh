# Shared by the scripts: repository paths, settings, privilege helpers.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=settings.env
. "$ROOT/scripts/settings.env"
BUILD_DIR="${ORBEK_BUILD_DIR:-$ROOT/build}"
PGBIN="${ORBEK_PGBIN:-/usr/lib/postgresql/15/bin}"
# The cluster lives in the normal build tree; a second tree of the same checkout (the sanitizer's)
# names it with ORBEK_PG_BUILD_DIR and so runs against the same cluster.
PG_BUILD_DIR="${ORBEK_PG_BUILD_DIR:-$BUILD_DIR}"
PGBASE="$PG_BUILD_DIR/pg"
# As root the cluster belongs to postgres, which must reach the folder; a checkout under a private
# home folder puts the cluster under /var/tmp instead.
if [ "$(id -u)" = 0 ] && ! su postgres -s /bin/sh -c "test -x '$ROOT'" 2>/dev/null; then
  PGBASE="/var/tmp/orbek-pg-$(printf '%s' "$ROOT" | sha1sum | cut -c1-10)"
fi
PGDATA_DIR="$PGBASE/data"
PGLOG="$PGBASE/server.log"
# Unix socket paths are limited to ~107 bytes; fall back to /tmp for deep checkouts.
if [ ${#PGBASE} -lt 80 ]; then PGSOCK="$PGBASE/sock"; else PGSOCK="/tmp/orbek-pg-$ORBEK_PGPORT"; fi
export PGPASSWORD="$ORBEK_DBA_PASSWORD"
export PGOPTIONS="-c client_min_messages=warning"

log() { printf '[orbek] %s\n' "$*" >&2; }

# Runs a command as the cluster owner: the invoking user, or postgres when we are root.
as_pg() {
  if [ "$(id -u)" = 0 ]; then
    su postgres -s /bin/bash -c "$(printf '%q ' "$@")"
  else
    "$@"
  fi
}

sudo_if_needed() {
  if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else "$@"; fi
}

psql_dba() { # psql_dba DB [psql args...]
  local db="$1"; shift
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$ORBEK_PGHOST" -p "$ORBEK_PGPORT" -U "$ORBEK_DBA_USER" -d "$db" "$@"
}

# Drops a database of a test or benchmark run, first rolling back what it left prepared (a
# prepared transaction keeps a database from being dropped).
drop_test_db() { # drop_test_db DB
  local gid
  psql_dba "$1" -Atc "select gid from pg_prepared_xacts where database = current_database()" |
    while read -r gid; do psql_dba "$1" -c "rollback prepared '${gid//\'/\'\'}'" >/dev/null; done
  psql_dba postgres -c "drop database if exists $1 with (force)" >/dev/null
}
