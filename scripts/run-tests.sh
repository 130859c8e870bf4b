#!/usr/bin/env bash
# Installs what is missing, builds, brings up the private database cluster and runs every test.
# Extra arguments go to ctest (for example: -L platform, -R test_frame); without them the benchmarks
# run once each in quick mode after the tests (scripts/run-benches.sh).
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
  while read -r db; do drop_test_db "$db"; done
(cd "$BUILD_DIR" && ctest --output-on-failure -j "${ORBEK_TEST_JOBS:-$(nproc)}" "$@")
# A whole run also runs every benchmark once in quick mode (it fails when one crashes or misses a
# figure); a run limited by ctest arguments, or ORBEK_BENCH=0, skips them.
if [ $# -eq 0 ] && [ "${ORBEK_BENCH:-1}" != 0 ]; then bash "$ROOT/scripts/run-benches.sh" --quick; fi
