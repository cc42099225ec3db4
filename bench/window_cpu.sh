#!/usr/bin/env bash
# What the game costs the machine while the player only watches: CPU seconds per second of
# play, for the whole process and for its main thread, in a real window (under Xvfb when there
# is no display), at rest, in a fever and with the area panel open, at two window sizes; beside each size the plain-SDL
# baseline (bench/sdl_baseline_bench) in the same window, and each figure as a ratio to it (CPU
# and peak memory), so that it reads alike on any
# machine; then the headless path's frame times (play_bench, GL scenes only).
#   bench/window_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-15}
bin=$build/tombvale
[ -x "$bin" ] || { echo "no $bin: build first (scripts/build.sh release)" >&2; exit 2; }
start=1700000000
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A player past the tutorial with three areas open; a fever in force for the fever runs.
save() {
  local fever=$1
  cat <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>_opFlg</key><integer>1</integer><key>_tutorialState</key><integer>21</integer>
<key>_startGameDate</key><integer>20231110</integer><key>_unlockArea</key><integer>2</integer>
<key>_areaNum0</key><integer>12</integer><key>_areaLv0</key><integer>2</integer>
<key>_areaNum1</key><integer>3</integer><key>_areaLv1</key><integer>1</integer>
<key>_areaNum2</key><integer>1</integer><key>_areaLv2</key><integer>1</integer>
<key>_point</key><string>5000</string><key>_totalPoint</key><string>9000</string>
<key>_lastImpedimentTime</key><integer>$((start + 3600))</integer>
<key>_stayImpedimentTime</key><integer>$start</integer>
<key>_lastLoginBonusTime</key><integer>20231114</integer>
<key>_lastHakamoriBonusTime</key><integer>$((start + 86400))</integer>
<key>_feverTime</key><integer>$((start + fever))</integer>
</dict></plist>
PLIST
}

ticks() { awk '{print $14 + $15}' "$1"; }

on_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 720x1280x24" "$@"; fi
}

baseline() {  # baseline SIZE: prints its line and keeps its process cores and peak RSS (MB)
  local line
  line=$(on_display "$build/bench/sdl_baseline_bench" --size "$1" --seconds "$seconds")
  echo "       $line"
  base_cores=$(sed -n 's/.*process \([0-9.]*\) cores.*/\1/p' <<<"$line")
  base_rss=$(sed -n 's/.*peak RSS \([0-9]*\) MB.*/\1/p' <<<"$line")
}

measure() {  # measure STATE SIZE
  local state=$1 size=$2 data="$work/$1-$2"
  mkdir -p "$data"
  # A fever lasts 40 s of game time at most (a save cannot hold more) and loading takes about
  # 6 of them before the 9 s wait ends: fever runs measure up to 25 s.
  local span=$seconds
  [ "$state" = fever ] && [ "$span" -gt 25 ] && span=25
  save "$([ "$state" = fever ] && echo 40 || echo 0)" > "$data/data.plist"
  local script=()
  if [ "$state" = area ]; then
    # Loaded as fast as frames go, the area panel opened by its tab, then played in real time.
    printf 'wait 8\ntap 90 329\nwait 1\nexpect-tag %s\nreal-time\nwait 100000\n' "$area_panel" > "$data/area.txt"
    script=(--script "$data/area.txt")
  fi
  cat > "$work/run.sh" <<RUN
"$bin" --assets "$build/assets" --data-dir "$data" --size $size --clock $start ${script[*]} >/dev/null 2>&1 &
pid=\$!
sleep 9
p0=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat); m0=\$(awk '{print \$14 + \$15}' /proc/\$pid/task/\$pid/stat)
sleep $span
p1=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat); m1=\$(awk '{print \$14 + \$15}' /proc/\$pid/task/\$pid/stat)
rss=\$(awk '/VmHWM/{print \$2}' /proc/\$pid/status)
kill \$pid; wait \$pid 2>/dev/null || true
echo "\$p0 \$p1 \$m0 \$m1 \$rss"
RUN
  local line
  line=$(on_display bash "$work/run.sh")
  read -r p0 p1 m0 m1 rss <<<"$line"
  awk -v s="$state" -v z="$size" -v p0="$p0" -v p1="$p1" -v m0="$m0" -v m1="$m1" -v hz="$hz" -v t="$span" -v rss="$rss" \
    -v bc="${base_cores:-0}" -v br="${base_rss:-0}" \
    'BEGIN { c = (p1-p0)/hz/t; m = rss/1024
             printf "%-6s %-9s process %.3f cores (%.2f of the plain window)   main thread %.3f   peak RSS %d MB (%.2f of the plain window)\n",
                    s, z, c, bc > 0 ? c/bc : 0, (m1-m0)/hz/t, m, br > 0 ? m/br : 0 }'
}

echo "window CPU on $(nproc) cores, ${seconds} s each (LP_NUM_THREADS=${LP_NUM_THREADS:-2, as the game sets it})"
area_panel=kTagAreaLayer  # the area panel's layer on the play scene
for size in 405x720 640x1136; do
  baseline $size
  for state in rest fever area; do measure $state $size; done
done
if [ -x "$build/bench/play_bench" ]; then
  echo "headless (offscreen GL, frames as fast as they go):"
  "$build/bench/play_bench" --frames 150 --minutes 1 2>/dev/null | grep -E "^(at rest|fever|area panel|textures)" | sed 's/^/  /'
  "$build/bench/sdl_baseline_bench" --headless --size 640x1136 --quads 40 --frames 150 | sed 's/^/  /'
fi
