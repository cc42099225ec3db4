#!/usr/bin/env bash
# Remakes the README's screenshots (docs/screenshots/*.png): the real game plays the scripts
# in docs/screenshots/ headless, with a fixed clock, on fresh data directories.
#   scripts/screenshots.sh [BUILD_DIR]    (default: build; built first when the game is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/tombvale" ]; then bash scripts/build.sh release; build=build; fi
shots=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

play() {  # SCRIPT DATA_DIR
  "$build/tombvale" --headless --script "$1" --data-dir "$2" --screenshot-dir "$shots" --clock 1700000000 \
    > "$work/out.log" 2>&1 || { cat "$work/out.log"; echo "screenshots: $1 failed" >&2; exit 1; }
}

play "$shots/first-run.script" "$work/first-run"
mkdir -p "$work/returning"
cp "$shots/returning-save.plist" "$work/returning/data.plist"
play "$shots/returning.script" "$work/returning"
echo "screenshots: written to $shots/"
ls "$shots"/*.png
