#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh [release|sanitize|fuzz|web] [targets...]
#   web: the browser build in build-web/ (index.html, tombvale.js, .wasm, .data) with Debian's
#        emscripten; its libraries come from scripts/web/deps.sh (or TOMBVALE_WEB_PREFIX), its
#        assets from the desktop build's (build/assets), packed for the page.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
shift || true
jobs=${JOBS:-$(nproc)}
if [ "$kind" = web ]; then
  exec bash scripts/web/build.sh "$@"
fi
case "$kind" in
  release)  dir=build;          flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # -O1 as the sanitizers' authors advise: quicker tests, stacks still whole. The release
  # tree's assets are used, not built a second time (they are brought up to date first).
  sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
                                       "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DTOMBVALE_SANITIZE=ON -DTOMBVALE_BENCH=OFF
                                       -DTOMBVALE_PREBUILT_ASSETS="$PWD/build/assets") ;;
  # The fuzzers at -O1 with line tables: quicker to build, their stacks as readable.
  fuzz)     dir=build-fuzz;     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
                                       "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DTOMBVALE_FUZZ=ON -DTOMBVALE_TESTS=ON
                                       -DTOMBVALE_BENCH=OFF -DTOMBVALE_ASSETS=OFF
                                       -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "usage: $0 [release|sanitize|fuzz|web]" >&2; exit 2 ;;
esac
# ccache can reuse compilations that use the tests' precompiled header only with these.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ "$kind" = sanitize ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target tombvale_assets
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
