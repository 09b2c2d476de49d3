#!/usr/bin/env bash
# Clicks made while the program is busy are lost, as the program expects of a polled mouse: in a
# real X server (Xvfb) the player clicks column 0, and while that piece falls (seven rows of 70
# ms) clicks column 7. When the computer has answered and the pointer shows again, the board
# holds one red piece, in column 0, and one black one; then QUIT.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_busy_clicks.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

begin_x
launch_game 60
wait_first_turn 60

# The first click is held until the game has taken it (its hand is gone; the piece falls once
# the button is let go). One xdotool run then lets it go and makes the second click, so that
# this one keeps its time: pressed 0.2 s after the first one's release, while the piece falls,
# and released 0.1 s later.
xdotool mousemove --window "$wid" 40 150
eventually 60 hand_shot_at 40 150 || fail "the game does not show its hand at column 0"
xdotool mousedown 1
eventually 60 not hand_shot_at 40 150 || fail "the game does not take the press on column 0"
xdotool mouseup 1 sleep 0.2 mousemove --window "$wid" 390 150 mousedown 1 sleep 0.1 mouseup 1 \
  mousemove --window "$wid" "$PARK_X" "$PARK_Y"
wait_for_turn 60 || fail "no answer within 60 s"
# The absence of a second fall can only be looked for: this long after the game waits again, a
# click it had taken would show its falling piece.
sleep 0.5
shoot now || fail "no screenshot"
board=$(read_board now)
echo "board:"
sed 's/^/    /' <<<"$board"
[ "$(count_in 1 "$board")" = 1 ] || fail "not exactly one red piece: the click made while busy was seen"
[ "$(sed -n 8p <<<"$board" | cut -c 1)" = 1 ] || fail "the red piece is not at the foot of column 0"
[ "$(count_in 2 "$board")" = 1 ] || fail "not exactly one black piece"
ok "the click made while the piece fell was lost; the first one dropped its piece"

quit_held 60
[ "$status" = 0 ] || fail "QUIT: exit status $status"
ok "QUIT ends the program with status 0"
