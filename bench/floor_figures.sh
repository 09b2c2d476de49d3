#!/usr/bin/env bash
# The game beside the floor (bench/floor/sdl_floor: the least an SDL program on the same
# software path does to show a picture), run after run, each in the same X server (Xvfb, with
# openbox when installed) with a real sound server (PulseAudio on a null sink):
#   - exec to window mapped and exec to first complete window, as the X server sees them
#     (bench/floor/x_watch: the map and the window's drawn rectangles, from just before exec);
#   - peak memory (VmHWM) in the default window (1024 x 768 on a 1280 x 1024 screen), at
#     1920 x 1080 and full screen at 2560 x 1440 (on a 2560 x 1440 screen);
#   - CPU of the program and of the X server, % of a core, while the pointer sweeps across the
#     window at 60 moves a second (the game waiting for the first move, its hand shown);
#   - CPU of the program and of the X server after a game (the game at 1x waiting for a button,
#     the rings changing colour), and the program's wake-ups a second.
# Each row: min / median / max over RUNS runs (5) of each, and the game's median over the
# floor's. Not a test: nothing here passes or fails on a figure.
# Usage: bench/floor_figures.sh [BUILD_DIR]   (default build/check; a build with the benchmarks)
set -euo pipefail
# shellcheck source=SCRIPTDIR/../tests/scripts/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/../tests/scripts/lib/x11_common.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/check}" && pwd)
game=${GAME:-$build/dropline}
floor=$build/bench/floor/sdl_floor
watch=$build/bench/floor/x_watch
RUNS=${RUNS:-5}
SWEEP_S=5
IDLE_S=10
begin_test
pulse_pid="" prog_pid="" screens=()
die() {
  echo "floor_figures: $*" >&2
  exit 1
}
for f in "$game" "$floor" "$watch"; do [ -x "$f" ] || die "$f is missing: build $build first"; done
require_tools() { for t in "$@"; do command -v "$t" >/dev/null || die "$t is not installed"; done; }
require_tools Xvfb xdotool xwininfo import convert pulseaudio pactl

# shellcheck source=SCRIPTDIR/../tests/scripts/lib/pulse_server.sh
. "$root/tests/scripts/lib/pulse_server.sh"
on_exit 'kill $prog_pid $pulse_pid ${screens[*]} 2>/dev/null'

# Two X servers, each with its window manager: S1 1280 x 1024, S2 2560 x 1440.
x_server() {  # x_server SCREEN: sets its display in display_of_SCREEN
  start_xvfb "$1" || die "could not start Xvfb"
  screens+=("$xvfb_pid")
  if start_openbox; then screens+=("$wm_pid"); fi
  wm_pid="" xvfb_pid_of[$1]=$xvfb_pid display_of[$1]=$DISPLAY
  xvfb_pid=""
}
declare -A display_of xvfb_pid_of
x_server 1280x1024
x_server 2560x1440
start_pulseaudio || die "PulseAudio did not start (see $work/pulse.log)"
echo "The game ($game) beside the floor, $RUNS runs each, on $(nproc) cores; openbox: $(command -v openbox >/dev/null && echo yes || echo no)"

on_screen() { export DISPLAY=${display_of[$1]}; xserver=${xvfb_pid_of[$1]}; }
ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }  # utime + stime
switches() { awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}' /proc/"$1"/task/*/status; }
hwm() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
row() { echo "$1 $2 $3" >>"$work/rows.txt"; }  # row WHAT WHO VALUE

# start WHO NAME [VAR=value]... -- PROGRAM...: started under x_watch; its start-up rows, prog_pid.
start() {
  local who=$1 name=$2 vars=()
  shift 2
  while [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  shift
  env SDL_AUDIODRIVER=pulseaudio "${vars[@]}" "$watch" "$@" >"$work/watch.txt" 2>"$work/$who.err" || true
  prog_pid=$(awk '$1 == "pid" {print $2}' "$work/watch.txt")
  [ -n "$prog_pid" ] || die "$who did not start"
  awk -v who="$who" -v name="$name" '$1 == "mapped" || $1 == "complete" {print name "_" $1, who, $2}' \
    "$work/watch.txt" >>"$work/rows.txt"
}
stop() {
  kill -TERM "$prog_pid" 2>/dev/null || true
  for _ in $(seq 200); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$prog_pid" 2>/dev/null || true
  prog_pid=""
}
cpu() {  # cpu WHO WHAT SECONDS PROGRAM_TICKS XSERVER_TICKS: the rows of a stretch of CPU
  local hz
  hz=$(getconf CLK_TCK)
  row "$2_program" "$1" "$(awk -v t="$4" -v s="$3" -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / s}')"
  row "$2_xserver" "$1" "$(awk -v t="$5" -v s="$3" -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / s}')"
  row "$2_both" "$1" "$(awk -v t="$(($4 + $5))" -v s="$3" -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / s}')"
}

sweep() {  # sweep WHO WINDOW: the pointer across the window, 60 moves a second, SWEEP_S seconds
  local moves=() x y i g0 x0
  read -r _ _ w h < <(geometry "$2")
  for i in $(seq 0 $((SWEEP_S * 60 - 1))); do
    x=$((w / 8 + (i % 60) * w * 3 / 4 / 60)) y=$((h / 3 + (i / 60 % 2) * h / 3))
    moves+=(mousemove --window "$2" "$x" "$y" sleep 0.0167)
  done
  g0=$(ticks "$prog_pid") x0=$(ticks "$xserver")
  xdotool "${moves[@]}"
  cpu "$1" sweep "$SWEEP_S" $(($(ticks "$prog_pid") - g0)) $(($(ticks "$xserver") - x0))
}

window_of() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

one_run() {
  on_screen 1280x1024
  start game start DROPLINE_TRACE_STARTUP=1 -- "$game"
  wid=$(window_of '^Dropline$')
  sleep 1.5
  row memory_default game "$(hwm "$prog_pid")"
  park
  sleep 1
  sweep game "$wid"
  stop
  start floor start -- "$floor"
  sleep 1.5
  row memory_default floor "$(hwm "$prog_pid")"
  sweep floor "$(window_of '^floor$')"
  stop

  on_screen 2560x1440
  start game big -- "$game"
  xdotool windowsize "$(window_of '^Dropline$')" 1920 1080
  sleep 1.5
  row memory_1920x1080 game "$(hwm "$prog_pid")"
  stop
  start floor big -- "$floor" 1920 1080
  sleep 1.5
  row memory_1920x1080 floor "$(hwm "$prog_pid")"
  stop
  start game full DROPLINE_FULLSCREEN=1 -- "$game"
  sleep 1.5
  row memory_full_2560x1440 game "$(hwm "$prog_pid")"
  stop
  start floor full -- "$floor" full
  sleep 1.5
  row memory_full_2560x1440 floor "$(hwm "$prog_pid")"
  stop
}

after_game() {  # a game played to its end at 1x (leftmost open column), then IDLE_S idle
  on_screen 1280x1024
  launch_game 30 SDL_AUDIODRIVER=pulseaudio
  wait_first_turn 30
  local g0 x0 s0
  play_to_result || die "$play_fault"
  sleep 2
  g0=$(ticks "$game_pid") x0=$(ticks "$xserver") s0=$(switches "$game_pid")
  sleep "$IDLE_S"
  cpu game idle "$IDLE_S" $(($(ticks "$game_pid") - g0)) $(($(ticks "$xserver") - x0))
  row idle_wakeups game "$(awk -v n="$(($(switches "$game_pid") - s0))" -v s="$IDLE_S" 'BEGIN {printf "%.1f", n / s}')"
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=""
  run_floor_idle
}
run_floor_idle() {
  local g0 x0 s0
  start floor idle_start -- "$floor" 640 350
  sleep 2
  g0=$(ticks "$prog_pid") x0=$(ticks "$xserver") s0=$(switches "$prog_pid")
  sleep "$IDLE_S"
  cpu floor idle "$IDLE_S" $(($(ticks "$prog_pid") - g0)) $(($(ticks "$xserver") - x0))
  row idle_wakeups floor "$(awk -v n="$(($(switches "$prog_pid") - s0))" -v s="$IDLE_S" 'BEGIN {printf "%.1f", n / s}')"
  stop
}

: >"$work/rows.txt"
for _ in $(seq "$RUNS"); do one_run; done
for _ in $(seq "$RUNS"); do after_game; done

awk '
  function sorted(key,   n, v, i, j, t) {
    n = split(vals[key], v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    lo = v[1]; med = v[int((n + 1) / 2)]; hi = v[n]; return n
  }
  function line(what, key, unit,   g, f, gm, fm) {
    if (!sorted(key " game")) return
    g = sprintf("%s / %s / %s", lo, med, hi); gm = med
    fm = ""; f = "-"
    if (sorted(key " floor")) { f = sprintf("%s / %s / %s", lo, med, hi); fm = med }
    printf "%-44s %-22s %-22s %s\n", what " (" unit ")", g, f, (fm + 0 > 0 ? sprintf("%.2fx", gm / fm) : "")
  }
  { vals[$1 " " $2] = vals[$1 " " $2] " " $3 }
  END {
    printf "%-44s %-22s %-22s %s\n", "figure (min / median / max)", "game", "floor", "game/floor"
    line("exec -> window mapped", "start_mapped", "ms")
    line("exec -> first complete window", "start_complete", "ms")
    line("peak memory, default window 1024x768", "memory_default", "MB")
    line("peak memory, 1920x1080", "memory_1920x1080", "MB")
    line("peak memory, full screen 2560x1440", "memory_full_2560x1440", "MB")
    line("pointer sweep 60/s: program CPU", "sweep_program", "% core")
    line("pointer sweep 60/s: X server CPU", "sweep_xserver", "% core")
    line("pointer sweep 60/s: together", "sweep_both", "% core")
    line("after a game: program CPU", "idle_program", "% core")
    line("after a game: X server CPU", "idle_xserver", "% core")
    line("after a game: together", "idle_both", "% core")
    line("after a game: program wake-ups", "idle_wakeups", "/s")
  }' "$work/rows.txt"
