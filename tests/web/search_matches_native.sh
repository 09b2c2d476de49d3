#!/usr/bin/env bash
# The browser build's dropline-search (WebAssembly, under node) prints exactly what the native
# one prints, on positions of every kind, in both modes and with several seeds: the search is
# the same code on both.
# Arguments: the wasm dropline-search (its .js), the native dropline-search.
set -euo pipefail
wasm=${1:?usage: search_matches_native.sh WASM_SEARCH_JS NATIVE_SEARCH}
native=${2:?usage: search_matches_native.sh WASM_SEARCH_JS NATIVE_SEARCH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Positions, 8 rows of 8 from the top: '.' empty, '1' the player, '2' the computer.
positions=(
  "........ ........ ........ ........ ........ ........ ........ ........"
  "........ ........ ........ ........ ........ ........ ........ ...1...."
  "........ ........ ........ ........ ........ ........ ...2.... ..11...."
  "........ ........ ........ ........ ...2.... ...1.... ..21.2.. .1121..."
  "........ ........ ........ ..2..... ..12.... ..211... .2121... 121212.."
  "........ ........ 2....... 1....... 2..1.... 1.222... 2.1112.. 12121211"
  "..1..... .12..... .21..2.. .12..1.. 212.221. 121.112. 212.121. 1211212."
)
failures=0
runs=0
for position in "${positions[@]}"; do
  tr ' ' '\n' <<<"$position" >"$work/board"
  for mode in fast slow; do
    for seed in 1 77 4242; do
      runs=$((runs + 1))
      "$native" --mode "$mode" --seed "$seed" <"$work/board" >"$work/native" 2>&1 || true
      node "$wasm" --mode "$mode" --seed "$seed" <"$work/board" >"$work/wasm" 2>&1 || true
      if ! cmp -s "$work/native" "$work/wasm"; then
        echo "FAIL: --mode $mode --seed $seed on $position"
        diff "$work/native" "$work/wasm" | head -n 10
        failures=$((failures + 1))
      fi
    done
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "ok:   $runs searches print the same under node as natively"
