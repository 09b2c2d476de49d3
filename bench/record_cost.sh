#!/usr/bin/env bash
# What recording a run (--record FILE) costs the game, side by side with the same runs without
# it, under Xvfb with a real sound server (PulseAudio on a null sink), over interleaved runs
# (min / median / max; each pair of runs takes the two modes in turn first):
#   - start-up: the time from the start to the first frame with the game screen, from the
#     game's own startup trace (as bench/figures.sh reads it);
#   - idle CPU while the game waits for the first move, over a few seconds;
#   - a short game's CPU time: three moves by clicks, each answered by the computer, from the
#     first click until the game waits again after the third answer (the whole process,
#     threads that ended on the way included);
#   - the recording's size for the whole run, which ends with QUIT.
# Not a test: nothing here passes or fails on a figure.
# Usage: bench/record_cost.sh [BUILD_DIR]   (default build/check; RUNS=N pairs, default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/../tests/scripts/lib/x11_common.sh
. "$root/tests/scripts/lib/x11_common.sh"

build=${1:-$root/build/check}
game=$build/dropline
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
pulse_pid=""
# shellcheck source=SCRIPTDIR/../tests/scripts/lib/pulse_server.sh
. "$root/tests/scripts/lib/pulse_server.sh"
trap 'stop_pulseaudio; x11_cleanup' EXIT
RUNS=${RUNS:-5}
IDLE_S=4

die() {
  echo "record_cost: $*" >&2
  exit 1
}

[ -x "$game" ] || die "$game is missing: build $build first"
for tool in Xvfb xdotool xwininfo import convert timeout pulseaudio pactl; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

# The whole process's CPU time (utime + stime, threads that have ended included), in ticks.
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
# The CPU time of the threads running now, in ns (precise where ticks are coarse; no thread
# starts or ends while the game waits for a move).
thread_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'; }
to_ms() { echo $(($1 * 1000 / $(getconf CLK_TCK))); }

one_run() {  # one_run plain|record: appends "MODE FIGURE VALUE" lines to $work/figures.txt
  local mode=$1 args=() before after
  [ "$mode" = record ] && args=(--record "$work/run.run")
  rm -f "$work/run.run"
  env SDL_AUDIODRIVER=pulseaudio DROPLINE_SCALE=1 DROPLINE_TRACE_STARTUP=1 "$game" "${args[@]}" \
    >/dev/null 2>"$work/trace.err" &
  game_pid=$!
  wid=$(find_window 30) || true
  [ -n "$wid" ] || die "no game window within 30 s"
  park
  eventually 60 hand_shot_at "$PARK_X" "$PARK_Y" ||
    die "the game does not wait for the first move within 60 s"
  sed -n "s/.*first drawn frame presented at \([0-9.]*\) ms.*/$mode start \1/p" "$work/trace.err" \
    >>"$work/figures.txt"

  before=$(thread_ns "$game_pid")
  sleep "$IDLE_S"
  after=$(thread_ns "$game_pid")
  echo "$mode idle $(awk -v t=$((after - before)) -v s="$IDLE_S" 'BEGIN {printf "%.2f", t / s / 1e7}')" \
    >>"$work/figures.txt"

  before=$(cpu_ticks "$game_pid")
  for column in 3 2 4; do
    click $((50 * column + 40)) 150
    eventually 90 hand_shot_at "$PARK_X" "$PARK_Y" ||
    die "no answer within 90 s to the move in column $column"
  done
  after=$(cpu_ticks "$game_pid")
  echo "$mode game $(to_ms $((after - before)))" >>"$work/figures.txt"

  quit_held 60
  [ "$status" = 0 ] || die "QUIT: exit status $status"
  if [ "$mode" = record ]; then echo "record bytes $(stat -c %s "$work/run.run")" >>"$work/figures.txt"; fi
}

# "WHAT: min / median / max UNIT" for each figure and mode.
summary() {
  awk -v runs="$RUNS" '
    function row(what, key, unit,   n, i, j, v, t) {
      n = split(vals[key], v, " ")
      if (n == 0) return
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%-50s %10s / %10s / %10s %s\n", what, v[1], v[int((n + 1) / 2)], v[n], unit
    }
    { vals[$1 " " $2] = vals[$1 " " $2] " " $3 }
    END {
      printf "%-50s %10s / %10s / %10s\n", "figure (" runs " runs each)", "min", "median", "max"
      row("start to the first drawn frame, without --record", "plain start", "ms")
      row("start to the first drawn frame, with --record", "record start", "ms")
      row("idle CPU, without --record", "plain idle", "% of a core")
      row("idle CPU, with --record", "record idle", "% of a core")
      row("CPU of a three-move game, without --record", "plain game", "ms")
      row("CPU of a three-move game, with --record", "record game", "ms")
      row("the recording of the whole run (to QUIT)", "record bytes", "bytes")
    }' "$work/figures.txt"
}

start_xvfb || die "could not start Xvfb"
start_pulseaudio || die "PulseAudio did not start (see $work/pulse.log)"
echo "Recording's cost for $game on $(uname -m), $(nproc) cores, under Xvfb, PulseAudio on a null sink"
: >"$work/figures.txt"
for n in $(seq "$RUNS"); do
  if [ $((n % 2)) = 1 ]; then
    one_run plain
    one_run record
  else
    one_run record
    one_run plain
  fi
done
summary
echo "(idle: over $IDLE_S s while the game waits for the first move; the game: columns 3, 2 and 4," \
  "each answered, its CPU in clock ticks of $((1000 / $(getconf CLK_TCK))) ms)"
