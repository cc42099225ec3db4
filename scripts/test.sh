#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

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

echo "== fuzzing the property-list reader (bounded)"
bash scripts/build.sh fuzz plist_fuzz
mkdir -p build-fuzz/corpus
cp tests/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
./build-fuzz/tests/plist_fuzz -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 build-fuzz/corpus

echo "== fuzzing the house-ad catalogue reader (bounded)"
bash scripts/build.sh fuzz housead_fuzz
mkdir -p build-fuzz/corpus-housead
cp tests/fuzz/corpus-housead/* build-fuzz/corpus-housead/ 2>/dev/null || true
./build-fuzz/tests/housead_fuzz -max_total_time="${HOUSEAD_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -max_len=65536 \
  build-fuzz/corpus-housead
echo "fuzz: done"
