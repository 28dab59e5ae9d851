#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. BUILD_DIR and extra cmake flags may be given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh -DREFUGIO_WERROR=ON -DBUILD_TESTING=ON "$@"
# The tests write into temporary folders only: the source tree must look the same afterwards.
tree() { git status --porcelain --untracked-files=all 2>/dev/null || true; }
before=$(tree)
rc=0
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" || rc=$?
# The web version in a real browser, where its toolchain is here (emcc, chromium and node; .ci/run and
# scripts/build-web.sh install them): the page is built (the libraries come from the cache under
# ~/.cache/refugio-web) and every tests/web/*_test.mjs drives it in headless chromium. The plain build
# only: the sanitizer run does not build the page again.
if [ "${BUILD_DIR:-build}" = build ] && command -v emcc >/dev/null && command -v chromium >/dev/null &&
   command -v node >/dev/null; then
  mkdir -p build-web
  if timeout 2700 scripts/build-web.sh >build-web/build.log 2>&1; then
    for t in tests/web/*_test.mjs; do
      echo "Browser test $t"
      timeout 900 node "$t" build-web || { echo "The browser test $t failed" >&2; rc=1; }
    done
  else
    echo "The web build failed (build-web/build.log):" >&2
    tail -40 build-web/build.log >&2
    rc=1
  fi
fi
after=$(tree)
if [ "$before" != "$after" ]; then
  echo "The tests changed the source tree:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  rc=1
fi
exit $rc
