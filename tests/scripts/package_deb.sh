#!/usr/bin/env bash
# scripts/package-deb, and the package it builds: lintian finds no error and no warning; the
# files are where Debian puts a game's, the man page compressed, the binary stripped and
# hardened, the copyright file machine-readable with both fonts' notices, the libraries'
# packages in Depends. It installs into a throw-away dpkg root, runs from /usr/games there, and
# --purge leaves nothing. Where the test may change the machine itself (CI=true, root, and no
# dropline package installed before), it also installs the package with apt-get for real and
# purges it again; elsewhere it says it skips that part. Arguments are the build's programs
# (unused: the package builds its own).
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps package)"; exit 1; }
done
if ! DROPLINE_JOBS=${DROPLINE_JOBS:-8} "$top/scripts/package-deb" >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log"
  echo "FAIL: scripts/package-deb"
  exit 1
fi
deb=$(sed -n 's/^package-deb: //p' "$work/build.log")
check "the package is build/package/dropline_91.01.14-1_amd64.deb" \
  test "$deb" = "$top/build/package/dropline_91.01.14-1_amd64.deb"

# ---- lintian ----------------------------------------------------------------------------------
lintian --info "$deb" >"$work/lintian.txt" 2>&1
cat "$work/lintian.txt"
check "lintian reports no error and no warning" test -z "$(grep -E '^[EW]: ' "$work/lintian.txt")"

# ---- contents and fields ----------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files.txt"
APP_ID=org.dropline.Dropline
for path in /usr/games/dropline /usr/share/man/man6/dropline.6.gz \
  "/usr/share/applications/$APP_ID.desktop" "/usr/share/metainfo/$APP_ID.metainfo.xml" \
  /usr/share/doc/dropline/copyright /usr/share/doc/dropline/changelog.Debian.gz \
  "/usr/share/icons/hicolor/16x16/apps/$APP_ID.png" "/usr/share/icons/hicolor/256x256/apps/$APP_ID.png"; do
  check "the package holds $path" grep -qxF "$path" "$work/files.txt"
done
check "nothing is in /usr/bin or /usr/local" test -z "$(grep -E '^/usr/(bin|local)/' "$work/files.txt")"
field() { dpkg-deb -f "$deb" "$1"; }  # field NAME
check "Section: games" test "$(field Section)" = games
check "Depends names SDL's library package" grep -q 'libsdl2-2.0-0 (>= ' <<<"$(field Depends)"
check "Recommends the decoration plugin" test "$(field Recommends)" = libdecor-0-plugin-1-cairo
check "Built-Using names both fonts' packages" \
  grep -Eq '^console-setup \(= .*\), hershey-fonts \(= .*\)$' <<<"$(field Built-Using)"
check "the description is extended" test "$(field Description | wc -l)" -gt 3

mkdir "$work/x"
dpkg-deb -x "$deb" "$work/x"
copyright=$work/x/usr/share/doc/dropline/copyright
check "the copyright file is machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "it covers the code (Expat, the MIT licence)" grep -qx 'License: Expat' "$copyright"
check "it carries the Hershey notice" grep -q 'originally created by Dr\.' "$copyright"
check "it names the console font's terms" grep -q 'public domain by nature' "$copyright"
binary=$work/x/usr/games/dropline
check "the binary is stripped" test -z "$(readelf -S "$binary" | grep -F .symtab)"
check "the binary is position-independent" grep -q 'DYN' <<<"$(readelf -h "$binary")"
check "the binary binds now (full RELRO)" grep -q 'BIND_NOW' <<<"$(readelf -d "$binary")"
check "the binary is built with the stack protector and fortified functions" \
  test "$(nm -D "$binary" | grep -cE '__stack_chk_fail|__[a-z]*printf_chk')" -ge 2
check "the man page is gzip-compressed and lexgrog reads its name" \
  grep -q 'dropline - four in a row' <<<"$(lexgrog "$work/x/usr/share/man/man6/dropline.6.gz")"

# ---- into a throw-away root, and out again ----------------------------------------------------
dpkg_root=$work/root
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status"
before=$(cd "$dpkg_root" && find . | sort)
check "dpkg --root installs it (its libraries are the machine's)" \
  dpkg --root="$dpkg_root" --force-depends --force-script-chrootless --install "$deb"
check "dropline --version runs from /usr/games" \
  test "$("$dpkg_root/usr/games/dropline" --version)" = "dropline 91.01.14"
check "dpkg --purge removes it" dpkg --root="$dpkg_root" --force-script-chrootless --purge dropline
left=$(cd "$dpkg_root" && find . -path ./var/lib/dpkg -prune -o -print | sort)
check "nothing is left of it (left: $(comm -13 <(echo "$before") <(echo "$left") | tr '\n' ' '))" \
  test -z "$(comm -13 <(echo "$before") <(echo "$left"))"

# ---- for real, with apt, where the test may change the machine ---------------------------------
apt_quiet() {  # apt_quiet ARGUMENTS...: apt-get -y, its output shown only when it fails
  env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; return 1; }
}
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W dropline >/dev/null 2>&1; then
  check "apt-get install ./…deb installs it" \
    apt_quiet install --no-install-recommends "$deb"
  check "/usr/games/dropline --version" test "$(/usr/games/dropline --version)" = "dropline 91.01.14"
  check "man -w finds dropline(6)" test "$(man -w 6 dropline)" = /usr/share/man/man6/dropline.6.gz
  check "apropos finds it" grep -q '^dropline (6)' <<<"$(apropos -e dropline)"
  check "apt-get purge removes it" apt_quiet purge dropline
  remaining=$(while read -r f; do [ -e "$f" ] && [ ! -d "$f" ] && echo "$f"; done <"$work/files.txt")
  check "none of its files is left ($remaining)" test -z "$remaining"
  check "man -w no longer finds it" test -z "$(man -w 6 dropline 2>/dev/null)"
  # man-db's trigger refreshes the index at the purge, unless another mandb holds its lock
  # then (as a second test run on the machine may): the index as the next refresh leaves it.
  [ -z "$(apropos -e dropline 2>/dev/null)" ] || mandb -q 2>/dev/null || true
  check "apropos no longer finds it" test -z "$(apropos -e dropline 2>/dev/null)"
  check "dpkg knows no dropline" test -z "$(dpkg-query -W -f='${Status}' dropline 2>/dev/null | grep -v not-installed)"
else
  echo "SKIPPED: the real apt-get install (only with CI=true, as root, and no dropline installed)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all package checks passed"
