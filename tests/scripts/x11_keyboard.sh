#!/usr/bin/env bash
# A whole game played from the keyboard alone in a real X server (Xvfb): the mouse is never
# moved nor pressed. The first move walks the hand with Left and Right and drops with Space,
# every later one picks the column by its digit and drops with Enter; Tab then takes the hand
# to the button row, where the game shows it again once the drop and the answer are done.
# After the result, Shift+Tab walks the hand back round the row to QUIT, and Enter ends the
# program: status 0 and the closing text. A letter key in between still reaches the game's
# keyboard buffer and moves nothing.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_keyboard.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

# Where Tab takes the hand from the board: the centre of SOUND, the row's first button; QUIT's.
SOUND_X=370
QUIT_X=613
ROW_Y=340

begin_x
launch_game 30
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
# The real pointer rests outside the window: only keys steer the hand.
xdotool mousemove 1200 1000

keys Tab
wait_for_turn 30 $SOUND_X $ROW_Y || fail "Tab does not show the hand on SOUND within 30 s"
board=$(read_board now)
[ "$board" = "$(for _ in $(seq 8); do echo ........; done)" ] ||
  fail "the first board is not empty:"$'\n'"$board"
ok "Tab puts the hand on the row's first button; the board is empty"

keys x
sleep 0.3
shoot now
pointer_at now $SOUND_X $ROW_Y || fail "a letter key moved the hand"

moves=0
while :; do
  column=$(leftmost_open "$board")
  [ "$column" -ge 0 ] || fail "no open column, and no result shown"
  if [ "$moves" = 0 ]; then
    # From the row, Left goes to the nearest column (the last), then Left again walks back.
    keys Left
    for _ in $(seq $((7 - column))); do keys Left; done
    keys space
  else
    keys $((column + 1)) Return
  fi
  moves=$((moves + 1))
  sleep 0.3
  keys Tab
  wait_for_turn 90 $SOUND_X $ROW_Y || fail "no answer within 90 s after move $moves (column $column)"
  before=$board
  board=$(read_board now)
  reds=$(count_in 1 "$board")
  blacks=$(count_in 2 "$board")
  [ "$reds" = "$moves" ] || fail "move $moves: $reds red pieces on the board:"$'\n'"$board"
  reds_in_column=$(count_in 1 "$(cut -c $((column + 1)) <<<"$board")")
  [ "$reds_in_column" -gt "$(count_in 1 "$(cut -c $((column + 1)) <<<"$before")")" ] ||
    fail "move $moves: no new red piece in column $column:"$'\n'"$board"
  [ "$(count_in . "$before")" -gt "$(count_in . "$board")" ] || fail "move $moves changed nothing"
  if banner_shown now; then break; fi
  [ "$blacks" = "$moves" ] ||
    fail "move $moves: $blacks black pieces after the computer's answer:"$'\n'"$board"
  [ $((reds + blacks)) -lt 64 ] || fail "a full board without a result"
done
ok "$moves moves from the keyboard, each answered, until the result"
echo "final board:"
sed 's/^/    /' <<<"$board"

# The wait after a game: Shift+Tab from SOUND goes round to QUIT; Enter presses it. The
# fanfare may be playing (a press then is lost, as a mouse press would be), so Enter is
# pressed again until the program has ended.
keys shift+Tab
wait_for_turn 30 $QUIT_X $ROW_Y || fail "Shift+Tab does not take the hand round to QUIT"
ok "Shift+Tab takes the hand from the first button round to QUIT"
for _ in $(seq 20); do
  keys Return
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || break
done
wait_exit 10 kill
[ "$status" = 0 ] || fail "QUIT from the keyboard: exit status $status"
closing_text_written || fail "no closing text on stdout"
ok "Enter on QUIT ends the program with status 0 and the closing text"
echo "all checks passed"
