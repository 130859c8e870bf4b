#!/usr/bin/env bash
# Configures and builds the tree under build/.
set -euo pipefail
. "$(dirname "$0")/common.sh"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${ORBEK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j "${ORBEK_JOBS:-$(nproc)}"
