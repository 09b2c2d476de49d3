#!/usr/bin/env bash
# A player's session with the real game in a real X server (Xvfb), checked on screenshots.
#
# First run, at DROPLINE_SCALE=1 (a window pixel is a frame pixel): moves in two games and every
# button: INFO (the page, closed by a click, the board back as it was), SLOW, SOUND, FAST, the
# unmarked DEBUG area (the next search is traced), RESTART (a new game the computer opens, the
# score unchanged), then QUIT in mid-game.
#
# Second run, at the default size: the window resized wide and tall (the 4:3 picture centred
# between black bars, clicks mapped through it), full screen with F11 and back, then the window
# closed in mid-game with a WM_DELETE_WINDOW message, as a desktop's close button sends it
# (made with python3 and libX11 through ctypes; without python3 a SIGTERM stands in, which the
# game takes as the same quit request). Both runs must end with status 0 and the closing text.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_session.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
SCREEN_W=1280
SCREEN_H=1024

# A failed `check` is counted and the session goes on; `fail` ends it when nothing after the
# failure can be checked.

require_tools Xvfb xdotool xwininfo import convert compare timeout

# ---- the game process -------------------------------------------------------------------------
launch() {  # launch [VAR=value...]: the game with SDL audio off; sets game_pid and wid
  run_game -u DROPLINE_SCALE "$@"
  wid=$(timeout 60 xdotool search --sync --name '^Dropline$' 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] || fail "no window titled Dropline within 60 s"
  # With a window manager, once it manages the window: before that it would take no request.
  if [ -n "$wm_pid" ]; then
    wait_managed || fail "the window manager did not take the window within 60 s"
  fi
  eventually 60 viewable || fail "the window titled Dropline was not shown within 60 s"
}
viewable() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
  xwininfo -id "$wid" 2>/dev/null | grep -q 'IsViewable'
}

# ---- screenshots and pixels -------------------------------------------------------------------
pixel_is() { [ "$(pixels "$1" "$2,$3")" = "$4 " ]; }  # pixel_is NAME X Y R,G,B
BLUE=0,0,170
WHITE=255,255,255
GREY=170,170,170
BLACK=0,0,0

# ---- first run: DROPLINE_SCALE=1 --------------------------------------------------------------
# A button's look: raised, its face's white outline is at its x with the grey edge 2 pixels right
# of the face; pressed, the face moves 2 pixels right and down, blue where the outline was.
button_state() {  # button_state NAME X WIDTH
  case "$(pixels "$1" "$2,340" "$(($2 + $3 + 2)),340")" in
    "$WHITE $GREY ") echo raised ;;
    "$BLUE $WHITE ") echo pressed ;;
    *) echo unknown ;;
  esac
}
buttons_are() {  # buttons_are NAME STATE-OF-SOUND STATE-OF-FAST STATE-OF-SLOW
  [ "$(button_state "$1" 347 46) $(button_state "$1" 398 38) $(button_state "$1" 441 38)" = \
    "$2 $3 $4" ]
}

move() {  # move: the player drops in the leftmost open column; the board is read after it
  local column
  column=$(leftmost_open "$board")
  [ "$column" -ge 0 ] || fail "no open column"
  click $((50 * column + 40)) 150
  wait_for_turn 90 || fail "no answer within 90 s after a click on column $column"
  board=$(read_board now)
}

# Grey trace figures under the board (the scores of the candidate columns, colour 7); nothing
# else there is grey.
trace_figures() { count_colour "$1" 420 42 0 291 "$GREY"; }

begin_x "${SCREEN_W}x${SCREEN_H}"
echo "== first run, DROPLINE_SCALE=1"
launch DROPLINE_SCALE=1
wait_first_turn 60
cp "$work/now.png" "$work/start.png"
board=$(read_board start)
check "first screen: SOUND pressed, FAST pressed, SLOW raised" buttons_are start pressed pressed raised
check "first screen: QUIT, RESTART and INFO raised" test \
  "$(button_state start 594 38) $(button_state start 527 62) $(button_state start 484 38)" = \
  "raised raised raised"

move
check "move 1: a red piece on row 7 of column 0, a black one on row 7 of column 3, 4 or 5" \
  grep -qx '\.\{56\}1\(\.\.2\|\.\.\.2\|\.\.\.\.2\)\.*' <<<"$(tr -d '\n' <<<"$board")"
before_info=$board

# INFO: the page over the whole screen, waiting for a press anywhere.
click 500 340
park 300 240
wait_for_turn 60 300 240 || fail "the information page does not wait for a press"
cp "$work/now.png" "$work/info.png"
check "info page: title in light blue at the top" test \
  "$(count_colour info 300 48 170 2 85,85,255)" -gt 500
check "info page: only white text on blue between y 60 and 232" test \
  "$(colours_in info 540 173 0 60 | tr '\n' ' ')" = "$BLUE $WHITE "
lines_ok=1
for y in 65 84 93 112 121 130 149 158 167 176 195 204 213 222; do
  [ "$(count_colour info 540 8 0 "$y" "$WHITE")" -gt 40 ] || lines_ok=0
done
for gap in "11 73" "11 101" "11 138" "11 184" "8 230"; do
  read -r h y <<<"$gap"
  [ "$(count_colour info 540 "$h" 0 "$y" "$WHITE")" = 0 ] || lines_ok=0
done
check "info page: white text lines at y 65, 84 ... 222, blank between the paragraphs" \
  test "$lines_ok" = 1
check "info page: the credit block in light grey at y 261 to 332" test \
  "$(count_colour info 540 72 0 261 "$GREY")" -gt 100
check "info page: the board is gone (blue where pieces were)" pixel_is info 52 268 "$BLUE"
check "info page: CONTINUE drawn raised at x 550" test "$(button_state info 550 70)" = raised
click 300 240
wait_for_turn 60 || fail "the game screen does not come back after the information page"
board=$(read_board now)
check "after the page the board is drawn again as it was" test "$board" = "$before_info"
check "after the page the score box is drawn again" same_region start now 170 33 444 15

click 460 340
wait_for_turn 60 || fail "the game does not go on after SLOW"
check "SLOW: SLOW pressed, FAST raised, SOUND still pressed" buttons_are now pressed raised pressed
click 370 340
wait_for_turn 60 || fail "the game does not go on after SOUND"
check "SOUND: SOUND raised (face at x 347 to 393, grey edge at 394 and 395)" \
  buttons_are now raised raised pressed
click 417 340
wait_for_turn 60 || fail "the game does not go on after FAST"
check "FAST: FAST pressed, SLOW raised" buttons_are now raised pressed raised

move
check "move 2: two pieces each, no trace under the board" test \
  "$(count_in 1 "$board") $(count_in 2 "$board") $(trace_figures now)" = "2 2 0"
cp "$work/now.png" "$work/before-debug.png"
click 320 340  # DEBUG: the unmarked area from x 296 to 346
wait_for_turn 60 || fail "the game does not go on after DEBUG"
check "DEBUG draws nothing" same_region before-debug now 640 350 0 0
move
cp "$work/now.png" "$work/debug.png"
check "move 3 with DEBUG on: three pieces each" test \
  "$(count_in 1 "$board") $(count_in 2 "$board")" = "3 3"
check "move 3 with DEBUG on: the search's scores under the board" test "$(trace_figures now)" -gt 20
check "move 3 with DEBUG on: the pass columns cover the score box" \
  test "$(count_colour now 170 33 444 15 85,85,255)" -lt 200

# RESTART: the game is abandoned, the computer opens the next one, the score stays 0 0 0.
click 550 340
wait_for_turn 60 || fail "no new game after RESTART"
board=$(read_board now)
check "RESTART: a new board, the computer opening on row 7 of column 3, 4 or 5" \
  grep -qx '\.\{56\}\(\.\.\.2\|\.\.\.\.2\|\.\.\.\.\.2\)\.*' <<<"$(tr -d '\n' <<<"$board")"
check "RESTART: the score box is unchanged (nothing counted)" same_region start now 170 33 444 15
check "RESTART: no result banner" test "$(count_colour now 180 40 438 107 "$BLUE")" = 7200
move
move
check "second game, two moves: two red and three black pieces" test \
  "$(count_in 1 "$board") $(count_in 2 "$board")" = "2 3"
check "second game: the search is still traced" test "$(trace_figures now)" -gt 20

quit_held 60  # in mid-game
check "QUIT in mid-game: exit status 0 (got $status)" test "$status" = 0
check "QUIT in mid-game: the closing text" closing_text_written

# ---- second run: the default size, resized, full screen, closed -------------------------------
echo "== second run, the default size"
# Full screen is a request to the window manager, so this run has one, as a desktop has.
start_openbox || echo "note: no window manager (openbox) here: F11 cannot make the window full screen"
# Solid red (the player's piece) fills most of the cell's disc around frame (FX, FY).
red_piece_at() {  # red_piece_at NAME FX FY
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(to_window $(($2 - 15)) $(($3 - 10)) $vp)"
  read -r x1 y1 <<<"$(to_window $(($2 + 15)) $(($3 + 10)) $vp)"
  local area=$(((x1 - x0) * (y1 - y0)))
  [ "$(count_colour "$1" $((x1 - x0)) $((y1 - y0)) "$x0" "$y0" 170,0,0)" -gt $((area / 3)) ]
}

launch
read -r _ _ ww wh <<<"$(geometry)"
check "default window: 4:3 at three quarters of the screen height (got ${ww}x${wh})" \
  test "$ww $wh" = "$((SCREEN_H * 3 / 4 * 4 / 3)) $((SCREEN_H * 3 / 4))"
vp="0 0 $ww $wh"
read -r px py <<<"$(to_window "$PARK_X" "$PARK_Y" $vp)"
xdotool mousemove --window "$wid" "$px" "$py"
wait_for_hand 30 || fail "the game does not wait for the first move"

resize_to 1200 500 || fail "the window was not resized to 1200 x 500"
check "1200 x 500: the 4:3 picture centred between black bars (picture at $vp)" \
  letterboxed now 1200 500
read -r px py <<<"$(to_window "$PARK_X" "$PARK_Y" $vp)"
xdotool mousemove --window "$wid" "$px" "$py"
wait_for_hand 60 || fail "no pointer in the resized window"
check "1200 x 500: frame pixels keep their colours (QUIT's face grey, the background blue)" \
  test "$(pixels now "$(to_window 610 340 $vp | tr ' ' ,)" "$(to_window 500 200 $vp | tr ' ' ,)")" = \
  "$GREY $BLUE "
click_in_picture 40 150
wait_for_hand 90 || fail "no answer after a click on column 0 in the resized window"
check "1200 x 500: a click on column 0 drops a red piece on its row 7" red_piece_at now 40 268

resize_to 700 900 || fail "the window was not resized to 700 x 900"
check "700 x 900: the 4:3 picture centred between black bars (picture at $vp)" \
  letterboxed now 700 900

# Full screen with F11: the window covers the screen, the picture letterboxed in it.
read -r px py <<<"$(to_window "$PARK_X" "$PARK_Y" $vp)"
xdotool mousemove --window "$wid" "$px" "$py"
windowed_vp=$vp
full=no
press_f11_until covers_screen && full=yes
check "F11: the window covers the ${SCREEN_W} x ${SCREEN_H} screen (window at $(geometry))" \
  test "$full" = yes
if [ "$full" = yes ]; then
  eventually 60 shot_shows letterboxed now "$SCREEN_W" "$SCREEN_H"
  check "full screen: the 4:3 picture centred between black bars (picture at $vp)" \
    letterboxed now "$SCREEN_W" "$SCREEN_H"
fi
window_back() { [ "$(geometry | cut -d' ' -f3-)" = "700 900" ]; }
back=no
press_f11_until window_back && back=yes
check "F11 again: the window is back to 700 x 900 (got $(geometry | cut -d' ' -f3-))" \
  test "$back" = yes
same_place() { test "$vp" = "$windowed_vp"; }
eventually 60 shot_shows same_place
check "back in the window: the picture as before (at $vp)" same_place

# Closing the window in mid-game.
close_window() {
  python3 - "$wid" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):  # XClientMessageEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
window = int(sys.argv[1])
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
sent = x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
sys.exit(0 if sent else 1)
PY
}
if command -v python3 >/dev/null && close_window; then
  how="the window closed (WM_DELETE_WINDOW)"
else
  echo "note: python3 with libX11 is not available; SIGTERM stands in for closing the window"
  kill -TERM "$game_pid"
  how="SIGTERM"
fi
wait_exit 60
check "$how in mid-game: exit status 0 (got $status)" test "$status" = 0
check "$how in mid-game: the closing text" closing_text_written

report_checks
