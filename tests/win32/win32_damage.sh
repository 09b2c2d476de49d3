#!/usr/bin/env bash
# What the Windows game shows when each present puts on the window only what changed: a golden
# run with falls, the hand moving where the run had it, the idle effect's palette changes after
# a game and traced searches (sides-restart-quit) is replayed at its own pace in the default
# window (1200 x 900 on a 1600 x 1200 screen: the 4:3 picture scaled by a fraction, so a changed
# frame pixel reaches into its neighbours' output pixels). The replay must match the headless
# one, and at its held end the window must equal, pixel for pixel, the whole picture shown again
# after a change of layout (a resize away and back); win32_replay.sh holds the whole picture to
# the headless frame.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (dropline-replay).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_damage.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_damage.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
run=$(cd "$(dirname "$0")/../golden" && pwd)/sides-restart-quit.run
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert compare timeout openbox
"$host_tools/dropline-replay" --check "$run" >"$work/headless.out" 2>&1 ||
  fail "the headless replay does not match its recording: $(tail -n 1 "$work/headless.out")"

held_end() { grep -q '^dropline: the replay has ended; close the window to leave' "$work/game.err"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }  # A B
same_shots() { [ "$(differing "$1" "$2")" = 0 ]; }
# Two shots a moment apart that agree: the window has settled.
settled() {  # settled NAME
  shoot "$1" && sleep 0.3 && shoot "$1-again" && same_shots "$1" "$1-again"
}

begin_x 1600x1200
start_openbox || fail "openbox did not start"
xdotool mousemove 1599 1199  # off the window: the hand is where the run has it
launch_game 60 -u DROPLINE_SCALE -- --replay "Z:$run"
wait_managed || fail "openbox does not manage the window within 60 s"
eventually 180 held_end || fail "the replay has not ended within 180 s"
grep -qxF "dropline: $(tail -n 1 "$work/headless.out")" "$work/game.err" ||
  fail "the replay's verdict is not the headless one: $(grep '^dropline: the replay' "$work/game.err")"
read -r _ _ ww wh <<<"$(geometry)"
eventually 30 settled changes || fail "the window does not settle at the replay's end"

resize_to 800 600 || fail "the window does not take 800 x 600"
resize_to "$ww" "$wh" || fail "the window does not take ${ww} x ${wh} again"
eventually 30 settled whole || fail "the window does not settle after the resize"
same_shots changes whole || fail "the picture presented by its changes differs from the whole \
picture in $(differing changes whole) pixels (${ww} x ${wh})"
ok "replayed at its own pace in ${ww} x ${wh}, the picture presented by its changes equals the \
whole picture"
