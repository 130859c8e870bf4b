#!/usr/bin/env bash
# Installs what is missing, builds, brings up the database with the demo data and runs the main job.
set -euo pipefail
. "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"
bash "$ROOT/scripts/pg.sh" ensure
HOST="$BUILD_DIR/host/orbek-host"
if [ -x "$HOST" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    # No display: the host runs its scripted tour (screenshots into build/screens) and exits.
    exec xvfb-run -a "$HOST" --tour "$@"
  fi
  exec "$HOST" "$@"
fi
# Until the host program exists, the main job proves the demo database answers.
log "host program not built yet: checking the demo database"
psql_dba "$ORBEK_DEMO_DB" -c "select e.codigo_empresa, e.razao_social, count(f.codigo_funcionario) as funcionarios
                                 from orbek_fis.empresa e
                                 left join orbek_rh.funcionario f on f.codigo_empresa = e.codigo_empresa
                                group by e.codigo_empresa, e.razao_social order by 1"
