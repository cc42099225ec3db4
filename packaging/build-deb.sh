#!/usr/bin/env bash
# Builds the Debian package tombvale_<version>_amd64.deb from a release build tree:
#   packaging/build-deb.sh [BUILD_DIR]     (default: build; built first when the game is missing)
# The package lands in BUILD_DIR; its name is the last line of stdout.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/tombvale" ]; then bash scripts/build.sh release; build=build; fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tombvale tombvale_icons tombvale_docs tombvale_assets >&2
(cd "$build" && cpack -G DEB >&2)
ls -t "$build"/tombvale_*_amd64.deb | head -n 1
