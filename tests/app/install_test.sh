#!/usr/bin/env bash
# The installed game runs from wherever its folder is moved to, and says clearly when its content
# is missing. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_STATE_HOME=$tmp/state XDG_CONFIG_HOME=$tmp/config
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
game=$tmp/moved/bin/refugio
[ -x "$game" ] || fail "no bin/refugio in the installed tree"
for f in share/refugio/items.json share/refugio/scenes/MenuInicio.json share/refugio/sprites/manifest.txt share/refugio/sounds \
         share/icons/hicolor/16x16/apps/refugio.png share/icons/hicolor/512x512/apps/refugio.png \
         share/man/man6/refugio.6.gz share/doc/refugio/copyright; do
  [ -e "$tmp/moved/$f" ] || fail "$f is not installed"
done
ls "$tmp"/moved/share/applications/*.desktop >/dev/null 2>&1 || fail "no desktop entry is installed"
ls "$tmp"/moved/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no metainfo is installed"
if find "$tmp/moved" -type l | grep -q .; then fail "the installed tree holds links: $(find "$tmp/moved" -type l | head -3)"; fi

# A short headless run from the moved tree, started from another folder.
cd "$tmp"
HOME=$tmp/home XDG_DATA_HOME=$tmp/data "$game" --headless --seed 5 --autoplay --steps 400 --save "$tmp/save.db" \
  --dump-state >"$tmp/state.txt" 2>"$tmp/err.txt" || fail "the moved game failed: $(cat "$tmp/err.txt")"
grep -q '"scene"' "$tmp/state.txt" || fail "no state dumped: $(head -c 300 "$tmp/state.txt")"

# Without its content: a clear message naming where it looked, and --assets names another place.
mv "$tmp/moved/share/refugio" "$tmp/content"
if "$game" --headless --steps 1 --save "$tmp/save.db" 2>"$tmp/err.txt"; then fail "started without its content"; fi
grep -q "$tmp/moved/share/refugio" "$tmp/err.txt" || fail "the message does not name the folder: $(cat "$tmp/err.txt")"
if "$game" --headless --steps 1 --assets "$tmp/nowhere" --save "$tmp/save.db" 2>"$tmp/err.txt"; then
  fail "started with a missing --assets folder"
fi
grep -q "$tmp/nowhere" "$tmp/err.txt" || fail "the --assets message does not name the folder: $(cat "$tmp/err.txt")"
"$game" --headless --steps 50 --assets "$tmp/content" --save "$tmp/save.db" >/dev/null 2>"$tmp/err.txt" ||
  fail "--assets with the content failed: $(cat "$tmp/err.txt")"
echo "install test: the moved game played"
