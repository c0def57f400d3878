#!/usr/bin/env bash
# Installs the Debian packages the project needs (when run as root; otherwise prints the one
# apt-get line to run). Used by test.sh and play.sh.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev libpng-dev
  libchipmunk-dev libpugixml-dev libcurl4-openssl-dev libstb-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
