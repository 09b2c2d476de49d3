#!/usr/bin/env bash
# The Windows game's window under Wine keeps its smallest client area, 320 x 240, against a
# resize from outside, as Windows's own sizing does: `xdotool windowsize` asks for less in both
# directions and in each alone, first without a window manager (the X window is resized at
# once), then with openbox (which takes the request and grants it: Wine gives it no smallest
# size for a resizable window). Each time the client area comes to the minimum in what was
# asked for below it and keeps what was not, the picture is drawn there 4:3 (between black bars
# where it does not fill the window), and the game, still waiting for a move, draws its hand
# where the pointer is.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder.
set -u
# shellcheck source=SCRIPTDIR/lib/wine_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_min_size.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout openbox

# The parked pointer in the picture as it stands now ($vp: "X Y W H", four arguments).
park_in_picture() {
  local x y
  # shellcheck disable=SC2086
  read -r x y <<<"$(to_window "$PARK_X" "$PARK_Y" $vp)"
  park "$x" "$y"
}
size_is() { [ "$(geometry | cut -d' ' -f3-)" = "$1 $2" ]; }  # size_is W H: the client area's
# The picture fitted to a W x H window (the whole of a 4:3 one), and the hand shown at the park
# in it.
drawn_in() {  # drawn_in W H
  shoot now && vp=$(viewport now) && { [ "$vp" = "0 0 $1 $2" ] || letterboxed now "$1" "$2"; } &&
    park_in_picture && shoot now && hand_shown now
}

# Each case: the size asked for, and the client area it must come to.
CASES="1x1:320x240 200x600:320x600 800x100:800x240 100x150:320x240"

# The game started, waiting for a move, then resized case by case; then ended, with Wine.
shrink_cases() {  # shrink_cases LABEL
  local label=$1 case asked want got
  launch_game -l "$label" 60 -u DROPLINE_SCALE
  if [ -n "$wm_pid" ]; then wait_managed || fail "$label: openbox does not manage the window"; fi
  read -r _ _ ww wh <<<"$(geometry)"
  check "$label: the game waits for a move in its ${ww}x${wh} window" eventually 60 drawn_in "$ww" "$wh"
  for case in $CASES; do
    asked=${case%:*} want=${case#*:}
    xdotool windowsize "$wid" "${asked%x*}" "${asked#*x}"
    eventually 30 size_is "${want%x*}" "${want#*x}"
    got=$(geometry | cut -d' ' -f3- | tr ' ' x)
    check "$label: asked for $asked, the client area comes to $want (got $got)" test "$got" = "$want"
    check "$label: at $want the picture is drawn 4:3 (between black bars), the hand at the park" \
      eventually 30 drawn_in "${want%x*}" "${want#*x}"
  done
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  wine_stop
}

begin_x 1280x1024
shrink_cases "without a window manager"
start_openbox || fail "openbox did not start"
shrink_cases "with openbox"

report_checks
