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
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
pulse_pid=""
failures=0
trap 'stop_pulseaudio; x11_cleanup' EXIT

require_tools Xvfb xdotool xwininfo import convert pulseaudio pactl
export PULSE_SERVER="unix:$work/pulse/native"

start_pulseaudio() {  # a private server with a null sink; sets pulse_pid
  mkdir -p "$work/pulse"
  env HOME="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse/run" PULSE_STATE_PATH="$work/pulse/state" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-null-sink -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >>"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  eventually 20 pactl info >/dev/null 2>&1
}
stop_pulseaudio() {
  [ -n "${pulse_pid:-}" ] || return 0
  kill "$pulse_pid" 2>/dev/null || true
  wait "$pulse_pid" 2>/dev/null || true
  pulse_pid=""
}
# The game's stream on the server: a sink input, there while its device is open.
playing() { [ -n "$(pactl list sink-inputs short 2>/dev/null)" ]; }
wait_for_turn() { eventually 60 eval 'shoot now && pointer_shown now'; }
drop() {  # drop COLUMN: a click on the column, the pointer parked
  click $((50 * $1 + 40)) 150
}

start_xvfb || fail "could not start Xvfb"
env SDL_AUDIODRIVER=pulseaudio DROPLINE_SCALE=1 "$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(find_window 30)
[ -n "$wid" ] || fail "no window titled Dropline within 30 s"
park
check "the game waits for the first move" wait_for_turn
check "without a sound server the game says sound is off" \
  grep -q "no audio device found" "$work/game.err"

start_pulseaudio || fail "PulseAudio did not start (see $work/pulse.log)"
sleep 1.2  # a failed open is tried again at a tone a second or more later
drop 0
check "the server there: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" wait_for_turn
check "the stream closes after a second of silence" eventually 10 eval '! playing'

stop_pulseaudio
drop 1
check "the server gone: the fall goes on without sound" wait_for_turn
check "the failed open is told once" \
  test "$(grep -c "cannot be opened" "$work/game.err")" = 1
start_pulseaudio || fail "PulseAudio did not start again (see $work/pulse.log)"
sleep 1.2
drop 2
check "the server back: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" wait_for_turn

quit_held 20
check "QUIT: status 0 (got $status)" test "$status" = 0
[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
echo "all checks passed"
