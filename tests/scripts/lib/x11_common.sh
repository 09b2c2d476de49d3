# shellcheck shell=bash disable=SC2034,SC2120,SC2154  # the callers own these variables and pass these arguments
# Helpers shared by the scripts that run the real game in an X server of their own (Xvfb):
# sourced, never run; not a test (CTest takes only the scripts directly in tests/scripts/).
#
# They use the caller's variables: work (a scratch folder), xvfb_pid, game_pid, wid (the game
# window), failures (for check) and, where set, wm_pid (a window manager) and KEEP_SHOTS.

# ---- processes --------------------------------------------------------------------------------
# An X server of the script's own, SCREEN (W x H) large. The server takes the first free display
# number itself and writes it to fd 3, so that scripts run at once never share a server (one
# that only saw a number free could find another's server answering there). Sets xvfb_pid and
# exports DISPLAY; returns 1 when none starts.
start_xvfb() {  # start_xvfb [SCREEN]
  local screen=${1:-1280x1024} n=""
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    n=$(head -n 1 "$work/xvfb.display")
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    xwininfo -root >/dev/null 2>&1 && return 0
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  return 1
}

# For `trap ... EXIT`: the game killed, the window manager and Xvfb ended, all waited for; with
# keep-shots the screenshots copied to KEEP_SHOTS when that is set; the scratch folder removed.
x11_cleanup() {  # x11_cleanup [keep-shots]
  if [ -n "${game_pid:-}" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ "${1:-}" = keep-shots ] && [ -n "${KEEP_SHOTS:-}" ]; then
    cp "$work"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true
  fi
  rm -rf "$work"
}

# Waits up to SECONDS for the game to end; sets status to its exit status, or to why not. With
# kill, a game still running then is killed and game_pid cleared. A game still running is
# described first: whether it has written its closing text, and where each of its threads is.
wait_exit() {  # wait_exit SECONDS [kill]
  status="still running after $1 s"
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      status=0
      wait "$game_pid" || status=$?
      game_pid=""
      return 0
    fi
    sleep 0.1
  done
  describe_running_game
  if [ "${2:-}" = kill ]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}

# What a game that should have ended is doing, on standard output.
describe_running_game() {
  local written=no
  [ -f "$work/game.out" ] && closing_text_written && written=yes
  echo "--- the game (pid $game_pid) is still running; its closing text written: $written"
  if command -v gdb >/dev/null; then
    timeout 60 gdb -q -batch -p "$game_pid" -ex "thread apply all bt 12" 2>/dev/null |
      grep -E '^(Thread|#)' | head -n 80 || true
  fi
}

closing_text_written() { grep -q "Please send all contributions to:" "$work/${1:-game}.out"; }  # [NAME]

# ---- results ----------------------------------------------------------------------------------
check() {  # check DESCRIPTION COMMAND...: a failed check is counted in failures
  local what=$1
  shift
  if "$@"; then
    echo "ok:   $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

fail() {  # fail WHAT: ends the script, with the start of the game's stderr
  echo "FAIL: $*"
  if [ -s "$work/game.err" ]; then
    echo "--- stderr of the game"
    head -n 30 "$work/game.err"
  fi
  exit 1
}

# ---- the window -------------------------------------------------------------------------------
# The id of the visible window titled Dropline, waited for up to SECONDS (nothing if none).
find_window() {  # find_window SECONDS
  timeout "$1" xdotool search --sync --onlyvisible --name '^Dropline$' 2>/dev/null | head -n 1
}

geometry() {  # geometry [WID]: "X Y W H" of the window (the game's by default) on the screen
  xwininfo -id "${1:-$wid}" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# The pointer is parked at PARK; the game draws its hand pointer only while it waits for a press.
PARK_X=560
PARK_Y=200
park() { xdotool mousemove --window "$wid" "${1:-$PARK_X}" "${2:-$PARK_Y}"; }  # park [X Y]
press() {  # press X Y [HOLD]: a press of HOLD seconds (a tenth) at window position (X, Y)
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep "${3:-0.1}"
  xdotool mouseup 1
}
click() { press "$1" "$2" && park; }  # click X Y: press, then park the pointer
# QUIT, held down until the game has ended (QUIT is taken on the press): after a game the
# program now and then plays the fanfare while it waits, and a press that begins and ends
# meanwhile is not seen; a loaded X server may also take the press late, which shortens any
# hold of a fixed length. Sets status as wait_exit does.
quit_held() {  # quit_held SECONDS
  xdotool mousemove --window "$wid" 610 340
  sleep 0.05
  xdotool mousedown 1
  wait_exit "$1"
  xdotool mouseup 1 2>/dev/null || true
}

# ---- screenshots and pixels -------------------------------------------------------------------
# With DROPLINE_SCALE=1 a window pixel is a frame pixel, so a frame position is a position in a
# shot of the window.
shoot() { import -window "${2:-$wid}" "$work/$1.png" 2>/dev/null; }  # shoot NAME [WINDOW]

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

# The hand pointer at (X, Y): its hot spot pixel white, the fingertip's outline two rows above
# it black.
pointer_at() { [ "$(pixels "$1" "$2,$3" "$2,$(($3 - 2))")" = "255,255,255 0,0,0 " ]; }  # NAME X Y
pointer_shown() { pointer_at "$1" "$PARK_X" "$PARK_Y"; }  # pointer_shown NAME: at the park

# Result banner: text centred on (528, 127) over the blue that every game start paints there.
banner_shown() {  # banner_shown NAME: anything but background blue around the banner's centre
  [ "$(count_colour "$1" 180 40 438 107 0,0,170)" -lt 7200 ]
}

# ---- the board --------------------------------------------------------------------------------
# The board as 8 lines of 8 characters, top row first: '.' a hole, '1' the player's red piece,
# '2' the computer's black one, '?' anything else. A cell is told by two neighbouring pixels 12
# and 13 to the right of its centre (50c + 40, 33r + 37; inside the disc, clear of the crown):
# a hole's halftone shows light blue in one of them, a piece its solid colour in both.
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

count_in() { tr -cd "$1" <<<"$2" | wc -c; }  # count_in CHARS TEXT

leftmost_open() {  # leftmost_open BOARD: the leftmost column whose top cell is a hole, or -1
  local top=${1%%$'\n'*} c
  for c in $(seq 0 7); do
    if [ "${top:c:1}" = . ]; then
      echo "$c"
      return 0
    fi
  done
  echo -1
}

# ---- a window manager and the picture's place in a window of any size ------------------------
# Starts openbox (full screen and resizing are requests to a window manager) and waits until it
# has announced itself; sets wm_pid. Returns 1 when openbox is not installed.
start_openbox() {
  command -v openbox >/dev/null || return 1
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  sleep 0.5  # the window manager announces itself before it has finished starting
}

# The frame's place in the window: the window shot with the black bars trimmed off (the frame's
# own edge rows and columns are background blue).
viewport() {  # viewport NAME: "X Y W H"
  convert "$work/$1.png" -bordercolor black -border 1 -trim -format '%X %Y %w %h' info: |
    awk '{print $1 - 1, $2 - 1, $3, $4}'
}

# The window position of the centre of frame pixel (FX, FY) in viewport VX VY VW VH.
to_window() { awk -v fx="$1" -v fy="$2" -v vx="$3" -v vy="$4" -v vw="$5" -v vh="$6" \
  'BEGIN {printf "%d %d\n", vx + (fx + 0.5) * vw / 640, vy + (fy + 0.5) * vh / 350}'; }

same_region() {  # same_region A B W H X Y: the rectangle is identical in both shots
  convert "$work/$1.png" -crop "$3x$4+$5+$6" +repage "$work/crop-a.png"
  convert "$work/$2.png" -crop "$3x$4+$5+$6" +repage "$work/crop-b.png"
  [ "$(compare -metric AE "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 || true)" = 0 ]
}

# The picture's place in the window is "X Y W H" in vp, as viewport or resize_to measured it.
# hand_shown NAME: white hand pixels around the parked pointer, in window pixels.
hand_shown() {
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(to_window $((PARK_X - 4)) $((PARK_Y - 2)) $vp)"
  read -r x1 y1 <<<"$(to_window $((PARK_X + 12)) $((PARK_Y + 14)) $vp)"
  [ "$(count_colour "$1" $((x1 - x0)) $((y1 - y0)) "$x0" "$y0" 255,255,255)" -gt 10 ]
}
wait_for_hand() {  # waits at most $1 s for the parked pointer; the last shot is "now"
  local deadline=$((SECONDS + $1))
  sleep 0.2
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if shoot now && hand_shown now; then return 0; fi
    sleep 0.05
  done
  return 1
}
# Resizes the window (the game's) and waits until the picture has its new place: "X Y W H" in $vp.
resize_to() {  # resize_to W H
  local old=${vp:-none}
  xdotool windowsize "$wid" "$1" "$2"
  for _ in $(seq 50); do
    sleep 0.1
    shoot now || continue
    vp=$(viewport now)
    [ "$vp" != "$old" ] && [ "$(geometry | cut -d' ' -f3-)" = "$1 $2" ] && return 0
  done
  return 1
}

colours_in() {  # colours_in NAME W H X Y: the colours present, "r,g,b" a line, sorted
  convert "$work/$1.png" -crop "$2x$3+$4+$5" +repage -format %c histogram:info:- |
    sed -n 's/.*: *(\([0-9, ]*\)).*/\1/p' | tr -d ' ' | sort
}

# The picture: 4:3 (to a pixel), as large as fits, centred, and everything around it black.
letterboxed() {  # letterboxed NAME WIN_W WIN_H
  local vx vy vw vh w=$2 h=$3 fit_w fit_h bars
  read -r vx vy vw vh <<<"$vp"
  fit_w=$(((h * 4 + 2) / 3))
  fit_h=$(((w * 3 + 2) / 4))
  if [ "$fit_w" -le "$w" ]; then fit_h=$h; else fit_w=$w; fi
  [ $((vw - fit_w)) -ge -1 ] && [ $((vw - fit_w)) -le 1 ] || return 1
  [ $((vh - fit_h)) -ge -1 ] && [ $((vh - fit_h)) -le 1 ] || return 1
  [ $((2 * vx + vw - w)) -ge -2 ] && [ $((2 * vx + vw - w)) -le 2 ] || return 1
  [ $((2 * vy + vh - h)) -ge -2 ] && [ $((2 * vy + vh - h)) -le 2 ] || return 1
  # The bars (left and right, or top and bottom) hold nothing but black.
  if [ "$vx" -gt 0 ]; then
    bars="$(colours_in "$1" "$vx" "$h" 0 0) $(colours_in "$1" $((w - vx - vw)) "$h" $((vx + vw)) 0)"
  else
    bars="$(colours_in "$1" "$w" "$vy" 0 0) $(colours_in "$1" "$w" $((h - vy - vh)) 0 $((vy + vh)))"
  fi
  [ "$(tr ' ' '\n' <<<"$bars" | sort -u | tr -d '\n')" = "0,0,0" ]
}

# Runs the command until it succeeds, for at most $1 seconds; the machine may be busy, so the
# wait is for a state, never a fixed time.
eventually() {  # eventually SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The window shot until its picture stands as the command says (the game redraws a resized
# window at its next poll): the last shot is "now", its picture's place in $vp.
shot_shows() {  # shot_shows COMMAND...
  shoot now && vp=$(viewport now) && "$@"
}

# F11 to the game's window with the keyboard focus on it, then a wait of at most 10 s until
# the command succeeds (the window manager takes its time on a busy machine).
press_f11_until() {  # press_f11_until COMMAND...
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key F11
  eventually 10 "$@"
}
covers_screen() { [ "$(geometry)" = "0 0 $SCREEN_W $SCREEN_H" ]; }

# Ends the test when a program it needs is not installed.
require_tools() {  # require_tools PROGRAM...
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}
