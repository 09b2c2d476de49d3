#!/usr/bin/env bash
# The Windows game under Wine in a real X server (Xvfb), played as a player plays it. The window
# opens at 640 x 350 (DROPLINE_SCALE=1); its first screen, with the pointer where the mouse
# driver first puts it, equals the headless backend's first frame pixel for pixel; then a whole
# game by clicks (the leftmost open column each turn, the board read from screenshots) to its
# banner, and QUIT: status 0 and the closing text with plain \n line ends.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (dropline-first-frame).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_game.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_game.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert compare timeout

begin_x
"$host_tools/dropline-first-frame" "$work/headless.png" || fail "dropline-first-frame failed"
launch_game 60
read -r _ _ ww wh <<<"$(geometry)"
[ "$ww" = 640 ] && [ "$wh" = 350 ] || fail "the window is ${ww}x${wh}, not 640x350"
ok "the window opens, titled Dropline, 640 x 350"

# The mouse driver first puts the pointer in the middle of the screen: so does the player here.
park 320 175
matches_headless() {
  shoot now && [ "$(compare -metric AE "$work/headless.png" "$work/now.png" null: 2>&1)" = 0 ]
}
eventually 20 matches_headless ||
  fail "the first screen differs from the headless first frame in $(compare -metric AE \
"$work/headless.png" "$work/now.png" null: 2>&1) pixels"
ok "the first screen equals the headless first frame, every pixel"

wait_first_turn 30
board=$(read_board now)
moves=0
while ! banner_shown now; do
  column=$(leftmost_open "$board")
  [ "$column" -ge 0 ] || fail "no open column, and no result shown"
  click $((50 * column + 40)) 150
  moves=$((moves + 1))
  wait_for_turn 90 || fail "no answer within 90 s after move $moves (column $column)"
  board=$(read_board now)
  grep -q '?' <<<"$board" && fail "move $moves: a cell shows neither hole nor piece:"$'\n'"$board"
  [ "$(count_in 1 "$board")" = "$moves" ] || fail "move $moves: not $moves red pieces:"$'\n'"$board"
  [ "$moves" -lt 40 ] || fail "no result after 40 moves"
done
ok "a whole game by clicks: $moves moves, each shown, then the result's banner"

quit_held 20
[ "$status" = 0 ] || fail "QUIT: exit status $status"
closing_text_written || fail "no closing text on standard output"
if grep -q $'\r' "$work/game.out"; then fail "the closing text has CR line ends"; fi
ok "QUIT ends the game with status 0 and the closing text, lines ending in \\n"
