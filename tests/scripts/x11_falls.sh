#!/usr/bin/env bash
# Every step of every fall is shown on a loaded machine: the game in a real X server (Xvfb)
# while stress-ng keeps every processor busy, 16 falls counted through the game's log of its
# presents (DROPLINE_TRACE_PRESENTS=1). A move is a click; from then until the game waits for
# the next one, each frame that shows the player's new piece is counted: one for each cell the
# piece passes and one for its landing, then one for each cell the computer's answer passes (its
# first one shown with the player's landed piece, its landing with the text that follows it). A step that was drawn but
# never shown makes one frame fewer. The computer's moves come from its search, so the games
# differ from run to run; a game that ends is started again until 16 falls are counted.
# Arguments: the game binary, dropline-search (unused here).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_falls.sh GAME_BINARY [SEARCH_BINARY]}
begin_test stress_pid
require_tools Xvfb xdotool xwininfo import convert stress-ng

presents() { grep '^dropline: present at' "$work/game.err" || true; }
logged() { presents | wc -l; }
# Red pixels (palette index 4, the player's pieces) in each present line from $1 + 1 on.
reds_from() { presents | sed -n "$(($1 + 1)),\$p" | awk '{ print $28 }'; }

# The number of cells a piece passes before it lands in column $2: the holes above its
# landing row on board $1 (8 lines, top first), the landing row itself not counted.
passes() { awk -v c=$(($2 + 1)) '{ if (substr($0, c, 1) == ".") n++ } END { print n - 1 }' <<<"$1"; }
# The column in which board $2 holds a '2' that board $1 does not (-1: none).
new_piece() {
  paste -d' ' <(echo "$1") <(echo "$2") | awk '{
      for (c = 1; c <= 8; c++) if (substr($1, c, 1) != "2" && substr($2, c, 1) == "2") { print c - 1; exit }
    } END { }' | head -n 1
}

start_game() {
  launch_game 60 DROPLINE_TRACE_PRESENTS=1
  wait_first_turn 60
}

end_game() {
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

begin_x
stress-ng --cpu 0 --quiet --timeout 600 >/dev/null 2>&1 &
# shellcheck disable=SC2034  # begin_test ends it
stress_pid=$!
echo "stress-ng on every processor (load $(cut -d' ' -f1 /proc/loadavg))"

falls=0
moves=0
order=(0 7 1 6 2 5 3 4)  # columns tried in turn, spread so that games last
start_game
board=$(read_board now)
while [ "$falls" -lt 16 ]; do
  column=-1
  for k in $(seq 0 7); do
    c=${order[$(((moves + k) % 8))]}
    if [ "${board:c:1}" = . ]; then column=$c; break; fi
  done
  [ "$column" -ge 0 ] || fail "no open column"
  player_passes=$(passes "$board" "$column")
  mark=$(logged)
  red_before=$(reds_from "$((mark - 1))" | head -n 1)
  click $((50 * column + 40)) 150
  moves=$((moves + 1))
  wait_for_turn 120 || fail "no answer within 120 s after move $moves (column $column)"
  sleep 0.3  # the frame with the pointer is logged as it is shown
  after=$(read_board now)
  answer=$(new_piece "$board" "$after")
  expected=$((player_passes + 1))
  falls=$((falls + 1))
  if [ -n "$answer" ] && [ "$answer" -ge 0 ]; then
    expected=$((expected + $(passes "$board" "$answer")))
    [ "$answer" != "$column" ] || expected=$((expected - 1))
    falls=$((falls + 1))
  fi
  red_after=$(reds_from "$(($(logged) - 1))" | head -n 1)
  shown=$(reds_from "$mark" | awk -v r="$red_after" -v b="$red_before" '$1 == r && r != b' | wc -l)
  [ "$shown" -ge "$expected" ] ||
    fail "move $moves (column $column, answer ${answer:-none}): $shown frames show the new piece, every step makes $expected"
  ok "move $moves: column $column, answer ${answer:-none}: $shown frames, $expected steps"
  board=$after
  if banner_shown now || [ "$(leftmost_open "$board")" -lt 0 ]; then
    end_game
    start_game
    board=$(read_board now)
  fi
done
ok "$falls falls under load, every step shown"
