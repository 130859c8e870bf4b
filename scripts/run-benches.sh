#!/usr/bin/env bash
# Runs every bench_<area> executable of the build. With --quick (as the test run does) each runs
# once in quick mode: smallest row counts, tiny minimum time, figures meaningless; the run fails when
# an executable crashes, exits non-zero or misses a figure it promises. Without --quick the benches
# run in full and print their figures (lines "ratio <name>: <x>" and "rate <name>: <x> <unit>").
# The cluster must be up (scripts/pg.sh ensure). Logs: build/bench-logs/<name>.log.
set -euo pipefail
. "$(dirname "$0")/common.sh"
quick=0
[ "${1:-}" = --quick ] && quick=1
logs="$BUILD_DIR/bench-logs"
mkdir -p "$logs"
mapfile -t benches < <(find "$BUILD_DIR/bench" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#benches[@]} -eq 0 ]; then log "benchmarks: none built"; exit 1; fi
export QT_QPA_PLATFORM=offscreen ORBEK_BENCH_QUICK=$quick
run_one() { # run_one EXE: 0 when it exited 0 and printed at least one figure
  local exe="$1" name; name="$(basename "$1")"
  local start=$SECONDS rc=0
  "$exe" >"$logs/$name.log" 2>&1 || rc=$?
  local figures; figures=$(grep -Ec '^(ratio|rate) ' "$logs/$name.log" || true)
  if [ "$rc" -ne 0 ] || [ "$figures" -eq 0 ]; then
    printf '[orbek] bench %s FAILED (exit %s, %s figures, %ss); end of its log:\n' "$name" "$rc" "$figures" $((SECONDS - start)) >&2
    tail -n 20 "$logs/$name.log" >&2
    return 1
  fi
  printf '[orbek] bench %s: %s figures, %ss\n' "$name" "$figures" $((SECONDS - start)) >&2
  [ "$quick" = 1 ] || grep -E '^(ratio|rate) ' "$logs/$name.log"
}
export -f run_one
export logs quick
failed=0
if [ "$quick" = 1 ]; then
  printf '%s\n' "${benches[@]}" | xargs -P "${ORBEK_TEST_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$1"' _ {} || failed=1
else
  for b in "${benches[@]}"; do run_one "$b" || failed=1; done
fi
# Databases of benchmarks that died before their own clean-up.
psql_dba postgres -Atc "select datname from pg_database where datname like 'orbek\_t\_bench%'" |
  while read -r db; do drop_test_db "$db"; done
if [ "$failed" -ne 0 ]; then log "benchmarks: at least one failed"; exit 1; fi
log "benchmarks: ${#benches[@]} ran"
