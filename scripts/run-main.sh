#!/usr/bin/env bash
# Installs what is missing, builds, brings up the database with the demo data and runs the main job.
set -euo pipefail
. "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"
bash "$ROOT/scripts/pg.sh" ensure

# The document manager of the demo companies (ORBEK_EDOC_MANAGER in scripts/settings.env).
FAKE_MANAGER_PID=
end_fake_manager() { if [ -n "$FAKE_MANAGER_PID" ]; then kill "$FAKE_MANAGER_PID" 2>/dev/null || true; fi; }
point_demo_at() { # point_demo_at http://host port
  # Bound as psql variables (read from standard input, where psql interpolates them).
  psql_dba "$ORBEK_DEMO_DB" -v host="$1" -v porta="$2" <<<"update orbek_nfe.parametros set edoc_host = :'host', edoc_porta = :'porta';"
  log "demo e-documents go to the manager at $1:$2"
}
case "$ORBEK_EDOC_MANAGER" in
  fake)
    # Over TLS with a certificate of its own authority, which the host and its libraries trust
    # (ORBEK_CA_BUNDLE_FILE) for this run only.
    FAKE="$BUILD_DIR/tests/support/orbek-fake-manager"
    PORT_FILE="$BUILD_DIR/fake-manager.port"
    CA_FILE="$BUILD_DIR/fake-manager-ca.pem"
    rm -f "$PORT_FILE" "$CA_FILE"
    "$FAKE" --arquivo-porta "$PORT_FILE" --arquivo-ca "$CA_FILE" >/dev/null &
    FAKE_MANAGER_PID=$!
    trap end_fake_manager EXIT
    for _ in $(seq 100); do [ -s "$PORT_FILE" ] && break; sleep 0.05; done
    [ -s "$PORT_FILE" ] || { log "the fake document manager did not start"; exit 1; }
    export ORBEK_CA_BUNDLE_FILE="$CA_FILE"
    point_demo_at "https://localhost" "$(cat "$PORT_FILE")"
    ;;
  none | "") ;;
  http://* | https://*)
    hostpart="${ORBEK_EDOC_MANAGER%:*}"
    portpart="${ORBEK_EDOC_MANAGER##*:}"
    case "$portpart" in *[!0-9]* | "") log "ORBEK_EDOC_MANAGER: the address has no port: $ORBEK_EDOC_MANAGER"; exit 2 ;; esac
    point_demo_at "$hostpart" "$portpart"
    ;;
  *) log "ORBEK_EDOC_MANAGER: 'fake', 'none' or an address http://host:port, not '$ORBEK_EDOC_MANAGER'"; exit 2 ;;
esac

HOST="$BUILD_DIR/host/orbek-host"
if [ -x "$HOST" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    # No display: the host runs its scripted tour (screenshots into build/screens) and exits.
    xvfb-run -a "$HOST" --tour "$@"
    exit $?
  fi
  "$HOST" "$@"
  exit $?
fi
# Until the host program exists, the main job proves the demo database answers.
log "host program not built yet: checking the demo database"
psql_dba "$ORBEK_DEMO_DB" -c "select e.codigo_empresa, e.razao_social, count(f.codigo_funcionario) as funcionarios
                                 from orbek_fis.empresa e
                                 left join orbek_rh.funcionario f on f.codigo_empresa = e.codigo_empresa
                                group by e.codigo_empresa, e.razao_social order by 1"
