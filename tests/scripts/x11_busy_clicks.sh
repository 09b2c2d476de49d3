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
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'x11_cleanup keep-shots' EXIT

require_tools Xvfb xdotool xwininfo import convert timeout

# Waits up to SECONDS for the pointer to show at its park (the game waits for a press); the
# last shot is "now".
wait_for_pointer() {  # wait_for_pointer SECONDS
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if shoot now && pointer_shown now; then return 0; fi
    sleep 0.05
  done
  return 1
}

start_xvfb || fail "could not start Xvfb"
echo "Xvfb on $DISPLAY"
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 "$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(find_window 60) || true
[ -n "$wid" ] || fail "no window titled Dropline within 60 s"
park
wait_for_pointer 60 || fail "the game does not wait for the first move within 60 s"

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
wait_for_pointer 60 || fail "no answer within 60 s"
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
echo "ok:   the click made while the piece fell was lost; the first one dropped its piece"

quit_held 60
[ "$status" = 0 ] || fail "QUIT: exit status $status"
echo "ok:   QUIT ends the program with status 0"
