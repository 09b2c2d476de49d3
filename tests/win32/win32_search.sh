#!/usr/bin/env bash
# dropline-search.exe under Wine searches exactly as the native program: its benchmark prints
# the same signature (trial moves and the hash of every answer) as the host's dropline-search.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (dropline-search).
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/lib/wine_common.sh"
search=${2:?usage: win32_search.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_search.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
trap wine_stop EXIT
native=$("$host_tools/dropline-search" --bench | grep '^search signature:')
windows=$(env -u DISPLAY timeout 300 "$WINE" "$search" --bench | tr -d '\r' | grep '^search signature:') ||
  { echo "FAIL: dropline-search.exe --bench printed no signature"; exit 1; }
[ "$windows" = "$native" ] || { echo "FAIL: under Wine \"$windows\", natively \"$native\""; exit 1; }
echo "ok:   dropline-search.exe prints the native signature: ${windows#search signature: }"
