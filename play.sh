#!/usr/bin/env bash
# Installs what is missing, builds and runs the game (a window where a display exists); --web builds
# and serves the web version instead.
set -euo pipefail
cd "$(dirname "$0")"
# --web: the web version, built and served on http://127.0.0.1:8080/ (scripts/build-web.sh --serve).
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/build-web.sh --serve "$@"
fi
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
