#!/usr/bin/env bash
# A whole game played with the mouse in a real X server (Xvfb), as a player plays it: each turn
# the script reads the board from a screenshot, clicks the leftmost open column, and waits
# until the game shows the pointer again (the drop and the computer's answer are done). At the
# end it checks the banner, the rings and the score box, then clicks QUIT: status 0 and the
# closing text.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_game.sh GAME_BINARY [SEARCH_BINARY]}
begin_test keep-shots
require_tools Xvfb xdotool xwininfo import convert timeout

# ---- the player's turn -----------------------------------------------------------------------
# wait_for_turn keeps the shots on the way that show the banner as "banner": the banner is drawn
# before the fanfare, so they show it while the rings still have their first colour. The last
# one that shows it is kept; the shot that ends the wait only when none before it did.
turn_shot_seen() {  # turn_shot_seen SHOWN
  if [ "$1" = no ] || [ ! -e "$work/banner.png" ]; then
    if banner_shown now; then cp "$work/now.png" "$work/banner.png"; fi
  fi
}

# ---- the game ---------------------------------------------------------------------------------
begin_x
launch_game 60
read -r ww wh <<<"$(xwininfo -id "$wid" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2}
  END {print w, h}')"
[ "$ww" = 640 ] && [ "$wh" = 350 ] || fail "window is ${ww}x${wh}, not 640x350"
wait_first_turn 60
cp "$work/now.png" "$work/start.png"
board=$(read_board start)
[ "$board" = "$(for _ in $(seq 8); do echo ........; done)" ] ||
  fail "the first board is not empty:"$'\n'"$board"
ok "the game starts with an empty board and waits for the player"

moves=0
while :; do
  column=$(leftmost_open "$board")
  [ "$column" -ge 0 ] || fail "no open column, and no result shown"
  # The landing row: the lowest hole of the column.
  landing=-1
  for r in $(seq 0 7); do
    if [ "$(sed -n "$((r + 1))p" <<<"$board" | cut -c $((column + 1)))" = . ]; then landing=$r; fi
  done
  click $((50 * column + 40)) 150
  moves=$((moves + 1))
  rm -f "$work/banner.png"
  wait_for_turn 90 || fail "no answer within 90 s after move $moves (column $column)"
  before=$board
  board=$(read_board now)
  row=$(sed -n "$((landing + 1))p" <<<"$board")
  [ "${row:column:1}" = 1 ] ||
    fail "move $moves: no red piece on row $landing of column $column:"$'\n'"$board"
  grep -q '?' <<<"$board" && fail "move $moves: a cell shows neither a hole nor a piece:"$'\n'"$board"
  reds=$(count_in 1 "$board")
  blacks=$(count_in 2 "$board")
  [ "$reds" = "$moves" ] || fail "move $moves: $reds red pieces on the board:"$'\n'"$board"
  [ "$(count_in . "$before")" -gt "$(count_in . "$board")" ] || fail "move $moves changed nothing"
  if banner_shown now; then break; fi
  [ "$blacks" = "$moves" ] ||
    fail "move $moves: $blacks black pieces after the computer's answer:"$'\n'"$board"
  [ $((reds + blacks)) -lt 64 ] || fail "a full board without a result"
done
[ "$blacks" = "$moves" ] || [ "$blacks" = $((moves - 1)) ] ||
  fail "at the end: $reds red and $blacks black pieces"
ok "$moves moves, each red piece on the lowest hole of the clicked column, each answered"
echo "final board:"
sed 's/^/    /' <<<"$board"

# ---- the result -------------------------------------------------------------------------------
[ -e "$work/banner.png" ] || cp "$work/now.png" "$work/banner.png"
# The text's colour: the commonest colour around the banner's centre other than the blue
# background and the black shadow.
text_colour=$(convert "$work/banner.png" -crop 180x40+438+107 +repage -format %c histogram:info:- |
  awk '{gsub(/ /, "")} {split($0, a, ":"); c = a[2]; sub(/\).*/, "", c); sub(/^\(/, "", c)
       if (c != "0,0,170" && c != "0,0,0" && a[1] > best) {best = a[1]; colour = c}}
       END {print colour}')
shadow=$(count_colour banner 180 40 438 107 0,0,0)
[ "$shadow" -gt 50 ] || fail "the banner has no black shadow ($shadow pixels)"
rings=$(count_colour banner 406 276 12 15 255,85,255)

# The score box: the three counts ("%3u" in the 8 x 8 font at (457, 35)) are 24 pixels wide at
# x 457 (Me), 513 (You) and 569 (Draws). Exactly one of them changes from the first screen.
changed=()
for field in "Me 457" "You 513" "Draws 569"; do
  read -r name x <<<"$field"
  convert "$work/start.png" -crop "24x8+$x+35" +repage "$work/before-$name.png"
  convert "$work/now.png" -crop "24x8+$x+35" +repage "$work/after-$name.png"
  diff=$(compare -metric AE "$work/before-$name.png" "$work/after-$name.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || changed+=("$name")
done
[ "${#changed[@]}" = 1 ] || fail "score counts changed: ${changed[*]:-none} (expected exactly one)"
# A 1 has fewer lit pixels than the 0 it replaces.
lit_before=$(count_colour "before-${changed[0]}" 24 8 0 0 255,255,255)
lit_after=$(count_colour "after-${changed[0]}" 24 8 0 0 255,255,255)
[ "$lit_after" -gt 0 ] && [ "$lit_after" -lt "$lit_before" ] ||
  fail "the ${changed[0]} count does not read as a 1 ($lit_before lit pixels before, $lit_after after)"

case "${changed[0]}" in
  Me) expect_colour=255,255,255 outcome="I WON!" ;;
  You) expect_colour=255,85,255 outcome="YOU WON!" ;;
  Draws) expect_colour=255,255,255 outcome="DRAW" ;;
esac
[ "$text_colour" = "$expect_colour" ] ||
  fail "the banner of \"$outcome\" is in $text_colour, not $expect_colour"
if [ "$outcome" = DRAW ]; then
  [ "$rings" = 0 ] || fail "a draw, yet $rings ring pixels on the board"
  [ "$reds" = 32 ] && [ "$blacks" = 32 ] || fail "a draw with holes left on the board"
else
  [ "$rings" -gt 100 ] || fail "\"$outcome\" without rings around the four ($rings pixels)"
fi
ok "\"$outcome\" shown in $text_colour with its shadow; $rings ring pixels; the ${changed[0]} count reads 1, the others 0"

# ---- QUIT -------------------------------------------------------------------------------------
quit_held 60
[ "$status" = 0 ] || fail "QUIT after the game: exit status $status"
closing_text_written || fail "no closing text on stdout"
ok "QUIT ends the program with status 0 and the closing text"
echo "all checks passed"
