#!/usr/bin/env bash
# Records desktop-keyboard.run: the real game in a real X11 window (its own Xvfb), played from
# the keyboard as a player would, with one mouse click, then left with Ctrl+Q. Each move waits
# for the hand to show on SOUND again (the computer has answered). The timing of a real window
# differs from run to run, so each recording differs; each replays exactly all the same.
# Usage: tests/golden/record-desktop.sh GAME_BINARY [OUT_FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../scripts/lib/x11_common.sh
. "$here/../scripts/lib/x11_common.sh"

game=$(realpath "${1:?usage: record-desktop.sh GAME_BINARY [OUT_FILE]}")
out=$(realpath -m "${2:-$here/desktop-keyboard.run}")
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'x11_cleanup' EXIT
SOUND_X=370
ROW_Y=340

start_xvfb || fail "could not start Xvfb"
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 "$game" --record "$out" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(find_window 30) || fail "no window titled Dropline within 30 s"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool mousemove 1200 1000

answered() {  # after a move: the hand back on the row's first button once the answer is done
  sleep 0.3
  keys Tab
  wait_for_turn 90 $SOUND_X $ROW_Y || fail "no answer within 90 s"
}
keys 4 Return  # the digit puts the hand over column 4, Enter drops
answered
keys Left Left Left space  # from SOUND, Left goes to the last column, then walks back
answered
keys 2 Return
answered
click 290 150  # a mouse click on column 6
sleep 3
keys Tab Tab Return  # the hand to FAST, pressed
sleep 0.5
keys 5 Return
answered
keys ctrl+q
wait_exit 30 kill
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "recorded $out: $(wc -c <"$out") bytes"
