#!/usr/bin/env bash
# Recorded runs and the Windows game under Wine, in a real X server (Xvfb) with a window manager
# (openbox). A missing file and one recorded by another version are refused with status 2 and
# why. Every golden run (tests/golden/*.run) is replayed with --replay FILE --fast in a window at
# 640 x 350 (DROPLINE_SCALE=1): the game says on standard error that the replay matches the
# recorded run, in the very words of the headless replay (dropline-replay, a host tool: the same
# reads, status and score), then keeps its last frame in the window, and that frame equals the
# headless replay's last frame pixel for pixel; closing the window (wmctrl -c) ends it with the
# headless replay's status and the closing text. The shortest golden run is replayed once more
# at its own pace (no --fast), to the same checks; the longest is closed in the middle of its
# replay at its own pace, and the game ends then, saying the replay differs. Last, a short game
# is recorded under Wine (--record, three moves by clicks, QUIT), and the headless replay of
# that file finds every frame, every tone and the end as recorded. Each replay's time is printed.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (dropline-replay).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"

game=${1:?usage: win32_replay.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_replay.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
golden=$(cd "$(dirname "$0")/../golden" && pwd)
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert compare timeout openbox wmctrl
replay_tool=$host_tools/dropline-replay
[ -x "$replay_tool" ] || fail "no dropline-replay in $host_tools"
runs=("$golden"/*.run)
[ -e "${runs[0]}" ] || fail "no golden runs in $golden"

# A path as the Windows program names it: Wine's drive Z: is the root.
windows_path() { echo "Z:$1"; }
elapsed() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}'; }  # elapsed START

# ---- the headless replay: what every window must come to -------------------------------------
# Its outcome in NAME.headless (the verdict its last line), its last frame in NAME-headless.png.
headless_replay() {  # headless_replay NAME FILE
  "$replay_tool" --check --frame "$work/$1-headless.png" "$2" >"$work/$1.headless" 2>&1 ||
    fail "$1: the headless replay does not match its recording: $(tail -n 1 "$work/$1.headless")"
}
headless_verdict() { tail -n 1 "$work/$1.headless"; }                          # NAME
headless_status() { sed -n 's/^status \([0-9]*\),.*/\1/p' "$work/$1.headless"; }  # NAME
headless_run_ms() {  # NAME: the run's own time, in milliseconds
  sed -n 's/.*run time \([0-9.]*\) s.*/\1/p' "$work/$1.headless" | awk '{printf "%d\n", $1 * 1000}'
}

# ---- the replay in a window --------------------------------------------------------------------
held_end() {  # held_end NAME: the game keeps its window at the replay's end (or has ended)
  grep -q '^dropline: the replay has ended; close the window to leave' "$work/game.err" ||
    ! game_running
}
shows_headless_end() {  # shows_headless_end NAME: the window's picture is the headless last frame
  shoot "$1-window" && [ "$(compare -metric AE "$work/$1-headless.png" "$work/$1-window.png" \
    null: 2>&1)" = 0 ]
}
pixels_differing() {
  compare -metric AE "$work/$1-headless.png" "$work/$1-window.png" null: 2>&1 || true
}

# Replays FILE in the window (--fast with fast), at most LIMIT seconds to its held end, and checks
# it against the headless replay; then closes the window and checks how the game ended.
replay_in_window() {  # replay_in_window NAME FILE LIMIT [--fast]
  local name=$1 file=$2 limit=$3 mode=${4:-at its own pace} start verdict_s
  shift 3
  start=$(date +%s.%N)
  run_game -- --replay "$(windows_path "$file")" "$@"
  eventually "$limit" held_end "$name" || fail "$name: the replay has not ended within $limit s"
  verdict_s=$(elapsed "$start")
  game_running || fail "$name: the game ended by itself at the replay's end"
  wid=$(find_window 60) || true
  [ -n "$wid" ] || fail "$name: no window titled Dropline at the replay's end"
  grep -qxF "dropline: $(headless_verdict "$name")" "$work/game.err" ||
    fail "$name: the verdict is not the headless one ($(headless_verdict "$name")): \
$(grep '^dropline: the replay' "$work/game.err" || echo none)"
  read -r _ _ ww wh <<<"$(geometry)"
  [ "$ww" = 640 ] && [ "$wh" = 350 ] || fail "$name: the window is ${ww}x${wh}, not 640x350"
  eventually 30 shows_headless_end "$name" ||
    fail "$name: the window's last frame differs from the headless one in $(pixels_differing \
"$name") pixels"
  wait_managed || fail "$name: openbox does not manage the window within 60 s"
  wmctrl -c Dropline
  wait_exit 30 kill
  mv "$work/game.out" "$work/$name.out"
  mv "$work/game.err" "$work/$name.err"
  [ "$status" = "$(headless_status "$name")" ] ||
    fail "$name: closed, the game ends with status $status, the headless replay with \
$(headless_status "$name")"
  closing_text_written "$name" || fail "$name: no closing text on standard output"
  if grep -q $'\r' "$work/$name.out"; then fail "$name: the closing text has CR line ends"; fi
  ok "$name ($mode, run time $(headless_run_ms "$name") ms): verdict after ${verdict_s} s, closed \
after $(elapsed "$start") s; it matches, the last frame equals the headless one, status $status \
and the closing text"
}

begin_x
start_openbox || fail "openbox did not start"
# The pointer stays off every window: the hand is where the recording has it.
xdotool mousemove 1279 1023

# A file that cannot be replayed is refused before the game starts: status 2 and why.
sed 's/^version .*/version 0.0.1/' "${runs[0]}" >"$work/other-version.run"
refusals=(
  "$work/missing.run|: No such file or directory"
  "$work/other-version.run|: it was recorded by Dropline 0.0.1 with search "
)
for refusal in "${refusals[@]}"; do
  file=${refusal%%|*} why=${refusal#*|}
  run_game -- --replay "$(windows_path "$file")" --fast
  wait_exit 60 kill
  [ "$status" = 2 ] || fail "$(basename "$file"): status $status, not 2"
  grep -qF "dropline: $(windows_path "$file")$why" "$work/game.err" ||
    fail "$(basename "$file"): not refused with \"$why\": $(head -n 3 "$work/game.err")"
  [ ! -s "$work/game.out" ] || fail "$(basename "$file"): the refused game wrote to standard output"
done
ok "a missing file and one of another version are refused with status 2 and why"

shortest=""
for file in "${runs[@]}"; do
  name=$(basename "$file" .run)
  headless_replay "$name" "$file"
  if [ -z "$shortest" ] || [ "$(headless_run_ms "$name")" -lt "$(headless_run_ms "$shortest")" ]; then
    shortest=$name
  fi
  replay_in_window "$name" "$file" 300 --fast
done
ok "all ${#runs[@]} golden runs replayed with --fast"

# The shortest at its own pace, given twice its run time and two minutes more (a loaded machine).
own_limit=$((120 + 2 * $(headless_run_ms "$shortest") / 1000))
headless_replay "$shortest-own" "$golden/$shortest.run"
replay_in_window "$shortest-own" "$golden/$shortest.run" "$own_limit"

# The longest closed in the middle of its replay at its own pace: the game ends at once, as the
# player asked, and says the replay differs (it was cut off), with no held end.
longest=""
for file in "${runs[@]}"; do
  name=$(basename "$file" .run)
  if [ -z "$longest" ] || [ "$(headless_run_ms "$name")" -gt "$(headless_run_ms "$longest")" ]; then
    longest=$name
  fi
done
start=$(date +%s.%N)
launch_game -l "$longest closed early" 60 -- --replay "$(windows_path "$golden/$longest.run")"
wait_managed || fail "$longest closed early: openbox does not manage the window within 60 s"
wmctrl -c Dropline
wait_exit 30 kill
[ "$status" = 0 ] || fail "$longest closed early: status $status"
grep -q '^dropline: the replay differs from the recorded run: ' "$work/game.err" ||
  fail "$longest closed early: no verdict that the replay differs"
if grep -q 'close the window to leave' "$work/game.err"; then
  fail "$longest closed early: the game held its end after the player closed the window"
fi
closing_text_written || fail "$longest closed early: no closing text"
ok "$longest closed in its replay: ended after $(elapsed "$start") s (run time \
$(headless_run_ms "$longest") ms), status 0, \"$(grep -o 'the replay differs.*' "$work/game.err")\""

# ---- a run recorded under Wine -----------------------------------------------------------------
recorded=$work/wine.run
launch_game -l recording 60 -- --record "$(windows_path "$recorded")"
wait_managed || fail "recording: openbox does not manage the window within 60 s"
park
wait_for_turn 60 || fail "recording: the game does not wait for the first move within 60 s"
for move in 1 2 3; do
  column=$(leftmost_open "$(read_board now)")
  [ "$column" -ge 0 ] || fail "recording: no open column at move $move"
  click $((50 * column + 40)) 150
  wait_for_turn 90 || fail "recording: no answer within 90 s after move $move (column $column)"
done
quit_held 30
[ "$status" = 0 ] || fail "recording: QUIT ends the game with status $status"
closing_text_written || fail "recording: no closing text on standard output"
tail -n 1 "$recorded" | grep -q '^end 0 ' || fail "recording: the file has no end line of status 0"
"$replay_tool" --check "$recorded" >"$work/wine.headless" 2>&1 ||
  fail "the run recorded under Wine replays otherwise headless: $(tail -n 1 "$work/wine.headless")"
ok "a run recorded under Wine (3 moves, QUIT; $(wc -l <"$recorded") lines) replays headless: \
$(tail -n 1 "$work/wine.headless")"
