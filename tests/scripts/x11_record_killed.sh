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
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
failures=0
# shellcheck source=SCRIPTDIR/lib/replay_compare.sh
. "$here/lib/replay_compare.sh"
trap 'x11_cleanup keep-shots' EXIT

require_tools Xvfb xdotool xwininfo import convert compare
[ -x "$replay_tool" ] || fail "dropline-replay is not at $replay_tool"
start_xvfb || fail "could not start Xvfb"
echo "Xvfb on $DISPLAY"

# ---- the recording, killed mid-game -----------------------------------------------------------
record=$work/killed.run
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 "$game" --record "$record" \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(find_window 60) || true
[ -n "$wid" ] || fail "no window titled Dropline within 60 s"
park
eventually 60 hand_shot_at "$PARK_X" "$PARK_Y" ||
  fail "the game does not wait for the first move within 60 s"
for column in 3 0; do
  click $((50 * column + 40)) 150
  eventually 90 hand_shot_at "$PARK_X" "$PARK_Y" ||
    fail "no answer within 90 s to the move in column $column"
done
cp "$work/press.png" "$work/before-kill.png"  # the last shot, its hand at the park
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

[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
echo "all checks passed"
