#!/usr/bin/env bash
# The search trace can be watched: in a real X server (Xvfb) the game starts with the trace on
# (argument D) and SLOW chosen; after each of the player's moves, while the computer searches,
# the window is grabbed again and again until the game waits for a press. A grab that shows
# the mark of a column being scored and more pieces than the board holds shows the
# look-ahead's trial pieces. The computer's first move is its random opening; every later one is a traced SLOW
# search. Moves are played until enough grabs have shown trial pieces; then QUIT.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_trace.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

WANTED=3                  # grabs showing trial pieces, over all the searches
COLUMNS_PLAYED="0 0 7 7 2 5"  # the player's moves: none makes four

# The mark under the column being scored (light blue, at y 291 to 295 under its centre): the
# computer is searching, and its own piece has not begun to fall.
mark_shown() {  # mark_shown NAME
  local points=() c
  for c in $(seq 0 7); do points+=("$((50 * c + 39)),293"); done
  [[ "$(pixels "$1" "${points[@]}")" == *"85,85,255"* ]]
}

# Clicks the column, then grabs the window until the game waits for a press again; counts in
# seen the grabs made while the computer searches (the mark shows) in which the board holds
# more pieces than it does with the player's new one.
watch_move() {  # watch_move COLUMN
  local before pieces shots=0 n board deadline=$((SECONDS + 120))
  before=$(read_board now)
  pieces=$(($(count_in 12 "$before") + 1))
  click $((50 * $1 + 40)) 150
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during a search"
    n="move$move-$shots"
    shots=$((shots + 1))
    shoot "$n" || continue
    if pointer_shown "$n"; then
      cp "$work/$n.png" "$work/now.png"
      echo "move $move (column $1): $shots grabs, $trial_here with trial pieces"
      return 0
    fi
    board=$(read_board "$n")
    if mark_shown "$n" && [ "$(count_in 12 "$board")" -gt "$pieces" ]; then
      trial_here=$((trial_here + 1))
      seen=$((seen + 1))
    else
      rm -f "$work/$n.png"
    fi
  done
  fail "no answer within 120 s after a click on column $1"
}

begin_x
launch_game 30 -- D
wait_first_turn 30
click 460 340  # SLOW
wait_for_turn 10 || fail "the game does not go on after SLOW"

seen=0
move=0
for column in $COLUMNS_PLAYED; do
  move=$((move + 1))
  trial_here=0
  watch_move "$column"
  [ "$move" = 1 ] && [ "$trial_here" -gt 0 ] && fail "trial pieces shown for the random opening"
  [ "$seen" -ge "$WANTED" ] && break
done
[ "$seen" -ge "$WANTED" ] ||
  fail "only $seen grabs during $((move - 1)) traced SLOW searches showed trial pieces"
ok "$seen grabs during $((move - 1)) traced SLOW searches showed trial pieces"

quit_held 20
[ "$status" = 0 ] || fail "QUIT: exit status $status"
ok "QUIT ends the program with status 0"
