#!/usr/bin/env bash
# Measures what a cold build costs: configures and builds a clean tree (no compiler cache) and
# prints, last, the processor seconds per 1,000 lines of C++ and the wall time.
#   ORBEK_JOBS       jobs for the build (default: every core)
#   ORBEK_COST_DIR   where the throw-away tree goes (default: build-cost/ at the root)
#   ORBEK_DEBUG_INFO debug information (default: lines, what CI builds; full for a developer's)
# Extra arguments go to cmake's configure step (for example -DORBEK_UNITY_BUILD=OFF).
set -euo pipefail
. "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/install-deps.sh"
jobs="${ORBEK_JOBS:-$(nproc)}"
dir="${ORBEK_COST_DIR:-$ROOT/build-cost}"
rm -rf "$dir"
export CCACHE_DISABLE=1
timing="$(mktemp)"
trap 'rm -f "$timing"' EXIT
/usr/bin/time -f '%U %S %e' -o "$timing" bash -c '
  set -e
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE="${ORBEK_BUILD_TYPE:-RelWithDebInfo}" \
    -DORBEK_DEBUG_INFO="${ORBEK_DEBUG_INFO:-lines}" "${@:4}" >/dev/null
  cmake --build "$2" -j "$3" >/dev/null' _ "$ROOT" "$dir" "$jobs" "$@"
read -r user sys wall < "$timing"
# The dearest steps, for whoever cuts the cost next.
echo "dearest steps (wall seconds, shared with the other jobs):"
awk 'NR > 1 { printf "%8.1f %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | head -n 8
# Our own C++: every .cpp and .h outside build trees.
lines="$(cd "$ROOT" && git ls-files -- '*.cpp' '*.h' | xargs cat | wc -l)"
rm -rf "$dir"
awk -v u="$user" -v s="$sys" -v w="$wall" -v l="$lines" -v j="$jobs" 'BEGIN {
  cpu = u + s
  printf "cpu: %.0f s (user %.0f, system %.0f) for %d lines of C++\n", cpu, u, s, l
  printf "wall: %.0f s with %d jobs\n", w, j
  printf "rate build_cpu: %.1f s per 1,000 lines\n", cpu / (l / 1000)
}'
