#!/usr/bin/env bash
# Installs what is missing, builds Orvanel (Release) into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORVANEL_BUILD_TESTS=OFF >/dev/null
cmake --build build --target orvanel -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Orvanel is built in build/orvanel but needs a graphical session to start."
  exit 0
fi
exec build/orvanel
