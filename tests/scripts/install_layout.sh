#!/usr/bin/env bash
# `cmake --install` of the build into a temporary prefix, as a desktop's own games install:
# the binary, the desktop entry, the AppStream metainfo, the man page and the icons at every
# hicolor size, all named for the application id, and nothing else. Each file passes its
# format's own checker; the icons show the player's piece on a transparent background; the
# window's class is the entry's StartupWMClass; and scripts/uninstall removes it all.
# Arguments: the game binary (at the top of its build tree), dropline-search (unused here).
set -u

game=${1:?usage: install_layout.sh GAME_BINARY [SEARCH_BINARY]}
build=$(cd "$(dirname "$game")" && pwd)
work=$(mktemp -d)
prefix=$work/root
xvfb_pid=""
game_pid=""
failures=0

# check, start_xvfb, find_window and x11_cleanup: the shared helpers.
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"
trap x11_cleanup EXIT

APP_ID=org.dropline.Dropline
SIZES="16 24 32 48 64 128 256"

for tool in cmake identify convert desktop-file-validate appstreamcli groff lexgrog Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || { echo "FAIL: $build is not the top of a build tree"; exit 1; }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# ---- the files and nothing else ---------------------------------------------------------------
entry=$prefix/share/applications/$APP_ID.desktop
metainfo=$prefix/share/metainfo/$APP_ID.metainfo.xml
manual=$prefix/share/man/man6/dropline.6
icon() { echo "$prefix/share/icons/hicolor/$1x$1/apps/$APP_ID.png"; }  # icon SIZE

expected=(./bin/dropline "./share/applications/$APP_ID.desktop"
  "./share/metainfo/$APP_ID.metainfo.xml" ./share/man/man6/dropline.6)
for size in $SIZES; do expected+=("./share/icons/hicolor/${size}x$size/apps/$APP_ID.png"); done
installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "${expected[@]}" | sort | tr '\n' ' ')
check "bin/dropline is installed and executable" test -x "$prefix/bin/dropline"
[ "$installed" = "$wanted" ] || printf 'expected: %s\ninstalled: %s\n' "$wanted" "$installed"
check "the ${#expected[@]} files and nothing else are installed" test "$installed" = "$wanted"

# ---- the desktop entry ------------------------------------------------------------------------
value() {  # value KEY: the key's value in the [Desktop Entry] group
  awk -F= -v key="$1" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key {
    print substr($0, length(key) + 2); exit }' "$entry"
}
has() { [ "$(value "$1")" = "$2" ]; }  # has KEY VALUE

check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
check "Type=Application" has Type Application
check "Name=Dropline" has Name Dropline
check "a short Comment" test -n "$(value Comment)" -a "$(value Comment | wc -c)" -le 80
check "Exec names the installed binary" test -x "$prefix/bin/$(value Exec)"
check "Icon=$APP_ID, the icons' name" has Icon "$APP_ID"
check "Terminal=false" has Terminal false
check "Categories=Game;BoardGame;" has Categories "Game;BoardGame;"
check "Keywords are given" test -n "$(value Keywords)"
check "StartupNotify=true" has StartupNotify true
check "StartupWMClass=$APP_ID" has StartupWMClass "$APP_ID"

# ---- the metainfo -----------------------------------------------------------------------------
# The validator's notes, one tag a line, less the two it always makes: the id's capitals (the
# reverse-DNS name keeps the project's) and, before AppStream 1.0, the developer element it does
# not know yet (the metainfo gives developer_name besides). Any other note is a fault.
notes() {  # notes FILE
  appstreamcli validate --pedantic --no-net "$1" | sed -n 's/^[EWIP]: [^ ]* \(.*\)$/\1/p' |
    grep -vxE 'cid-contains-uppercase-letter .*|unknown-tag developer'
}
check "appstreamcli validate --pedantic accepts the metainfo" \
  appstreamcli validate --pedantic --no-net "$metainfo"
check "with no note but the two known ones" test -z "$(notes "$metainfo")"
notes "$metainfo"
check "the component id is the application id" grep -q "<id>$APP_ID</id>" "$metainfo"
check "it launches the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo"
check "it names no web address of its own (no DROPLINE_HOMEPAGE here)" \
  test -z "$(grep -o 'https\?://[^<"]*' "$metainfo" | grep -v '^https\?://www\.w3\.org')"
# With a publisher's DROPLINE_HOMEPAGE, the home page and its screenshot, and still valid.
source_top=$(cd "$(dirname "$0")/../.." && pwd)
cat >"$work/published.cmake" <<CMAKE
include("$source_top/cmake/metainfo_urls.cmake")
set(PROJECT_VERSION 91.01.14)
configure_file("$source_top/data/$APP_ID.metainfo.xml.in" "$work/published.xml" @ONLY)
CMAKE
cmake -DDROPLINE_HOMEPAGE=https://games.example.net/dropline/ -P "$work/published.cmake"
check "a publisher's metainfo names the home page" \
  grep -q '<url type="homepage">https://games.example.net/dropline/</url>' "$work/published.xml"
check "and its screenshot beside it" grep -q \
  '<image type="source" width="1280" height="960">https://games.example.net/dropline/screenshot.png</image>' \
  "$work/published.xml"
check "appstreamcli validate --pedantic accepts it" \
  appstreamcli validate --pedantic --no-net "$work/published.xml"
check "with no note but the two known ones" test -z "$(notes "$work/published.xml")"
shot_size=$(identify -format 'width="%w" height="%h"' "$source_top/docs/screenshot.png")
check "the screenshot is named at the size of docs/screenshot.png ($shot_size)" \
  grep -q "<image type=\"source\" $shot_size>" "$work/published.xml"
check "the release version is filled in" grep -Eq '<release version="[0-9]+\.[0-9]+\.[0-9]+"' "$metainfo"

# What a store shows of it: the controls, the developer, this release's notes and the content
# rating.
flat=$(tr '\n' ' ' <"$metainfo" | tr -s ' ')
has_xml() { grep -qF -- "$1" <<<"$flat"; }  # has_xml TEXT: the metainfo, spaces squeezed, holds it
check "pointing and the keyboard are supported controls" \
  has_xml '<supports> <control>pointing</control> <control>keyboard</control> </supports>'
check "and neither is required" test -z "$(grep -o '<requires>.*</requires>' <<<"$flat")"
developer="The Dropline authors"
check "the developer has an id and a name" \
  grep -qE "<developer id=\"[a-z]+\.[a-z.]+\"> <name>$developer</name> </developer>" <<<"$flat"
check "and the name older stores read" has_xml "<developer_name>$developer</developer_name>"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check "this version's release ($version) has notes" \
  grep -qE "<release version=\"$version\" date=\"[0-9-]+\"> <description> <p>" <<<"$flat"
# The attributes of OARS 1.1, every one of them rated none.
OARS="violence-cartoon violence-fantasy violence-realistic violence-bloodshed violence-sexual
  violence-desecration violence-slavery violence-worship drugs-alcohol drugs-narcotics
  drugs-tobacco sex-nudity sex-themes sex-homosexuality sex-prostitution sex-adultery
  sex-appearance language-profanity language-humor language-discrimination social-chat
  social-info social-audio social-location social-contacts money-purchasing money-gambling
  money-advertising"
check "the content rating is OARS 1.1" has_xml '<content_rating type="oars-1.1">'
missing=""
for attribute in $OARS; do
  has_xml "<content_attribute id=\"$attribute\">none</content_attribute>" || missing+=" $attribute"
done
check "it rates every OARS 1.1 attribute none (missing:${missing:- none})" test -z "$missing"
check "and rates nothing else" test "$(grep -o '<content_attribute ' <<<"$flat" | wc -l)" -eq \
  "$(wc -w <<<"$OARS")"

# ---- the man page -----------------------------------------------------------------------------
man_warnings() { groff -man -ww -z "$manual" 2>&1; }
check "the man page renders without a warning" test -z "$(man_warnings)"
check "the man page is dated" grep -Eq '^\.TH DROPLINE 6 "[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$manual"
check "lexgrog reads its name line" grep -qF 'dropline - four in a row' <<<"$(lexgrog "$manual")"
# One line, single spaces: the phrases are looked for whatever the filling and justifying did.
man_text=$(groff -man -Tutf8 -P -cbou -rHY=0 "$manual" 2>/dev/null | tr -s '[:space:]' ' ')
for word in --help " -h" --version DROPLINE_SCALE DROPLINE_FULLSCREEN "EXIT STATUS" QUIT RESTART \
  INFO SLOW FAST SOUND DEBUG F11 Ctrl+Q "SEE ALSO" AUTHORS "The Dropline authors" \
  "1, true or yes" "0, false or no" "the largest scale that fits"; do
  check "the man page tells of '$word'" grep -qF -- "$word" <<<"$man_text"
done

# ---- the icons --------------------------------------------------------------------------------
rgba() {  # rgba FILE X Y: "r,g,b,a" of the pixel, each 0 to 255
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$p.r+.5)],%[fx:int(255*$p.g+.5)],%[fx:int(255*$p.b+.5)],%[fx:int(255*$p.a+.5)]" info:
}
is_rgba() { [ "$(rgba "$1" "$2" "$3")" = "$4" ]; }  # is_rgba FILE X Y R,G,B,A
alpha_is() { [ "$(rgba "$1" "$2" "$3" | cut -d, -f4)" = "$4" ]; }  # alpha_is FILE X Y A

CLEAR=0,0,0,0
# Positions as fractions of the size, from the piece's geometry: its circle is 37 of the 40
# frame pixels across the icon; the rim is the circle's outermost pixels.
for size in $SIZES; do
  file=$(icon "$size")
  at() { echo $(($1 * size / $2)); }  # at NUMERATOR DENOMINATOR: that fraction of the size
  mid=$(at 1 2)
  last=$((size - 1))
  check "the $size icon is a PNG of ${size}x$size with alpha" \
    test "$(identify -format '%m %wx%h %A' "$file")" = "PNG ${size}x$size True"
  for corner in "0 0" "$last 0" "0 $last" "$last $last"; do
    # shellcheck disable=SC2086  # the corner is two words
    check "the $size icon is clear at the corner $corner" is_rgba "$file" $corner "$CLEAR"
  done
  check "the $size icon's centre is opaque" alpha_is "$file" "$mid" "$mid" 255
  # From 64 on, an icon pixel is smaller than a frame pixel: the edges can be looked at.
  if [ "$size" -ge 64 ]; then
    check "the $size icon is clear just outside the rim" alpha_is "$file" "$(at 39 40)" "$mid" 0
    check "the $size icon is clear above the rim" alpha_is "$file" "$mid" 0 0
    check "the $size icon's crown is light red (colour 12)" is_rgba "$file" "$mid" "$mid" 255,85,85,255
    check "the $size icon's body is red (colour 4)" is_rgba "$file" "$(at 1 4)" "$mid" 170,0,0,255
    check "the $size icon's rim is white" is_rgba "$file" "$(at 19 20)" "$mid" 255,255,255,255
    check "the $size icon's rim is white at the top" \
      is_rgba "$file" "$mid" "$(at 11 200)" 255,255,255,255
  fi
done

# ---- the window's class is the entry's StartupWMClass ---------------------------------------
if start_xvfb; then
  SDL_AUDIODRIVER=dummy "$prefix/bin/dropline" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wid=$(find_window 30) || true
  wm_class=""
  [ -n "$wid" ] && wm_class=$(xprop -id "$wid" WM_CLASS)
  check "the window's class is $APP_ID (got: $wm_class)" \
    test "$wm_class" = "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\""
  kill "$game_pid" 2>/dev/null
  wait_exit 10 kill
else
  check "Xvfb starts" false
fi

# ---- uninstall: the manifest lists every file, and the install's folders go with them -------
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$prefix"
check "scripts/install installs into a fresh prefix" \
  "$source_dir/scripts/install" "$build" "$prefix" >"$work/install.log" 2>&1
manifest=$(find "$build" -maxdepth 1 -name "install_manifest*$(basename "$work")*.txt")
check "its manifest lists every file" test "$(grep -c '^file ' "$manifest")" -eq "${#expected[@]}"
check "scripts/uninstall removes it" "$source_dir/scripts/uninstall" "$build" "$prefix" >/dev/null
check "nothing is left, not even the prefix the install made" test ! -e "$prefix"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
