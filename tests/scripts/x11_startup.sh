#!/usr/bin/env bash
# The real game binary in a real X server (Xvfb): it opens its window, shows the game screen,
# maps a click through the window to the QUIT button (at 1x and letterboxed in a resized
# window), quits on SIGTERM, and refuses to start without a display.
# Arguments: the game binary, dropline-search (unused here).
set -u
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_startup.sh GAME_BINARY [SEARCH_BINARY]}
begin_test
require_tools Xvfb xdotool xwininfo import convert

# ---- our own X server on a free display number ------------------------------------------------
begin_x

# ---- helpers ----------------------------------------------------------------------------------
launch() {  # launch NAME [VAR=value...]: starts the game with SDL audio off, output to NAME.*
  run_game -n "$1" -u DROPLINE_SCALE "${@:2}"
}

# Colour of root pixel (x, y) in the last screenshot, as "r,g,b" in 0..255.
pixel() {
  convert "$work/shot.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}

# Share (0..1) of the pixels in the rectangle W x H + X + Y that are EGA blue (0, 0, 0xAA).
blue_share() {
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fill white -opaque 'rgb(0,0,170)' \
    -fill black +opaque white -format '%[fx:mean]' info:
}

# Takes screenshots until the game screen shows in the rectangle (its background makes more than
# a quarter of it EGA blue; a black or unpainted window has none) or 60 s pass.
wait_for_game_screen() {  # X Y W H
  eventually 60 game_screen_shown "$@"
}
game_screen_shown() {  # X Y W H
  local share
  shoot shot root && share=$(blue_share "$@") && awk -v s="$share" 'BEGIN {exit !(s > 0.25)}'
}

is_colour() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# QUIT at root position (X, Y), held down until the game has ended (the game sees a held button
# whenever it looks, however late); sets status as wait_exit does.
quit_at() {  # quit_at X Y
  xdotool mousemove "$1" "$2"
  xdotool mousedown 1
  wait_exit 60 kill
  xdotool mouseup 1
}
size_is() { read -r _ _ ww wh <<<"$(geometry "$wid")" && [ "${ww}x${wh}" = "$1" ]; }  # size_is WxH

BLUE="0,0,170"
GREY="170,170,170"
BLACK="0,0,0"

# ---- 1. DROPLINE_SCALE=1: a 640 x 350 window showing the frame pixel for pixel ----------------
launch scale1 DROPLINE_SCALE=1
wid=$(find_window 60)
check "window titled Dropline appears" test -n "$wid"
if [ -n "$wid" ]; then
  read -r wx wy ww wh <<<"$(geometry "$wid")"
  check "window is 640 x 350 at DROPLINE_SCALE=1 (got ${ww}x${wh})" test "$ww" = 640 -a "$wh" = 350
  check "game screen shows: EGA blue over a large part of the window" wait_for_game_screen "$wx" "$wy" 640 350
  check "frame pixel (2, 2) is background blue" is_colour $((wx + 2)) $((wy + 2)) "$BLUE"
  check "frame pixel (595, 336), inside the QUIT face, is light grey" \
    is_colour $((wx + 595)) $((wy + 336)) "$GREY"
  check "frame pixel (500, 200), right of the board, is blue" \
    is_colour $((wx + 500)) $((wy + 200)) "$BLUE"
  # QUIT's face spans x 594 to 632, y 335 to 345.
  quit_at $((wx + 610)) $((wy + 340))
else
  wait_exit 60 kill
fi
check "a click on QUIT ends the program with status 0 (got $status)" test "$status" = 0
check "the closing text is written" closing_text_written scale1

# ---- 2. default size, then resized: the 4:3 picture letterboxed, clicks mapped back -----------
launch fitted
wid=$(find_window 60)
check "window appears at the default size" test -n "$wid"
if [ -n "$wid" ]; then
  read -r wx wy ww wh <<<"$(geometry "$wid")"
  # Three quarters of the 1024-line desktop, at 4:3.
  check "default window is 1024 x 768 (got ${ww}x${wh})" test "$ww" = 1024 -a "$wh" = 768
  xdotool windowsize "$wid" 1200 600
  eventually 60 size_is 1200x600
  read -r wx wy ww wh <<<"$(geometry "$wid")"
  check "window resized to 1200 x 600 (got ${ww}x${wh})" test "$ww" = 1200 -a "$wh" = 600
  # The 4:3 picture in 1200 x 600 is 800 x 600 at x = 200: a frame pixel is 1.25 wide and
  # 600/350 high.
  check "game screen shows in the 800 x 600 viewport" wait_for_game_screen $((wx + 200)) "$wy" 800 600
  check "left bar is black" is_colour $((wx + 100)) $((wy + 300)) "$BLACK"
  check "right bar is black" is_colour $((wx + 1100)) $((wy + 300)) "$BLACK"
  check "frame (500, 200) is blue at (825, 343)" is_colour $((wx + 825)) $((wy + 343)) "$BLUE"
  check "frame (8, 8), blue, sits just inside the left bar" is_colour $((wx + 210)) $((wy + 14)) "$BLUE"
  # Frame (610, 340) is output (200 + 610.5 * 1.25, 340.5 * 600 / 350).
  quit_at $((wx + 963)) $((wy + 583))
else
  wait_exit 60 kill
fi
check "a click mapped onto QUIT ends the program with status 0 (got $status)" test "$status" = 0
check "the closing text is written" closing_text_written fitted

# ---- 3. SIGTERM is a quit request -----------------------------------------------------------
launch term DROPLINE_SCALE=1
wid=$(find_window 60)
check "window appears" test -n "$wid"
[ -n "$wid" ] && read -r wx wy ww wh <<<"$(geometry "$wid")" &&
  wait_for_game_screen "$wx" "$wy" 640 350
kill -TERM "$game_pid" 2>/dev/null
wait_exit 60 kill
check "SIGTERM ends the program as QUIT, status 0 (got $status)" test "$status" = 0
check "the closing text is written after SIGTERM" closing_text_written term

# ---- 4. DROPLINE_SCALE: N from 1 to 8 gives 640N x 350N, anything else the default size ------
for case in "2 1280x700" "9 1024x768" "0 1024x768" "2x 1024x768"; do
  read -r value expected <<<"$case"
  launch "scale$value" DROPLINE_SCALE="$value"
  wid=$(find_window 60)
  size="no window"
  [ -n "$wid" ] && read -r wx wy ww wh <<<"$(geometry "$wid")" && size="${ww}x${wh}"
  check "DROPLINE_SCALE=$value gives a $expected window (got $size)" test "$size" = "$expected"
  kill -TERM "$game_pid" 2>/dev/null
  wait_exit 60 kill
done

# ---- 5. no display at all --------------------------------------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 "$game" \
  >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
check "without a display the exit status is 1 (got $status)" test "$status" = 1
check "without a display the output is exactly the EGA/VGA message" \
  cmp -s "$work/nodisplay.out" <(printf 'This program requires EGA or VGA\n')

if [ "$failures" -ne 0 ]; then
  for f in "$work"/*.err; do [ -s "$f" ] && { echo "--- $f"; head -n 20 "$f"; }; done
fi
report_checks
