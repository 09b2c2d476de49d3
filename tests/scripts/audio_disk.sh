#!/usr/bin/env bash
# The game's real sound, recorded and measured. The game runs under Xvfb with SDL's disk audio
# driver, which writes the samples the game plays to a file (here a FIFO, read into the
# recording: the game closes its device after a second of silence and opens it again at the
# next tone, and each opening starts the file anew); a whole game is played with the
# mouse (the leftmost open column each turn), then QUIT. tone-analysis (built beside
# dropline-search) lists the runs of constant frequency in the recording, and this script checks
# them (lib/check_sounds.sh): every drop falls from 1900 Hz in steps of 100 Hz, one 40 ms tone a
# row passed with 100 Hz between, the game ends with the 14-step fanfare up to 1400 Hz, and
# silence follows; the pitches in order, no tone shorter than the program holds it and none much
# longer. Then the same game with SOUND pressed first: the recording is silent throughout.
# Arguments: the game binary, dropline-search (tone-analysis is looked for next to it).
# KEEP_WORK=DIR: a failed run's scratch folder is copied there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: audio_disk.sh GAME_BINARY SEARCH_BINARY}
search=${2:?usage: audio_disk.sh GAME_BINARY SEARCH_BINARY}
analyser=$(dirname "$search")/tone-analysis
begin_test reader_pid

# Ends the script like the shared `fail`, without the disk driver's own lines in the stderr shown.
fail() {
  echo "FAIL: $*"
  if [ -s "$work/game.err" ]; then
    echo "--- stderr of the game"
    grep -v 'disk i/o audio driver\|Writing to file' "$work/game.err" | head -n 30
  fi
  exit 1
}

require_tools Xvfb xdotool xwininfo import convert timeout python3
[ -x "$analyser" ] || fail "no tone-analysis next to $search"
"$analyser" --self-test >"$work/self-test.txt" || fail "tone-analysis: $(cat "$work/self-test.txt")"
ok "tone-analysis $(cat "$work/self-test.txt")"

# ---- the screen, read from screenshots (DROPLINE_SCALE=1: frame pixels) -----------------------
# A screenshot holds the X server for a moment, and a frame the game shows meanwhile waits, which
# would lengthen the tone it holds. So the screen is looked at only while the recording has been
# silent for the last 200 ms (19200 bytes; the driver writes every 10 ms).
# wait_for_turn starts 0.3 s after a click, once the drop's first tone has begun, and shoots
# ten times a second at the most.
quiet() { [ "$(tail -c 19200 "$raw" 2>/dev/null | tr -d '\0' | wc -c)" = 0 ]; }
turn_shot_ready() { sleep 0.05 && quiet; }
TURN_SETTLE=0.3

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
  launch_game 30 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.fifo"
  wait_first_turn 30
  if [ "${2:-}" = sound-off ]; then
    click 370 340  # SOUND: its face spans x 347 to 393 in the button row
    wait_for_turn 10 || fail "the game does not go on after SOUND"
    # Raised, the face's white outline is at x 347; pressed, the face moves 2 pixels right.
    [ "$(pixels now 347,340)" = "255,255,255 " ] || fail "SOUND is not drawn raised after it was pressed"
  fi
  play_game
  quit_held 20
  [ "$status" = 0 ] || fail "QUIT: exit status $status"
  stop_reader "$work/$name.fifo"
  [ -s "$raw" ] || fail "the disk audio driver wrote nothing to $name.raw"
  "$analyser" "$raw" >"$work/$name.runs" || fail "tone-analysis failed on $name.raw"
}

# ---- checks on the runs: check_sounds RUNS ROWS -----------------------------------------------
# shellcheck source=SCRIPTDIR/lib/check_sounds.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/check_sounds.sh"

# ---- the two recordings -----------------------------------------------------------------------
begin_x

record sound-on
rows=$(tr '\n' ' ' <"$work/rows")
echo "sound on: $pieces pieces fell, to rows $rows"
check_sounds "$work/sound-on.runs" "$work/rows" || {
  echo "--- runs (start ms, duration ms, Hz)"
  cat "$work/sound-on.runs"
  exit 1
}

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
