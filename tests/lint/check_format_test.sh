#!/usr/bin/env bash
# The format check passes a file laid out by clang-format and fails one that is not, naming it;
# both files sit beside a copy of the project's .clang-format, as files of the tree do.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
check="$top/tools/check-format"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$top/.clang-format" "$work/"
printf 'int twice(int x) {\n  return 2 * x;\n}\n' >"$work/tidy.cpp"
printf 'int  twice( int x ){ return 2*x; }\n' >"$work/untidy.cpp"

"$check" "$work/tidy.cpp" >/dev/null || { echo "check-format refused a tidy file" >&2; exit 1; }
if "$check" "$work/tidy.cpp" "$work/untidy.cpp" 2>"$work/err" >/dev/null; then
  echo "check-format accepted an untidy file" >&2
  exit 1
fi
grep -q untidy.cpp "$work/err" || { echo "unexpected message:" >&2; cat "$work/err" >&2; exit 1; }
echo "check-format: passes a tidy file, refuses an untidy one"
