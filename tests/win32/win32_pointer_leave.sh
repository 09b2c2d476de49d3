#!/usr/bin/env bash
# The hand follows the pointer out of the Windows game's window under Wine, whose leave watch
# looks less often once the pointer rests: while the game waits for its first move, a pointer
# that has rested on the picture and then jumps out of the window takes the hand with it; back
# on the picture the hand shows again, and a pointer that moves out across the window's edge, as
# a mouse does, takes it too. Each time twice, so the watch is seen to start again after a
# leave.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_pointer_leave.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

# Off the window, far from it.
away() { xdotool mousemove 1270 1010; }
# From the park to the right, across the window's edge (640 wide) and beyond, a step at a time.
move_out() {
  local x
  for x in $(seq "$PARK_X" 20 760); do xdotool mousemove --window "$wid" "$x" "$PARK_Y"; done
}
back_on() {  # back_on WHAT: the pointer moved in and parked on the picture, the hand shown there
  xdotool mousemove --window "$wid" 600 "$PARK_Y"
  park
  eventually 30 shot_shows pointer_shown now || fail "$1: no hand at the park within 30 s"
}

begin_x
launch_game 60
park
wait_for_turn 60 || fail "the game does not wait for the first move within 60 s"
for round in 1 2; do
  # The pointer rests: the game's hand stays where it is, and the watch slows down.
  sleep 1
  away
  eventually 30 shot_shows not pointer_shown now ||
    fail "round $round: the hand still shows 30 s after the pointer jumped out from rest"
  back_on "round $round, after the jump"
  move_out
  eventually 30 shot_shows not pointer_shown now ||
    fail "round $round: the hand still shows 30 s after the pointer moved out"
  back_on "round $round, after the move"
done
ok "a pointer that jumps out from rest or moves out takes the hand with it, twice; back, it shows"
game_running || fail "the game ended"
