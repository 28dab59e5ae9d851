#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test; only what is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev gettext
  fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libfast-float-dev libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
  xvfb xauth xdotool imagemagick python3 git
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
