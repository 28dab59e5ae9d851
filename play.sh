#!/usr/bin/env bash
# Installs what is missing, builds and runs the game (a window where a display exists).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the game headless for 60 seconds of game time."
  echo "On a desktop, run ./play.sh from a graphical session to get a window."
  exec build/refugio --headless --seconds 60 "$@"
fi
exec build/refugio "$@"
