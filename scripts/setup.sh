#!/usr/bin/env bash
# Installs the Debian packages Papyrin needs to build, test, benchmark and fuzz.
# Idempotent: installs only what is missing, runs apt-get update at most once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-image-formats-plugins
  libjpeg-dev libpng-dev libemf2svg-dev libwmf-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  clang-14 libclang-rt-14-dev clang-format-14
  fonts-liberation2 fonts-urw-base35 fonts-sil-andika fonts-ecolier-court
  qt6-translations-l10n
  xvfb xdotool imagemagick poppler-utils xdg-utils desktop-file-utils shared-mime-info
  librsvg2-bin time
  cups printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
