#!/usr/bin/env bash
# The Debian package as a distribution would take it: CPack builds it, lintian finds no error, dpkg
# installs it into a scratch root, the installed game plays headless from there, and removing it
# leaves nothing behind. The debug information is in its own package and the game is stripped.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps lintian file; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done

# Build the package into the scratch folder.
(cd "$tmp" && cpack -G DEB -B "$tmp/out" --config "$build/CPackConfig.cmake" >"$tmp/cpack.txt" 2>&1) ||
  fail "cpack failed: $(tail -20 "$tmp/cpack.txt")"
deb=$(ls "$tmp"/out/refugio_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb: $(ls "$tmp/out")"
ddeb=$(ls "$tmp"/out/refugio-dbgsym_*.ddeb 2>/dev/null | head -1)
[ -n "$ddeb" ] || fail "no refugio-dbgsym package with the debug information"
dpkg-deb -c "$ddeb" | grep -q "/usr/lib/debug/.build-id/.*\.debug" || fail "the dbgsym package holds no debug file"

# What lintian says; errors fail the test (warnings are printed for whoever reads the log).
lintian --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1 || fail "lintian: $(cat "$tmp/lintian.txt")"
cat "$tmp/lintian.txt"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"

# Install into a scratch root with dpkg itself, then play from there.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpk() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null "$@"; }
dpk -i "$deb" >"$tmp/dpkg.txt" 2>&1 || fail "dpkg -i failed: $(cat "$tmp/dpkg.txt")"
game=$root/usr/games/refugio
[ -x "$game" ] || fail "the package installed no /usr/games/refugio"
for f in usr/share/refugio/items.json usr/share/refugio/sprites/manifest.txt usr/share/doc/refugio/copyright \
         usr/share/man/man6/refugio.6.gz usr/share/icons/hicolor/512x512/apps/refugio.png; do
  [ -e "$root/$f" ] || fail "/$f is not in the package"
done
file "$game" | grep -q ", stripped" || fail "the installed game is not stripped: $(file "$game")"
"$game" --version | grep -q "^refugio $(dpkg-deb -f "$deb" Version)\$" || fail "--version does not say the package's version"
export XDG_STATE_HOME=$tmp/state XDG_CONFIG_HOME=$tmp/config
"$game" --headless --seed 5 --autoplay --steps 300 --save "$tmp/save.db" --dump-state >"$tmp/state.txt" 2>"$tmp/err.txt" ||
  fail "the installed game failed: $(tail -5 "$tmp/err.txt")"
grep -q '"scene"' "$tmp/state.txt" || fail "the installed game dumped no state"
[ -s "$tmp/state/refugio/refugio.log" ] || fail "the installed game wrote no log in XDG_STATE_HOME"

# Removing it leaves no file of the game.
dpk -r refugio >"$tmp/dpkg.txt" 2>&1 || fail "dpkg -r failed: $(cat "$tmp/dpkg.txt")"
left=$( (cd "$root" && find . -path ./var -prune -o -type f -print) | head -5 || true)
[ -z "$left" ] || fail "files left after removal: $left"
echo "deb test: $(basename "$deb") passed lintian, installed, played and was removed"
