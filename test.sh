#!/usr/bin/env bash
# Installs what building and testing need (scripts/install-deps run test site browser), checks
# the layout of the C++ files, then builds and runs every test twice: once in a build whose
# warnings are errors, once under AddressSanitizer and UndefinedBehaviorSanitizer; then the
# browser build: its unit tests under node and the page itself in headless Chromium; then the
# Windows build, its tests under Wine. The browser's part is skipped, with a message, only when
# Emscripten cannot be installed, the Windows part only when MinGW-w64 or Wine cannot.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run test
scripts/install-deps site browser ||
  echo "test.sh: the browser build's packages could not all be installed" >&2
scripts/install-deps win32 ||
  echo "test.sh: the Windows build's packages could not all be installed" >&2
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

echo "== browser build: the unit tests under node, the page in headless Chromium"
if command -v emcc >/dev/null 2>&1; then
  cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/web.cmake -DCMAKE_BUILD_TYPE=Release \
    -DDROPLINE_WERROR=ON -DDROPLINE_TESTS=ON >/dev/null
  cmake --build build/web -j"$jobs"
  ctest --test-dir build/web --output-on-failure -j"$jobs"
else
  echo "SKIPPED: the browser build and its tests (Emscripten could not be installed)"
fi

echo "== Windows build: cross-built with MinGW-w64, its tests under Wine"
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 &&
  { command -v wine64 >/dev/null 2>&1 || [ -x /usr/lib/wine/wine64 ]; }; then
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DDROPLINE_WERROR=ON >/dev/null
  cmake --build build/win32 -j"$jobs"
  ctest --test-dir build/win32 --output-on-failure
else
  echo "SKIPPED: the Windows build and its tests (MinGW-w64 or Wine could not be installed)"
fi
