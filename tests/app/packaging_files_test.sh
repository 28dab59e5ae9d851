#!/usr/bin/env bash
# The desktop entry, software-centre data, manual page, icons and screenshots the build made pass the
# checks distributions run on them, in every language of the game.
# Usage: packaging_files_test.sh BUILD_DIR DISTGEN APP_ID
set -euo pipefail
build=$1 distgen=$2 id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "packaging files test: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing: scripts/install-deps.sh installs it ($2)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db
p=$build/packaging

# The desktop entry: valid, and its name, comment and keywords in each of the nine languages.
desktop-file-validate "$p/$id.desktop" || fail "desktop-file-validate refused $p/$id.desktop"
for key in Name Comment Keywords GenericName; do
  for locale in ar en es fr ja ko pt_BR ru zh_CN; do
    grep -q "^$key\[$locale\]=." "$p/$id.desktop" || fail "no $key[$locale] in the desktop entry"
  done
done
grep -q '^Comment=Survive the zombies' "$p/$id.desktop" || fail "the untranslated comment is not the English one"

# The metainfo as built (no screenshot address set), and as a release that publishes its screenshots.
appstreamcli validate --no-net "$p/$id.metainfo.xml" || fail "appstreamcli refused $p/$id.metainfo.xml"
src=$(cd "$(dirname "$0")/../.." && pwd)
"$distgen" --po "$src/assets/i18n" --app-id "$id" --version 1.0.0 --date 2026-12-31 \
  --screenshot-url https://example.org/refugio --metainfo "$src/packaging/refugio.metainfo.xml.in" "$tmp/m.xml"
grep -q '<image type="source" width="1280" height="720">https://example.org/refugio/menu.png</image>' "$tmp/m.xml" ||
  fail "the screenshots are not listed when their address is set"
appstreamcli validate --no-net "$tmp/m.xml" || fail "appstreamcli refused the metainfo with screenshots"
grep -q '<summary xml:lang="ja">' "$p/$id.metainfo.xml" || fail "the summary is not translated"

# The manual page: no warnings from man, and every option of --help in it.
zcat "$p/refugio.6.gz" >"$tmp/refugio.6"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$tmp/refugio.6" 2>&1 >/dev/null) || true
[ -z "$warnings" ] || fail "man warns about refugio.6: $warnings"
"$build/refugio" --help >"$tmp/help.txt"
for opt in $(grep -o -- '--[a-z][a-z-]*' "$tmp/help.txt" | grep -v -- '--option' | sort -u); do
  grep -q -- "\\\\fB$(sed 's/-/\\\\-/g' <<<"$opt")\\\\fR" "$tmp/refugio.6" || fail "$opt is in --help but not in the manual page"
done

# Icons at every size, as big as their folder says; the screenshots at the size the metainfo gives.
for n in 16 32 48 64 128 256 512; do
  f=$p/icons/${n}x${n}/apps/refugio.png
  file "$f" | grep -q "PNG image data, $n x $n" || fail "$f is not a $n x $n picture: $(file "$f")"
done
for s in menu road; do
  file "$p/screenshots/$s.png" | grep -q "PNG image data, 1280 x 720" || fail "no 1280x720 screenshot $s.png"
done
echo "packaging files test: all checks passed"
