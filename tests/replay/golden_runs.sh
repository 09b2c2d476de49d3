#!/usr/bin/env bash
# Every golden run replays as it was recorded: dropline-replay --check plays each
# tests/golden/*.run on the headless machine and compares every frame change, tone change and the
# end. A run that differs is named with the first difference the replay found.
# Usage: golden_runs.sh DROPLINE_REPLAY GOLDEN_FOLDER
set -uo pipefail
replay=${1:?usage: golden_runs.sh DROPLINE_REPLAY GOLDEN_FOLDER}
folder=${2:?usage: golden_runs.sh DROPLINE_REPLAY GOLDEN_FOLDER}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
runs=0 failures=0
for file in "$folder"/*.run; do
  [ -f "$file" ] || continue
  runs=$((runs + 1))
  status=0
  "$replay" --check "$file" >"$out" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    echo "FAIL: $(basename "$file"): dropline-replay --check ended with status $status:"
    sed 's/^/  /' "$out"
  else
    echo "ok: $(basename "$file"): $(tail -n 1 "$out")"
  fi
done
if [ "$runs" = 0 ]; then
  echo "FAIL: $folder holds no golden run (*.run)"
  exit 1
fi
echo "$runs golden runs replayed, $failures differ"
[ "$failures" = 0 ]
