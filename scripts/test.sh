#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build, a short fuzz run, and the
# browser build played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_AUDIODRIVER=dummy
jobs=${JOBS:-$(nproc)}

echo "== the sources against .clang-format"
bash scripts/format_check.sh

echo "== release build and tests"
bash scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build and tests (address, undefined behaviour, leaks)"
bash scripts/build.sh sanitize
export ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
# llvmpipe without worker threads: fewer threads for the sanitizers to stop at exit.
export LP_NUM_THREADS=0
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E "^gl/"
# Programs with a GL context: LeakSanitizer's exit scan crashes inside Mesa, so these run
# with address and undefined-behaviour checks but no leak scan.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -R "^gl/"

echo "== fuzzing (bounded): the property-list reader, the save through the game, the settings, the notifications, the house-ad catalogue"
bash scripts/build.sh fuzz plist_fuzz save_fuzz settings_fuzz notification_fuzz housead_fuzz
# The save fuzzer plays on the built assets of the release tree.
export TOMBVALE_FUZZ_ASSETS=$PWD/build/assets
for target in plist_fuzz save_fuzz settings_fuzz notification_fuzz housead_fuzz; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/* "$corpus"/ 2>/dev/null || true
  # Seeds of its own in tests/fuzz/corpus-<name> (corpus-save, corpus-settings, ...).
  cp tests/fuzz/corpus-"${target%_fuzz}"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz: $target"
  extra=()
  [ "$target" = housead_fuzz ] && extra=(-max_len=65536)
  ./build-fuzz/tests/$target -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=2048 "${extra[@]}" "$corpus"
done
echo "fuzz: done"

echo "== the browser build, played in headless Chromium"
bash scripts/web/test.sh
