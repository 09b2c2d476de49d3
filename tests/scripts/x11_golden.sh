#!/usr/bin/env bash
# Every golden run (tests/golden/*.run) replayed in a real window as the headless machine
# replays it. The game runs in Xvfb with `--replay FILE --fast` at DROPLINE_SCALE=1 (a window of
# 640 x 350, one window pixel a frame pixel) on a sound server of the test's own; once it says
# the replay has ended, the window it holds open must show dropline-replay's last frame pixel
# for pixel, its verdict must be the headless one (it matches), and, closed with Ctrl+Q, it must
# end with the headless replay's status and the closing text. One run (the shortest that plays
# a game to a result) is replayed again at its own pace, on the real clock, and closed with
# SIGTERM: the same checks, and it takes its recorded run time (less the second by which polls
# may run ahead of the clock).
# Arguments: the game binary, dropline-search (unused), dropline-replay. GOLDEN_DIR=DIR replays
# the runs there instead; KEEP_SHOTS=DIR keeps the window grabs and the headless frames.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$here/lib/x11_common.sh"

game=${1:?usage: x11_golden.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
replay_tool=${3:?usage: x11_golden.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
golden_dir=${GOLDEN_DIR:-$here/../golden}
begin_test keep-shots pulse_pid
# shellcheck source=SCRIPTDIR/lib/pulse_server.sh
. "$here/lib/pulse_server.sh"
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"

require_tools Xvfb xdotool xwininfo import compare pulseaudio pactl
[ -x "$replay_tool" ] || fail "dropline-replay is not at $replay_tool"
load_runs "$golden_dir"/*.run || fail "no golden runs in $golden_dir"

begin_x
start_pulseaudio || fail "PulseAudio did not start (see $work/pulse.log)"
replay_audio=pulseaudio

for name in "${run_names[@]}"; do replay_and_compare "$name" fast Ctrl+Q; done
replay_and_compare "$(shortest_game)" own SIGTERM

report_checks "(${#run_names[@]} golden runs)"
