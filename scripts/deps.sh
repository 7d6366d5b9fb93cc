#!/usr/bin/env bash
# Installs the Debian packages that building and testing Orvanel need.
# Usage: scripts/deps.sh build|test
set -euo pipefail

build_pkgs=(cmake make g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-image-formats-plugins
  libmagick++-6.q16-dev libimagequant-dev libgif-dev libjpeg62-turbo-dev libpng-dev
  libtiff-dev zlib1g-dev liblcms2-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)
test_pkgs=(xvfb xauth xclip xdotool imagemagick libjpeg-turbo-progs clang libclang-rt-14-dev
  libimage-exiftool-perl)

wanted=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then wanted+=("${test_pkgs[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
