#!/usr/bin/env bash
# Measures the game on this machine, under Xvfb, and prints the figures with their units:
#   - over five runs each (min / median / max), with a real sound server: CPU used and wake-ups
#     a second (voluntary context switches) per thread while the game waits for a press, the
#     time from start to the first frame with the game screen (the game's own startup trace),
#     and peak memory (maximum resident set size) over a short session;
#   - the drop animation's time per row, from the game's recorded sound (target 70 ms +- 3);
#   - the worst-case SLOW move: the costliest search of the benchmark, and dropline-search
#     on the same position.
# Not a test: nothing here passes or fails on a figure.
# Usage: bench/figures.sh [BUILD_DIR]   (default build/check; a build with the benchmarks)
set -euo pipefail
# shellcheck source=SCRIPTDIR/../tests/scripts/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/../tests/scripts/lib/x11_common.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/check}
game=$build/dropline
search=$build/dropline-search
analyser=$build/tone-analysis
bench=$build/bench/search_bench
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap x11_cleanup EXIT
pulse_pid=""

die() {
  echo "figures: $*" >&2
  exit 1
}

for f in "$game" "$search" "$analyser" "$bench"; do
  [ -x "$f" ] || die "$f is missing: build $build first (with the benchmarks)"
done
for tool in Xvfb xdotool xwininfo timeout pulseaudio pactl; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done
[ -x /usr/bin/time ] || die "/usr/bin/time is not installed (package time)"

await_window() {  # sets wid
  wid=$(find_window 30) || true
  [ -n "$wid" ] || die "no game window within 30 s"
}

stop_game() {  # SIGTERM is the game's quit request; waits up to 20 s
  kill -TERM "$game_pid" 2>/dev/null || true
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

thread_ticks() {  # "NAME TICKS" for each thread of the process: utime + stime in clock ticks
  local t
  for t in /proc/"$1"/task/*; do
    awk '{name = $2; sub(/^.*\) /, ""); print name, $12 + $13}' "$t/stat" 2>/dev/null || true
  done
}

start_xvfb || die "could not start Xvfb"
echo "Figures for $game on $(uname -m), $(nproc) cores, under Xvfb"

# ---- five sessions: idle CPU and wake-ups, start-up time, peak memory ---------------------------
# Each run starts the game with a real sound server (PulseAudio on a null sink) and:
#   - reads the time of the first frame with the game screen from the game's startup trace;
#   - parks the pointer, lets start-up settle, then over 10 s while the game waits for a press
#     reads each thread's CPU time (utime + stime) and voluntary context switches, the times
#     it went to sleep and was woken (/proc/PID/task/TID/stat and status);
#   - plays a short session at the default size (a move, the information page) and reads the
#     peak resident set size, then resizes the window, goes full screen and back, and reads
#     the maximum resident set size of the whole run.
RUNS=${RUNS:-5}
IDLE_S=10

# shellcheck source=SCRIPTDIR/../tests/scripts/lib/pulse_server.sh
. "$root/tests/scripts/lib/pulse_server.sh"

cleanup() {
  stop_pulseaudio
  x11_cleanup
}
trap cleanup EXIT

thread_sample() {  # "TID NAME TICKS SWITCHES" for each thread of the process
  local t name ticks switches
  for t in /proc/"$1"/task/*; do
    name=$(cat "$t/comm" 2>/dev/null) || continue
    ticks=$(awk '{sub(/^.*\) /, ""); print $12 + $13}' "$t/stat" 2>/dev/null) || continue
    switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null) || continue
    echo "${t##*/} ${name// /_} $ticks $switches"
  done
}

# Per thread name (threads of one name added up), from two samples IDLE_S apart:
# "cpu NAME PERCENT" and "wakeups NAME PER_SECOND"; and "cpu all PERCENT".
thread_figures() {  # thread_figures BEFORE AFTER
  awk -v hz="$(getconf CLK_TCK)" -v s="$IDLE_S" '
    FNR == NR { ticks[$1] = $3; sw[$1] = $4; next }
    ($1 in ticks) { t = $3 - ticks[$1]; n[$2] += t; w[$2] += $4 - sw[$1]; all += t }
    END { for (k in n) { printf "cpu %s %.2f\n", k, 100 * n[k] / hz / s
                         printf "wakeups %s %.1f\n", k, w[k] / s }
          printf "cpu all %.2f\n", 100 * all / hz / s }' "$1" "$2"
}

one_run() {  # one_run N: appends its figures to $work/figures.txt
  /usr/bin/time -v -o "$work/time.txt" env SDL_AUDIODRIVER=pulseaudio DROPLINE_TRACE_STARTUP=1 \
    "$game" >/dev/null 2>"$work/trace.err" &
  time_pid=$!
  await_window
  read -r game_pid _ <"/proc/$time_pid/task/$time_pid/children" || true  # the game, SIGTERM must reach it
  for _ in $(seq 100); do
    grep -q 'first drawn frame' "$work/trace.err" && break
    sleep 0.1
  done
  sed -n 's/.*first drawn frame presented at \([0-9.]*\) ms.*/start \1/p' "$work/trace.err" \
    >>"$work/figures.txt"
  xdotool mousemove --window "$wid" 800 300
  sleep 3  # past start-up: the game now waits for the first move
  thread_sample "$game_pid" >"$work/before.txt"
  sleep "$IDLE_S"
  thread_sample "$game_pid" >"$work/after.txt"
  thread_figures "$work/before.txt" "$work/after.txt" >>"$work/figures.txt"
  press 65 330  # column 0 (frame x 40) in the 1024 x 768 window
  sleep 2.5
  press 800 747  # INFO (frame x 500, y 340)
  sleep 1
  press 500 300  # closes the page
  sleep 1
  awk '/^VmHWM/ {printf "memory_default %.1f\n", $2 / 1024}' "/proc/$game_pid/status" >>"$work/figures.txt"
  xdotool windowsize "$wid" 1280 1000
  sleep 1
  xdotool key F11
  sleep 1
  xdotool key F11
  sleep 1
  stop_game
  wait "$time_pid" || true
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); printf "memory %.1f\n", $2 / 1024}' \
    "$work/time.txt" >>"$work/figures.txt"
}

# "WHAT: min / median / max UNIT" for each figure, from the lines of all runs.
summary() {
  awk '
    function row(what, key, unit,   n, i, j, v, t) {
      n = split(vals[key], v, " ")
      if (n == 0) return
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%-58s %10s / %10s / %10s %s\n", what, v[1], v[int((n + 1) / 2)], v[n], unit
    }
    $1 == "start" || $1 ~ /^memory/ { vals[$1] = vals[$1] " " $2; next }
    { key = $1 " " $2; vals[key] = vals[key] " " $3; names[$2] = 1 }
    END {
      printf "%-58s %10s / %10s / %10s\n", "figure (" runs " runs)", "min", "median", "max"
      row("start to the first frame with the game screen", "start", "ms")
      row("peak memory at the default window (a move, INFO)", "memory_default", "MB")
      row("peak memory over the session (then resized, F11 twice)", "memory", "MB")
      row("idle CPU, whole process", "cpu all", "% of a core")
      for (k in names) if (k != "all") {
        row("idle CPU, thread " k, "cpu " k, "% of a core")
        row("wake-ups a second while idle, thread " k, "wakeups " k, "/s")
      }
    }' runs="$RUNS" "$work/figures.txt"
}

start_pulseaudio || die "PulseAudio did not start (see $work/pulse.log)"
: >"$work/figures.txt"
for n in $(seq "$RUNS"); do one_run "$n"; done
stop_pulseaudio
summary
echo "(idle: over $IDLE_S s while the game waits for the first move, with PulseAudio on a null sink;"
echo " memory: a move, the information page, resized to 1280 x 1000, F11 twice, at the default size)"

# ---- drop animation: time per row, from the recorded sound -----------------------------------
env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/drop.raw" DROPLINE_SCALE=1 "$game" \
  >/dev/null 2>&1 &
game_pid=$!
await_window
sleep 1
for column in 0 1 2; do
  press $((50 * column + 40)) 150
  sleep 3  # the piece falls, the computer answers; nothing is looked at meanwhile
done
stop_game
"$analyser" "$work/drop.raw" | awk '
  # A row: from the start of its high tone to the start of the next row'"'"'s, 100 Hz lower.
  $3 > 150 { if (last > 0 && $3 < last && $3 > last * 0.9) { d = $1 - start; n++; sum += d
               if (n == 1 || d < lo) lo = d; if (d > hi) hi = d }
             last = $3; start = $1 }
  $3 == 0 && $2 > 50 { last = 0 }
  END { if (n == 0) { print "drop animation: no drop found in the recording"; exit }
        printf "drop animation: %.2f ms a row on average, %.2f to %.2f, over %d rows (target 70 +- 3 ms)\n",
          sum / n, lo, hi, n }'

# ---- the worst-case SLOW move -----------------------------------------------------------------
# The costliest of the benchmark's SLOW searches with the trace off (arguments: position, mode,
# trace), by time; "three at depth 6" (eight candidates at depth 4, three at depth 6, every
# column open throughout) is the one dropline-search runs below.
"$bench" --benchmark_filter='BM_ChooseColumn/[0-9]+/6/0$' --benchmark_format=csv 2>/dev/null |
  awk -F, '/ChooseColumn/ && $3 + 0 > worst { worst = $3 + 0; name = $1; unit = $5; trials = $NF }
    END { printf "worst-case SLOW move (search_bench %s): %.3f %s a search, %s trial moves\n",
      name, worst, unit, trials }' | tr -d '"'
printf '%s\n' ........ ........ ........ ........ ........ ........ ..2.21.. .2112221 >"$work/pos.txt"
start=$(date +%s%N)
"$search" --mode slow <"$work/pos.txt" >"$work/search.out"
end=$(date +%s%N)
echo "worst-case SLOW move (dropline-search --mode slow, with its trace output): $(((end - start) / 1000000)) ms wall, answer $(sed -n 's/^column //p' "$work/search.out")"
