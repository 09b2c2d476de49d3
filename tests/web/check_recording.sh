#!/usr/bin/env bash
# Measures a recording of the page's sound with the project's tone analysis and checks it as the
# desktop's recording is checked (tests/scripts/lib/check_sounds.sh): every drop's tones, the
# fanfare, silence at the end; a tone held longer only where the machine held the page up.
# Arguments: tone-analysis, the raw recording (16-bit mono), its sample rate, the drops' landing
# rows (one a line, in the order the pieces fell), the page's tone log, and the samples of its
# renderer's main thread and of the host's steal (tests/support/sample_machine.py).
set -euo pipefail
# shellcheck source=../scripts/lib/check_sounds.sh
. "$(cd "$(dirname "$0")" && pwd)/../scripts/lib/check_sounds.sh"

analyser=${1:?usage: check_recording.sh TONE_ANALYSIS RAW RATE ROWS LOG SAMPLES}
raw=${2:?} rate=${3:?} rows=${4:?} log=${5:?} samples=${6:?}
[ -s "$log" ] || { echo "FAIL: the page kept no tone log"; exit 1; }
"$analyser" --self-test >/dev/null || { echo "FAIL: tone-analysis does not pass its self-test"; exit 1; }
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
"$analyser" --rate "$rate" "$raw" >"$runs" || { echo "FAIL: tone-analysis failed on the recording"; exit 1; }
# No screenshots are taken while the page plays.
check_sounds "$runs" "$rows" "$log" "$samples" /dev/null || {
  echo "--- runs (start ms, duration ms, Hz)"
  head -n 200 "$runs"
  exit 1
}
