#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent.
set -euo pipefail
. "$(dirname "$0")/common.sh"
PKGS=(
  build-essential cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev qt6-serialport-dev libgl-dev
  libpq-dev postgresql-15 postgresql-15-orafce
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libpcre2-dev libssl-dev zlib1g-dev
  libxlsxwriter-dev libqpdf-dev libzint-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils zbar-tools qpdf fonts-liberation2 xvfb xauth cups-client
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then log "packages: all present"; exit 0; fi
log "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo_if_needed apt-get update -qq
sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}"
