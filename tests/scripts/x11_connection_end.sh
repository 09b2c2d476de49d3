#!/usr/bin/env bash
# How the game's X connection ends. First, a message that reaches the window after it is closed
# ends nothing. SDL wakes its event wait by
# sending the window a message over a second connection to the X server, and a loaded server
# may take that message only after the window is gone: the error that comes back then must not
# end the game with status 1. The game runs under gdb in a real X server (Xvfb); the moment its
# window is destroyed, gdb has the game send such a message to it. The game must then end with
# status 0 and its closing text. An error of any other kind still ends it: a message sent the
# same way to a window that never existed gives status 1.
# Then the X server goes away while the game waits for a move: the game ends with status 1 and
# Xlib's line saying so, not with an abort.
# Arguments: the game binary, dropline-search (unused here).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_connection_end.sh GAME_BINARY [SEARCH_BINARY]}
begin_test
require_tools Xvfb xdotool xwininfo timeout gdb
# gdb reads the call's arguments from the x86-64 registers.
if [ "$(uname -m)" != x86_64 ]; then
  echo "SKIPPED: gdb's part of this test reads x86-64 registers"
  exit 0
fi

# gdb's commands: follow the shell's child into the game (and none of the game's own children),
# stop where the window is destroyed and let that finish, then send a ClientMessage (type 33,
# format 8 at offset 48 of XClientMessageEvent) to TARGET over the same connection, so that the
# server takes it after the window is gone, and let the game go on to its end: the error comes
# back while SDL closes its connections, as a late wake-up's does.
gdb_script() {  # gdb_script TARGET: "closed" (the window just destroyed) or "never" (an unused id)
  local target='$closed'
  [ "$1" = never ] && target=0x7fffff0
  cat <<GDB
set pagination off
set confirm off
set breakpoint pending on
set follow-fork-mode child
catch exec
run
set follow-fork-mode parent
delete
break XDestroyWindow
continue
set \$display = \$rdi
set \$closed = \$rsi
finish
set \$message = (char*)calloc(1, 192)
set *(int*)\$message = 33
set *(int*)(\$message + 48) = 8
call (int)XSendEvent(\$display, $target, 0, 0, \$message)
call (int)XFlush(\$display)
delete
continue
GDB
}

# Runs the game under gdb, QUIT held down once it waits for a move; sets status to the game's
# exit status. gdb starts a shell that runs the game and writes down its exit status, and
# follows the game; so the status is the game's own even where the game ends before gdb has
# reported on it: the error can come back inside the XFlush that gdb has the game make, so the
# game ends while gdb is still at its commands, and even at `continue` gdb can lose the race
# with the game's threads ("Couldn't get registers: No such process").
quit_under_gdb() {  # quit_under_gdb TARGET
  local status_file="$work/$1.status"
  gdb_script "$1" >"$work/$1.gdb"
  rm -f "$status_file"
  # LeakSanitizer cannot work under a debugger: a sanitizer build looks for leaks elsewhere.
  # shellcheck disable=SC2016  # the shell started under gdb expands these
  env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 300 gdb -q -batch -x "$work/$1.gdb" --args \
    sh -c '"$1"; echo "$?" >"$2.part" && mv "$2.part" "$2"' sh "$game" "$status_file" \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wid=$(find_window 120) || true
  [ -n "$wid" ] || fail "no window titled Dropline within 120 s"
  park
  wait_for_turn 120 || fail "the game under gdb does not wait for a move"
  quit_held 120
  [ "$status" != "still running after 120 s" ] || fail "the game under gdb: $status"
  eventually 60 test -s "$status_file" ||
    fail "the game under gdb wrote no exit status; gdb said: $(tail -n 5 "$work/game.out")"
  status=$(cat "$status_file")
  grep -q 'hit Breakpoint [0-9]*, .*XDestroyWindow' "$work/game.out" ||
    fail "gdb did not stop the game where its window is destroyed; gdb said: $(tail -n 5 "$work/game.out")"
}

begin_x

quit_under_gdb closed
[ "$status" = 0 ] || fail "a message to the closed window: exit status $status"
closing_text_written || fail "a message to the closed window: no closing text"
ok "a message that reached the window after it was closed: status 0, and the closing text"

quit_under_gdb never
[ "$status" = 1 ] || fail "a message to a window that never existed: exit status $status, not 1"
grep -q 'BadWindow' "$work/game.err" || fail "a message to a window that never existed: no X error shown"
ok "a message to a window that never existed: the X error shown, status 1"

launch_game 60
park
wait_for_turn 60 || fail "the game does not wait for a move"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_exit 60 kill
[ "$status" = 1 ] || fail "the X server gone: exit status $status, not 1"
grep -q 'X connection to .* broken' "$work/game.err" || fail "the X server gone: no line saying so"
ok "the X server gone while the game waited: status 1, and the line saying so"
echo "all checks passed"
