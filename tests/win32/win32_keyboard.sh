#!/usr/bin/env bash
# The Windows game under Wine played from the keyboard alone, in a real X server (Xvfb): once
# the game waits for its first move, the mouse leaves the window and is never pressed. Tab shows the hand on SOUND and a letter
# key moves nothing; Left walks the hand from the row onto the board and Space drops there, a
# digit and Enter drop in that column, each shown with the computer's answer; Tab walks the row
# to INFO, Enter shows the information page and Enter again closes it; Tab twice more reaches
# QUIT, and Enter ends the game: status 0 and the closing text.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_keyboard.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert compare timeout

# The centres of the row's buttons where the hand goes (SOUND, FAST, SLOW, INFO, RESTART, QUIT).
BUTTON_X=(370 417 460 503 558 613)
ROW_Y=340

# One drop by the keys given ($2...) in column $1, then Tab: the hand shows on SOUND once the
# drop and the answer are done, with one more red and one more black piece, the red in column $1.
drop_by_keys() {  # drop_by_keys COLUMN KEY...
  local column=$1 before=$board
  shift
  keys "$@"
  sleep 0.3
  keys Tab
  wait_for_turn 90 "${BUTTON_X[0]}" $ROW_Y || fail "no answer within 90 s after keys $*"
  board=$(read_board now)
  [ "$(count_in 1 "$(cut -c $((column + 1)) <<<"$board")")" -gt \
    "$(count_in 1 "$(cut -c $((column + 1)) <<<"$before")")" ] ||
    fail "keys $*: no new red piece in column $column:"$'\n'"$board"
  [ "$(count_in 2 "$board")" -gt "$(count_in 2 "$before")" ] ||
    fail "keys $*: no answer on the board:"$'\n'"$board"
}

begin_x
launch_game 60
# The game is ready once it shows its hand at the parked mouse; then the mouse leaves the
# window (the hand is no longer drawn) and only keys steer it.
park
eventually 60 shot_shows pointer_shown now || fail "the game does not wait for the first move within 60 s"
focus_window || fail "the keyboard focus does not come to the window within 30 s"
xdotool mousemove 1200 1000
eventually 10 shot_shows not pointer_shown now || fail "the hand still shows with the mouse away"

keys Tab
wait_for_turn 10 "${BUTTON_X[0]}" $ROW_Y || fail "Tab does not show the hand on SOUND"
board=$(read_board now)
[ "$(count_in 12 "$board")" = 0 ] || fail "the first board is not empty:"$'\n'"$board"
keys x
sleep 0.5
shoot now && pointer_at now "${BUTTON_X[0]}" $ROW_Y || fail "a letter key moved the hand"
ok "Tab puts the hand on SOUND, a letter key leaves it there"

# From the row, Left goes to the nearest column (the last), and again one column left.
drop_by_keys 6 Left Left space
drop_by_keys 2 3 Return
ok "Left and Space, then 3 and Enter, drop in columns 6 and 2, each answered"

keys Tab Tab Tab
wait_for_turn 10 "${BUTTON_X[3]}" $ROW_Y || fail "Tab three times more does not reach INFO"
cp "$work/now.png" "$work/board.png"
keys Return
info_shown() { shoot now && ! same_region board now 640 350 0 0; }
eventually 10 info_shown || fail "Enter on INFO does not change the screen"
# The page waits for a press once it shows the hand (a press while it is drawn is lost).
wait_for_turn 10 "${BUTTON_X[3]}" $ROW_Y || fail "the information page shows no hand at INFO"
keys Return
# The board comes back as it was (the computer's last-move note beside it is not redrawn).
board_back() { shoot now && same_region board now 430 350 0 0; }
eventually 10 board_back || fail "Enter on the information page does not bring back the board"
ok "Enter on INFO shows the information page, Enter again brings back the board"

keys Tab Tab
wait_for_turn 10 "${BUTTON_X[5]}" $ROW_Y || fail "Tab twice more does not reach QUIT"
keys Return
wait_exit 20 kill
[ "$status" = 0 ] || fail "Enter on QUIT: exit status $status"
closing_text_written || fail "Enter on QUIT: no closing text on standard output"
ok "Enter on QUIT ends the game with status 0 and the closing text"
