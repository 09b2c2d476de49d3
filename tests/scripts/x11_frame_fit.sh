#!/usr/bin/env bash
# The window and its frame kept whole on the desktop. With a window manager (openbox) the
# title bar and borders are known only once the window is framed: DROPLINE_SCALE=8 on a
# 1920 x 1080 desktop first fits 3x without the frame, then, framed, 2x; the default window
# fits too. Each window's frame lies inside the screen.
# Arguments: the game binary, dropline-search (unused here).
set -u
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_frame_fit.sh GAME_BINARY [SEARCH_BINARY]}
begin_test
require_tools Xvfb xdotool xwininfo xprop openbox
begin_x 1920x1080
start_openbox || fail "openbox did not start"

# "LEFT TOP RIGHT BOTTOM" of the window's frame on the screen, once the window manager has set
# the frame's extents; nothing before.
frame_box() {
  local extents x y w h
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r el er et eb <<<"$extents"
  read -r x y w h <<<"$(geometry)"
  echo "$((x - el)) $((y - et)) $((x + w + er)) $((y + h + eb))"
}
frame_inside() {  # frame_inside W H: the client is W x H and its frame inside the screen
  local box l t r b
  box=$(frame_box) || return 1
  read -r l t r b <<<"$box"
  [ "$(geometry | cut -d' ' -f3-)" = "$1 $2" ] && [ "$l" -ge 0 ] && [ "$t" -ge 0 ] &&
    [ "$r" -le 1920 ] && [ "$b" -le 1080 ]
}

for case in "8 1280 700" "- 1080 810"; do
  read -r scale w h <<<"$case"
  if [ "$scale" = - ]; then
    launch_game 30 -u DROPLINE_SCALE
  else
    launch_game 30 DROPLINE_SCALE="$scale"
  fi
  check "DROPLINE_SCALE=$scale: a ${w} x ${h} window whose frame lies inside the screen (got $(geometry), frame $(frame_box))" \
    eventually 20 frame_inside "$w" "$h"
  if [ "$scale" = 8 ]; then
    check "DROPLINE_SCALE=8: a note says the frame lowered the scale to 2" \
      grep -q "the window opens at scale 2" "$work/game.err"
  fi
  kill -TERM "$game_pid"
  wait_exit 20 kill
  check "DROPLINE_SCALE=$scale: SIGTERM ends the game, status 0 (got $status)" test "$status" = 0
done

report_checks
