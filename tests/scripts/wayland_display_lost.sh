#!/usr/bin/env bash
# A Wayland compositor that goes away while the game waits for a move ends the game as a
# failure, not as a QUIT: status 1, one line on standard error that says the compositor has
# gone away, and no closing text. weston runs on its X11 backend inside an Xvfb of the test's
# own, the game as its native client (SDL_VIDEODRIVER=wayland, no DISPLAY). weston goes away
# twice: ended in order (SIGTERM: it closes its clients' connections itself) and killed outright
# (SIGKILL: the system closes them). A close by the window's close button or Ctrl+Q, which is a
# QUIT, is wayland_session.sh's.
# Arguments: the game binary, dropline-search (unused).
set -u
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: wayland_display_lost.sh GAME_BINARY [SEARCH_BINARY]}
begin_test weston_pids
weston_pids=""

require_tools Xvfb xdotool xwininfo convert weston weston-screenshooter
# shellcheck source=SCRIPTDIR/lib/wayland_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/wayland_common.sh"

begin_x 1280x1024

# The game waits for a move: its hand drawn where the pointer is parked (frame pixels).
waits_for_move() { at $((PX + PARK_X)) $((PY + PARK_Y)) && picture_is 640 350 && pointer_shown now-pic; }

# weston on socket NAME, the game on it waiting for a move, then weston ended with SIGNAL.
compositor_gone() {  # compositor_gone NAME SIGNAL
  local name=$1 signal=$2 weston_pid
  WL_SOCKET=$name
  start_weston_in_x "$name" || fail "weston ($name) did not start"
  weston_pid=${weston_pids##* }
  rest
  launch "$name" "$name"
  eventually 30 picture_is 640 350 || fail "$name: the game's picture does not show"
  read -r PX PY _ _ <<<"$pic"
  reenter
  eventually 60 waits_for_move || fail "$name: the game does not wait for a move"
  rest
  disown "$weston_pid"  # so that the shell does not report its end by a signal
  kill -"$signal" "$weston_pid"
  wait_gone "$weston_pid" 30 || fail "$name: weston does not end on SIG$signal"
  wait_exit 60 kill
}

for signal in TERM KILL; do
  name=weston-$signal
  compositor_gone "$name" "$signal"
  err=$work/$name.err
  check "weston ended by SIG$signal: status 1 (got $status)" test "$status" = 1
  check "weston ended by SIG$signal: one line on standard error, that the compositor has gone away" \
    test "$(grep -c . "$err")" = 1 -a "$(grep -c '^dropline: the Wayland compositor has gone away$' "$err")" = 1
  check "weston ended by SIG$signal: no closing text" not closing_text_written "$name"
done

if [ "$failures" -gt 0 ]; then
  for signal in TERM KILL; do
    echo "--- the game's stderr with weston ended by SIG$signal (first lines)"
    head -n 10 "$work/weston-$signal.err"
  done
fi
report_checks
