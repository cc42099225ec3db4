#!/usr/bin/env bash
# The browser build (scripts/build.sh web [targets...]): build-web/index.html, tombvale.js,
# tombvale.wasm and tombvale.data. With TOMBVALE_WEB_TEST_PAGE=ON also the test page in
# build-web/test-page/ (the same program, taking ?script= and ?clock= from its address).
#   1. the C libraries for the browser: the prefix scripts/web/deps.sh prints as its last
#      line (or TOMBVALE_WEB_PREFIX, when set, as it is);
#   2. the assets: made by the desktop build's native tools (build/, target tombvale_assets),
#      then packed for the page into build-web/assets-packed;
#   3. emcmake cmake and the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}

prefix=${TOMBVALE_WEB_PREFIX:-}
if [ -z "$prefix" ]; then
  if [ ! -f scripts/web/deps.sh ]; then
    echo "scripts/build.sh web: scripts/web/deps.sh is missing; set TOMBVALE_WEB_PREFIX to a prefix of the libraries" >&2
    exit 2
  fi
  # deps.sh installs emscripten and the other tools a fresh machine lacks, so the tools are
  # checked after it.
  prefix=$(bash scripts/web/deps.sh | tail -n 1)
fi
for tool in emcmake emcc node; do
  if ! command -v "$tool" >/dev/null; then
    echo "scripts/build.sh web: $tool is missing (apt-get install emscripten nodejs)" >&2
    exit 2
  fi
done
if [ ! -f "$prefix/include/SDL2/SDL.h" ]; then
  echo "scripts/build.sh web: \"$prefix\" is not a prefix of the web libraries (no include/SDL2/SDL.h)" >&2
  exit 2
fi

# The assets are the desktop's, made by its native tools.
bash scripts/build.sh release tombvale_assets
mkdir -p build-web
packed=build-web/assets-packed
if [ -f scripts/web/pack_assets.py ]; then
  python3 scripts/web/pack_assets.py build/assets "$packed"
else
  # Until the packer is there: the asset tree as it is, without the build's own files and
  # the contact sheet (a picture for people, not for the game).
  rm -rf "$packed.tmp"
  cp -a build/assets "$packed.tmp"
  rm -rf "$packed.tmp/CMakeFiles" "$packed.tmp/contact-sheet.png"
  find "$packed.tmp" -name '*.cmake' -delete
  rm -rf "$packed"
  mv "$packed.tmp" "$packed"
fi
touch "$packed.stamp"  # the program is relinked with the new pack

emcmake cmake -S . -B build-web -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
  "-DTOMBVALE_WEB_PREFIX=$prefix" \
  "-DTOMBVALE_WEB_ASSETS=$PWD/$packed" \
  "-DTOMBVALE_WEB_TEST_PAGE=${TOMBVALE_WEB_TEST_PAGE:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-web -j "$jobs" "${targets[@]}"
