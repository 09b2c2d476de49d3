#!/usr/bin/env bash
# What configuring the project asks for: the game builds without GoogleTest and Google Benchmark
# (tests and benchmarks are then left out, and always when Dropline is part of another
# project), asking for the tests without GoogleTest fails naming its package, and a missing
# font file fails naming the Debian package that holds it.
# Arguments: the game binary, dropline-search (both unused here).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
runs=0

ok() { echo "ok:   $*"; }
bad() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

configure() {  # configure SOURCE ARGS...: a fresh build folder each time; output in $work/out
  runs=$((runs + 1))
  build="$work/build$runs"
  cmake -S "$1" -B "$build" "${@:2}" >"$work/out" 2>&1
}

# The parts configured, as "game", "game tests", "game tests bench" and so on; ROOT is where the
# project's build folder lies inside $build (dropline when it is a subproject).
parts() {  # parts [ROOT]
  local root=$build/${1:-.} out=""
  [ -d "$root/CMakeFiles/dropline.dir" ] && out+=" game"
  [ -d "$root/tests" ] && out+=" tests"
  [ -d "$root/bench" ] && out+=" bench"
  echo "${out# }"
}

without_test_libraries=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

if configure "$top" "${without_test_libraries[@]}"; then
  if [ "$(parts)" = game ]; then
    ok "without GoogleTest and Google Benchmark: the game, no tests, no benchmarks"
  else
    bad "without GoogleTest and Google Benchmark the parts are: $(parts)"
  fi
else
  bad "configuring without GoogleTest and Google Benchmark failed:"$'\n'"$(cat "$work/out")"
fi

if configure "$top" -DDROPLINE_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON; then
  bad "tests asked for without GoogleTest: configuring succeeded"
elif grep -q libgtest-dev "$work/out"; then
  ok "tests asked for without GoogleTest: fails naming libgtest-dev"
else
  bad "tests asked for without GoogleTest: the message names no package:"$'\n'"$(cat "$work/out")"
fi

if configure "$top"; then
  if [ "$(parts)" = "game tests bench" ]; then
    ok "with both libraries: tests and benchmarks by default"
  else
    bad "with both libraries the parts are: $(parts)"
  fi
else
  bad "configuring with both libraries failed:"$'\n'"$(cat "$work/out")"
fi

mkdir "$work/outer"
cat >"$work/outer/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(outer CXX)
add_subdirectory("$top" dropline)
EOF
if configure "$work/outer"; then
  if [ "$(parts dropline)" = game ]; then
    ok "as part of another project: the game, no tests, no benchmarks"
  else
    bad "as part of another project the parts are: $(parts dropline)"
  fi
else
  bad "configuring as part of another project failed:"$'\n'"$(cat "$work/out")"
fi

for font in "DROPLINE_BITMAP_FONT console-setup-linux" "DROPLINE_GOTHIC_FONT hershey-fonts-data"; do
  read -r variable package <<<"$font"
  if configure "$top" "-D$variable=$work/missing-font" "${without_test_libraries[@]}"; then
    bad "$variable missing: configuring succeeded"
  elif grep -q "$package" "$work/out" && grep -q "$work/missing-font" "$work/out"; then
    ok "$variable missing: fails naming the file and the package $package"
  else
    bad "$variable missing: the message names no package:"$'\n'"$(cat "$work/out")"
  fi
done

[ "$failures" -eq 0 ] || exit 1
