#!/usr/bin/env bash
# Measures a recording of the page's sound with the project's tone analysis and checks it as the
# desktop's recording is checked (tests/scripts/lib/check_sounds.sh): every drop's tones and the
# fanfare in order, none shorter than the program holds it and none much longer, silence at the
# end.
# Arguments: tone-analysis, the raw recording (16-bit mono), its sample rate, and the drops'
# landing rows (one a line, in the order the pieces fell).
set -euo pipefail
# shellcheck source=../scripts/lib/check_sounds.sh
. "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/check_sounds.sh"

analyser=${1:?usage: check_recording.sh TONE_ANALYSIS RAW RATE ROWS}
raw=${2:?} rate=${3:?} rows=${4:?}
"$analyser" --self-test >/dev/null || { echo "FAIL: tone-analysis does not pass its self-test"; exit 1; }
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
"$analyser" --rate "$rate" "$raw" >"$runs" || { echo "FAIL: tone-analysis failed on the recording"; exit 1; }
check_sounds "$runs" "$rows" || {
  echo "--- runs (start ms, duration ms, Hz)"
  head -n 200 "$runs"
  exit 1
}
