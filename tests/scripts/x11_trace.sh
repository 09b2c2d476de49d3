#!/usr/bin/env bash
# The search trace can be watched: in a real X server (Xvfb) the game starts with the trace on
# (argument D) and SLOW chosen; after each of the player's moves, while the computer searches,
# the window is grabbed again and again until the game waits for a press. A grab that shows
# more pieces of a side than the board can hold at that moment shows the look-ahead's trial
# pieces. The computer's first move is its random opening; every later one is a traced SLOW
# search. Moves are played until enough grabs have shown trial pieces; then QUIT.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_trace.sh GAME_BINARY [SEARCH_BINARY]}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap 'x11_cleanup keep-shots' EXIT

require_tools Xvfb xdotool xwininfo import convert timeout

WANTED=3                  # grabs showing trial pieces, over all the searches
COLUMNS_PLAYED="0 0 7 7 2 5"  # the player's moves: none makes four

# Waits up to SECONDS for the pointer at its park (the game waits for a press); the last shot
# is "now".
wait_for_pointer() {  # wait_for_pointer SECONDS
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if shoot now && pointer_shown now; then return 0; fi
    sleep 0.05
  done
  return 1
}

# Clicks the column, then grabs the window until the game waits for a press again; counts in
# seen the grabs with more red pieces than the board holds with the player's new one, or more
# black ones than it holds with the computer's answer.
watch_move() {  # watch_move COLUMN
  local before red black shots=0 n board deadline=$((SECONDS + 120))
  before=$(read_board now)
  red=$(($(count_in 1 "$before") + 1))
  black=$(($(count_in 2 "$before") + 1))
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
    if [ "$(count_in 1 "$board")" -gt "$red" ] || [ "$(count_in 2 "$board")" -gt "$black" ]; then
      trial_here=$((trial_here + 1))
      seen=$((seen + 1))
    else
      rm -f "$work/$n.png"
    fi
  done
  fail "no answer within 120 s after a click on column $1"
}

start_xvfb || fail "could not start Xvfb"
echo "Xvfb on $DISPLAY"
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 "$game" D >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(find_window 30) || true
[ -n "$wid" ] || fail "no window titled Dropline within 30 s"
park
wait_for_pointer 30 || fail "the game does not wait for the first move within 30 s"
click 460 340  # SLOW
wait_for_pointer 10 || fail "the game does not go on after SLOW"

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
echo "ok:   $seen grabs during $((move - 1)) traced SLOW searches showed trial pieces"

quit_held 20
[ "$status" = 0 ] || fail "QUIT: exit status $status"
echo "ok:   QUIT ends the program with status 0"
