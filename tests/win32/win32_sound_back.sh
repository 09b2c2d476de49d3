#!/usr/bin/env bash
# Sound comes back by itself on Windows when the sound server does, as on the desktop
# (tests/scripts/audio_server_back.sh). The game runs under Wine, whose sound driver plays into
# a PulseAudio server of the test's own (a null sink): started without the server, the game
# says sound is off; once the server is there, the next fall (a second or more after the failed
# try) plays on it: the game's stream is on the server, and the fall's tones are recorded from
# the sink's monitor, 1900 Hz down in steps of 100 Hz. Then the server goes away while the
# game's stream is closed, a fall meets no server (the failure told once), the server comes
# back, and again the next fall plays on it (the recovery told each time). QUIT ends the game
# with status 0.
#
# Wine's ALSA driver is left out for the game (winealsa.drv disabled): Wine settles on one sound
# driver for the whole process the first time one loads, and with its default list a PulseAudio
# server absent then leaves it on ALSA for good. With PulseAudio alone Wine looks again at each
# try, as Windows does for a device that comes back.
# Arguments: dropline.exe, dropline-search.exe (unused here), the host tools' folder
# (tone-analysis).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

exe=${1:?usage: win32_sound_back.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_sound_back.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
pulse_pid=""
rec_pid=""
zero_pid=""
failures=0
trap 'for p in $rec_pid $zero_pid $pulse_pid; do kill "$p" 2>/dev/null || true; done; x11_cleanup; wine_stop' EXIT
require_tools Xvfb xdotool xwininfo import convert timeout pulseaudio pactl pacat parec
# Its server is not there until started: the game finds none.
# shellcheck source=../scripts/lib/pulse_server.sh
. "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/pulse_server.sh"

# The game's stream on the server: a sink input of its own (Wine names it for the exe), there
# while its stream is open.
playing() { [[ "$(pactl list sink-inputs 2>/dev/null)" == *"application.name = \"${exe##*/}\""* ]]; }
waits_for_move() { eventually 60 shot_shows pointer_shown now; }
told() { grep -c "$1" "$work/game.err" || true; }  # told TEXT: how many lines say it
drop() {  # drop COLUMN: a click on the column, the pointer parked
  click $((50 * $1 + 40)) 150
}
# The sink's monitor recorded from now on, into $work/$1.raw. A stream of zeros keeps the sink
# running, so that the monitor records from the start and not only once the game's stream is
# there; both ask for a short latency (win32_sound.sh tells why). The recording is running (50 ms
# of it written) when this returns.
record() {
  pacat --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 -d null </dev/zero &
  zero_pid=$!
  parec -d null.monitor --format=s16le --rate=48000 --channels=1 --raw --latency-msec=20 \
    >"$work/$1.raw" &
  rec_pid=$!
  eventually 10 recorded "$1" 9600 || fail "the sink's monitor records nothing"
}
recorded() { [ "$(wc -c <"$work/$1.raw")" -ge "$2" ]; }  # recorded NAME BYTES: as many so far
stop_recording() {
  local p
  for p in $rec_pid $zero_pid; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rec_pid="" zero_pid=""
}
# The recording NAME holds the start of a fall: its first four high tones in order (runs of one
# pitch above 150 Hz, within 2%: 1900, 1800, 1700, 1600 Hz).
fall_heard() {  # fall_heard NAME
  "$host_tools/tone-analysis" "$work/$1.raw" >"$work/$1.txt" || return 1
  awk 'BEGIN { want = 1900 }
    $3 > 150 && want >= 1600 && $3 > want * 0.98 && $3 < want * 1.02 { want -= 100 }
    END { exit want >= 1600 }' "$work/$1.txt" && return 0
  echo "the recording $1 ($(wc -c <"$work/$1.raw") bytes), its first runs (start ms, length ms, Hz):"
  head -n 12 "$work/$1.txt" | sed 's/^/    /'
  return 1
}

start_xvfb || fail "could not start Xvfb"
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv=d" DROPLINE_SCALE=1 start_game "$exe"
wid=$(find_window 60) || true
[ -n "$wid" ] || fail "no window titled Dropline within 60 s"
park
waits_for_move || fail "the game does not wait for a move within 60 s"
check "without a sound server the game says sound is off" \
  test "$(told "no audio device found")" = 1

start_pulseaudio || fail "PulseAudio did not start (see $work/pulse.log)"
sleep 1.2 # a failed try is made again at a tone a second or more later
record first
drop 0
check "the server there: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" waits_for_move
stop_recording
check "the fall is heard: 1900 Hz down in steps of 100 Hz" fall_heard first
check "the recovery is told" test "$(told "open again")" = 1
check "the stream closes after a second of silence" eventually 10 not playing

stop_pulseaudio
drop 1
check "the server gone: the fall goes on without sound" waits_for_move
check "the failed try is told once" test "$(told "cannot be opened")" = 1
start_pulseaudio || fail "PulseAudio did not start again (see $work/pulse.log)"
sleep 1.2
record again
drop 2
check "the server back: the next fall plays on it" eventually 10 playing
check "the game waits for the next move" waits_for_move
stop_recording
check "the fall is heard again" fall_heard again
check "the recovery is told again" test "$(told "open again")" = 2

quit_held 20
check "QUIT: status 0 (got $status)" test "$status" = 0
[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
echo "all checks passed"
