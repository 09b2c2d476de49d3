# shellcheck shell=bash disable=SC2034,SC2120,SC2154  # the callers own these variables and pass these arguments
# Helpers shared by the scripts that run the real game in an X server of their own (Xvfb):
# sourced, never run; not a test (CTest takes only the scripts directly in tests/scripts/).
#
# They use the caller's variables: work (a scratch folder), xvfb_pid, game_pid, wid (the game
# window), failures (for check) and, where set, wm_pid (a window manager) and KEEP_SHOTS; a
# script sets them all with begin_test.
#
# A loaded machine (two busy cores) takes its time over everything, so no helper waits a fixed
# time for something to have happened: each waits for the state it needs, up to a generous
# limit that only a fault reaches. The ones to build on:
#   begin_test [keep-shots] [PID_VAR...]    the scratch folder, the variables, the exit's clean-up
#   begin_x [SCREEN]                        an X server of the script's own (start_xvfb), or fail
#   start_xvfb [SCREEN], start_openbox      an X server; a window manager that has started
#   run_game, launch_game SECONDS           the game started; started and its window found (wid)
#   wait_for_turn SECONDS [X Y]             the game waits for a press, its hand at the park (X, Y)
#   wait_first_turn SECONDS                 the pointer parked and the first turn waited for, or fail
#   wait_managed [WID] [SECONDS]            the window manager has framed and mapped the window
#   focus_window [WID] [SECONDS]            the keyboard focus is on the window
#   wait_exit SECONDS [kill]                the game's end, its exit status in status
#   wait_gone PID SECONDS                   any other process's end
#   click X Y, quit_held SECONDS [X Y]      a press held until the game has taken it (or ended)
#   click_in_picture FX FY                  click on frame pixel (FX, FY) of a scaled picture
#   wait_for_hand SECONDS, resize_to W H    the picture as the game shows it once it has redrawn
#   keys KEY...                             keys typed into the focused window
#   eventually SECONDS COMMAND...           any other state
#   check, ok, fail, report_checks          the results
# `press` is a press of a fixed length, for presses the game is to ignore or lose.

# A script that set -e and stops on a failed command says which, and whether its X server
# was still there (a server that went away fails every later command).
if [[ $- == *e* ]]; then
  set -E
  trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" failed (status $?)$(x_server_note)"' ERR
fi
x_server_note() {
  if [ -n "${xvfb_pid:-}" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "; the X server (pid $xvfb_pid) has ended: $(tail -n 3 "$work/xvfb.log" 2>/dev/null | tr '\n' ' ')"
  fi
}

# ---- a test's start and end -------------------------------------------------------------------
# The scratch folder (work) and the usual variables, empty (xvfb_pid, game_pid, wm_pid; failures
# 0), with the exit's clean-up: the processes in each PID_VAR (a variable may hold several,
# space separated; it is read at the exit), then each command given to on_exit, then
# x11_cleanup, with keep-shots when asked. KEEP_WORK=DIR copies a failed run's scratch folder
# there first (recordings, runs, screenshots, the game's output).
begin_test() {  # begin_test [keep-shots] [PID_VAR...]
  work=$(mktemp -d)
  xvfb_pid="" game_pid="" wm_pid="" failures=0
  test_shots="" test_pid_vars=() test_exit_steps=()
  if [ "${1:-}" = keep-shots ]; then
    test_shots=keep-shots
    shift
  fi
  test_pid_vars=("$@")
  trap 'end_test $?' EXIT
}
on_exit() { test_exit_steps+=("$1"); }  # on_exit COMMAND: run by the exit's clean-up

end_test() {  # end_test STATUS: the trap's clean-up; STATUS the script's exit status
  local var pid step
  if [ "$1" != 0 ] && [ -n "${KEEP_WORK:-}" ] && cp -r "$work" "$KEEP_WORK/" 2>/dev/null; then
    echo "kept: $KEEP_WORK/$(basename "$work")"
  fi
  for var in "${test_pid_vars[@]}"; do
    for pid in ${!var:-}; do kill "$pid" 2>/dev/null || true; done
  done
  for step in "${test_exit_steps[@]}"; do eval "$step" || true; done
  x11_cleanup ${test_shots:+"$test_shots"}
}

# An X server of the script's own (start_xvfb), named on standard output; the test fails when
# none starts.
begin_x() {  # begin_x [SCREEN]
  start_xvfb "$@" || fail "could not start Xvfb"
  echo "Xvfb on $DISPLAY"
}

# ---- processes --------------------------------------------------------------------------------
# An X server of the script's own, SCREEN (W x H) large. The server takes the first free display
# number itself and writes it to fd 3, so that scripts run at once never share a server (one
# that only saw a number free could find another's server answering there). It never resets:
# by default an X server resets when its last client leaves, and a client that connects while
# it does (the next run's window manager, on a loaded machine) is refused. Sets xvfb_pid and
# exports DISPLAY; returns 1 when none starts.
start_xvfb() {  # start_xvfb [SCREEN]
  local screen=${1:-1280x1024} n=""
  Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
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
  if wait_gone "$game_pid" "$1"; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    return 0
  fi
  describe_running_game
  if [ "${2:-}" = kill ]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}

# Waits up to SECONDS for the process PID to end (a child of the script stays a zombie until
# waited for, which kill -0 still finds: its state is read instead); false if it has not.
wait_gone() {  # wait_gone PID SECONDS
  local deadline=$((SECONDS + $2))
  while process_alive "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
process_alive() {  # process_alive PID: running, not a zombie
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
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

ok() { echo "ok:   $*"; }  # ok WHAT: a check made without `check` has passed

# The end of a script that counted its failed checks: all passed (TEXT after the line), or fail.
report_checks() {  # report_checks [TEXT]
  [ "$failures" -eq 0 ] || fail "$failures check(s) failed"
  echo "all checks passed${1:+ $1}"
}

fail() {  # fail WHAT: ends the script, with the start of the game's stderr
  echo "FAIL: $*"
  if [ -s "$work/game.err" ]; then
    echo "--- stderr of the game"
    head -n 30 "$work/game.err"
  fi
  exit 1
}

# ---- the game ---------------------------------------------------------------------------------
# The game ($game, under $game_runner where that is set, as Wine runs an exe) started in the
# background with the usual environment: no sound (SDL_AUDIODRIVER=dummy) and one window pixel a
# frame pixel (DROPLINE_SCALE=1), then each VAR=value over it; -u VAR leaves VAR out of it (the
# usual value too). Its standard output and error go to NAME.out and NAME.err (game.*); the
# arguments after -- are the game's. Sets game_pid.
run_game() {  # run_game [-n NAME] [VAR=value | -u VAR]... [-- ARGUMENT...]
  local name=game unset=() vars=() usual=() value
  if [ "${1:-}" = -n ]; then
    name=$2
    shift 2
  fi
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    if [ "$1" = -u ]; then
      unset+=(-u "$2")
      shift
    else
      vars+=("$1")
    fi
    shift
  done
  [ $# -eq 0 ] || shift
  for value in SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1; do
    [[ " ${unset[*]} " == *" ${value%%=*} "* ]] || usual+=("$value")
  done
  env "${unset[@]}" "${usual[@]}" "${vars[@]}" ${game_runner:+"$game_runner"} "$game" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" &
  game_pid=$!
}

# run_game, then its window found within SECONDS (wid); the test fails without one ("LABEL: "
# or "NAME: " before the reason where given). The rest is run_game's: VAR=value, -u VAR, --.
launch_game() {  # launch_game [-n NAME] [-l LABEL] SECONDS [VAR=value | -u VAR]... [-- ARGUMENT...]
  local name=game label=""
  if [ "$1" = -n ]; then
    name=$2 label="$2: "
    shift 2
  fi
  if [ "$1" = -l ]; then
    label="$2: "
    shift 2
  fi
  local seconds=$1
  shift
  run_game -n "$name" "$@"
  wid=$(find_window "$seconds") || true
  [ -n "$wid" ] || fail "${label}no window titled Dropline within $seconds s"
}

# Waits at most SECONDS until the game waits for a press: its hand drawn at (X, Y), the park by
# default, in a shot of the window; the last shot is "now". False at once when the game has
# ended. After a click, once the game has taken it (click holds it so), and TURN_SETTLE seconds
# (0.2) later. A script may define turn_shot_ready (a shot is taken only when it succeeds) and
# turn_shot_seen SHOWN (called with each shot, SHOWN yes for the one that ends the wait, else no).
wait_for_turn() {  # wait_for_turn SECONDS [X Y]
  local deadline=$((SECONDS + $1)) x=${2:-$PARK_X} y=${3:-$PARK_Y}
  sleep "${TURN_SETTLE:-0.2}"
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if turn_shot_ready && shoot now; then
      if pointer_at now "$x" "$y"; then
        turn_shot_seen yes
        return 0
      fi
      turn_shot_seen no
    fi
    sleep 0.05
  done
  return 1
}
turn_shot_ready() { :; }
turn_shot_seen() { :; }

# The pointer parked and the first turn waited for, at most SECONDS; else the test fails.
wait_first_turn() {  # wait_first_turn SECONDS
  park
  wait_for_turn "$1" || fail "the game does not wait for the first move within $1 s"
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
# A click the game takes, at window position (X, Y) of a window at DROPLINE_SCALE=1, then the
# pointer parked. The game sees a press at its polls, and one made and let go while it is busy
# (or kept from running on a loaded machine) is lost, so the button is held down from when the
# game shows its hand there (it waits for a press) until the hand is gone (the press is taken;
# the game then waits for the release). Each wait has a generous limit, after which the click
# goes on as it is: what the game did with it is then for the caller's checks to find.
click() {  # click X Y
  xdotool mousemove --window "$wid" "$1" "$2"
  eventually 60 hand_shot_at "$1" "$2" || echo "note: no hand at ($1, $2) to click with"
  xdotool mousedown 1
  eventually 60 press_taken "$1" "$2" || echo "note: the press at ($1, $2) was not taken"
  xdotool mouseup 1
  park 2>/dev/null || true  # not where the click closed the window
}
hand_shot_at() { shoot press && pointer_at press "$1" "$2"; }    # hand_shot_at X Y
press_taken() { ! game_running || ! hand_shot_at "$1" "$2"; }   # press_taken X Y (or the game gone)
game_running() { [ -n "${game_pid:-}" ] && kill -0 "$game_pid" 2>/dev/null; }
not() { ! "$@"; }  # not COMMAND...
# QUIT, held down until the game has ended (QUIT is taken on the press): the game sees a held
# button whenever it looks, however late. X Y is QUIT in window coordinates (those of a window
# at DROPLINE_SCALE=1 by default). Sets status as wait_exit does.
quit_held() {  # quit_held SECONDS [X Y]
  xdotool mousemove --window "$wid" "${2:-610}" "${3:-340}"
  xdotool mousedown 1
  wait_exit "$1"
  xdotool mouseup 1 2>/dev/null || true
}

# ---- screenshots and pixels -------------------------------------------------------------------
# With DROPLINE_SCALE=1 a window pixel is a frame pixel, so a frame position is a position in a
# shot of the window.
# A window destroyed while import reads it can leave import waiting for ever: it is given 15 s,
# where a shot on a loaded machine takes a second or two.
shoot() { timeout 15 import -window "${2:-$wid}" "$work/$1.png" 2>/dev/null; }  # shoot NAME [WINDOW]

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

# The leftmost open column each turn until the result shows, at most 32 moves, each answered
# within 90 s; sets moves. False, with the reason in play_fault, when an answer or the result
# does not come.
play_to_result() {
  local board
  moves=0
  board=$(read_board now)
  until banner_shown now; do
    click $((50 * $(leftmost_open "$board") + 40)) 150
    moves=$((moves + 1))
    wait_for_turn 90 || { play_fault="no answer within 90 s after move $moves"; return 1; }
    board=$(read_board now)
    [ "$moves" -lt 32 ] || { play_fault="32 moves without a result"; return 1; }
  done
}

# ---- a window manager and the picture's place in a window of any size ------------------------
# Starts openbox (full screen and resizing are requests to a window manager) and waits until it
# has started: it announces itself (_NET_SUPPORTING_WM_CHECK) before it has set up its
# desktops (_NET_NUMBER_OF_DESKTOPS), and manages windows after that. Sets wm_pid. Returns 1
# when openbox is not installed or does not start. A window it is to manage is still waited
# for with wait_managed: a window is managed once the manager has taken its map request.
start_openbox() {
  command -v openbox >/dev/null || return 1
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  eventually 60 wm_started && return 0
  echo "--- openbox did not announce itself within 60 s (running: $(kill -0 "$wm_pid" 2>/dev/null && echo yes || echo no)); its log:"
  tail -n 20 "$work/wm.log"
  xprop -root _NET_SUPPORTING_WM_CHECK _NET_NUMBER_OF_DESKTOPS 2>&1 | head -n 4
  return 1
}
# The root names the window manager's check window, and that window is there: the server keeps
# the root's properties after a window manager has gone, its window not.
wm_started() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') &&
    xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 &&
    xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -q ' = '
}

# Waits up to SECONDS (60) until the window manager manages the window (the game's by
# default): it has framed it (_NET_FRAME_EXTENTS) and mapped it (WM_STATE Normal). Until then
# it neither places the window nor takes its requests, such as full screen.
wait_managed() {  # wait_managed [WID] [SECONDS]
  eventually "${2:-60}" managed "${1:-$wid}"
}
managed() {  # managed WID
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}

# Waits up to SECONDS (30) until the keyboard focus is on the window (the game's by default),
# asking for it (through the window manager where there is one) until it is.
focus_window() {  # focus_window [WID] [SECONDS]
  eventually "${2:-30}" take_focus "${1:-$wid}"
}
take_focus() {  # take_focus WID
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  if [ -n "${wm_pid:-}" ]; then
    xdotool windowactivate "$1" 2>/dev/null || true
  else
    xdotool windowfocus "$1" 2>/dev/null || true
  fi
  return 1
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
# hand_shown NAME: white hand pixels around the parked pointer, in window pixels (the picture
# has no white of its own there).
hand_shown() {
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(to_window $((PARK_X - 4)) $((PARK_Y - 2)) $vp)"
  read -r x1 y1 <<<"$(to_window $((PARK_X + 12)) $((PARK_Y + 14)) $vp)"
  [ "$(count_colour "$1" $((x1 - x0)) $((y1 - y0)) "$x0" "$y0" 255,255,255)" -gt 10 ]
}
# Keys typed into the focused window, 60 ms apart.
keys() { xdotool key --delay 60 "$@"; }

# Waits at most SECONDS for the parked pointer; the last shot is "now". After a click, the
# click must have been taken first (click_in_picture holds it so), or the hand still shown before it counts.
wait_for_hand() {  # wait_for_hand SECONDS
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    if shoot now && hand_shown now; then return 0; fi
    sleep 0.05
  done
  return 1
}
# A click the game takes on frame pixel (FX, FY) of the picture at $vp, held as click holds it,
# for a place the game does not redraw between the press and the release (a column; the board
# has white of its own, so the hand is told from a shot without it); then the pointer parked in
# the picture. The pointer must be away from (FX, FY) when it is called (parked).
click_in_picture() {  # click_in_picture FX FY
  local x y box
  box=$(hand_box "$1" "$2")
  shoot before-click || true
  read -r x y <<<"$(to_window "$1" "$2" $vp)"
  xdotool mousemove --window "$wid" "$x" "$y"
  eventually 60 not shot_box_same $box || echo "note: no hand at frame ($1, $2) to click with"
  xdotool mousedown 1
  eventually 60 shot_box_same $box || echo "note: the press at frame ($1, $2) was not taken"
  xdotool mouseup 1
  read -r x y <<<"$(to_window "$PARK_X" "$PARK_Y" $vp)"
  xdotool mousemove --window "$wid" "$x" "$y" 2>/dev/null || true  # not where the click closed it
}
hand_box() {  # hand_box FX FY: "W H X Y" in window pixels of the hand's 16 x 16 with its hot spot there
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(to_window $(($1 - 5)) $(($2 - 3)) $vp)"
  read -r x1 y1 <<<"$(to_window $(($1 + 13)) $(($2 + 15)) $vp)"
  echo "$((x1 - x0)) $((y1 - y0)) $x0 $y0"
}
shot_box_same() { shoot press && same_region before-click press "$@"; }  # shot_box_same W H X Y

# Resizes the window (the game's) and waits until the picture has its new place: "X Y W H" in $vp.
resize_to() {  # resize_to W H
  local old=${vp:-none}
  local deadline=$((SECONDS + 60))
  xdotool windowsize "$wid" "$1" "$2"
  while [ "$SECONDS" -lt "$deadline" ]; do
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

# F11 to the game's window once the keyboard focus is on it, then a wait of at most 60 s until
# the command succeeds (the window manager takes its time on a busy machine). The window must
# be managed (wait_managed): full screen is the window manager's to grant.
press_f11_until() {  # press_f11_until COMMAND...
  focus_window || echo "note: the keyboard focus did not come to the game's window"
  xdotool key F11
  eventually 60 "$@"
}
covers_screen() { [ "$(geometry)" = "0 0 $SCREEN_W $SCREEN_H" ]; }

# Ends the test when a program it needs is not installed.
require_tools() {  # require_tools PROGRAM...
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}
