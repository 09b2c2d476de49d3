#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on a copy with an include planted
# against the layer table: pointing up, across from one stack to the other (the rules and the
# machine), and sideways between two backends.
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

expect_refused board/four.cpp screen/pieces.h "board includes screen,"
expect_refused core/random.cpp board/board.h "core includes board,"
expect_refused gfx/lines.cpp screen/pieces.h "gfx includes screen,"
expect_refused board/four.cpp gfx/gfx.h "board includes gfx,"
expect_refused player/search.cpp platform/platform.h "player includes platform,"
expect_refused gfx/fill.cpp board/board.h "gfx includes board,"
expect_refused core/random.cpp platform/platform.h "core includes platform,"
expect_refused platform/headless/headless_platform.cpp platform/sdl/time/clock.h "sideways"
echo "check-layers: passes on the tree, refuses planted includes"
