#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Does nothing when all of them are already present.
set -euo pipefail

PACKAGES=(
  cmake make pkg-config g++ clang-14 libclang-rt-14-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  libimgui-dev nlohmann-json3-dev libglm-dev libsqlite3-dev libtweeny-dev libstb-dev
  libcli11-dev libspdlog-dev libfmt-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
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

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
