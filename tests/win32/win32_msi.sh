#!/usr/bin/env bash
# The Windows installer under Wine: the MSI made from the exe (packaging/windows/), installed
# with `msiexec /i ... /qn`, puts the exe, README and LICENSE in Program Files\Dropline, a
# Start-menu shortcut with the game's icon and the installed-programs entry (name, version,
# publisher, icon) and nothing else of its own; the game started from that shortcut shows the
# start screen, the headless first frame pixel for pixel, and QUIT closes it. A newer
# package replaces it (one entry, the newer version), an older one is refused, and the
# uninstall the installed-programs entry names leaves the prefix's files and registry as they
# were before, but for the empty bookkeeping Windows Installer keeps for itself.
# Arguments: dropline.exe, dropline-search.exe, the host tools' folder (dropline-icon and
# dropline-first-frame).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/wine_common.sh"
. "$here/lib/prefix_lists.sh"

game=${1:?usage: win32_msi.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
host_tools=${3:?usage: win32_msi.sh DROPLINE_EXE SEARCH_EXE HOST_TOOLS}
begin_wine_test keep-shots
require_tools Xvfb xdotool xwininfo import convert compare identify timeout iconv strings wixl \
  x86_64-w64-mingw32-strip
# Wine's menu builder would copy the shortcut into the host's menus: it is kept from running,
# and the folders it would write to are the test's own, to find empty at the end.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
export XDG_DATA_HOME=$work/xdg-data XDG_CONFIG_HOME=$work/xdg-config
# The X server first: the prefix's first Wine program (msiexec here) picks the display for the
# programs that follow it, the game among them. One Wine server for the whole test, kept
# running (-p) until wine_stop ends it: no Wine command starts while the server of the one
# before it is shutting down.
begin_x
"$WINESERVER" -p

# ---- the packages: the game's version, and one build later ----------------------------------
version=$(sed -n 's/^project(dropline VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
IFS=. read -r major minor build <<<"$version"
version=$((10#$major)).$((10#$minor)).$((10#$build))
newer=$((10#$major)).$((10#$minor)).$((10#$build + 1))
packaging=$here/../../packaging/windows
"$packaging/stage-files" "$work/stage" "$game"
for v in "$version" "$newer"; do
  "$packaging/make-msi" "$work/stage" "$host_tools" "$v" "$work/dropline-$v.msi" ||
    fail "make-msi $v failed"
done
ok "the packages of $version and $newer are built"

msiexec() {  # msiexec ARGUMENT...: Wine's, quiet; its status returned
  (cd "$work" && timeout 120 "$WINE" msiexec "$@" /qn >/dev/null 2>&1)
}
UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# "{PRODUCT CODE}" of each installed-programs entry named Dropline, a line each.
dropline_entries() {
  timeout 60 "$WINE" uninstaller --list | tr -d '\r' | sed -n 's/|||Dropline$//p'
}
reg_value() {  # reg_value KEY NAME: the value's data, as reg query shows it
  local out
  out=$(timeout 60 "$WINE" reg query "$1" /v "$2" 2>&1) ||
    { echo "reg query $1 /v $2: status $?: $out" >&2; return 1; }
  tr -d '\r' <<<"$out" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# Fails unless the installed-programs list holds one Dropline entry, of version $1; sets entry.
one_entry_of() {  # one_entry_of VERSION
  local entries
  entries=$(dropline_entries)
  [ "$(wc -w <<<"$entries")" = 1 ] ||
    fail "installed programs: not one Dropline entry: ${entries:-none}"
  entry=$entries
  local shown
  shown=$(reg_value "$UNINSTALL\\$entry" DisplayVersion)
  [ "$shown" = "$1" ] || fail "installed programs: Dropline's version is $shown, not $1"
}
# The ids of the prefix's processes that run the installed exe.
installed_game_pids() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(tr '\0' '\n' 2>/dev/null <"$proc/cmdline" | head -n 1)" = "$INSTALLED_EXE" ] || continue
    tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      echo "${proc#/proc/}"
  done
}
INSTALLED_EXE='C:\Program Files\Dropline\dropline.exe'
# The files and folders list B has and A has not, but for Windows Installer's own folder.
files_added() {  # files_added A B
  entries_added "$1.files" "$2.files" | grep -v -E '^[df] \./windows/Installer(/|$)' || true
}

prefix_lists before
dropline_entries | grep -q . && fail "Dropline is installed before the test installs it"

# ---- the install ------------------------------------------------------------------------------
msiexec /i "dropline-$version.msi" || fail "msiexec /i dropline-$version.msi: status $?"
prefix_lists installed
echo "--- added by the install (files; registry keys, their values left out):"
entries_added before.files installed.files
entries_added before.registry installed.registry | grep -E '^\[.*\]$' || true

dir="./Program Files/Dropline"
menu=$(files_added before installed | sed -n 's|^f \(.*/Start Menu/Programs/Dropline.lnk\)$|\1|p')
[ -n "$menu" ] || fail "no Dropline.lnk in a Start Menu\\Programs folder"
expected=$(printf '%s\n' "d $dir" "f $dir/LICENSE.txt" "f $dir/README.txt" "f $dir/dropline.exe" \
  "f $menu")
added=$(files_added before installed)
[ "$added" = "$expected" ] || fail "the install added other files than ours:"$'\n'"$added"
for file in dropline.exe README.txt LICENSE.txt; do
  cmp -s "$work/stage/$file" "$WINEPREFIX/drive_c/$dir/$file" || fail "the installed $file differs"
done
ok "the install puts the exe, README and LICENSE in Program Files\\Dropline, a shortcut in $menu"

one_entry_of "$version"
key="$UNINSTALL\\$entry"
name=$(reg_value "$key" DisplayName)
publisher=$(reg_value "$key" Publisher)
[ "$name" = Dropline ] && [ "$publisher" = "The Dropline authors" ] ||
  fail "installed programs: the entry's name and publisher are '$name' and '$publisher'"
ok "installed programs: Dropline $version, published by The Dropline authors ($entry)"

# The shortcut names the installed exe and an icon; the installed-programs entry the same icon;
# each picture of that icon is the game's icon at its size.
lnk_text=$(strings -el "$WINEPREFIX/drive_c/$menu")
grep -qx 'C:\\Program Files\\Dropline\\' <<<"$lnk_text" &&
  grep -qx dropline.exe <<<"$lnk_text" ||
  fail "the shortcut does not name C:\\Program Files\\Dropline\\dropline.exe:"$'\n'"$lnk_text"
icon=$(sed -n 's/^I\?\(C:\\.*\.ico\)$/\1/p' <<<"$lnk_text")
[ -n "$icon" ] || fail "the shortcut names no icon:"$'\n'"$lnk_text"
product_icon=$(timeout 60 "$WINE" reg query 'HKLM\Software\Classes\Installer\Products' /s \
  /v ProductIcon | tr -d '\r' | sed -n 's/^ *ProductIcon *REG_SZ *//p')
[ "$product_icon" = "$icon" ] ||
  fail "the installed-programs icon is '$product_icon', the shortcut's $icon"
icon_file=$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$icon")
sizes=$(identify -format '%w ' "$icon_file" 2>/dev/null) ||
  fail "the shortcut's icon $icon is not an icon"
frame=0
for size in $sizes; do
  "$host_tools/dropline-icon" "$size" "$work/icon-$size.png"
  convert "${icon_file}[$frame]" "$work/installed-$size.png"
  [ "$(compare -metric AE "$work/icon-$size.png" "$work/installed-$size.png" null: 2>&1)" = 0 ] ||
    fail "the installed icon's $size x $size picture is not the game's icon"
  frame=$((frame + 1))
done
ok "the shortcut and the installed-programs entry show the game's icon (sizes $sizes)"

# ---- the game, started from the shortcut ------------------------------------------------------
# `start` opens the shortcut as the Start menu does; it ends at once, the game runs on, its
# process then found by its command line (game_pid: the exit's clean-up ends it).
"$host_tools/dropline-first-frame" "$work/headless.png" || fail "dropline-first-frame failed"
game=start
launch_game 60 -- /unix "$WINEPREFIX/drive_c/$menu"
game_pid=$(installed_game_pids)
[ "$(wc -w <<<"$game_pid")" = 1 ] || fail "not one process of $INSTALLED_EXE: ${game_pid:-none}"
read -r _ _ ww wh <<<"$(geometry)"
[ "$ww" = 640 ] && [ "$wh" = 350 ] || fail "the window is ${ww}x${wh}, not 640x350"
park 320 175
eventually 30 shot_shows same_region headless now 640 350 0 0 ||
  fail "the first screen differs from the headless first frame in $(compare -metric AE \
"$work/headless.png" "$work/now.png" null: 2>&1) pixels"
ok "the game started from the shortcut shows the start screen, the headless first frame"
# QUIT held until the game has ended (before the next install replaces its exe).
xdotool mousemove --window "$wid" 610 340 mousedown 1
wait_gone "$game_pid" 60 || fail "QUIT: the installed game still runs after 60 s"
xdotool mouseup 1 2>/dev/null || true
game_pid=""
ok "QUIT ends the installed game"

# ---- the upgrade and the downgrade ------------------------------------------------------------
msiexec /i "dropline-$newer.msi" || fail "msiexec /i dropline-$newer.msi: status $?"
one_entry_of "$newer"
prefix_lists upgraded
[ "$(files_added before upgraded)" = "$expected" ] ||
  fail "after the upgrade the files are not ours alone:"$'\n'"$(files_added before upgraded)"
ok "the package of $newer replaces $version: one entry, of $newer ($entry), the same files"
# Refused: Windows Installer's failure (1603, 67 in an exit status's 8 bits), the newer product
# found installed.
status=0
msiexec /i "dropline-$version.msi" /l*v downgrade.log || status=$?
[ "$status" = 67 ] || fail "the older package over the newer one: status $status, not 1603 (67)"
grep -qF "WIX_DOWNGRADE_DETECTED = $entry" "$work/downgrade.log" ||
  fail "the older package's failure is not for the newer one installed ($entry)"
one_entry_of "$newer"
ok "the older package is refused over the newer one, which stays"

# ---- the uninstall ----------------------------------------------------------------------------
uninstall=$(reg_value "$UNINSTALL\\$entry" UninstallString)
[[ $uninstall == *"$entry"* ]] || fail "the uninstall command '$uninstall' does not name $entry"
# shellcheck disable=SC2086  # the command's own words
msiexec ${uninstall#MsiExec.exe } || fail "$uninstall: status $?"
prefix_lists after
echo "--- left by the uninstall (Windows Installer's own bookkeeping):"
entries_added before.files after.files
entries_added before.registry after.registry
left=$({ entries_added before.files after.files; entries_added before.registry after.registry; } |
  not_installer_bookkeeping)
[ -z "$left" ] || fail "the uninstall leaves these:"$'\n'"$left"
gone=$(entries_added after.files before.files; entries_added after.registry before.registry)
[ -z "$gone" ] || fail "the install and uninstall removed these:"$'\n'"$gone"
dropline_entries | grep -q . && fail "a Dropline entry is left in the installed programs"
host_menus=$(find "$work/xdg-data" "$work/xdg-config" 2>/dev/null || true)
[ -z "$host_menus" ] || fail "Wine wrote host menus:"$'\n'"$host_menus"
ok "the uninstall ($uninstall) leaves no file, shortcut, registry key or value of ours"
