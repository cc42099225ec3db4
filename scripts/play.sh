#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the tombvale program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the game under Xvfb (screen :99)."
  exec xvfb-run -a -s "-screen 0 720x1280x24" ./build/tombvale --assets build/assets "$@"
fi
exec ./build/tombvale --assets build/assets "$@"
