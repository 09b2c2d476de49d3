#!/usr/bin/env bash
# `cmake --install` of the build into a temporary prefix: the game binary, the desktop entry
# and the icon land where a desktop looks for them, and nothing else is installed. The icon is
# checked as a square PNG of the size its directory names, showing the player's piece: a red
# disc with a white rim and a light red crown on black.
# Arguments: the game binary (at the top of its build tree), dropline-search (unused here).
set -u

game=${1:?usage: install_layout.sh GAME_BINARY [SEARCH_BINARY]}
build=$(cd "$(dirname "$game")" && pwd)
work=$(mktemp -d)
prefix=$work/root
failures=0

cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT

# check DESCRIPTION COMMAND...: the shared helper, counting failed checks in failures.
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

for tool in cmake identify convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || { echo "FAIL: $build is not the top of a build tree"; exit 1; }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# ---- the files and nothing else ---------------------------------------------------------------
entry=$prefix/share/applications/dropline.desktop
icons=("$prefix"/share/icons/hicolor/*/apps/dropline.png)
icon=${icons[0]}

check "bin/dropline is installed and executable" test -x "$prefix/bin/dropline"
check "the desktop entry is in share/applications" test -f "$entry"
check "one icon in share/icons/hicolor/SIZE/apps" test "${#icons[@]}" -eq 1 -a -f "$icon"

installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
expected=$(printf '%s\n' ./bin/dropline ./share/applications/dropline.desktop \
  "./${icon#"$prefix"/}" | sort | tr '\n' ' ')
check "nothing else is installed (got: $installed)" test "$installed" = "$expected"

# ---- the desktop entry ------------------------------------------------------------------------
value() {  # value KEY: the key's value in the [Desktop Entry] group
  awk -F= -v key="$1" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key {
    print substr($0, length(key) + 2); exit }' "$entry"
}
has() {  # has KEY VALUE
  [ "$(value "$1")" = "$2" ]
}

check "the entry starts with the [Desktop Entry] group" test "$(head -n 1 "$entry")" = "[Desktop Entry]"
check "Type=Application" has Type Application
check "Name=Dropline" has Name Dropline
check "a short Comment" test -n "$(value Comment)" -a "$(value Comment | wc -c)" -le 80
check "Exec=dropline" has Exec dropline
check "Icon=dropline" has Icon dropline
check "Terminal=false" has Terminal false
check "Categories=Game;BoardGame;" has Categories "Game;BoardGame;"
check "Exec names the installed binary" test -x "$prefix/bin/$(value Exec)"
check "Icon names the installed icon" test "$(basename "$icon" .png)" = "$(value Icon)"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
else
  echo "skip: desktop-file-validate is not installed"
fi

# ---- the icon ---------------------------------------------------------------------------------
size=$(basename "$(dirname "$(dirname "$icon")")")  # the directory name, e.g. 96x96
width=${size%x*}
check "the icon is a PNG of $size" test "$(identify -format '%m %wx%h' "$icon")" = "PNG $size"
check "the icon is square" test "$size" = "${width}x${width}"

pixel() {  # pixel X Y: the colour at (X, Y) of the icon, as srgb(r,g,b)
  convert "$icon" -format "%[pixel:p{$1,$2}]" info:
}
is_colour() {  # is_colour X Y COLOUR
  [ "$(pixel "$1" "$2")" = "$3" ]
}
# Positions as fractions of the size: the piece is centred, its rim 18 of the 48 screen
# pixels across the icon from the centre.
at() {  # at NUMERATOR DENOMINATOR: that fraction of the width, in pixels
  echo $(($1 * width / $2))
}
mid=$(at 1 2)
black="srgb(0,0,0)"
check "the corners are black" is_colour 0 0 "$black"
check "the far corner is black" is_colour $((width - 1)) $((width - 1)) "$black"
check "the body is red (colour 4)" is_colour "$(at 1 4)" "$mid" "srgb(170,0,0)"
check "the crown is light red (colour 12)" is_colour "$mid" "$mid" "srgb(255,85,85)"
check "the rim is white (colour 15)" is_colour "$(at 85 96)" "$mid" "srgb(255,255,255)"
check "outside the rim is black" is_colour "$(at 89 96)" "$mid" "$black"
check "the top of the rim is white" is_colour "$mid" "$(at 11 96)" "srgb(255,255,255)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
