#!/usr/bin/env bash
# The documented install, word for word: its commands are taken from the Install section of
# docs/building.md (where the README sends a reader who installs)
# as a user copies them, and run in a copy of the tree, with DESTDIR and HOME in a throw-away
# folder laid out as a fresh Debian 12's /usr/local and an empty home. Installed into both
# /usr/local and ~/.local, each keeps its own manifest; the game runs and the manual's index
# finds it; each uninstall removes its files and the folders its install made, and keeps those
# that were there before; the index no longer finds it. Arguments are the build's programs
# (unused: the documented commands build their own).
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

# The ```sh blocks of the Install section, up to its first subsection, one list of lines each.
blocks=$work/blocks
awk -v dir="$blocks" '/^## Install$/ { on = 1; next } on && /^##/ { exit }
  on && /^```sh$/ { n++; inside = 1; next } inside && /^```$/ { inside = 0; next }
  inside { print > (dir "." n) }' "$top/docs/building.md"
check "the Install section has three blocks of commands" test -f "$blocks.3" -a ! -f "$blocks.4"
[ "$failures" -eq 0 ] || exit 1
build_lines=$(head -n 3 "$blocks.1")
install_system=$(sed -n 4p "$blocks.1")
uninstall_system=$(cat "$blocks.2")
install_home=$(sed -n 1p "$blocks.3")
uninstall_home=$(sed -n 2p "$blocks.3")
printf 'the commands:\n%s\n%s\n%s\n%s\n%s\n' "$build_lines" "$install_system" \
  "$uninstall_system" "$install_home" "$uninstall_home"

# A copy of the tree (the files git knows), so that the documented build folder is the test's own.
src=$work/src
mkdir "$src"
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar -cf - --null -T -) | tar -xf - -C "$src"
root=$work/root
home=$work/home
# The home has a manual folder of its own already, so that its index outlives the uninstall.
mkdir -p "$home/.local/share/man" "$root/usr/local/share/man"
for d in bin etc games include lib sbin src share/ca-certificates; do mkdir -p "$root/usr/local/$d"; done
before_root=$(cd "$root" && find . | sort)
before_home=$(cd "$home" && find . | sort)

as_system() { (cd "$src" && DESTDIR=$root HOME=$home bash -euo pipefail -c "$1"); }
as_home() { (cd "$src" && HOME=$home bash -euo pipefail -c "$1"); }
finds_page() {  # finds_page MANDIR: apropos, on that manual tree alone, finds dropline(6)
  MANPATH=$1 apropos -e dropline 2>/dev/null | grep -q '^dropline (6)'
}
left_over() {  # left_over BEFORE DIR: what is in DIR now and was not before
  comm -13 <(echo "$1") <(cd "$2" && find . | sort) | tr '\n' ' '
}

if ! as_system "$build_lines" >"$work/build.log" 2>&1; then
  tail -30 "$work/build.log"
  echo "FAIL: the documented build commands"
  exit 1
fi
check "the documented install into /usr/local" as_system "$install_system"
check "the game runs from there" test "$("$root/usr/local/bin/dropline" --version)" = "dropline 91.01.14"
check "the documented install into ~/.local" as_home "$install_home"
check "the game runs from there" test "$("$home/.local/bin/dropline" --version)" = "dropline 91.01.14"
check "each place has its own manifest" \
  test "$(find "$src/build/release" -maxdepth 1 -name 'install_manifest*.txt' | wc -l)" -eq 2
# Under DESTDIR the indexes are left alone (a staging folder); those of ~/.local are refreshed.
if command -v mandb >/dev/null; then
  check "the manual's index finds dropline(6) in ~/.local" finds_page "$home/.local/share/man"
fi

check "the documented uninstall from /usr/local" as_system "$uninstall_system"
check "nothing is left in /usr/local but what was there before ($(left_over "$before_root" "$root"))" \
  test -z "$(left_over "$before_root" "$root")"
check "the folders that were there before are kept" \
  test "$(cd "$root" && find . | sort)" = "$before_root"
check "the install in ~/.local is still whole" test -x "$home/.local/bin/dropline"
if command -v mandb >/dev/null; then
  check "the index of ~/.local still finds it" finds_page "$home/.local/share/man"
fi
check "the documented uninstall from ~/.local" as_home "$uninstall_home"
if command -v mandb >/dev/null; then
  check "the index of ~/.local, which stays, no longer finds dropline(6)" \
    test -z "$(MANPATH=$home/.local/share/man apropos -e dropline 2>/dev/null)"
fi
# The index that mandb keeps in a manual folder of the home's own stays with the folder.
check "nothing is left in the home but the manual's index ($(left_over "$before_home" "$home"))" \
  test -z "$(left_over "$before_home" "$home" | sed 's|\./\.local/share/man/index\.db ||; s|\./\.local/share/man/cat6 ||')"
check "no manifest is left" \
  test -z "$(find "$src/build/release" -maxdepth 1 -name 'install_manifest*.txt')"
check "an uninstall with nothing installed says so and fails" \
  test "$(as_home "$uninstall_home" 2>&1 >/dev/null | grep -c 'no install of')" -eq 1

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all documented install checks passed"
