#!/usr/bin/env bash
# A change to what the game sounds is caught by replaying the golden runs: the source tree is
# copied, the fall's tone in the copy is raised by one hertz (1901 - 100 x row where the game
# plays 1900 - 100 x row), only dropline-replay is built there, and its --check of each golden
# run that has a fall with the sound on must end with status 1 and name the read of the run's
# first fall tone and both tones.
# Usage: planted_fall_tone.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
source_dir=${1:?usage: planted_fall_tone.sh SOURCE_DIR CXX_COMPILER}
compiler=${2:?usage: planted_fall_tone.sh SOURCE_DIR CXX_COMPILER}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# What configuring and building the game read: the build files, the sources, the tools, the
# data the install rules name.
mkdir "$work/tree"
cp -r "$source_dir"/CMakeLists.txt "$source_dir"/cmake "$source_dir"/src "$source_dir"/tools \
  "$source_dir"/data "$work/tree/"
effects=$work/tree/src/screen/effects.cpp
sed -i 's/tone_if_sound(1900 - 100 \* row);/tone_if_sound(1901 - 100 * row);/' "$effects"
if ! grep -q 'tone_if_sound(1901 - 100 \* row);' "$effects"; then
  echo "FAIL: the fall tone (tone_if_sound(1900 - 100 * row)) is not in src/screen/effects.cpp:"
  echo "  the fault could not be planted; this test needs to follow the code"
  exit 1
fi

started=$(date +%s)
cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
  -DDROPLINE_TESTS=OFF -DDROPLINE_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j"$(nproc)" --target dropline-replay >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; exit 1; }
echo "the copy with the planted fault built in $(($(date +%s) - started)) s"

# Each golden run whose sound is on during a fall: it has a tone line of the top row's tone.
checked=0
for file in "$source_dir"/tests/golden/*.run; do
  first=$(grep -m 1 -E '^t [0-9]+ [0-9]+ 1900$' "$file" || true)
  [ -n "$first" ] || continue
  checked=$((checked + 1))
  read -r _ at ms _ <<<"$first"
  name=$(basename "$file")
  status=0
  "$work/build/dropline-replay" --check "$file" >"$work/out.txt" 2>&1 || status=$?
  expected="the replay differs from the recorded run: at read $at the tone became 1901 Hz at $ms ms where the recorded run had 1900 Hz at $ms ms (read $at)"
  if [ "$status" != 1 ]; then
    fail "$name: dropline-replay --check ended with status $status, not 1 (a difference)"
    sed 's/^/  /' "$work/out.txt"
  elif ! grep -qxF "$expected" "$work/out.txt"; then
    fail "$name: the replay did not name the first fall tone; expected: $expected"
    sed 's/^/  /' "$work/out.txt"
  else
    echo "ok: $name: $(tail -n 1 "$work/out.txt")"
  fi
done
if [ "$checked" = 0 ]; then
  echo "FAIL: no golden run in $source_dir/tests/golden has a fall with the sound on (a tone of 1900 Hz)"
  exit 1
fi
echo "$checked golden runs replayed with the planted fault, $failures not caught as they must be"
[ "$failures" = 0 ]
