#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests share, once a run: a fresh prefix takes Wine several
# seconds, a used one under a second. Argument: the prefix's folder (made anew).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/wine_common.sh"
prefix=${1:?usage: make_prefix.sh PREFIX}
rm -rf "$prefix"
export WINEPREFIX=$prefix
# No display: the prefix is made without windows.
env -u DISPLAY timeout 240 "$WINE" wineboot --init >/dev/null 2>&1 || { echo "FAIL: wineboot"; exit 1; }
timeout 60 "$WINESERVER" -w || true
[ -f "$prefix/system.reg" ] || { echo "FAIL: no prefix made in $prefix"; exit 1; }
echo "ok:   Wine prefix made in $prefix"
