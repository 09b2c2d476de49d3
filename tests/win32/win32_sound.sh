#!/usr/bin/env bash
# The Windows game's sound under Wine, as a player hears it: Wine's sound driver plays into a
# PulseAudio server of the test's own, on a null sink at 48 kHz mono whose monitor is recorded.
# One piece is dropped into an empty column; tone-analysis (a host tool) lists the recording's
# runs of constant pitch. The drop falls from 1900 Hz in steps of 100 Hz, a 40 ms tone a row
# with 100 Hz between, eight rows: the high tones come in that order, none missing and none
# shorter than the 40 ms the game holds it (2 ms for the measurement), the first included,
# which a stream not primed cuts short.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (tone-analysis).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

exe=${1:?usage: win32_sound.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_sound.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
pulse_pid=""
rec_pid=""
zero_pid=""
trap 'for p in $rec_pid $zero_pid $pulse_pid; do kill "$p" 2>/dev/null || true; done; x11_cleanup; wine_stop' EXIT
ok() { echo "ok:   $*"; }
require_tools Xvfb xdotool xwininfo import convert timeout pulseaudio pactl parec

mkdir -p "$work/pulse"
env HOME="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse/run" PULSE_STATE_PATH="$work/pulse/state" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=game rate=48000 channels=1" \
  -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/pulse/native"
eventually 10 pactl info >/dev/null 2>&1 || fail "PulseAudio did not start"
pactl set-default-sink game
# A stream of zeros keeps the sink running, so that its monitor records from the start and not
# only once the game's stream is there.
pacat --raw --format=s16le --rate=48000 --channels=1 -d game </dev/zero &
zero_pid=$!

start_xvfb || fail "could not start Xvfb"
DROPLINE_SCALE=1 start_game "$exe"
wid=$(find_window 60) || true
[ -n "$wid" ] || fail "no window titled Dropline within 60 s"
park
eventually 30 shot_shows pointer_shown now || fail "the game does not wait for a move within 30 s"

parec -d game.monitor --format=s16le --rate=48000 --channels=1 --raw >"$work/drop.raw" &
rec_pid=$!
sleep 0.5
click 40 150  # column 0: the piece falls through all eight rows
sleep 4       # the drop, the computer's answer, and a second of silence
kill "$rec_pid" 2>/dev/null || true
wait "$rec_pid" 2>/dev/null || true
rec_pid=""
quit_held 20
[ "$status" = 0 ] || fail "QUIT: exit status $status"

"$host_tools/tone-analysis" "$work/drop.raw" >"$work/runs.txt" || fail "tone-analysis failed"
# The first drop's high tones: runs above 150 Hz until the first silence after them.
awk '$3 > 150 { print; seen = 1; next } seen && $3 == 0 { exit }' "$work/runs.txt" >"$work/high.txt"
echo "the recording begins (start ms, length ms, Hz):"
head -n 12 "$work/runs.txt" | sed "s/^/    /"
echo "the first drop's tones:"
sed 's/^/    /' "$work/high.txt"
awk 'BEGIN { want = 1900; n = 0 }
  { hz = $3; ms = $2
    if (hz < want * 0.98 || hz > want * 1.02) { printf "FAIL: tone %d is %.1f Hz, not %d\n", n + 1, hz, want; bad = 1; exit }
    if (ms < 38) { printf "FAIL: the %d Hz tone lasts %.2f ms, shorter than the 40 ms held\n", want, ms; bad = 1; exit }
    want -= 100; n++ }
  END { if (bad) exit 1
        if (n < 8) { printf "FAIL: %d tones of the drop heard, not 8\n", n; exit 1 } }' "$work/high.txt" ||
  fail "the drop's sound is not whole"
ok "the drop sounds 1900 Hz down to 1200 Hz in order, every tone at least as long as held"
