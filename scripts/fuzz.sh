#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) from its corpus in
# fuzz/corpus/<name>/ plus the shipped content it reads (items, scenes and templates, maps, catalogues).
# New inputs and crash files go to a temporary folder, never into the tree. A crash fails the run and
# names the file that caused it.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=()
  for f in fuzz/*_fuzz.cpp; do n=$(basename "$f" _fuzz.cpp); TARGETS+=("$n"); done
fi
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DREFUGIO_FUZZ=ON -DREFUGIO_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")
work=$(mktemp -d /tmp/refugio-fuzz-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/crashes"
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  # The shipped content is the best seed of the loaders that read it; it is used where it lies, never
  # copied into the tree.
  case "$t" in
    items) seeds+=("assets") ;;
    scene) seeds+=("assets/scenes" "assets/templates") ;;
    tiled_map) seeds+=("assets/maps") ;;
    catalogue) seeds+=("assets/i18n") ;;
  esac
  echo "fuzz_$t: ${SECONDS_EACH}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$BUILD_DIR/fuzz_$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$t/crashes/" "$work/$t/corpus" "${seeds[@]}" \
      >"$work/$t/log" 2>&1; then
    echo "fuzz_$t FAILED:"; tail -n 40 "$work/$t/log"
    for c in "$work/$t/crashes"/*; do [ -f "$c" ] && { echo "input: $c"; base64 "$c" | head -c 2000; echo; }; done
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$work/$t/log" | tail -n 2
  fi
done
exit $status
