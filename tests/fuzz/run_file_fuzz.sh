#!/usr/bin/env bash
# Fuzzes the run file's reader for a while (run_file_fuzz.cpp, libFuzzer), from a corpus that
# starts as the *.run files of the input folders and grows in the work folder between runs.
# Fails when the fuzzer finds an input that crashes the reader, hangs it or breaks a promise of
# the target, and shows that input; otherwise prints the fuzzer's figures.
#
#   run_file_fuzz.sh run FUZZER WORK SECONDS INPUT_FOLDER...
#   run_file_fuzz.sh build SOURCE_DIR CLANG_BUILD CLANG SECONDS INPUT_FOLDER...
#
# `build` first configures (or brings up to date) a clang build of the source tree in
# CLANG_BUILD, builds only the fuzz target there, and then runs it as `run` does.
set -euo pipefail
usage="usage: run_file_fuzz.sh run FUZZER WORK SECONDS FOLDER... | build SOURCE BUILD CLANG SECONDS FOLDER..."
mode=${1:?$usage}
shift

if [ "$mode" = build ]; then
  [ $# -ge 5 ] || { echo "$usage" >&2; exit 2; }
  source_dir=$1 build=$2 clang=$3
  shift 3
  mkdir -p "$build"
  started=$(date +%s)
  cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDROPLINE_TESTS=ON -DDROPLINE_BENCH=OFF >"$build/fuzz-configure.log" 2>&1 ||
    { cat "$build/fuzz-configure.log"; exit 1; }
  cmake --build "$build" -j"$(nproc)" --target run_file_fuzz >"$build/fuzz-build.log" 2>&1 ||
    { tail -n 40 "$build/fuzz-build.log"; exit 1; }
  echo "the fuzz target is built with $clang in $build ($(($(date +%s) - started)) s)"
  exec bash "$0" run "$build/tests/fuzz/run_file_fuzz" "$build/tests/fuzz/fuzzing" "$@"
fi

if [ "$mode" != run ] || [ $# -lt 4 ]; then
  echo "$usage" >&2
  exit 2
fi
fuzzer=$1 work=$2 seconds=$3
shift 3
mkdir -p "$work/corpus" "$work/seeds"
rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$work"/slow-unit-*
for folder in "$@"; do
  for file in "$folder"/*.run; do
    [ -f "$file" ] && cp "$file" "$work/seeds/"
  done
done
status=0
# New inputs go to the first folder (the corpus); the seeds are read only.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$(dirname "$0")/run_file.dict" -artifact_prefix="$work/" "$work/corpus" "$work/seeds" \
  >"$work/fuzz.log" 2>&1 || status=$?
# The figures: the coverage at the start and at the end, the executions and their pace.
grep -m 1 -E '^#[0-9]+[[:space:]]+INITED' "$work/fuzz.log" || true
grep -E '^#[0-9]+[[:space:]].*cov: ' "$work/fuzz.log" | tail -n 1 || true
grep -E '^Done [0-9]+ runs|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
  "$work/fuzz.log" || true
found=$(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
  -o -name 'oom-*' \) | head -n 1)
if [ "$status" != 0 ] || [ -n "$found" ]; then
  echo "FAIL: the fuzzer stopped with status $status"
  grep -E 'run_file_fuzz: broken|ERROR|SUMMARY|==[0-9]+==' "$work/fuzz.log" | head -n 20 || true
  tail -n 30 "$work/fuzz.log"
  if [ -n "$found" ]; then
    echo "the input that did it: $found ($(wc -c <"$found") bytes), escaped:"
    od -c "$found" | head -n 20
    echo "to run it again: $fuzzer $found"
  fi
  exit 1
fi
echo "ok: no input crashed the reader or broke a promise in ${seconds} s"
