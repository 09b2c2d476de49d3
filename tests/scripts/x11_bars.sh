#!/usr/bin/env bash
# shellcheck disable=SC2086  # $vp, the picture's "X Y W H", is split into arguments on purpose
# Presses in the black bars around the letterboxed picture are no presses in the game: in a
# wide window, a tall window and full screen on a 16:9 screen (with a window manager), presses
# in every bar, beside the picture's edge and far from it, at the height of the board and of
# the button row (or under a column and under QUIT and INFO), change nothing and do not quit;
# the hand pointer is not drawn while the real pointer is in a bar. Presses on the picture
# still act: a click on a column drops a piece, a click on QUIT ends the game (status 0).
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_bars.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
SCREEN_W=1920
SCREEN_H=1080
RED=170,0,0
require_tools Xvfb xdotool xwininfo xprop import convert compare timeout

begin_x "${SCREEN_W}x${SCREEN_H}"
start_openbox || fail "openbox did not start"

launch_game 60 -u DROPLINE_SCALE
wait_managed || fail "the window manager did not take the window within 60 s"

at_frame() {  # at_frame FX FY: the pointer onto a frame pixel through the viewport
  local x y
  read -r x y <<<"$(to_window "$1" "$2" $vp)"
  xdotool mousemove --window "$wid" "$x" "$y"
}
park_in_picture() { at_frame "$PARK_X" "$PARK_Y"; }
picture_same() {  # picture_same A B: the picture is the same in both shots
  local vx vy vw vh
  read -r vx vy vw vh <<<"$vp"
  same_region "$1" "$2" "$vw" "$vh" "$vx" "$vy"
}
reds() {  # reds NAME: EGA red pixels in the picture
  local vx vy vw vh
  read -r vx vy vw vh <<<"$vp"
  count_colour "$1" "$vw" "$vh" "$vx" "$vy" "$RED"
}
alive() { kill -0 "$game_pid" 2>/dev/null; }
hand_gone() { shoot "$1" && ! hand_shown "$1"; }  # hand_gone NAME: no hand at the park

# Window positions in the bars of the current layout, "X Y LABEL" a line: beside the picture's
# edge and in the middle of each bar, level with the board (frame row 150) and the button row
# (340), or under column 0 (frame x 40), INFO (500) and QUIT (610).
bar_points() {
  local vx vy vw vh ww wh x y fx fy
  read -r vx vy vw vh <<<"$vp"
  read -r _ _ ww wh <<<"$(geometry)"
  if [ "$vx" -gt 0 ]; then
    for fy in 150 340; do
      read -r _ y <<<"$(to_window 0 "$fy" $vp)"
      echo "$((vx - 1)) $y left-edge-row-$fy"
      echo "$((vx / 2)) $y left-bar-row-$fy"
      echo "$((vx + vw)) $y right-edge-row-$fy"
      echo "$(((vx + vw + ww) / 2)) $y right-bar-row-$fy"
    done
  fi
  if [ "$vy" -gt 0 ]; then
    for fx in 40 500 610; do
      read -r x _ <<<"$(to_window "$fx" 0 $vp)"
      echo "$x $((vy - 1)) top-edge-x-$fx"
      echo "$x $((vy / 2)) top-bar-x-$fx"
      echo "$x $((vy + vh)) bottom-edge-x-$fx"
      echo "$x $(((vy + vh + wh) / 2)) bottom-bar-x-$fx"
    done
  fi
}

# One layout: presses in its bars change nothing, then a click on column COLUMN drops a piece.
bars_do_nothing() {  # bars_do_nothing LABEL COLUMN
  local label=$1 column=$2 x y where n=0 hidden=1 quiet=1
  park_in_picture
  wait_for_hand 60 || fail "$label: the game does not wait for a press"
  cp "$work/now.png" "$work/$label-before.png"
  while read -r x y where; do
    xdotool mousemove --window "$wid" "$x" "$y"
    if [ "$n" -eq 0 ]; then
      # The first bar: the hand goes from the park (the game redraws at its next poll).
      eventually 60 hand_gone "$label-bar-0" || fail "$label: the hand stays with the pointer in a bar"
    else
      # Wherever the real pointer is in a bar, the picture is the same: no hand at its edge. A
      # hand wrongly drawn can only be given time to show.
      sleep 0.3
      shoot "$label-bar-$n"
      picture_same "$label-bar-0" "$label-bar-$n" || {
        echo "  hand drawn with the pointer at $where"
        hidden=0
      }
    fi
    # A press the game wrongly took would end it or drop a piece, in time to be seen here.
    press "$x" "$y"
    sleep 0.4
    alive || fail "$label: a press at $where ($x, $y) ended the game"
    n=$((n + 1))
  done <<<"$(bar_points)"
  check "$label: the hand is not drawn while the pointer is in a bar" test "$hidden" = 1
  park_in_picture
  wait_for_hand 60 || fail "$label: the game does not wait for a press after the bar presses"
  picture_same "$label-before" now || quiet=0
  check "$label: $n presses in the bars change nothing in the picture" test "$quiet" = 1
  local before
  before=$(reds now)
  click_in_picture $((50 * column + 40)) 150
  wait_for_hand 90 || fail "$label: no answer to a click on column $column"
  check "$label: a click on column $column drops a red piece" test "$(reds now)" -gt "$before"
}

resize_to 1600 600 || fail "the window was not resized to 1600 x 600"
echo "wide window: picture at $vp"
bars_do_nothing wide 0

resize_to 600 1000 || fail "the window was not resized to 600 x 1000"
echo "tall window: picture at $vp"
bars_do_nothing tall 1

park_in_picture
press_f11_until covers_screen || fail "F11 did not make the window cover the screen (at $(geometry))"
eventually 60 shot_shows letterboxed now "$SCREEN_W" "$SCREEN_H" ||
  fail "the picture did not take its full-screen place (at $vp)"
echo "full screen: picture at $vp"
bars_do_nothing full 2

read -r x y <<<"$(to_window 610 340 $vp)"
quit_held 60 "$x" "$y"
check "a click on QUIT on the picture ends the game: status 0 (got $status)" test "$status" = 0
check "the closing text is written" closing_text_written

report_checks
