#!/usr/bin/env bash
# A sound output that never answers does not hold up the game. The real game runs under Xvfb
# with an audio driver that hangs: the pulseaudio driver talking to a server that accepts the
# connection and never says a word (a small python3 server on a unix socket), and the disk
# driver writing into a FIFO that nobody reads (opening it never returns). Each time the game
# must show its screen and answer a click on QUIT within two seconds: status 0 and the closing
# text.
# Arguments: the game binary, dropline-search (unused here).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: audio_hang.sh GAME_BINARY [SEARCH_BINARY]}
begin_test server_pid
require_tools Xvfb xdotool xwininfo import convert python3

# Listens on the socket $1, takes every connection and keeps it open without reading or writing.
start_mute_server() {
  python3 - "$1" <<'EOF' &
import os, socket, sys
path = sys.argv[1]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(16)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
EOF
  # shellcheck disable=SC2034  # begin_test ends it
  server_pid=$!
  eventually 60 test -S "$1"
}

# Runs the game with the given environment until it waits for a move, clicks QUIT and checks
# that it ends at once as QUIT should.
quit_with() {  # quit_with NAME VAR=value...
  local name=$1
  shift
  launch_game -l "$name" 60 "$@"
  park
  wait_for_turn 60 || fail "$name: the game does not wait for a move within 60 s"
  click 610 340  # QUIT (its face spans x 594 to 632 in the button row), held until it is taken
  wait_exit 2 kill
  check "$name: a click on QUIT ends the game within 2 s with status 0 (got $status)" \
    test "$status" = 0
  check "$name: the closing text is written" closing_text_written
}

begin_x

start_mute_server "$work/pulse.sock" || fail "the mute sound server did not start"
quit_with "a sound server that never answers" SDL_AUDIODRIVER=pulseaudio \
  PULSE_SERVER="unix:$work/pulse.sock" PULSE_RUNTIME_PATH="$work/pulse"

mkfifo "$work/unread.fifo"
quit_with "disk audio into a FIFO without a reader" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$work/unread.fifo"

report_checks
