#!/usr/bin/env bash
# Installs what building and running need (scripts/install-deps run), builds Dropline and
# starts it; arguments go on to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDROPLINE_TESTS=OFF -DDROPLINE_BENCH=OFF >/dev/null
cmake --build build/release --target dropline -j"$(nproc)"
exec build/release/dropline "$@"
