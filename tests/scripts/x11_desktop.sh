#!/usr/bin/env bash
# The game among the things a desktop does around it: the command-line options, the exit
# without a display, closed standard descriptors, a standard output whose reader has gone,
# Ctrl+Q, the settings in the environment (a scale too large for the desktop, values not
# understood), the smallest window, a window far larger than the screen, and the window icon.
# Checked on the real binary; all but the first part in an X server of its own with a window
# manager (Xvfb, openbox).
# Arguments: the game binary, dropline-search (unused here).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

game=${1:?usage: x11_desktop.sh GAME_BINARY [SEARCH_BINARY]}
begin_test
SCREEN_W=1920
SCREEN_H=1080
require_tools Xvfb xdotool xwininfo xprop perl timeout

EGA="This program requires EGA or VGA"
# perl -e "$NO_READER" -- COMMAND...: the command with its standard output a pipe whose reader
# has already gone, SIGPIPE at its default (as a shell leaves it).
# shellcheck disable=SC2016  # perl's variables
NO_READER='$SIG{PIPE} = "DEFAULT"; pipe(my $r, my $w) or die; close $r;
  open(STDOUT, ">&", $w) or die; close $w; exec @ARGV or die'
our_lines() { grep -c '^dropline: ' "$work/$1.err" || true; }  # our_lines NAME

# ---- without a display ----------------------------------------------------------------------
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@"; }

status=0
nodisplay timeout 10 "$game" --version >"$work/version.out" 2>"$work/version.err" || status=$?
check "--version: status 0 (got $status)" test "$status" = 0
check "--version: exactly 'dropline 91.01.14'" cmp -s "$work/version.out" <(echo "dropline 91.01.14")
for option in --help -h; do
  status=0
  nodisplay timeout 10 "$game" "$option" >"$work/help$option.out" 2>"$work/help$option.err" ||
    status=$?
  check "$option: status 0 and nothing on standard error (got $status)" \
    test "$status" = 0 -a ! -s "$work/help$option.err"
  missing=""
  for word in "Usage: dropline" "capital D" F11 Alt+Enter Ctrl+Q DROPLINE_SCALE \
    DROPLINE_FULLSCREEN DROPLINE_TRACE_STARTUP "Files:"; do
    grep -qF -- "$word" "$work/help$option.out" || missing+=" '$word'"
  done
  check "$option: the usage names the argument, the keys, the variables, the files${missing:+ (missing$missing)}" \
    test -z "$missing"
done
check "-h prints what --help prints" cmp -s "$work/help--help.out" "$work/help-h.out"

# Any other first argument is the game's: without a display it ends as the game does.
for argument in D --helpme -H --Version -help; do
  status=0
  nodisplay timeout 20 "$game" "$argument" >"$work/arg.out" 2>/dev/null || status=$?
  check "'$argument' starts the game (no display: status 1 and the message, got $status)" \
    test "$status" = 1 -a "$(cat "$work/arg.out")" = "$EGA"
done
# A second argument is ignored: --help with one is --help.
status=0
nodisplay timeout 10 "$game" --help extra >"$work/arg.out" 2>/dev/null || status=$?
check "--help with a second argument is --help (status $status)" \
  test "$status" = 0 -a "$(head -c 15 "$work/arg.out")" = "Usage: dropline"

# A display number that no X server answers.
free=""
for n in $(seq 761 800); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { free=$n && break; }
done
status=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$free" SDL_AUDIODRIVER=dummy \
  timeout 20 "$game" >"$work/nox.out" 2>"$work/nox.err" || status=$?
check "no X server on :$free: status 1 (got $status)" test "$status" = 1
check "no X server: the message alone on standard output" \
  cmp -s "$work/nox.out" <(echo "$EGA")
check "no X server: one line on standard error: cannot open display \":$free\"" \
  test "$(our_lines nox) $(grep '^dropline: ' "$work/nox.err")" = \
  "1 dropline: cannot open display \":$free\""
nodisplay timeout 20 "$game" >/dev/null 2>"$work/nodisplay.err" || true
check "no DISPLAY at all: one line on standard error saying why" test "$(our_lines nodisplay)" = 1
status=0
nodisplay timeout 20 perl -e "$NO_READER" -- "$game" 2>/dev/null || status=$?
check "no display, standard output a pipe without a reader: status 1, not SIGPIPE (got $status)" \
  test "$status" = 1

# ---- in an X server -------------------------------------------------------------------------
begin_x "${SCREEN_W}x${SCREEN_H}"
start_openbox || fail "openbox did not start"

launch() {  # launch NAME [VAR=value...]: output to NAME.out and NAME.err; sets game_pid, wid
  launch_game -n "$1" 60 -u DROPLINE_SCALE "${@:2}"
  # Managed: the window manager has framed it, so what it asks of the window now applies.
  wait_managed || fail "$1: the window manager did not take the window within 60 s"
}
geometry_is() { [ "$(geometry)" = "$1" ]; }  # geometry_is "X Y W H"
until_geometry() { eventually "$1" geometry_is "$2"; }  # until_geometry SECONDS "X Y W H"
size() { geometry | cut -d' ' -f3- | tr ' ' x; }
size_is_not() { [ "$(size)" != "$1" ]; }  # size_is_not WxH
end_game() {  # end_game: SIGTERM, then status (the game takes SIGTERM before it has a window)
  kill -TERM "$game_pid" 2>/dev/null || true
  wait_exit 60 kill
}
# QUIT held down until the game has ended, once the window is managed and the game waits for a
# move (its hand at the park), the window showing the picture at DROPLINE_SCALE=1; sets status.
quit_when_waiting() {  # quit_when_waiting
  wait_managed || echo "note: the window manager did not take the window within 60 s"
  park
  wait_for_turn 60 || echo "note: the game showed no hand at the park"
  quit_held 60
}

# Closed standard descriptors: the X connection must not become standard error. Lines go to
# standard error at start (a value not understood, the start-up trace).
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 DROPLINE_FULLSCREEN=maybe DROPLINE_TRACE_STARTUP=1 \
  "$game" <&- >&- 2>&- &
game_pid=$!
wid=$(find_window 60) || true
check "0, 1 and 2 closed: the window shows" test -n "$wid"
if [ -n "$wid" ]; then quit_when_waiting; else wait_exit 60 kill; fi
check "0, 1 and 2 closed: QUIT ends the game, status 0 (got $status)" test "$status" = 0
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=abc DROPLINE_TRACE_STARTUP=1 "$game" \
  >"$work/closed2.out" 2>&- &
game_pid=$!
wid=$(find_window 60) || true
check "2 closed: the window shows" test -n "$wid"
end_game
check "2 closed: SIGTERM ends the game, status 0 (got $status)" test "$status" = 0
check "2 closed: the closing text is written" closing_text_written closed2

# Standard output a pipe whose reader has gone: the closing text is lost, the exit is clean.
env SDL_AUDIODRIVER=dummy DROPLINE_SCALE=1 perl -e "$NO_READER" -- "$game" 2>"$work/pipe.err" &
game_pid=$!
wid=$(find_window 60) || true
check "no reader on standard output: the window shows" test -n "$wid"
if [ -n "$wid" ]; then quit_when_waiting; else wait_exit 60 kill; fi
check "no reader on standard output: QUIT ends with status 0, not SIGPIPE (got $status)" \
  test "$status" = 0

# Ctrl+Q is a quit request.
launch ctrlq DROPLINE_SCALE=1
focus_window || echo "note: the keyboard focus did not come to the game's window"
xdotool key ctrl+q
wait_exit 60 kill
check "Ctrl+Q ends the game, status 0 (got $status)" test "$status" = 0
check "Ctrl+Q: the closing text is written" closing_text_written ctrlq

# The settings.
# 3x (1920 x 1050) fits the screen, but not with openbox's frame round it: once framed, 2x.
launch scale4 DROPLINE_SCALE=4
eventually 10 eval '[ "$(size)" = 1280x700 ]'
got=$(size)
end_game
check "DROPLINE_SCALE=4 on a 1920 x 1080 desktop with a frame: the window at 2x, 1280 x 700 (got $got)" \
  test "$got" = 1280x700
check "DROPLINE_SCALE=4: a line on standard error for each lowering, naming the scale" \
  test "$(our_lines scale4) $(grep -c 'DROPLINE_SCALE=4.*scale 3' "$work/scale4.err") $(grep -c 'DROPLINE_SCALE=3.*scale 2' "$work/scale4.err")" = "2 1 1"
default="$((SCREEN_H * 3 / 4 * 4 / 3))x$((SCREEN_H * 3 / 4))"
for value in 0 -1 abc 1.5 9 2x; do
  launch bad DROPLINE_SCALE="$value"
  got=$(size)
  end_game
  check "DROPLINE_SCALE=$value: the default window $default (got $got), one line naming it" \
    test "$got $(our_lines bad) $(grep -c "DROPLINE_SCALE=\"$value\".*1 to 8" "$work/bad.err")" = \
    "$default 1 1"
done
launch full DROPLINE_FULLSCREEN=yes
full=no
until_geometry 60 "0 0 $SCREEN_W $SCREEN_H" && full=yes
got=$(geometry)
end_game
check "DROPLINE_FULLSCREEN=yes: full screen (got $got)" test "$full" = yes
launch notfull DROPLINE_FULLSCREEN=maybe
got=$(size)
end_game
check "DROPLINE_FULLSCREEN=maybe: a window of $default (got $got), one line naming it" \
  test "$got $(our_lines notfull) $(grep -c 'DROPLINE_FULLSCREEN="maybe"' "$work/notfull.err")" = \
  "$default 1 1"

# The window icon (_NET_WM_ICON: for each image its width, its height, then ARGB pixels), then
# the smallest window and windows far larger than the screen.
launch sizes
xprop -id "$wid" -notype 32x _NET_WM_ICON | sed 's/.*= //' | tr -d ' ' | tr ',' '\n' |
  while read -r value; do echo $((value)); done >"$work/icon"
# One line an image: "SIZE RED CORNERS", its side, its EGA red pixels and its opaque corners.
icons=$(awk '{v[NR] = $1 + 0} END {
    for (i = 1; i + 1 <= NR; i += 2 + w * h) {
      w = v[i]; h = v[i + 1]; red = 0; opaque = 0
      for (p = 0; p < w * h; p++) if (v[i + 2 + p] == 0xffaa0000) red++
      split((i + 2) " " (i + 1 + w) " " (i + 2 + w * (h - 1)) " " (i + 1 + w * h), c, " ")
      for (k in c) if (v[c[k]] >= 2 ^ 24) opaque++
      printf "%d%s %d %d\n", w, (w == h ? "" : "x" h), red, opaque
    }
  }' "$work/icon")
check "the window icon comes at 16, 32, 48 and 64 pixels (got $(cut -d' ' -f1 <<<"$icons" | tr '\n' ' '))" \
  test "$(cut -d' ' -f1 <<<"$icons" | tr '\n' ' ')" = "16 32 48 64 "
check "each size is the player's red piece (a fifth or more of it EGA red)" \
  test "$(awk '$2 * 5 < $1 * $1' <<<"$icons" | wc -l)" = 0
check "each size is transparent in its four corners" test "$(awk '$3 != 0' <<<"$icons" | wc -l)" = 0
before=$(size)
xdotool windowsize "$wid" 100 100
eventually 60 size_is_not "$before" || echo "note: the window kept its size $before"
read -r w h <<<"$(size | tr x ' ')"
check "the window is kept at 320 x 240 at least (asked for 100 x 100, got ${w}x$h)" \
  test "$w" -ge 320 -a "$h" -ge 240
# A window far larger than the screen is shrunk to the largest display, so that what is drawn
# for it stays as small as the screen: memory does not follow the window.
for side in 16384 32767; do
  xdotool windowsize "$wid" "$side" "$side"
  shrunk() { [ "$(geometry | cut -d' ' -f3-)" = "$SCREEN_W $SCREEN_H" ]; }
  check "a $side x $side window is shrunk to the screen (got $(geometry | cut -d' ' -f3-))" \
    eventually 10 shrunk
  sleep 1
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo none)
  echo "peak resident memory after a $side x $side window: $rss kB"
  check "after a $side x $side window the game lives on, under 64 MB resident (peak $rss kB)" \
    test "$rss" != none -a "${rss:-0}" -lt 65536
done
end_game
check "the large window: SIGTERM ends the game, status 0 (got $status)" test "$status" = 0

report_checks
