#!/usr/bin/env bash
# Figures of the Windows game under Wine beside the native game, in the same run, each in an X
# server of its own (Xvfb): the exe's size; start to the first frame with the game screen
# (the program's own report, DROPLINE_TRACE_STARTUP=1, from its load) and from the launch until
# the window is mapped; idle CPU over 10 s while the game waits for the first move, its sound
# stream closed (for Wine: the exe's process and the prefix's wineserver together), and how often
# the game's threads woke over those 10 s.
# Usage: bench/win32_figures.sh [RUNS]; needs build/win32 and build/check built.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/win32/lib/wine_common.sh
runs=${1:-3}
exe=build/win32/dropline.exe
native=build/check/dropline
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'x11_cleanup; wine_stop' EXIT
export WINEPREFIX=${WINEPREFIX:-$PWD/build/win32/wine-prefix}
[ -f "$WINEPREFIX/system.reg" ] || bash tests/win32/lib/make_prefix.sh "$WINEPREFIX" >/dev/null
IDLE_S=10

ticks() {  # utime + stime of the processes given, in clock ticks
  local p total=0
  for p in "$@"; do
    total=$((total + $(awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$p/stat")))
  done
  echo "$total"
}

wakeups() {  # the times the threads of process $1 gave up the processor (slept), in all
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

one_run() {  # one_run NAME COMMAND...: "NAME mapped_ms first_frame_ms idle_percent wakeups_s"
  local name=$1 t0 mapped first before after pids slept
  shift
  start_xvfb || fail "no Xvfb"
  t0=$(date +%s%N)
  DROPLINE_TRACE_STARTUP=1 SDL_AUDIODRIVER=dummy "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wid=$(find_window 60) || fail "$name: no window"
  mapped=$((($(date +%s%N) - t0) / 1000000))
  eventually 30 grep -q 'first drawn frame' "$work/game.err" || fail "$name: no first frame"
  first=$(sed -n 's/.*first drawn frame presented at \([0-9.]*\) ms.*/\1/p' "$work/game.err")
  xdotool mousemove --window "$wid" 300 200
  sleep 3
  pids=$game_pid
  [ "$name" = wine ] && pids="$game_pid $(pgrep -f -n "^$WINESERVER" || pgrep -n wineserver)"
  before=$(ticks $pids)
  slept=$(wakeups "$game_pid")
  sleep "$IDLE_S"
  after=$(ticks $pids)
  slept=$(($(wakeups "$game_pid") - slept))
  echo "$name $mapped $first $(awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s=$IDLE_S \
    'BEGIN {printf "%.2f", 100 * d / hz / s}') $(awk -v n="$slept" -v s=$IDLE_S 'BEGIN {printf "%.1f", n / s}')"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  [ "$name" = wine ] && wine_stop
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

echo "dropline.exe: $(stat -c %s "$exe") bytes ($(x86_64-w64-mingw32-strip -o "$work/s.exe" "$exe" && stat -c %s "$work/s.exe") stripped); native dropline: $(stat -c %s "$native") bytes"
for _ in $(seq "$runs"); do
  one_run wine "$WINE" "$exe"
  one_run native "$native"
done
echo "(each run: name, launch to window mapped ms, first drawn frame from load ms, idle CPU % of a"
echo " core, wake-ups a second of the game's process, all its threads; under Wine they include Wine's own)"
