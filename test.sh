#!/usr/bin/env bash
# Installs what building and testing need (scripts/install-deps run test), checks the layout of
# the C++ files, then builds and runs every test twice: once in a build whose warnings are
# errors, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run test
jobs=$(nproc)

echo "== format"
tools/check-format

echo "== build with warnings as errors"
cmake -S . -B build/check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROPLINE_WERROR=ON >/dev/null
cmake --build build/check -j"$jobs"
ctest --test-dir build/check --output-on-failure -j"$jobs"

echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DDROPLINE_WERROR=ON -DDROPLINE_SANITIZE=ON -DDROPLINE_BENCH=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
