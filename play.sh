#!/usr/bin/env bash
# Installs what is missing, builds and runs the game (a window where a display exists).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the game headless instead,"
  echo "with the bot playing a new game for 5 minutes of game time (a few seconds of real time)."
  echo "It plays on a throw-away save, so your own saved game is left as it is."
  echo "On a desktop, run ./play.sh from a graphical session to get a window."
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  build/refugio --headless --autoplay --seconds 300 --save "$demo/demo.db" "$@"
  exit $?
fi
exec build/refugio "$@"
