#!/usr/bin/env bash
# The web build in a browser: builds build-web (scripts/build.sh web) and plays it in
# Debian's headless Chromium (tests/web/browser_test.py).
#   scripts/web/test.sh [--no-build]     --no-build: test the build-web already there
# Where emscripten cannot be installed the test is skipped (exit 0 with a message).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=1
[ "${1:-}" = --no-build ] && build=0

# The browser, its driver and what the test reads the screenshot with (Debian packages).
install_browser() {
  local packages=(chromium chromium-driver python3-selenium python3-pil) missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "web test: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" >&2 ||
    { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >&2 && "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" >&2; }
}

status=0
bash scripts/web/deps.sh --available >&2 || status=$?
if [ "$status" -eq 77 ]; then
  echo "web test skipped: emscripten cannot be installed here"
  exit 0
elif [ "$status" -ne 0 ]; then
  echo "web test FAILED: scripts/web/deps.sh --available exited with $status" >&2
  exit 1
fi

# The page's own logic first (node comes with emscripten): seconds, and a clearer failure.
node tests/web/page_test.js

install_browser || { echo "web test FAILED: cannot install Chromium and its driver" >&2; exit 1; }
# The published page and the test page (which takes ?script= and ?clock= from its address).
[ "$build" -eq 1 ] && TOMBVALE_WEB_TEST_PAGE=ON bash scripts/build.sh web
# The test bounds itself to 8 minutes; this is the backstop should the browser hang.
timeout -k 10 510 /usr/bin/python3 tests/web/browser_test.py --build-dir build-web
# The save's transfer code between the desktop program (build/) and the page.
exec timeout -k 10 430 /usr/bin/python3 tests/web/transfer_test.py --build-dir build-web --desktop build/tombvale
