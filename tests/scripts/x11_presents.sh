#!/usr/bin/env bash
# What the window shows, frame by frame, in a real X server (Xvfb), from the game's log of its
# presents (DROPLINE_TRACE_PRESENTS=1: each frame's time, palette and count of pixels of each
# palette index):
#   - a whole game, leftmost open column each turn: while a move is under way (the falling
#     pieces, the computer's answer) no frame shows fewer red pixels (palette index 4, the
#     player's pieces) than one before it, so the falling piece never vanishes between cells;
#   - the wait after the game: the rings change colour every 602 polls, as ever, 602 ms apart
#     (or a fanfare later);
#   - SIGTERM and SIGINT while the game sleeps waiting for a press end the wait at once (the
#     sleep is up to a second long).
# Arguments: the game binary, dropline-search (unused here).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_presents.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

presents() { grep '^dropline: present at' "$work/game.err" || true; }  # the log so far
logged() { presents | wc -l; }

begin_x

# ---- a whole game -----------------------------------------------------------------------------
launch_game 30 DROPLINE_TRACE_PRESENTS=1
wait_first_turn 30
board=$(read_board now)

marks=()  # the log's length at each click
moves=0
while :; do
  column=$(leftmost_open "$board")
  [ "$column" -ge 0 ] || fail "no open column, and no result shown"
  marks+=("$(logged)")
  click $((50 * column + 40)) 150
  moves=$((moves + 1))
  wait_for_turn 90 || fail "no answer within 90 s after move $moves (column $column)"
  board=$(read_board now)
  if banner_shown now; then break; fi
  [ "$moves" -lt 32 ] || fail "32 moves without a result"
done
ended=$(logged)
[ "$ended" -gt 0 ] || fail "no present logged (DROPLINE_TRACE_PRESENTS)"
ok "a game of $moves moves, $ended frames presented"

# ---- no vanished piece ------------------------------------------------------------------------
# A present line: "dropline: present at T ms palette P0 .. P15 pixels N0 .. N15"; T is field 4,
# palette entry i field 7 + i, the count of index i field 24 + i.
for i in "${!marks[@]}"; do
  from=${marks[$i]}
  to=${marks[$((i + 1))]:-$ended}
  presents | sed -n "$((from + 1)),${to}p" | awk -v move=$((i + 1)) '
    { red = $28; t = $4 }
    NR > 1 && red < most { printf "move %d: a frame at %s ms shows %d red pixels, %d before\n", move, t, red, most; bad = 1; exit }
    red > most { most = red }
    END { exit bad }' >>"$work/vanished.txt" || true
done
[ ! -s "$work/vanished.txt" ] || fail "a falling piece vanished between cells:"$'\n'"$(cat "$work/vanished.txt")"
ok "no frame during a move shows fewer red pixels than one before it"

# ---- the idle effect's pace -------------------------------------------------------------------
sleep 5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the wait after the game"
# Palette entry 13 (the rings): the times it changes.
changes=$(presents | sed -n "$((ended + 1)),\$p" | awk '
  { c = $20; t = $4 }
  NR > 1 && c != last { print t }
  { last = c }')
count=$(grep -c . <<<"$changes" || true)
[ "$count" -ge 4 ] || fail "the rings changed colour only $count times in 5 s"
# The changes lie on a grid of 602 ms steps (a fanfare, 14 steps of 40 ms tone and 40 ms gap,
# moves the grid on by 1120 ms). A frame may be shown a little late on a busy machine, so each
# change is measured from the grid the earliest of them sets; none may be more than 30 ms
# later than that, which a pace 5 ms off would exceed within the run.
off=$(awk '
  function cycles(d) { return int(d / 602 + 0.5) }
  function near(d) { return cycles(d) >= 1 && (d - 602 * cycles(d))^2 <= 900 }
  { t[++n] = $1 }
  END {
    base = t[1]; lo = 0; hi = 0
    for (i = 2; i <= n; i++) {
      d = t[i] - t[i - 1]
      if (!near(d) && near(d - 1120)) base += 1120
      r = t[i] - base - 602 * cycles(t[i] - base)
      if (r < lo) lo = r
      if (r > hi) hi = r
      if (!near(d) && !near(d - 1120)) bad = bad " " d
    }
    if (hi - lo > 30) bad = bad " spread " hi - lo
    print bad
  }' <<<"$changes")
[ -z "$off" ] || fail "ring colour changes not on 602 ms steps: $(tr '\n' ' ' <<<"$changes")(off:$off)"
ok "the rings change colour on 602 ms steps, at $(tr '\n' ' ' <<<"$changes")ms"

quit_held 20
[ "$status" = 0 ] || fail "QUIT after the game: exit status $status"

# ---- a quit signal wakes the sleeping program -------------------------------------------------
for sig in TERM INT TERM; do
  launch_game 30
  wait_first_turn 30
  sleep 1.3
  # The time until the program acts on it: the closing text (written at once) is on stdout.
  start=$(date +%s%N)
  kill -"$sig" "$game_pid"
  for _ in $(seq 1000); do
    closing_text_written && break
    sleep 0.005
  done
  took=$((($(date +%s%N) - start) / 1000000))
  wait_exit 20
  [ "$status" = 0 ] || fail "SIG$sig: exit status $status"
  closing_text_written || fail "SIG$sig: no closing text"
  [ "$took" -lt 500 ] || fail "SIG$sig while the game waits for a press: closing text after $took ms"
  ok "SIG$sig while the game waits for a press: closing text after $took ms"
done
echo "all checks passed"
