#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. BUILD_DIR and extra cmake flags may be given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh -DREFUGIO_WERROR=ON "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
