#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent.
set -euo pipefail
. "$(dirname "$0")/common.sh"
PKGS=(
  build-essential cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev qt6-serialport-dev libgl-dev
  libpq-dev postgresql-15 postgresql-15-orafce
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libpcre2-dev libssl-dev zlib1g-dev
  libxlsxwriter-dev libqpdf-dev libzint-dev libcpp-httplib-dev libzip-dev libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  unixodbc odbc-postgresql libqt6sql6-odbc
  poppler-utils zbar-tools qpdf xvfb xauth cups-client
  locales fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fonts-noto-mono
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  log "packages: all present"
else
  log "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -qq
  sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests run under the plant's locale (run-tests.sh), which must be generated.
if ! locale -a 2>/dev/null | grep -qx 'pt_BR.utf8'; then
  log "generating the locale pt_BR.UTF-8"
  sudo_if_needed sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | sudo_if_needed tee -a /etc/locale.gen >/dev/null
  sudo_if_needed locale-gen >/dev/null
fi
