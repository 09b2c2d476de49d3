#!/usr/bin/env bash
# A window kept up to date by its changed parts alone shows what a whole redraw shows. Two
# golden runs (a whole game with every search traced; a game, the rings' palette steps, traced
# searches) are replayed in the default 4:3 window, where every frame pixel is scaled linearly
# into several window pixels, while the real pointer sweeps across the window 60 times a
# second. Once the replay holds its last frame, the grab of the window must equal a grab made
# after the window is redrawn whole (resized away and back): no part the presents left out,
# and no edge of a changed part scaled otherwise than the whole picture.
# Arguments: the game binary, dropline-search (unused), dropline-replay.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$here/lib/x11_common.sh"

game=${1:?usage: x11_damage.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
replay_tool=${3:?usage: x11_damage.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
begin_test keep-shots sweep_pid
sweep_pid=""
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"
require_tools Xvfb xdotool xwininfo import compare
load_runs "$here/../golden/slow-trace.run" "$here/../golden/sides-restart-quit.run"
begin_x

sweep() {  # the pointer across the window, 60 moves a second, until killed
  local moves=() i
  for i in $(seq 0 119); do
    moves+=(mousemove --window "$wid" $((100 + i * 7)) $((150 + (i % 20) * 20)) sleep 0.0167)
  done
  while :; do xdotool "${moves[@]}" 2>/dev/null || return 0; done
}
size_is() { [ "$(identify -format '%wx%h' "$work/$1.png" 2>/dev/null)" = "$2" ]; }
redrawn_at() { shoot "$1" && size_is "$1" "$2"; }  # redrawn_at NAME WxH

for name in "${run_names[@]}"; do
  rm -f "$work/$name.out" "$work/$name.err"
  run_game -n "$name" -u DROPLINE_SCALE -- --replay "${run_file[$name]}" --fast
  wid=$(find_window 30) || true
  [ -n "$wid" ] || fail "$name: no window"
  read -r _ _ w h < <(geometry)
  sweep &
  sweep_pid=$!
  wait_held 120 "$name" || fail "$name: the replay did not end within 120 s"
  kill "$sweep_pid" 2>/dev/null || true
  wait "$sweep_pid" 2>/dev/null || true
  sweep_pid=""
  xdotool mousemove 0 0
  # The pointer leaves the window: the held frame stands still before it is grabbed.
  eventually 30 redrawn_at "$name-changed" "${w}x${h}" || fail "$name: no grab of the window"
  xdotool windowsize "$wid" $((w - 100)) $((h - 100))
  eventually 30 redrawn_at "$name-small" "$((w - 100))x$((h - 100))" || fail "$name: not resized"
  xdotool windowsize "$wid" "$w" "$h"
  same_as_changed() {
    redrawn_at "$name-whole" "${w}x${h}" &&
      [ "$(compare -metric AE "$work/$name-whole.png" "$work/$name-changed.png" null: 2>&1)" = 0 ]
  }
  check "$name: after a replay in a ${w}x${h} window with the pointer sweeping, the window shows what a whole redraw shows" \
    eventually 30 same_as_changed
  [ -f "$work/$name-whole.png" ] &&
    echo "--- $(compare -metric AE "$work/$name-whole.png" "$work/$name-changed.png" null: 2>&1) pixels differ"
  kill -TERM "$game_pid" 2>/dev/null || true
  wait_exit 30 kill
done
report_checks "(${#run_names[@]} runs)"
