#!/usr/bin/env bash
# A recording cut short by kill -KILL still replays up to where it stops. The game records
# (--record) in a real window (Xvfb, DROPLINE_SCALE=1); two moves are played by clicks, each
# answered by the computer, and the game is killed while it waits for the third. The file then
# replays headless with dropline-replay --check: status 0, the verdict says it matches as far
# as it goes and was cut short, and the replayed last frame shows the board as the window
# showed it before the kill (the reads replayed cover both moves and both answers). Replayed by
# the game itself (--replay FILE --fast), the window it holds at the end shows the headless
# frame pixel for pixel, with the same verdict, and Ctrl+Q ends it with status 0.
# Arguments: the game binary, dropline-search (unused), dropline-replay. KEEP_SHOTS=DIR keeps
# the screenshots and the frames.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$here/lib/x11_common.sh"

game=${1:?usage: x11_record_killed.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
replay_tool=${3:?usage: x11_record_killed.sh GAME_BINARY SEARCH_BINARY REPLAY_BINARY}
begin_test keep-shots
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"

require_tools Xvfb xdotool xwininfo import convert compare
[ -x "$replay_tool" ] || fail "dropline-replay is not at $replay_tool"
begin_x

# ---- the recording, killed mid-game -----------------------------------------------------------
record=$work/killed.run
launch_game 60 -- --record "$record"
wait_first_turn 60
for column in 3 0; do
  click $((50 * column + 40)) 150
  wait_for_turn 90 || fail "no answer within 90 s to the move in column $column"
done
cp "$work/now.png" "$work/before-kill.png"  # the last shot, its hand at the park
board=$(read_board before-kill)
if [ "$(count_in 1 "$board")" != 2 ] || [ "$(count_in 2 "$board")" != 2 ]; then
  fail "before the kill the board does not hold two moves and two answers:"$'\n'"$board"
fi
kill -KILL "$game_pid"
wait_exit 30 2>/dev/null  # without the shell's note of the kill
check "the recording game is killed (status $status)" test "$status" = 137
check "the killed recording has no end line" not grep -q '^end ' "$record"

# ---- the headless replay ----------------------------------------------------------------------
load_runs "$record"
echo "the headless replay: ${run_verdict[killed]}"
cut_short_match() {
  [[ ${run_verdict[killed]} == *"matches the recorded run as far as it goes"*"cut short"* ]]
}
check "the verdict: it matches as far as the recording goes, which was cut short" cut_short_match
cp "$work/killed-headless.png" "$work/replayed.png"
replayed=$(read_board replayed)
check "the replayed board is the one before the kill: two moves, two answers" \
  test "$replayed" = "$board"
# The picture left of the hand at the park, which the window showed and the replay need not
# (the recorded pointer reads stop before the pointer went there).
check "the replayed frame is the window's before the kill, pixel for pixel (the hand aside)" \
  same_region before-kill replayed $((PARK_X - 4)) 350 0 0
[ "$replayed" = "$board" ] || printf -- '--- before the kill:\n%s\n--- replayed:\n%s\n' "$board" "$replayed"

# ---- the same file replayed in a window -------------------------------------------------------
replay_and_compare killed fast Ctrl+Q

report_checks
