#!/usr/bin/env bash
# Brings the translation catalogues up to date with the game's texts:
#   1. builds potgen and writes assets/i18n/refugio.pot from the scenes and templates (as the game
#      loads them, from the build's content folder), items.json and the code;
#   2. merges it into each language's catalogue (msgmerge, from gettext): new texts arrive
#      untranslated, texts no longer used become obsolete "#~" entries, and every entry gets the
#      template's references and translator comments.
# Then translate what is new (a .po editor lists untranslated entries first) and run the content
# tests (ctest -R Catalogues). BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
command -v msgmerge >/dev/null || { echo "update-catalogues: msgmerge is missing (apt-get install gettext)" >&2; exit 1; }
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
fi
cmake --build "$BUILD_DIR" --target potgen refugio >/dev/null
"$BUILD_DIR/potgen" --content "$BUILD_DIR/share/refugio" --source . --out assets/i18n/refugio.pot
for po in assets/i18n/*.po; do
  # --no-wrap keeps one line per text; --no-fuzzy-matching keeps a guess from passing as a translation.
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" assets/i18n/refugio.pot
  printf '%s: %s\n' "$po" "$(msgfmt --statistics -o /dev/null "$po" 2>&1)"
done
