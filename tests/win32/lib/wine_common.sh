# shellcheck shell=bash disable=SC2034
# What the Windows tests share: Wine found (wine64 on PATH or Debian's own path), its quiet
# settings, and starting a program under it. Sourced, never run.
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
