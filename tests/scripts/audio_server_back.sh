#!/usr/bin/env bash
# Sound comes back by itself when the sound server does. The real game runs under Xvfb with
# SDL's pulseaudio driver and a PulseAudio server of the test's own (a null sink): started
# without the server, the game says sound is off; once the server is there, the next fall
# (a second or more after the failed open) plays on it again. Then the server goes away while
# the game's device is closed, a fall meets no server, the server comes back, and again the
# next fall plays on it. QUIT ends the game with status 0.
# Arguments: the game binary, dropline-search (unused here).
set -u
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: audio_server_back.sh GAME_BINARY [SEARCH_BINARY]}
begin_test pulse_pid
require_tools Xvfb xdotool xwininfo import convert pulseaudio pactl
# shellcheck source=SCRIPTDIR/lib/pulse_server.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/pulse_server.sh"

# The game's stream on the server: a sink input, there while its device is open.
playing() { [ -n "$(pactl list sink-inputs short 2>/dev/null)" ]; }
drop() {  # drop COLUMN: a click on the column, the pointer parked
  click $((50 * $1 + 40)) 150
}

begin_x
launch_game 30 SDL_AUDIODRIVER=pulseaudio
park
check "the game waits for the first move" wait_for_turn 60
check "without a sound server the game says sound is off" \
  grep -q "no audio device found" "$work/game.err"

start_pulseaudio || fail "PulseAudio did not start (see $work/pulse.log)"
sleep 1.2  # a failed open is tried again at a tone a second or more later
drop 0
check "the server there: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" wait_for_turn 60
check "the stream closes after a second of silence" eventually 10 eval '! playing'

stop_pulseaudio
drop 1
check "the server gone: the fall goes on without sound" wait_for_turn 60
check "the failed open is told once" \
  test "$(grep -c "cannot be opened" "$work/game.err")" = 1
start_pulseaudio || fail "PulseAudio did not start again (see $work/pulse.log)"
sleep 1.2
drop 2
check "the server back: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" wait_for_turn 60

quit_held 20
check "QUIT: status 0 (got $status)" test "$status" = 0
report_checks
