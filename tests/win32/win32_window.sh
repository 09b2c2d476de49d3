#!/usr/bin/env bash
# The Windows game's window under Wine, with a window manager (openbox): at the default size
# (three quarters of the screen's height, 4:3) the picture fills it; F11 makes it cover the
# screen with the 4:3 picture letterboxed between black bars, a long press in a bar (below QUIT)
# is no press in the game, and F11 again gives back the window exactly, six times more too;
# INFO shows the information page and a click closes it; `wmctrl -c` closes the window:
# status 0 and the closing text.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_window.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo xprop import convert compare timeout openbox wmctrl
SCREEN_W=1280
SCREEN_H=1024

begin_x "${SCREEN_W}x${SCREEN_H}"
start_openbox || fail "openbox did not start"
launch_game 60 -u DROPLINE_SCALE
wait_managed || fail "openbox does not manage the window within 60 s"
read -r wx wy ww wh <<<"$(geometry)"
[ "$ww" = 1024 ] && [ "$wh" = 768 ] || fail "the window is ${ww}x${wh}, not 1024 x 768"
ok "the window opens at 1024 x 768, three quarters of the screen's height in 4:3"

# A pointer on the picture at frame (x, y), as the window's picture stands now ($vp).
at_frame() { to_window "$1" "$2" $vp; }
park_frame() { read -r px py <<<"$(at_frame "$PARK_X" "$PARK_Y")"; park "$px" "$py"; }
vp="0 0 $ww $wh"
park_frame
eventually 30 shot_shows hand_shown now || fail "the game does not wait for a move within 30 s"
cp "$work/now.png" "$work/window.png"

# Where the window is, what the window manager holds of it, and whether it frames it.
window_state() {
  echo "$(geometry); $(xprop -id "$wid" _NET_WM_STATE);$(xwininfo -id "$wid" -children | grep -i parent)"
}
press_f11_until shot_shows covers_screen ||
  fail "F11: the window does not cover the screen ($(window_state))"
eventually 10 shot_shows letterboxed now "$SCREEN_W" "$SCREEN_H" ||
  fail "full screen: the picture is not 4:3 between black bars (picture at $vp)"
ok "F11: the window covers the screen, the picture 4:3 at $vp between black bars"

# Below QUIT, in the bottom bar: held a while, it must not quit or change the screen.
park_frame
eventually 10 shot_shows hand_shown now || fail "full screen: no hand at the park"
cp "$work/now.png" "$work/full.png"
read -r qx _ <<<"$(at_frame 610 340)"
press "$qx" $((SCREEN_H - 8)) 1.5
park_frame
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "a press in the bar below QUIT ended the game"
shoot now && same_region full now "$SCREEN_W" "$SCREEN_H" 0 0 ||
  fail "a press in the bar changed the screen"
ok "a long press in the bar below QUIT is no press in the game"

back_in_place() { [ "$(geometry)" = "$wx $wy $ww $wh" ]; }
press_f11_until back_in_place ||
  fail "F11 again: the window is at $(geometry), not $wx $wy $ww $wh"
vp="0 0 $ww $wh"
eventually 10 shot_shows same_region window now "$ww" "$wh" 0 0 ||
  fail "F11 again: the picture is not the one the window showed"
ok "F11 again: the window is back at $wx $wy $ww $wh, showing the same picture"

# F11 again and again: Wine's window manager may answer the change of style late, with the old
# size after the window took the screen's, and the game must then fit its window again.
for press in 1 2 3 4 5 6; do
  if [ $((press % 2)) = 1 ]; then want=covers_screen; else want=back_in_place; fi
  press_f11_until "$want" ||
    fail "F11 press $press of 6 more: not $want ($(window_state))"
done
ok "F11 six times more: full screen and back each time"

click_in_picture 500 340
info_shown() { shoot now && ! same_region window now "$ww" "$wh" 0 0; }
eventually 10 info_shown || fail "INFO: the screen does not change"
cp "$work/now.png" "$work/info.png"
click_in_picture 320 300
park_frame
eventually 10 shot_shows same_region window now "$ww" "$wh" 0 0 ||
  fail "a click on the information page does not bring back the board"
ok "INFO shows the information page, and a click brings back the board"

wmctrl -c Dropline
wait_exit 20 kill
[ "$status" = 0 ] || fail "closed by wmctrl -c: status $status"
closing_text_written || fail "closed by wmctrl -c: no closing text"
ok "closing the window (wmctrl -c) ends the game with status 0 and the closing text"
