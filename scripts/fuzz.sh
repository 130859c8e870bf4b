#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) and the libraries they need with clang in their own tree
# (build-fuzz/, or ORBEK_FUZZ_BUILD_DIR) and runs each for the given seconds (default 60) on all
# cores (ORBEK_FUZZ_JOBS), from its seed corpus in fuzz/corpus/<target>/. A crash, a broken
# promise, a hang (over 10 s for one input) or an allocation past 512 MB is a finding: its input
# is kept under fuzz/crashes/ and the script exits non-zero. Inputs the run adds to the corpus stay
# in the build tree. Extra arguments name the targets to run (all by default).
set -euo pipefail
. "$(dirname "$0")/common.sh"
segundos="${1:-60}"; shift || true
BUILD_DIR="${ORBEK_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
jobs="${ORBEK_FUZZ_JOBS:-$(nproc)}"
bash "$ROOT/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORBEK_DEBUG_INFO=lines -DORBEK_FUZZ=ON -DORBEK_BUILD_TESTS=OFF -DORBEK_BUILD_BENCH=OFF \
  -DORBEK_LINKER=default -DORBEK_UNITY_BUILD=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${ORBEK_JOBS:-$(nproc)}" --target orbek_fuzz_targets
mkdir -p "$ROOT/fuzz/crashes"
alvos=("$@")
if [ ${#alvos[@]} -eq 0 ]; then
  mapfile -t alvos < <(find "$BUILD_DIR/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sed 's/^fuzz_//' | sort)
fi
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
falhas=0
for alvo in "${alvos[@]}"; do
  corpus="$BUILD_DIR/corpus/$alvo"; mkdir -p "$corpus"
  [ -d "$ROOT/fuzz/corpus/$alvo" ] && cp -n "$ROOT/fuzz/corpus/$alvo"/* "$corpus"/ 2>/dev/null || true
  registro="$BUILD_DIR/fuzz-$alvo.log"
  log "fuzz_$alvo: $segundos s on $jobs jobs"
  if ! "$BUILD_DIR/fuzz/fuzz_$alvo" "$corpus" -fork="$jobs" -max_total_time="$segundos" -timeout=10 \
       -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=8192 \
       -artifact_prefix="$ROOT/fuzz/crashes/$alvo-" >"$registro" 2>&1; then
    log "fuzz_$alvo: FINDING (see $registro and fuzz/crashes/$alvo-*)"
    falhas=$((falhas + 1))
  fi
  # The last count of inputs run, for the record.
  grep -Eo '^#[0-9]+' "$registro" | tail -1 | sed "s/^#/[orbek] fuzz_$alvo: inputs run: /" >&2 || true
done
[ "$falhas" -eq 0 ]
