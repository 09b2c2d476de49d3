#!/usr/bin/env bash
# A window kept up to date by its changed parts alone shows what a whole redraw shows. A game is
# played in a real window (Xvfb) and recorded: the trace on and SLOW chosen, so that the
# computer's searches show their trial pieces; played to its result, then left in the wait after
# the game while the rings' colour steps a few times and the pointer moves over the picture;
# then Ctrl+Q. Everything after the result reaches the window through presents of its changed
# parts alone: the palette steps (only where the rings and the banner use the entry) and the
# hand's old and new boxes.
#
# The recording is then replayed at its own pace (so that the presents come as in the game;
# with --fast only the end would be shown, and whole) in two windows at once, side by side:
#   - one frame pixel a window pixel: the held last frame must equal the headless one
#     (dropline-replay --frame), pixel for pixel;
#   - the default 4:3 window, each frame pixel scaled into several window pixels: the held
#     last frame must equal a grab made after the window is redrawn whole (resized away and
#     back), so that no edge of a changed part is scaled otherwise than the whole picture.
# Arguments: the game binary, dropline-search (unused), dropline-replay.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$here/lib/x11_common.sh"

game=${1:?usage: x11_damage.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
replay_tool=${3:?usage: x11_damage.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
begin_test keep-shots other_pids
other_pids=""  # the replays, ended by the exit's clean-up
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"
require_tools Xvfb xdotool xwininfo import compare convert
IDLE_STEPS=2  # the rings' colour steps to see after the result (one each 602 polls)

# ---- the live game, recorded ------------------------------------------------------------------
# The hand's edges on the edges of the changed parts, in the blue right of the board. At each
# place A the hand's top row (2 above the hot spot) is a band's top row and its left column (3
# or 4 left of it) a block's left column; it comes from B, up and to the left, so that the band
# above and the block to the left change with A, and goes on to the next B, far from A, so that
# A's blocks then change alone and their part's top and left edges are the hand's. The bands and
# blocks are those where a pixel of the 1024 x 768 window mixes two frame pixels. Polls run up to
# a second ahead of the clock, and a replay shows such a stretch at once, so a move is made
# every 1.1 s: each place is shown on its own in the replays too.
hand_edges() {
  local place k d m x y
  for place in "17 3 12" "18 4 13" "17 4 15" "18 3 16" "17 3 17"; do  # block, left offset, band
    read -r k d m <<<"$place"
    x=$((32 * k + d)) y=$((14 * m + 2))
    xdotool mousemove --window "$wid" $((x - 12)) $((y - 12)) sleep 1.1 \
      mousemove --window "$wid" "$x" "$y" sleep 1.1
  done
  xdotool mousemove --window "$wid" 500 80 sleep 1.1
}

# The colours of the board (where the rings are) differ from those of the last grab: one more
# palette step has been shown.
stepped() {
  shoot idle || return 1
  local now
  now=$(colours_in idle 406 290 0 0 | tr '\n' ' ')
  [ "$now" != "$rings_colours" ] && rings_colours=$now
}

SCREEN_W=1800 SCREEN_H=1024
begin_x ${SCREEN_W}x$SCREEN_H
t0=$SECONDS
launch_game -n live 30 -- --record "$work/live.run" D
wait_first_turn 30
click 460 340  # SLOW
wait_for_turn 10 || fail "the game does not go on after SLOW"
play_to_result || fail "$play_fault"
echo "the game: $moves moves, its result shown after $((SECONDS - t0)) s"
hand_edges
shoot idle
rings_colours=$(colours_in idle 406 290 0 0 | tr '\n' ' ')
steps=0
while [ "$steps" -lt "$IDLE_STEPS" ] && eventually 20 stepped; do steps=$((steps + 1)); done
check "the window shows the rings' colour step $IDLE_STEPS times after the result (seen $steps)" \
  test "$steps" = "$IDLE_STEPS"
focus_window || echo "note: the keyboard focus did not come to the game's window"
xdotool key ctrl+q
wait_exit 30 kill
[ "$status" = 0 ] || fail "the recorded game ended with status $status"
echo "recorded after $((SECONDS - t0)) s"

# ---- the replays --------------------------------------------------------------------------------
load_runs "$work/live.run" || fail "no recording was written"
window_of() { timeout "$2" xdotool search --all --sync --onlyvisible --pid "$1" --name '^Dropline$' 2>/dev/null | head -n 1; }
size_is() { [ "$(identify -format '%wx%h' "$work/$1.png" 2>/dev/null)" = "$2" ]; }
grab_sized() { shoot "$1" "$3" && size_is "$1" "$2"; }  # grab_sized NAME WxH WINDOW
same_png() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
differ() { echo "--- $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) pixels differ"; }

# Both replays at once, in one X server, side by side: the scaled window at the left, the other
# to its right. The real pointer stays away from both: the game takes its moves from the
# recording, and one that enters or leaves a window has it redrawn whole, which would hide a
# part left out.
xdotool mousemove $((SCREEN_W - 1)) $((SCREEN_H - 1))
start=$EPOCHREALTIME
run_game -n scaled -u DROPLINE_SCALE -- --replay "$work/live.run"
scaled_pid=$game_pid
run_game -n one -- --replay "$work/live.run"
one_pid=$game_pid
other_pids="$scaled_pid $one_pid"
scaled_wid=$(window_of "$scaled_pid" 30) || true
one_wid=$(window_of "$one_pid" 30) || true
if [ -z "$scaled_wid" ] || [ -z "$one_wid" ]; then fail "the replays have no windows"; fi
read -r _ _ w h < <(geometry "$scaled_wid")
# The game places its window once it is shown, so the move is asked for until it holds.
moved_to() {  # moved_to WINDOW X Y
  [ "$(geometry "$1" | cut -d' ' -f1-2)" = "$2 $3" ] && return 0
  xdotool windowmove "$1" "$2" "$3"
  return 1
}
if ! eventually 30 moved_to "$scaled_wid" 0 0 || ! eventually 30 moved_to "$one_wid" $((w + 20)) 0; then
  fail "the windows were not put side by side"
fi
game_pid=$scaled_pid
wait_held $((60 + run_ms[live] / 1000)) scaled || fail "the scaled replay did not reach its end"
game_pid=$one_pid
wait_held 30 one || fail "the replay at scale 1 did not reach its end"
echo "both replays held their end $(seconds "$(elapsed_ms "$start")") s after their start (a run of $(seconds "${run_ms[live]}") s)"

shows_headless() { grab_sized one-window 640x350 "$one_wid" && same_png one-window live-headless; }
check "at scale 1, the held window shows the headless last frame, pixel for pixel" \
  eventually 30 shows_headless
[ -f "$work/one-window.png" ] && differ one-window live-headless

eventually 30 grab_sized scaled-changed "${w}x${h}" "$scaled_wid" || fail "no grab of the scaled window"
xdotool windowsize "$scaled_wid" $((w - 100)) $((h - 100))
eventually 30 grab_sized scaled-small "$((w - 100))x$((h - 100))" "$scaled_wid" || fail "not resized"
xdotool windowsize "$scaled_wid" "$w" "$h"
same_as_changed() { grab_sized scaled-whole "${w}x${h}" "$scaled_wid" && same_png scaled-whole scaled-changed; }
check "in a ${w}x${h} window, the held window shows what a whole redraw shows" \
  eventually 30 same_as_changed
[ -f "$work/scaled-whole.png" ] && differ scaled-whole scaled-changed
for game_pid in $one_pid $scaled_pid; do
  kill -TERM "$game_pid" 2>/dev/null || true
  wait_exit 30 kill
done
# shellcheck disable=SC2034  # read by the exit's clean-up
other_pids=""
echo "done after $((SECONDS - t0)) s"
report_checks
