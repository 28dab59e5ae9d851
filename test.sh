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
after=$(tree)
if [ "$before" != "$after" ]; then
  echo "The tests changed the source tree:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  rc=1
fi
exit $rc
