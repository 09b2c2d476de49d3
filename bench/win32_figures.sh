#!/usr/bin/env bash
# Figures of the Windows game under Wine beside its Win32 floor and the native game, in the same
# run, each program in an X server of its own (Xvfb): the exe's size; start to the first frame
# with the game screen (the program's own report, DROPLINE_TRACE_STARTUP=1, from its load), and
# from the exec until the window is mapped and until its pixels first cover it (x_watch, the X
# server's view); then, while the game waits for the first move, its sound stream closed: idle
# CPU over 10 s with the pointer still over the picture (for Wine: the exe's process and the
# prefix's wineserver together), and how often the program's threads woke (voluntary context
# switches, all its threads; under Wine they include Wine's own) over 10 s with the pointer still
# over the picture and over 10 s with it outside the window. Last, what presents cost: the CPU
# of a golden run with falls, the hand and the idle effect (sides-restart-quit) replayed at its
# own pace in the default window, from the exec to the replay's end, in the exe with its
# wineserver and in the X server.
#
# The floor (bench/floor/win32_floor.cpp) is the least Win32 program that shows a picture and
# watches for the pointer's leave: "floor" with the plain TME_LEAVE watch, "floor-rest" with the
# game's own watch (win32/input/leave_watch), so that what Wine spends on its own is seen beside
# what the game spends.
# Not a test: nothing here passes or fails on a figure.
# Usage: bench/win32_figures.sh [RUNS]
#   WIN32_BUILD (default build/win32): the MinGW build, with dropline.exe and win32_floor.exe;
#   NATIVE_BUILD (default build/check): the desktop build, with dropline and bench/floor/x_watch.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/win32/lib/wine_common.sh
runs=${1:-3}
win32_build=${WIN32_BUILD:-build/win32}
native_build=${NATIVE_BUILD:-build/check}
exe=$win32_build/dropline.exe
floor=$win32_build/win32_floor.exe
native=$native_build/dropline
x_watch=$native_build/bench/floor/x_watch
for f in "$exe" "$floor" "$native" "$x_watch"; do
  [ -x "$f" ] || { echo "win32_figures: $f is missing: build it first" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'x11_cleanup; wine_stop' EXIT
export WINEPREFIX=${WINEPREFIX:-$PWD/$win32_build/wine-prefix}
[ -f "$WINEPREFIX/system.reg" ] || bash tests/win32/lib/make_prefix.sh "$WINEPREFIX" >/dev/null
IDLE_S=10
SETTLE_S=3
# The pointer that jumps out of the window from rest is seen gone within the game's resting
# look (5 s); the figure outside starts after it.
LEFT_SETTLE_S=7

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

per_second() { awk -v n="$1" -v s=$IDLE_S 'BEGIN {printf "%.1f", n / s}'; }

# The wineserver of this prefix (other prefixes' servers may run beside it).
prefix_server() {
  local p
  for p in $(pgrep -x wineserver || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
      return
    fi
  done
}

# one_run NAME KIND COMMAND...: "NAME mapped complete first_frame cpu_over wake_over wake_out";
# KIND game waits for the program's first drawn frame, floor for its window's pixels.
one_run() {
  local name=$1 kind=$2 mapped complete first before after pids slept over out
  shift 2
  start_xvfb || fail "no Xvfb"
  DROPLINE_TRACE_STARTUP=1 SDL_AUDIODRIVER=dummy "$x_watch" "$@" >"$work/watch.out" 2>"$work/game.err" &
  eventually 30 grep -q '^pid ' "$work/watch.out" || fail "$name: x_watch did not start it"
  game_pid=$(sed -n 's/^pid //p' "$work/watch.out")
  wid=$(find_window 60) || fail "$name: no window"
  eventually 30 grep -q '^complete ' "$work/watch.out" || fail "$name: its window was never covered"
  mapped=$(sed -n 's/^mapped //p' "$work/watch.out")
  complete=$(sed -n 's/^complete //p' "$work/watch.out")
  first=-
  if [ "$kind" = game ]; then
    eventually 30 grep -q 'first drawn frame' "$work/game.err" || fail "$name: no first frame"
    first=$(sed -n 's/.*first drawn frame presented at \([0-9.]*\) ms.*/\1/p' "$work/game.err")
  fi
  pids=$game_pid
  [ "$name" != native ] && pids="$game_pid $(prefix_server)"
  xdotool mousemove --window "$wid" 300 200
  sleep "$SETTLE_S"
  before=$(ticks $pids)
  slept=$(wakeups "$game_pid")
  sleep "$IDLE_S"
  after=$(ticks $pids)
  over=$(per_second $(($(wakeups "$game_pid") - slept)))
  xdotool mousemove 1279 1023
  sleep "$LEFT_SETTLE_S"
  slept=$(wakeups "$game_pid")
  sleep "$IDLE_S"
  out=$(per_second $(($(wakeups "$game_pid") - slept)))
  echo "$name $mapped $complete $first $(awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    -v s=$IDLE_S 'BEGIN {printf "%.2f", 100 * d / hz / s}') $over $out"
  kill "$game_pid" 2>/dev/null || true
  game_pid=""
  [ "$name" != native ] && wine_stop
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  xvfb_pid=""
}

# replay_cost: "replay game_cpu_s xvfb_cpu_s run_s" of the golden run at its own pace.
replay_cost() {
  local t0 pids cpu xcpu
  start_xvfb || fail "no Xvfb"
  xdotool mousemove 1279 1023
  t0=$(date +%s%N)
  SDL_AUDIODRIVER=dummy "$WINE" "$exe" --replay "Z:$PWD/tests/golden/sides-restart-quit.run" \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  eventually 180 grep -q 'the replay has ended' "$work/game.err" || fail "replay: no end"
  pids="$game_pid $(prefix_server)"
  cpu=$(ticks $pids)
  xcpu=$(ticks "$xvfb_pid")
  echo "replay $(awk -v c="$cpu" -v x="$xcpu" -v hz="$(getconf CLK_TCK)" -v t="$((($(date +%s%N) - t0) / 1000000))" \
    'BEGIN {printf "%.2f %.2f %.1f", c / hz, x / hz, t / 1000}')"
  kill "$game_pid" 2>/dev/null || true
  game_pid=""
  wine_stop
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  xvfb_pid=""
}

echo "dropline.exe: $(stat -L -c %s "$exe") bytes ($(x86_64-w64-mingw32-strip -o "$work/s.exe" "$exe" && stat -c %s "$work/s.exe") stripped); native dropline: $(stat -L -c %s "$native") bytes"
echo "name mapped_ms complete_ms first_frame_ms cpu_over_% wakeups_over/s wakeups_outside/s"
for _ in $(seq "$runs"); do
  one_run wine game "$WINE" "$exe"
  one_run floor floor "$WINE" "$floor"
  one_run floor-rest floor "$WINE" "$floor" rest
  one_run native game "$native"
done
echo "name game_and_wineserver_cpu_s xvfb_cpu_s exec_to_end_s"
for _ in $(seq "$runs"); do replay_cost; done
echo "(each run: name; from the exec to the window mapped and to its pixels first covering it, ms;"
echo " the first drawn frame from the program's load, ms; idle CPU % of a core with the pointer still"
echo " over the picture; wake-ups a second of the program's process, all its threads, the pointer"
echo " still over the picture and outside the window; the replay: CPU seconds of the exe with its"
echo " wineserver and of the X server, from the exec to the replay's end, and that time)"
