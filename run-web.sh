#!/usr/bin/env bash
# Installs what is missing, builds Dropline for the browser (build/web/site/) and serves the
# site on http://127.0.0.1:8000/ until Ctrl+C, on this machine only, as a static host serves
# it: compressed, with ETag and Last-Modified, and Cache-Control: no-cache (scripts/lib/
# static_host.mjs).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run site
cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/web.cmake -DCMAKE_BUILD_TYPE=Release \
  -DDROPLINE_TESTS=OFF >/dev/null
cmake --build build/web --target site -j"$(nproc)"
echo "Dropline is served on http://127.0.0.1:8000/ (Ctrl+C stops the server)"
exec node scripts/lib/static_host.mjs build/web/site no-cache --port 8000 >/dev/null
