# shellcheck shell=bash disable=SC2154,SC2120  # the caller owns work; the sink takes no arguments
# A PulseAudio server of the script's own, on a null sink, for the scripts that run the game
# with a real sound server: sourced, never run; not a test (CTest takes only the scripts
# directly in tests/scripts/). It uses the caller's scratch folder (work) and pulse_pid; the
# game reaches it through PULSE_SERVER, exported here.
#
#   start_pulseaudio [SINK_ARGUMENTS]   started and answering, on a null sink made with those
#                       arguments (false after 20 s if not; see $work/pulse.log)
#   stop_pulseaudio     ended and waited for (nothing when none runs)

export PULSE_SERVER="unix:$work/pulse/native"

start_pulseaudio() {
  mkdir -p "$work/pulse"
  env HOME="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse/run" PULSE_STATE_PATH="$work/pulse/state" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink${1:+ $1}" -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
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
