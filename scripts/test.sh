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

echo "== sanitizer build and tests (address, undefined behaviour)"
bash scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE e2e

echo "== fuzzing the property-list reader (bounded)"
bash scripts/build.sh fuzz plist_fuzz
mkdir -p build-fuzz/corpus
cp tests/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
./build-fuzz/tests/plist_fuzz -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 build-fuzz/corpus
echo "fuzz: done"
