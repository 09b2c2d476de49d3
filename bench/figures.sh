#!/usr/bin/env bash
# Measures the game on this machine, under Xvfb, and prints the figures with their units:
#   - CPU used while the game waits for a press, over 10 s (target: under 1 % of a core);
#   - the time from start to the first frame on the screen (the game's own startup trace);
#   - peak memory (maximum resident set size) over a short session;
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

die() {
  echo "figures: $*" >&2
  exit 1
}

for f in "$game" "$search" "$analyser" "$bench"; do
  [ -x "$f" ] || die "$f is missing: build $build first (with the benchmarks)"
done
for tool in Xvfb xdotool xwininfo timeout; do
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

start_xvfb 341 400 || die "could not start Xvfb"
echo "Figures for $game on $(uname -m), $(nproc) cores, under Xvfb"

# ---- idle CPU ---------------------------------------------------------------------------------
# With SDL's dummy audio driver, whose thread asks for sound every 10 ms as a real device does.
idle_cpu() {  # idle_cpu WHEN: measures the running game over 10 s
  local hz
  hz=$(getconf CLK_TCK)
  thread_ticks "$game_pid" >"$work/before.txt"
  sleep 10
  thread_ticks "$game_pid" >"$work/after.txt"
  awk -v hz="$hz" -v when="$1" '
    FNR == NR { before[$1] += $2; next }
    { t = $2 - before[$1]; total += t; if ($1 == "(dropline)") main += t; else others += t }
    END { printf "idle CPU %s: %.2f %% of a core over 10 s (the program %.2f %%, audio and other threads %.2f %%; ticks of 1/%d s; target under 1 %%)\n",
            when, 100 * total / hz / 10, 100 * main / hz / 10, 100 * others / hz / 10, hz }' \
    "$work/before.txt" "$work/after.txt"
}
env SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
game_pid=$!
await_window
xdotool mousemove --window "$wid" 800 300
sleep 3  # past start-up: the game now waits for the first move
idle_cpu "while waiting for a press"
stop_game

# ---- start to first frame ---------------------------------------------------------------------
first=()
drawn=()
for _ in 1 2 3; do
  env SDL_AUDIODRIVER=dummy DROPLINE_TRACE_STARTUP=1 "$game" >/dev/null 2>"$work/trace.err" &
  game_pid=$!
  await_window
  for _ in $(seq 100); do
    grep -q 'first drawn frame' "$work/trace.err" && break
    sleep 0.1
  done
  stop_game
  first+=("$(sed -n 's/.*first frame presented at \([0-9.]*\) ms.*/\1/p' "$work/trace.err")")
  drawn+=("$(sed -n 's/.*first drawn frame presented at \([0-9.]*\) ms.*/\1/p' "$work/trace.err")")
done
echo "start to first frame presented: ${first[*]} ms (three starts, from program load)"
echo "start to first frame with the game screen: ${drawn[*]} ms"

# ---- peak memory ------------------------------------------------------------------------------
# A short session at the default size: a move, the information page, resized, full screen.
/usr/bin/time -v -o "$work/time.txt" env SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
time_pid=$!
await_window
game_pid=$(cat "/proc/$time_pid/task/$time_pid/children")  # the game, which SIGTERM must reach
sleep 1
press 65 330  # column 0 (frame x 40) in the 1024 x 768 window
sleep 2.5
press 800 747  # INFO (frame x 500, y 340)
sleep 1
press 500 300  # closes the page
sleep 1
xdotool windowsize "$wid" 1280 1000
sleep 1
xdotool key F11
sleep 1
xdotool key F11
sleep 1
stop_game
wait "$time_pid" || true
rss=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")
echo "peak memory: $rss kB maximum resident set size (a move, the information page, resized to 1280 x 1000, F11 twice)"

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
