#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are there.
# Usage: scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(cmake ninja-build g++ lld pkg-config libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
  librecast-dev libtbb-dev nlohmann-json3-dev libfreetype-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
