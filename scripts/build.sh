#!/usr/bin/env bash
# Configures and builds the tree under build/.
set -euo pipefail
. "$(dirname "$0")/common.sh"
# Where nobody debugs (CI), line tables only: a crash's backtrace keeps its files and lines.
debug_info="${ORBEK_DEBUG_INFO:-$([ "${CI:-}" = true ] && echo lines || echo full)}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ORBEK_BUILD_TYPE:-RelWithDebInfo}" \
  -DORBEK_DEBUG_INFO="$debug_info" >/dev/null
cmake --build "$BUILD_DIR" -j "${ORBEK_JOBS:-$(nproc)}"
