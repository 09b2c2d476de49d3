#!/usr/bin/env bash
# The Windows game's sound under Wine, as a player hears it: Wine's sound driver plays into a
# PulseAudio server of the test's own, on a null sink at 48 kHz mono whose monitor is recorded.
# One piece is dropped into an empty column; tone-analysis (a host tool) lists the recording's
# runs of constant pitch. A drop falls from 1900 Hz in steps of 100 Hz, a 40 ms tone a row
# with 100 Hz between: the player's piece to the bottom row sounds 1900 to 1300 Hz, and the
# computer's answer follows on the open stream. The high tones come in that order, none missing
# and none shorter than the 40 ms the game holds it (half a millisecond for the measurement, as
# the desktop's recorded-sound check allows), the first one included, which a stream not primed
# cuts short.
#
# The recording's path, and what each setting is for:
# - Wine keeps only three of its 10 ms periods in the sound server (a target length of 30 ms),
#   fed by a thread of its own at normal priority; on a loaded machine that thread is now and
#   then held up longer, the server runs dry and plays silence in the middle of a tone (the
#   server logs an underrun of Wine's stream at each such hole, while the game's own waveOut
#   queue still holds 80 ms or more). Windows fills its device from an audio engine at real-time
#   priority, which nothing else on the machine holds up. PULSE_LATENCY_MSEC gives the game's
#   stream in the server a target of 100 ms, so that Wine's thread may be held up that long.
# - The stream of zeros that keeps the sink running asks for a short latency too: with its
#   default of seconds the sink runs that far ahead of the clock, and it takes back what it had
#   already mixed when the game's stream comes, which loses the recording's start.
# - parec records with a short latency: with its default of seconds, the start and the end of
#   the recording are lost.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (tone-analysis).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_sound.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_sound.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test rec_pid zero_pid pulse_pid
require_tools Xvfb xdotool xwininfo import convert timeout pulseaudio pactl parec

# shellcheck source=../scripts/lib/pulse_server.sh
. "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/pulse_server.sh"
start_pulseaudio "sink_name=game rate=48000 channels=1" || fail "PulseAudio did not start"
pactl set-default-sink game
# A stream of zeros keeps the sink running, so that its monitor records from the start and not
# only once the game's stream is there.
pacat --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 -d game </dev/zero &
# shellcheck disable=SC2034  # begin_wine_test ends it
zero_pid=$!

begin_x
launch_game 60 PULSE_LATENCY_MSEC=100
park
eventually 30 shot_shows pointer_shown now || fail "the game does not wait for a move within 30 s"

parec -d game.monitor --format=s16le --rate=48000 --channels=1 --raw --latency-msec=20 >"$work/drop.raw" &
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
# The drops' high tones (above 150 Hz), a drop a line of "length:Hz" pairs: a new drop begins
# at each 1900 Hz tone.
awk '$3 > 150 { if ($3 > 1880 && n) { print line; line = "" } line = line " " $2 ":" $3; n = 1 }
  END { if (n) print line }' "$work/runs.txt" >"$work/drops.txt"
echo "the recording: $(wc -l <"$work/runs.txt") runs; the first: $(head -n 3 "$work/runs.txt" | tr "\n" ";")"
echo "the drops' tones (length ms:Hz):"
sed 's/^/   /' "$work/drops.txt"
[ "$(wc -l <"$work/drops.txt")" -ge 2 ] || fail "not two drops heard (the player's and the computer's)"
# Each drop is checked from its first tone, the one that opened the stream included.
check_drop() {  # check_drop LINE FROM MIN_TONES
  awk -v from="$2" -v least="$3" '{
      for (i = 1; i <= NF; i++) {
        split($i, t, ":"); want = 1900 - 100 * (i - 1)
        if (t[2] < want * 0.98 || t[2] > want * 1.02) { printf "FAIL: tone %d is %s Hz, not %d\n", i, t[2], want; exit 1 }
        if (i >= from && t[1] < 39.5) { printf "FAIL: the %d Hz tone lasts %s ms, shorter than the 40 ms held\n", want, t[1]; exit 1 }
      }
      if (NF < least) { printf "FAIL: %d tones in the drop, not %d\n", NF, least; exit 1 }
    }' <<<"$1"
}
check_drop "$(sed -n 1p "$work/drops.txt")" 1 7 || fail "the player's drop does not sound whole"
check_drop "$(sed -n 2p "$work/drops.txt")" 1 2 || fail "the computer's drop does not sound whole"
ok "both drops fall from 1900 Hz in steps of 100 Hz in order, every tone as long as held"
