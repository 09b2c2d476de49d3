# shellcheck shell=bash disable=SC2034
# What the Windows tests share: Wine found (wine64 on PATH or Debian's own path), its quiet
# settings, and the desktop tests' helpers running the exe under it. Sourced, never run.
#
# WINEDEBUG=-all keeps Wine's own messages off standard error; winebus.sys (game controllers)
# is left out, as it alone keeps a core a few percent busy; no Mono or Gecko is asked for.
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winebus.sys=d;mscoree=d;mshtml=d"
[ -x "$WINE" ] || { echo "FAIL: Wine is not installed (scripts/install-deps win32)"; exit 1; }

# The end of a test: the prefix's wineserver shut down, so the next test starts clean.
wine_stop() {
  timeout 10 "$WINESERVER" -k 2>/dev/null || true
}

# begin_test (x11_common.sh) for a test of the exe, which wine_stop ends with the rest.
begin_wine_test() {  # begin_wine_test [keep-shots] [PID_VAR...]
  begin_test "$@"
  on_exit wine_stop
}

# The desktop tests' helpers (Xvfb, screenshots, the board read from pixels, clicks), which
# work on any program with a window titled Dropline.
# shellcheck source=../../scripts/lib/x11_common.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../scripts/lib/x11_common.sh"

# No sound server unless a test starts one: Wine's sound driver then finds no device at once.
export PULSE_SERVER=${PULSE_SERVER:-unix:/nonexistent}

# run_game and launch_game start the exe ($game) under Wine.
game_runner=$WINE

# Starts the exe ($1, the rest its arguments) under Wine in the background with the caller's
# environment alone, its standard output and error in $work/game.out and game.err; sets
# game_pid.
start_game() {
  "$WINE" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}
