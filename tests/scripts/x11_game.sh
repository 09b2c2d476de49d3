#!/usr/bin/env bash
# A whole game played with the mouse in a real X server (Xvfb), as a player plays it: each turn
# the script reads the board from a screenshot, clicks the leftmost open column, and waits
# until the game shows the pointer again (the drop and the computer's answer are done). At the
# end it checks the banner, the rings and the score box, then clicks QUIT: status 0 and the
# closing text.
# Arguments: the game binary, dropline-search (unused here). KEEP_SHOTS=DIR keeps the
# screenshots there.
set -euo pipefail

game=${1:?usage: x11_game.sh GAME_BINARY [SEARCH_BINARY]}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ -n "${KEEP_SHOTS:-}" ]; then cp "$work"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -s "$work/game.err" ]; then
    echo "--- stderr of the game"
    head -n 30 "$work/game.err"
  fi
  exit 1
}
ok() { echo "ok:   $*"; }

for tool in Xvfb xdotool xwininfo import convert timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# ---- an X server of our own on a free display -------------------------------------------------
start_xvfb() {
  local n
  for n in $(seq 160 220); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xwininfo -root >/dev/null 2>&1 && return 0
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  return 1
}

# ---- the screen, read from screenshots --------------------------------------------------------
# With DROPLINE_SCALE=1 a window pixel is a frame pixel, so every position below is a frame
# position in a shot of the window.
shoot() { import -window "$wid" "$work/$1.png" 2>/dev/null; }  # shoot NAME: the window now

pixels() {  # pixels NAME X,Y...: "r,g,b" of each position, space separated
  local file=$1 fmt="" p x y
  shift
  for p in "$@"; do
    x=${p%,*} y=${p#*,}
    fmt+="%[fx:int(255*p{$x,$y}.r+.5)],%[fx:int(255*p{$x,$y}.g+.5)],%[fx:int(255*p{$x,$y}.b+.5)] "
  done
  convert "$work/$file.png" -format "$fmt" info:
}

count_colour() {  # count_colour NAME W H X Y R,G,B: pixels of that colour in the rectangle
  convert "$work/$1.png" -crop "$2x$3+$4+$5" +repage -format %c histogram:info:- |
    awk -v want="($6)" '{gsub(/ /, "")} index($0, want) {split($0, a, ":"); n += a[1]} END {print n + 0}'
}

# The board as 8 lines of 8 characters, top row first: '.' a hole, '1' the player's red piece,
# '2' the computer's black one, '?' anything else. A cell is told by two neighbouring pixels 12
# and 13 to the right of its centre (inside the disc, clear of the crown): a hole's halftone
# shows light blue in one of them, a piece its solid colour in both.
read_board() {  # read_board NAME
  local points=() c r
  for r in $(seq 0 7); do
    for c in $(seq 0 7); do
      points+=("$((50 * c + 52)),$((33 * r + 37))" "$((50 * c + 53)),$((33 * r + 37))")
    done
  done
  pixels "$1" "${points[@]}" | tr ' ' '\n' | awk 'NF {
      p[n++] = $0
      if (n == 2) {
        if (p[0] == "170,0,0" && p[1] == "170,0,0") s = s "1"
        else if (p[0] == "0,0,0" && p[1] == "0,0,0") s = s "2"
        else if (p[0] == "85,85,255" || p[1] == "85,85,255") s = s "."
        else s = s "?"
        n = 0
        if (length(s) == 8) { print s; s = "" }
      }
    }'
}

# The hand pointer is parked at PARK; the game draws it only while it waits for a press. Its hot
# spot pixel is white and the pixel two rows above it (the fingertip's outline) black.
PARK_X=560
PARK_Y=200
pointer_shown() {  # pointer_shown NAME
  [ "$(pixels "$1" "$PARK_X,$PARK_Y" "$PARK_X,$((PARK_Y - 2))")" = "255,255,255 0,0,0 " ]
}

# Result banner: text centred on (528, 127) over the blue that every game start paints there.
banner_shown() {  # banner_shown NAME: anything but background blue around the banner's centre
  local blue
  blue=$(count_colour "$1" 180 40 438 107 0,0,170)
  [ "$blue" -lt 7200 ]
}

park() { xdotool mousemove --window "$wid" "$PARK_X" "$PARK_Y"; }

press() {  # press X Y [HOLD]: a press of HOLD seconds (a tenth) at frame position (X, Y)
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep "${3:-0.1}"
  xdotool mouseup 1
}
click() { press "$1" "$2" && park; }  # click X Y: press, then park the pointer

# Waits until the game waits for a press (the pointer shows), at most $1 seconds; the last shot
# is "now". Shots on the way that show the banner are kept as "banner": the banner is drawn
# before the fanfare, so they show it while the rings still have their first colour.
wait_for_turn() {
  local deadline=$((SECONDS + $1))
  rm -f "$work/banner.png"
  sleep 0.2
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    shoot now || { sleep 0.1; continue; }
    if pointer_shown now; then
      [ -e "$work/banner.png" ] || ! banner_shown now || cp "$work/now.png" "$work/banner.png"
      return 0
    fi
    if banner_shown now; then cp "$work/now.png" "$work/banner.png"; fi
    sleep 0.05
  done
  return 1
}

count_in() { tr -cd "$1" <<<"$2" | wc -c; }

# ---- the game ---------------------------------------------------------------------------------
start_xvfb || fail "could not start Xvfb"
echo "Xvfb on $DISPLAY"

env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 "$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Dropline$' 2>/dev/null | head -n 1) ||
  true
[ -n "$wid" ] || fail "no window titled Dropline within 30 s"
read -r ww wh <<<"$(xwininfo -id "$wid" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2}
  END {print w, h}')"
[ "$ww" = 640 ] && [ "$wh" = 350 ] || fail "window is ${ww}x${wh}, not 640x350"
park
wait_for_turn 30 || fail "the game does not wait for the first move within 30 s"
cp "$work/now.png" "$work/start.png"
board=$(read_board start)
[ "$board" = "$(for _ in $(seq 8); do echo ........; done)" ] ||
  fail "the first board is not empty:"$'\n'"$board"
ok "the game starts with an empty board and waits for the player"

moves=0
while :; do
  # The leftmost column whose top cell is still a hole.
  top=$(head -n 1 <<<"$board")
  column=-1
  for c in $(seq 0 7); do
    if [ "${top:c:1}" = . ]; then
      column=$c
      break
    fi
  done
  [ "$column" -ge 0 ] || fail "no open column, and no result shown"
  # The landing row: the lowest hole of the column.
  landing=-1
  for r in $(seq 0 7); do
    if [ "$(sed -n "$((r + 1))p" <<<"$board" | cut -c $((column + 1)))" = . ]; then landing=$r; fi
  done
  click $((50 * column + 40)) 150
  moves=$((moves + 1))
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
# Held for 1.5 s: after a game the program now and then plays the fanfare while it waits, and a
# press that begins and ends meanwhile is not seen.
press 610 340 1.5
status="still running after 20 s"
for _ in $(seq 200); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    break
  fi
  sleep 0.1
done
[ "$status" = 0 ] || fail "QUIT after the game: exit status $status"
grep -q "Please send all contributions to:" "$work/game.out" || fail "no closing text on stdout"
ok "QUIT ends the program with status 0 and the closing text"
echo "all checks passed"
