# shellcheck shell=bash disable=SC2034,SC2154  # the callers own these variables and read these
# Helpers shared by the scripts that run the real game as a Wayland client of weston, inside an
# X server of their own (x11_common.sh, sourced first): sourced, never run; not a test (CTest
# takes only the scripts directly in tests/scripts/).
#
# They use the caller's variables: work, game, game_pid and weston_pids (which the caller's
# begin_test is to end). Sourcing sets XDG_RUNTIME_DIR (weston's sockets) and the output's size.
#   start_weston NAME BACKEND       weston on socket NAME, listening there
#   start_weston_in_x NAME          weston's X11 backend with a seat, its window on the X
#                                   server found (weston_wid, at WX WY) and given the focus
#   launch NAME SOCKET [VAR=value...] [-- ARGUMENT...]   the game on SOCKET; NAME.out, NAME.err
#   wl_shoot NAME                   the whole output through weston's screenshooter
#   picture_is W H                  a fresh shot "now" whose picture is W x H: pic, PX, PY and
#                                   the picture alone in now-pic.png
#   rest, at X Y, tap X Y, reenter  the X pointer on weston's output (see each)

# weston's own folder for its sockets, as a session's XDG_RUNTIME_DIR is.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
OUT_W=1200
OUT_H=900
WL_SOCKET=seat  # the compositor wl_shoot reads

# Starts weston with BACKEND on socket NAME and waits until it listens there.
start_weston() {  # start_weston NAME BACKEND
  weston --backend="$2" --socket="$1" --width=$OUT_W --height=$OUT_H --idle-time=0 --debug \
    >"$work/$1.log" 2>&1 &
  weston_pids+=" $!"
  eventually 30 test -S "$XDG_RUNTIME_DIR/$1"
}

# weston with a seat, inside the X server. weston follows the X pointer once it has entered
# weston's window: it starts outside it (the server starts it in the middle of the screen,
# where the window will be, and a pointer that was there before the window gets no enter
# event, so weston would never follow it). A position on weston's output is WX, WY further on
# the screen. The X keyboard focus goes to weston's window: the X server is never reset, and a
# window that had the focus before may have gone, leaving the focus nowhere. False with what
# failed on standard output.
start_weston_in_x() {  # start_weston_in_x NAME
  xdotool mousemove 1279 1023
  start_weston "$1" x11-backend.so || { echo "weston's X11 backend did not start" && return 1; }
  weston_wid=$(timeout 30 xdotool search --sync --onlyvisible --class '^Weston Compositor$' | head -n 1)
  [ -n "$weston_wid" ] || { echo "weston's window did not appear" && return 1; }
  read -r WX WY _ _ <<<"$(geometry "$weston_wid")"
  focus_window "$weston_wid" || { echo "weston's window did not take the keyboard focus" && return 1; }
}

# The game on Wayland socket SOCKET, output to NAME.out and NAME.err, with dummy sound unless a
# VAR=value says otherwise; the arguments after -- go to the game. In a sanitizer build
# LeakSanitizer is off for these runs: libdecor's plugin is unloaded before the leak check, so
# what it and the font libraries under it keep cannot be told from ours (the X11 runs of the
# other tests check the game's own memory).
launch() {  # launch NAME SOCKET [VAR=value...] [-- ARGUMENT...]
  run_game -n "$1" -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$2" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${@:3}"
}

# The whole output through weston's screenshooter, to NAME.png.
wl_shoot() {  # wl_shoot NAME
  local dir=$work/shots
  rm -rf "$dir" && mkdir "$dir"
  (cd "$dir" && WAYLAND_DISPLAY=$WL_SOCKET timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$dir"/*.png "$work/$1.png" 2>/dev/null
}
# The game's picture in shot NAME: "X Y W H" of the largest region of EGA blue (the frame's
# own edge is blue all round, so its blue is one region), so that weston's pointer, wherever
# weston has it, is never taken for a part of the picture.
picture_in() {  # picture_in NAME
  convert "$work/$1.png" -fill white -opaque 'rgb(0,0,170)' -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF == "srgb(255,255,255)" && $4 > best {best = $4; box = $2}
      END {if (box != "") {split(box, b, /[x+]/); print b[3], b[4], b[1], b[2]}}'
}
# A fresh shot "now" whose picture is W x H; its place in pic ("X Y W H"), the picture alone in
# now-pic.png (frame pixels, for the shared board and pointer readers).
picture_is() {  # picture_is W H
  wl_shoot now || return 1
  pic=$(picture_in now)
  [ "$(cut -d' ' -f3- <<<"$pic")" = "$1 $2" ] || return 1
  read -r PX PY _ _ <<<"$pic"
  convert "$work/now.png" -crop "640x350+$PX+$PY" +repage "$work/now-pic.png"
}

# Where the pointer rests while the screen is read: a corner of the output, off every window;
# the pointer's own picture there is left out of the search for the game's.
REST_X=5
REST_Y=$((OUT_H - 10))
rest() { xdotool mousemove $((WX + REST_X)) $((WY + REST_Y)); }
at() { xdotool mousemove $((WX + $1)) $((WY + $2)); }  # at X Y: the pointer to output (X, Y)
tap() { at "$1" "$2" && sleep 0.05 && xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1; }
# The pointer out of weston's window and back: weston takes it up at the enter, so a pointer
# that entered while weston was still starting is taken up now.
reenter() { xdotool mousemove 1279 1023 && sleep 0.2 && rest && sleep 0.2; }
