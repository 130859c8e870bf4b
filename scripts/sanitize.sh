#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder
# (build-asan/, or ORBEK_ASAN_BUILD_DIR) and runs the tests there against the normal tree's private
# cluster. Arguments go to ctest (for example: -L payables). Any fault stops its executable and
# fails the run. Leak detection is off: Qt keeps its process-wide objects until exit.
set -euo pipefail
. "$(dirname "$0")/common.sh"
export ORBEK_PG_BUILD_DIR="$PG_BUILD_DIR"
export ORBEK_BUILD_DIR="${ORBEK_ASAN_BUILD_DIR:-$ROOT/build-asan}"
BUILD_DIR="$ORBEK_BUILD_DIR"
bash "$ROOT/scripts/install-deps.sh"
# Line tables are enough for the sanitizers' reports and keep the tree small.
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ORBEK_BUILD_TYPE:-RelWithDebInfo}" \
  -DORBEK_DEBUG_INFO="${ORBEK_DEBUG_INFO:-lines}" -DORBEK_SANITIZE=ON -DORBEK_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${ORBEK_JOBS:-$(nproc)}"
bash "$ROOT/scripts/pg.sh" ensure
export LANG="${ORBEK_TEST_LOCALE:-pt_BR.UTF-8}" LC_ALL="${ORBEK_TEST_LOCALE:-pt_BR.UTF-8}"
export ASAN_OPTIONS="detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
psql_dba postgres -Atc "select datname from pg_database where datname like 'orbek\_t\_%'" |
  while read -r db; do drop_test_db "$db"; done
(cd "$BUILD_DIR" && ctest --output-on-failure -j "${ORBEK_TEST_JOBS:-$(nproc)}" "$@")
