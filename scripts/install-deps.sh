#!/usr/bin/env bash
# Installs the Debian packages the game needs; only what is missing.
#   scripts/install-deps.sh           to build the game, run it, and run its tests (what ./test.sh needs)
#   scripts/install-deps.sh --game    to build and run the game alone (cmake -DBUILD_TESTING=OFF)
set -euo pipefail
# To build the game, and what it finds at run time (its fonts).
GAME=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev libfribidi-dev libfast-float-dev gzip
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk
)
# To test it: the test and benchmark libraries, the catalogue check, the window tests, the sanitizer
# and fuzz builds, and the checks distributions run on its package (dpkg-deb, lintian, appstreamcli,
# desktop-file-validate, man).
TESTS=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev gettext
  xvfb xauth xdotool imagemagick git clang libclang-rt-14-dev
  dpkg-dev file lintian appstream desktop-file-utils man-db
  python3 libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
)
PACKAGES=("${GAME[@]}")
[ "${1:-}" = "--game" ] || PACKAGES+=("${TESTS[@]}")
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
