#!/usr/bin/env bash
# Installs what is missing, builds, brings up the private database cluster and runs every test.
# Extra arguments go to ctest (for example: -L platform, -R test_frame).
set -euo pipefail
. "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"
bash "$ROOT/scripts/pg.sh" ensure
# The plant's workstations run under the Brazilian locale and so do the tests (ORBEK_TEST_LOCALE picks
# another); set after the build, whose compiler cache keys on the locale.
export LANG="${ORBEK_TEST_LOCALE:-pt_BR.UTF-8}" LC_ALL="${ORBEK_TEST_LOCALE:-pt_BR.UTF-8}"
# Databases left by test executables that did not end normally.
psql_dba postgres -Atc "select datname from pg_database where datname like 'orbek\_t\_%'" |
  while read -r db; do psql_dba postgres -c "drop database if exists $db with (force)" >/dev/null; done
cd "$BUILD_DIR"
ctest --output-on-failure -j "${ORBEK_TEST_JOBS:-$(nproc)}" "$@"
