#!/usr/bin/env bash
# The real game as a native Wayland client. weston runs on its X11 backend inside an Xvfb of the
# test's own (the X server gives it a seat: a pointer and a keyboard); the game runs with
# SDL_VIDEODRIVER=wayland and no DISPLAY. Its window has the desktop entry's app id and
# decorations, shows the headless backend's first frame pixel for pixel (read through weston's
# own screenshooter), takes clicks, goes full screen and back with F11, and ends with status 0
# and the closing text by its close button and by Ctrl+Q. A compositor without a seat (weston's
# headless backend) never crashes the game: it falls back to X11 where DISPLAY is set, and
# otherwise says why and ends with status 1.
# Arguments: the game binary, dropline-search (dropline-first-frame is looked for next to it).
set -u
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: wayland_session.sh GAME_BINARY SEARCH_BINARY}
search=${2:?usage: wayland_session.sh GAME_BINARY SEARCH_BINARY}
first_frame_tool=$(dirname "$search")/dropline-first-frame
begin_test weston_pids
weston_pids=""

require_tools Xvfb xdotool xwininfo convert compare weston weston-screenshooter
[ -x "$first_frame_tool" ] || fail "no dropline-first-frame next to $search"
"$first_frame_tool" "$work/first-frame.png" || fail "dropline-first-frame failed"
# shellcheck source=SCRIPTDIR/lib/wayland_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/wayland_common.sh"

# ---- a compositor without a seat -------------------------------------------------------------
begin_x 1280x1024
start_weston seatless headless-backend.so || fail "weston's headless backend did not start"

launch seatless-alone seatless
wait_exit 20 kill
check "without a seat and without DISPLAY: status 1 (got $status), no crash" test "$status" = 1
check "without a seat and without DISPLAY: the hardware message" \
  grep -qx "This program requires EGA or VGA" "$work/seatless-alone.out"
check "without a seat and without DISPLAY: one line on standard error says why" \
  test "$(grep -c . "$work/seatless-alone.err")" = 1 -a "$(grep -c 'no seat' "$work/seatless-alone.err")" = 1

run_game -n fallback -u DROPLINE_SCALE SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=seatless
wid=$(find_window 30)
check "without a seat but with DISPLAY: the window opens on X11" test -n "$wid"
check "the fallback is noted on standard error" grep -q "opens on X11 instead" "$work/fallback.err"
kill -TERM "$game_pid" 2>/dev/null
wait_exit 20 kill
check "the X11 fallback ends on SIGTERM with status 0 (got $status)" test "$status" = 0

# ---- weston with a seat, inside the X server -------------------------------------------------
start_weston_in_x seat || fail "weston with a seat did not start"
# A press on frame pixel (FX, FY) of the picture once the game shows its hand there (weston
# has passed the pointer on), held until the hand is gone (the game has taken the press).
press_at_hand() {  # press_at_hand FX FY
  local fx=$1 fy=$2
  at $((PX + fx)) $((PY + fy))
  eventually 30 eval 'picture_is 640 350 && pointer_at now-pic $fx $fy' || return 1
  xdotool mousedown 1
  eventually 30 eval 'picture_is 640 350 && ! pointer_at now-pic $fx $fy'
  xdotool mouseup 1
}

pixel_is() { [ "$(pixels now "$1,$2")" = "$3 " ]; }  # pixel_is X Y R,G,B: in the whole shot
# Waits until the game waits for a press: its hand drawn at the parked place (PARK, frame pixels).
turn_shown() { at $((PX + PARK_X)) $((PY + PARK_Y)) && picture_is 640 350 && pointer_shown now-pic; }

rest
launch native seat WAYLAND_DEBUG=client
check "the window's picture shows (640 x 350 at DROPLINE_SCALE=1)" eventually 30 picture_is 640 350
check "it is the headless first frame, pixel for pixel (at $pic)" \
  test "$(compare -metric AE "$work/now-pic.png" "$work/first-frame.png" null: 2>&1)" = 0
check "the app id is the desktop entry's" \
  grep -q 'set_app_id("org.dropline.Dropline")' "$work/native.err"
# The decorations are drawn by libdecor's plugin on surfaces of their own around the window's.
check "the window is decorated (libdecor's plugin draws the title bar on subsurfaces)" \
  grep -q 'get_subsurface' "$work/native.err"
read -r PX PY _ _ <<<"$pic"

# A click on column 0 drops the player's piece to the bottom; the computer answers.
reenter
check "weston passes the pointer on: the game's hand follows it" press_at_hand 40 150
check "the game waits for the next move" eventually 60 turn_shown
board=$(read_board now-pic)
check "the player's piece lies at the bottom of column 0, one piece of the computer's too" \
  test "${board:63:1}" = 1 -a "$(count_in 1 "$board")" = 1 -a "$(count_in 2 "$board")" = 1
rest

# F11: the window covers the output (black bars round the picture); F11 again: back as it was.
xdotool key F11
check "F11: the window covers the output" eventually 20 \
  eval 'wl_shoot now && pixel_is 0 0 0,0,0 && pixel_is $((OUT_W - 1)) $((OUT_H - 1)) 0,0,0'
xdotool key F11
check "F11 again: the window is back, the picture 640 x 350 where it was" eventually 20 \
  eval 'picture_is 640 350 && [ "$PX $PY" = "$(cut -d" " -f1-2 <<<"$pic")" ] && ! pixel_is 600 300 0,0,0'
read -r PX PY _ _ <<<"$pic"

# The close button, at the right end of the title bar above the picture.
tap $((PX + 640 - 16)) $((PY - 12))
wait_exit 30 kill
check "the close button: status 0 (got $status)" test "$status" = 0
check "the close button: the closing text" closing_text_written native

# Ctrl+Q, with the keyboard on the window (a click on its title bar gives it the focus).
rest
launch ctrl-q seat
check "the second window's picture shows" eventually 30 picture_is 640 350
read -r PX PY _ _ <<<"$pic"
reenter
tap $((PX + 200)) $((PY - 12))
rest
xdotool key ctrl+q
wait_exit 30 kill
check "Ctrl+Q: status 0 (got $status)" test "$status" = 0
check "Ctrl+Q: the closing text" closing_text_written ctrl-q

if [ "$failures" -gt 0 ]; then
  [ -s "$work/native.err" ] && { echo "--- the game's stderr (first lines)"; grep -v '^\[' "$work/native.err" | head -n 20; }
fi
report_checks
