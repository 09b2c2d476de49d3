#!/usr/bin/env bash
# The game's real sound, recorded and measured. The game runs under Xvfb with SDL's disk audio
# driver, which writes the samples the game plays to a file (here a FIFO, read into the
# recording: the game closes its device after a second of silence and opens it again at the
# next tone, and each opening starts the file anew); a whole game is played with the
# mouse (the leftmost open column each turn), then QUIT. tone-analysis (built beside
# dropline-search) lists the runs of constant frequency in the recording, and this script checks
# them: every drop falls from 1900 Hz in steps of 100 Hz, one 40 ms tone a row passed with 100 Hz
# between, the game ends with the 14-step fanfare up to 1400 Hz, and silence follows. Then the
# same game with SOUND pressed first: the recording is silent throughout.
# Arguments: the game binary, dropline-search (tone-analysis is looked for next to it).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: audio_disk.sh GAME_BINARY SEARCH_BINARY}
search=${2:?usage: audio_disk.sh GAME_BINARY SEARCH_BINARY}
analyser=$(dirname "$search")/tone-analysis
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
reader_pid=""
sampler_pid=""
trap 'for p in $reader_pid $sampler_pid; do kill "$p" 2>/dev/null || true; done; x11_cleanup' EXIT

# Ends the script like the shared `fail`, without the disk driver's own lines in the stderr shown.
fail() {
  echo "FAIL: $*"
  if [ -s "$work/game.err" ]; then
    echo "--- stderr of the game"
    grep -v 'disk i/o audio driver\|Writing to file' "$work/game.err" | head -n 30
  fi
  exit 1
}
ok() { echo "ok:   $*"; }

for tool in Xvfb xdotool xwininfo import convert timeout python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$analyser" ] || fail "no tone-analysis next to $search"
"$analyser" --self-test >"$work/self-test.txt" || fail "tone-analysis: $(cat "$work/self-test.txt")"
ok "tone-analysis $(cat "$work/self-test.txt")"

# ---- the screen, read from screenshots (DROPLINE_SCALE=1: frame pixels) -----------------------
# A screenshot holds the X server for a moment, and a frame the game shows meanwhile waits, which
# would lengthen the tone it holds. So the screen is looked at only while the recording has been
# silent for the last 200 ms (19200 bytes; the driver writes every 10 ms).
quiet() { [ "$(tail -c 19200 "$raw" 2>/dev/null | tr -d '\0' | wc -c)" = 0 ]; }
# The recording may lag the game, so a screenshot may still meet a sound: each is noted, "BEGIN
# END" in seconds on the system clock.
shoot() {  # shoot NAME [WINDOW]
  local begin=$EPOCHREALTIME status=0
  import -window "${2:-$wid}" "$work/$1.png" 2>/dev/null || status=$?
  echo "$begin $EPOCHREALTIME" >>"$work/shots"
  return "$status"
}

wait_for_turn() {  # waits at most $1 s until the game waits for a press; the last shot is "now"
  local deadline=$((SECONDS + $1))
  sleep 0.3
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if quiet && shoot now && pointer_shown now; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The rows pieces landed on between two boards, "COLOUR ROW" a line (the player's first).
landings() {  # landings BEFORE AFTER
  paste <(fold -w1 <<<"$1") <(fold -w1 <<<"$2") | awk '
    {gsub(/\t/, "")} NF && /^\.[12]$/ {row[substr($0, 2, 1)] = int(cell / 8)} NF {cell++}
    END {if ("1" in row) print 1, row["1"]; if ("2" in row) print 2, row["2"]}'
}

# Plays a game to its end, leftmost open column each turn; appends the landing row of every
# piece, in the order they fell, to $work/rows.
play_game() {
  local board before column
  : >"$work/rows"
  board=$(read_board now)
  while :; do
    column=$(leftmost_open "$board")
    [ "$column" -ge 0 ] || fail "no open column, and no result shown"
    click $((50 * column + 40)) 150
    wait_for_turn 90 ||
      fail "no answer within 90 s after a click on column $column"
    before=$board
    board=$(read_board now)
    grep -q '?' <<<"$board" && fail "a cell shows neither a hole nor a piece:"$'\n'"$board"
    landings "$(tr -d '\n' <<<"$before")" "$(tr -d '\n' <<<"$board")" | cut -d' ' -f2 >>"$work/rows"
    if banner_shown now; then break; fi
  done
  pieces=$(wc -l <"$work/rows")
}

# The recording: every opening of the FIFO $1 by the game, appended to $2 in turn. A line is
# added to $1.ends whenever one has been read to its end.
start_reader() {  # start_reader FIFO RECORDING
  mkfifo "$1"
  : >"$2"
  : >"$1.ends"
  python3 -c '
import sys
fifo, recording, ends = sys.argv[1:]
with open(recording, "ab", buffering=0) as out:
    while True:
        with open(fifo, "rb", buffering=0) as source:
            chunk = source.read(65536)
            while chunk:
                out.write(chunk)
                chunk = source.read(65536)
        with open(ends, "a") as log:
            log.write("\n")
' "$1" "$2" "$1.ends" &
  reader_pid=$!
}

# Once the game has ended: waits until the reader has read all it wrote (an empty opening of
# our own marks the end), then stops the reader.
stop_reader() {  # stop_reader FIFO
  local ends
  ends=$(wc -l <"$1.ends")
  timeout 10 bash -c ': >"$0"' "$1" || true
  for _ in $(seq 100); do
    [ "$(wc -l <"$1.ends")" -gt "$ends" ] && break
    sleep 0.1
  done
  kill "$reader_pid" 2>/dev/null || true
  wait "$reader_pid" 2>/dev/null || true
  reader_pid=""
}

# Runs the game with disk audio recorded to $work/NAME.raw; the SOUND button first when asked.
record() {  # record NAME [sound-off]
  local name=$1 status
  raw=$work/$name.raw
  start_reader "$work/$name.fifo" "$raw"
  env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.fifo" DROPLINE_SCALE=1 \
    DROPLINE_TONE_LOG="$work/$name.log" \
    "$game" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wid=$(find_window 30) || true
  [ -n "$wid" ] || fail "no window titled Dropline within 30 s"
  park
  wait_for_turn 30 || fail "the game does not wait for the first move within 30 s"
  if [ "${2:-}" = sound-off ]; then
    click 370 340  # SOUND: its face spans x 347 to 393 in the button row
    wait_for_turn 10 || fail "the game does not go on after SOUND"
    # Raised, the face's white outline is at x 347; pressed, the face moves 2 pixels right.
    [ "$(pixels now 347,340)" = "255,255,255 " ] || fail "SOUND is not drawn raised after it was pressed"
  fi
  play_game
  # Held for 1.5 s: after a game the program now and then plays the fanfare while it waits, and a
  # press that begins and ends meanwhile is not seen.
  press 610 340 1.5  # QUIT
  wait_exit 20
  [ "$status" = 0 ] || fail "QUIT: exit status $status"
  stop_reader "$work/$name.fifo"
  [ -s "$raw" ] || fail "the disk audio driver wrote nothing to $name.raw"
  "$analyser" "$raw" >"$work/$name.runs" || fail "tone-analysis failed on $name.raw"
}

# ---- checks on the runs -----------------------------------------------------------------------
# Frequencies within 2 %, durations within 2 ms. A 100 Hz stretch of a drop also holds while
# the program draws (the cell before the first high tone; two cells after each 30 ms wait), so
# it may run up to DRAW_MS longer. When the 100 Hz before a drop's first high tone is too short
# to measure, that tone takes it in; when nothing comes between two drops (the computer answers
# within a sample), it joins the 100 Hz that ends the drop before.
#
# A busy machine may hold the program up: a wait that ends late, drawing that is not run, or a
# frame the X server is too busy to take (short of a processor, or taking one of our
# screenshots), makes the program hold a tone longer, and it sounds longer. Three records tell
# such a stall from a fault: the game's tone log (a line a change, in the order the program made
# them: time, Hz, and the time its thread had waited for a processor so far, read just before the
# stamp and again after it: a wait that comes between a stamp and the program's next wait
# lengthens the tone that stamp begins, not the one it ends), the time Xvfb
# had waited for a processor (sampled every millisecond) and the times of our screenshots, all
# on the system clock in ms. A tone may be longer than it should by at most the time the
# program and the X server waited for a processor while the program held it, and the length of
# a screenshot taken meanwhile. A tone shorter than it should be, a wrong pitch, or a longer one
# with no stall to explain it, is a fault.
DRAW_MS=8

check_sounds() {  # check_sounds RUNS ROWS LOG XWAITS SHOTS: ROWS the landing rows in order, one a line
  awk -v draw="$DRAW_MS" '
    function near(hz, want) { return hz >= want * 0.98 && hz <= want * 1.02 }
    function lasts(ms, want, extra) { return ms >= want - 2 && ms <= want + 2 + extra }
    function bad(what) { printf "FAIL: %s\n", what; failed = 1 }
    function skip_silence() { while (pos <= n && hz[pos] == 0) pos++ }
    function run_text(i) { return i > n ? "the end" : sprintf("%.1f Hz for %.2f ms at %.0f ms", hz[i], ms[i], at[i]) }
    # The time Xvfb waited for a processor up to clock time t (ms): its record at the first
    # sample from t on.
    function x_waited(t) { return xs == 0 ? 0 : xw[sample_at(t)] }
    # The index of the first sample from clock time t on.
    function sample_at(t,   lo, hi, mid) {
      lo = 1
      hi = xs
      while (lo < hi) {
        mid = int((lo + hi) / 2)
        if (xt[mid] < t) lo = mid + 1; else hi = mid
      }
      return lo
    }
    # The processor time the virtual machine lost to its host between log lines a and b, over
    # all processors and in whole 10 ms ticks: too coarse to excuse a tone, but it names the
    # likely cause of one held longer while no thread of ours waited.
    function stolen(a, b) {
      if (xs == 0 || a > m || b > m) return 0
      return xst[sample_at(logt[b])] - xst[sample_at(logt[a] - 1)]
    }
    # The screenshots taken between clock times t0 and t1: their whole length.
    function shots_between(t0, t1,   k, total) {
      for (k = 1; k <= shots; k++) if (shot_end[k] > t0 && shot_begin[k] < t1) total += shot_end[k] - shot_begin[k]
      return total
    }
    # The time the program and the X server were held up between log lines a and b. For the
    # program, from its count read before stamp a to the one read after stamp b; for the X
    # server, from the sample before the first change on.
    function stall(a, b,   own) {
      if (a > m || b > m) return 0
      own = before[a] >= 0 && after[b] >= 0 ? after[b] - before[a] : 0
      return own + x_waited(logt[b]) - x_waited(logt[a] - 1) + shots_between(logt[a], logt[b])
    }
    # Run i lasts `want` ms (plus up to `extra`), or longer by no more than the program was held
    # up while it made the tone, from log line a to log line b.
    function fits(i, want, extra, a, b) {
      if (lasts(ms[i], want, extra)) return 1
      if (!lasts(ms[i], want, extra + stall(a, b))) return 0
      stalls++
      stalled = stalled sprintf("\n      %.1f Hz for %.2f ms at %.0f ms: the program was held up %.2f ms", hz[i], ms[i], at[i], stall(a, b))
      return 1
    }
    function why_not(i, a, b,   text) {
      text = stall(a, b) > 0 ? sprintf(" (the program was held up %.2f ms)", stall(a, b)) : ""
      if (stolen(a, b) > 0) text = text sprintf(" (the host took %d ms of processor time meanwhile)", stolen(a, b))
      return text
    }
    # The next log lines are the pitches given, from line c on.
    function logged(pitches,   k, p, count) {
      count = split(pitches, p, " ")
      for (k = 1; k <= count; k++) if (c + k - 1 > m || loghz[c + k - 1] != p[k]) return 0
      return 1
    }
    # The next runs as one drop that passes `rows` rows: "" when they are, else what is wrong.
    # A 100 Hz tone of under 10 ms (a period) shows one edge at most: its pitch is not measured.
    function drop(rows,   k, want, pitches) {
      pitches = "100"
      for (k = 0; k < rows; k++) pitches = pitches " " (1900 - 100 * k) " 100"
      if (!logged(pitches " 0")) return "the tone log does not hold a drop of " rows " rows at line " c
      skip_silence()
      # Before the first high tone the 100 Hz holds only while one cell is drawn: a fragment of
      # under a millisecond, shorter than a period, measures as any pitch or as silence.
      while (rows > 0 && pos < n && ms[pos] < 1 && !near(hz[pos], 1900)) pos++
      if (rows == 0) {  # a tone that lasts as long as drawing one cell, if it shows at all
        if (pos <= n && hz[pos] != 0 && (near(hz[pos], 100) || ms[pos] < 10) &&
            fits(pos, 0, draw, c, c + 1)) pos++
        c += 2
        return ""
      }
      if ((near(hz[pos], 100) || ms[pos] < 10) && pos < n && near(hz[pos + 1], 1900)) {
        if (!fits(pos, 0, draw, c, c + 1)) return "a first 100 Hz of " ms[pos] " ms" why_not(pos, c, c + 1)
        pos++
      }
      c++
      for (k = 0; k < rows; k++) {
        want = 1900 - 100 * k
        if (!near(hz[pos], want) || !fits(pos, 40, k == 0 ? draw : 0, k == 0 ? c - 1 : c, c + 1))
          return sprintf("row %d: %s, not %d Hz for 40 ms%s", k, run_text(pos), want, why_not(pos, k == 0 ? c - 1 : c, c + 1))
        if (!near(hz[pos + 1], 100) || !fits(pos + 1, 30, draw, c + 1, c + 2))
          return sprintf("after row %d: %s, not 100 Hz for 30 ms%s", k, run_text(pos + 1), why_not(pos + 1, c + 1, c + 2))
        period[++periods] = ms[pos] + ms[pos + 1]
        pos += 2
        c += 2
      }
      c++
      return ""
    }
    function fanfare(   k, pitches) {
      pitches = ""
      for (k = 1; k <= 14; k++) pitches = pitches (100 * k) " 100 "
      if (!logged(pitches "0")) return "the tone log does not hold a fanfare at line " c
      skip_silence()
      # Its first step is 100 Hz, like the tone after it: one run of 80 ms.
      if (!near(hz[pos], 100) || !fits(pos, 80, 0, c, c + 2))
        return sprintf("begins with %s, not 100 Hz for 80 ms%s", run_text(pos), why_not(pos, c, c + 2))
      pos++
      c += 2
      for (k = 2; k <= 14; k++) {
        if (!near(hz[pos], 100 * k) || !fits(pos, 40, 0, c, c + 1))
          return sprintf("step %d: %s, not %d Hz for 40 ms%s", k, run_text(pos), 100 * k, why_not(pos, c, c + 1))
        if (!near(hz[pos + 1], 100) || !fits(pos + 1, 40, 0, c + 1, c + 2))
          return sprintf("after step %d: %s, not 100 Hz for 40 ms%s", k, run_text(pos + 1), why_not(pos + 1, c + 1, c + 2))
        pos += 2
        c += 2
      }
      c++
      return ""
    }
    FILENAME == ARGV[1] { rows[++drops] = $1; next }
    FILENAME == ARGV[2] { logt[++m] = $1; loghz[m] = $2; before[m] = $3; after[m] = $4; next }
    FILENAME == ARGV[3] { xt[++xs] = $1; xw[xs] = $2; xst[xs] = $3; next }
    FILENAME == ARGV[4] { shot_begin[++shots] = $1 * 1000; shot_end[shots] = $2 * 1000; next }
    { at[++n] = $1; ms[n] = $2; hz[n] = $3 }
    END {
      pos = 1
      c = 1
      for (r = 1; r <= drops && !failed; r++) {
        why = drop(rows[r])
        if (why != "") bad(sprintf("drop %d (to row %d): %s", r, rows[r], why))
      }
      if (failed) exit 1
      lo = hi = period[1]
      for (k = 1; k <= periods; k++) {
        sum += period[k]
        if (period[k] < lo) lo = period[k]
        if (period[k] > hi) hi = period[k]
      }
      printf "ok:   %d drops: each row passed sounds 1900 - 100 r Hz for 40 ms, then 100 Hz for 30 ms (a row takes %.1f ms on average, %.1f to %.1f)\n", drops, sum / periods, lo, hi
      why = fanfare()
      if (why != "") { bad("the fanfare: " why); exit 1 }
      print "ok:   then the fanfare: 14 steps of 40 ms up to 1400 Hz, 100 Hz for 40 ms after each"
      # While it waits after a game the program now and then plays the fanfare again.
      for (skip_silence(); pos <= n; skip_silence()) {
        from = pos
        why = fanfare()
        if (why != "") { bad("after the fanfare, at " at[from] " ms: " why); exit 1 }
        print "ok:   the fanfare again, played while the program waited after the game"
      }
      if (hz[n] != 0) { bad("the recording does not end in silence"); exit 1 }
      printf "ok:   then silence to the end (%.0f ms)\n", ms[n]
      if (c <= m) { bad(sprintf("the tone log holds %d changes more than the recording sounds", m - c + 1)); exit 1 }
      if (stalls > 0) printf "ok:   %d tone(s) held longer while the machine held the program up:%s\n", stalls, stalled
    }' "$2" "$3" "$4" "$5" "$1"
}

# ---- the two recordings -----------------------------------------------------------------------
start_xvfb 221 280 || fail "could not start Xvfb"
echo "Xvfb on $DISPLAY"
# "TIME WAITED STOLEN" every millisecond: the system clock, the time Xvfb has waited for a
# processor, and the processor time the host has taken from this machine (steal, all processors),
# all in ms.
python3 -c '
import os, sys, time
stat, out = sys.argv[1:]
tick_ms = 1000 // os.sysconf("SC_CLK_TCK")
def stolen():
    with open("/proc/stat") as f:
        fields = f.readline().split()
    return int(fields[8]) * tick_ms if len(fields) > 8 else 0
with open(out, "w") as log:
    while True:
        with open(stat) as f:
            waited = int(f.read().split()[1])
        log.write("%.3f %.3f %d\n" % (time.time() * 1e3, waited / 1e6, stolen()))
        log.flush()
        time.sleep(0.001)
' "/proc/$xvfb_pid/schedstat" "$work/xvfb.waits" &
sampler_pid=$!
: >"$work/shots"

record sound-on
rows=$(tr '\n' ' ' <"$work/rows")
echo "sound on: $pieces pieces fell, to rows $rows"
check_sounds "$work/sound-on.runs" "$work/rows" "$work/sound-on.log" "$work/xvfb.waits" "$work/shots" || {
  echo "--- runs (start ms, duration ms, Hz)"
  cat "$work/sound-on.runs"
  exit 1
}
kill "$sampler_pid" 2>/dev/null || true

record sound-off sound-off
echo "sound off: $pieces pieces fell, to rows $(tr '\n' ' ' <"$work/rows")"
# The device plays a second of silence after it opens, then closes until the next tone.
awk 'NR == 1 {silent = $3 == 0; ms = $2} END {exit !(NR == 1 && silent && ms >= 1000)}' \
  "$work/sound-off.runs" || {
  echo "--- runs (start ms, duration ms, Hz)"
  head -n 40 "$work/sound-off.runs"
  fail "with SOUND off the recording is not one silence of the whole game"
}
ok "with SOUND off the recording is silent throughout ($(awk '{print $2}' "$work/sound-off.runs") ms)"
echo "all checks passed"
