#!/usr/bin/env bash
# Every golden run (tests/golden/*.run) replayed as a native Wayland client, as the headless
# machine replays it. weston runs on its X11 backend inside an Xvfb of the test's own; the game
# (SDL_VIDEODRIVER=wayland, no DISPLAY, DROPLINE_SCALE=1) replays each run with --fast on a
# sound server of the test's own. Once it says the replay has ended, the picture in the window
# it holds open, read through weston's screenshooter, must be dropline-replay's last frame pixel
# for pixel, its verdict must be the headless one (it matches), and, closed by its close button,
# it must end with the headless replay's status and the closing text. One run (the shortest
# that plays a game to a result) is replayed again at its own pace and closed with SIGTERM: the
# same checks, and it takes its recorded run time (less the second by which polls may run ahead
# of the clock).
# Arguments: the game binary, dropline-search (unused), dropline-replay. GOLDEN_DIR=DIR replays
# the runs there instead; KEEP_SHOTS=DIR keeps the screenshots and the headless frames.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$here/lib/x11_common.sh"

game=${1:?usage: wayland_golden.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
replay_tool=${3:?usage: wayland_golden.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
golden_dir=${GOLDEN_DIR:-$here/../golden}
begin_test keep-shots weston_pids pulse_pid
weston_pids=""
# shellcheck source=SCRIPTDIR/lib/pulse_server.sh
. "$here/lib/pulse_server.sh"
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"
# shellcheck source=SCRIPTDIR/lib/wayland_common.sh
. "$here/lib/wayland_common.sh"

require_tools Xvfb xdotool xwininfo convert compare weston weston-screenshooter pulseaudio pactl
[ -x "$replay_tool" ] || fail "dropline-replay is not at $replay_tool"
load_runs "$golden_dir"/*.run || fail "no golden runs in $golden_dir"

begin_x 1280x1024
start_pulseaudio || fail "PulseAudio did not start (see $work/pulse.log)"
start_weston_in_x seat || fail "weston with a seat did not start"

# The pointer rests in a corner of the output throughout, so that weston's own pointer is never
# drawn over the picture (a replay takes no live pointer anyway).
replay_start() {  # replay_start NAME FILE [--fast]
  rest
  PX=""
  launch "$1" seat SDL_AUDIODRIVER=pulseaudio -- --replay "$2" ${3:+"$3"}
}
# The picture in a screenshot of the output equals the headless last frame.
shows_headless() {  # shows_headless NAME
  picture_is 640 350 && cp "$work/now-pic.png" "$work/$1-window.png" &&
    [ "$(compare -metric AE "$work/$1-window.png" "$work/$1-headless.png" null: 2>&1)" = 0 ]
}
# The close button is at the right end of the title bar above the picture (at PX, PY since the
# last shot; SIGTERM when no shot found it).
close_held() {  # close_held "the close button"|SIGTERM
  if [ "$1" = "the close button" ] && [ -n "$PX" ]; then
    tap $((PX + 640 - 16)) $((PY - 12))
    rest
  else
    kill -TERM "$game_pid" 2>/dev/null || true
  fi
  wait_exit 60 kill
}

for name in "${run_names[@]}"; do replay_and_compare "$name" fast "the close button"; done
replay_and_compare "$(shortest_game)" own SIGTERM

report_checks "(${#run_names[@]} golden runs)"
