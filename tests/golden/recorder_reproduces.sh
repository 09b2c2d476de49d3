#!/usr/bin/env bash
# The golden runs are what dropline-record-golden writes: it records its scenarios again into a
# scratch folder, and each file must equal the committed one byte for byte. A difference means
# the game or a scenario changed without the runs being recorded again (see README.md here).
# Usage: recorder_reproduces.sh DROPLINE_RECORD_GOLDEN
set -euo pipefail
recorder=${1:?usage: recorder_reproduces.sh DROPLINE_RECORD_GOLDEN}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$recorder" "$work" >"$work/recorder.log" || { cat "$work/recorder.log"; exit 1; }
made=0 failures=0
for file in "$work"/*.run; do
  name=$(basename "$file")
  made=$((made + 1))
  if ! cmp -s "$file" "$here/$name"; then
    echo "FAIL: $name differs from the committed golden run:"
    diff "$here/$name" "$file" | head -n 10
    failures=$((failures + 1))
  fi
done
[ "$made" -gt 0 ] || { echo "FAIL: the recorder wrote no run"; exit 1; }
echo "$made recorded, $failures differ"
[ "$failures" = 0 ]
