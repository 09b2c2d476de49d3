#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on a copy with an include planted
# against the order: one pointing up, one pointing sideways between two backends.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
check="$top/tools/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$check" "$top/src" >/dev/null

expect_refused() {  # file, header, what the message must say
  rm -rf "$work/src" && cp -r "$top/src" "$work/src"
  printf '#include "%s"\n' "$2" >>"$work/src/$1"
  if python3 "$check" "$work/src" 2>"$work/err"; then
    echo "check-layers accepted $1 including $2" >&2
    exit 1
  fi
  grep -q "$3" "$work/err" || { echo "unexpected message:" >&2; cat "$work/err" >&2; exit 1; }
}

expect_refused board/four.cpp screen/pieces.h "board includes screen (up)"
expect_refused core/random.cpp board/board.h "core includes board (up)"
expect_refused gfx/lines.cpp screen/pieces.h "gfx includes screen (up)"
expect_refused platform/headless/headless_platform.cpp platform/sdl/time/clock.h "sideways"
echo "check-layers: passes on the tree, refuses planted includes"
