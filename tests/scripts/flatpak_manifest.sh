#!/usr/bin/env bash
# The Flatpak manifest, packaging/flatpak/org.dropline.Dropline.yml, as far as it can be checked
# without the freedesktop runtime: flatpak-builder reads it without a complaint; it names the
# game's application id, binary, runtime and the sandbox's few holes; the fonts and the PNG
# header come from the very Debian packages, versions and files this machine's build uses,
# pinned by the archive's own checksums; and its build commands, run on stand-ins of those
# packages made from the installed files, leave the fonts and the header where its configure
# options and pkg-config look, so that configuring the game with those options succeeds.
# Arguments: the game binary, dropline-search (both unused here).
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
manifest=$top/packaging/flatpak/org.dropline.Dropline.yml
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check: the shared helper.
# shellcheck source=SCRIPTDIR/lib/x11_common.sh
. "$(cd "$(dirname "$0")" && pwd)/lib/x11_common.sh"

for tool in flatpak-builder python3 cmake ar tar xz dpkg-query apt-cache; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# ---- flatpak-builder reads it -------------------------------------------------------------
# It warns about an unknown key or source type on standard error and still exits 0, leaving the
# key out: the warnings count as a failure. It keeps a state folder where it runs: in $work.
(cd "$work" && flatpak-builder --show-manifest "$manifest") >"$work/manifest.json" 2>"$work/warnings"
check "flatpak-builder --show-manifest reads it" test $? -eq 0
check "without a warning" test ! -s "$work/warnings"
cat "$work/warnings"

# The manifest as lines: "KEY=VALUE" at the top, "MODULE.KEY=VALUE" in a module,
# "MODULE.source.TYPE.KEY=VALUE" in its sources, "modules=MODULE" for each module in order; one
# line for each item of a list. An inline
# source's contents go to $work/inline/MODULE/FILE instead.
python3 - "$work/manifest.json" "$work/inline" >"$work/lines" <<'PY'
import json, os, sys
manifest = json.load(open(sys.argv[1]))
def emit(prefix, value):
    for item in value if isinstance(value, list) else [value]:
        print(f"{prefix}={item}")
for key, value in manifest.items():
    if key != "modules":
        emit(key, value)
for module in manifest["modules"]:
    name = module["name"]
    print(f"modules={name}")
    for key, value in module.items():
        if key != "sources":
            emit(f"{name}.{key}", value)
    for source in module["sources"]:
        if "contents" in source:
            os.makedirs(f"{sys.argv[2]}/{name}", exist_ok=True)
            with open(f"{sys.argv[2]}/{name}/{source['dest-filename']}", "w") as out:
                out.write(source.pop("contents"))
        for key, value in source.items():
            emit(f"{name}.source.{source['type']}.{key}", value)
PY
values() { sed -n "s/^$1=//p" "$work/lines"; }  # values KEY: its values, one a line
is() { [ "$(values "$1")" = "$2" ]; }            # is KEY VALUE

# ---- what it builds and how it runs -----------------------------------------------------------
APP_ID=org.dropline.Dropline
metainfo=$top/data/$APP_ID.metainfo.xml.in
check "its id is the application id, the metainfo's" is id "$APP_ID"
check "the metainfo's id is the same" grep -q "<id>$APP_ID</id>" "$metainfo"
check "the desktop entry it exports is named for it" test -f "$top/data/$APP_ID.desktop"
check "it runs dropline" is command dropline
check "the binary the metainfo provides" grep -q '<binary>dropline</binary>' "$metainfo"
check "on org.freedesktop.Platform 23.08" is runtime org.freedesktop.Platform
check "runtime-version 23.08" is runtime-version 23.08
check "built with org.freedesktop.Sdk" is sdk org.freedesktop.Sdk
check "the sandbox opens Wayland, X11 as the fallback, sound and the GPU, nothing more" \
  test "$(values finish-args | tr '\n' ' ')" = \
  "--socket=wayland --socket=fallback-x11 --socket=pulseaudio --device=dri "
check "the game is the last module" test "$(values modules | tail -n 1)" = dropline
check "built with CMake and Ninja" is dropline.buildsystem cmake-ninja
source_dir=$(cd "$(dirname "$manifest")/$(values dropline.source.dir.path)" && pwd)
check "from this tree" test "$source_dir" = "$top"
for skipped in .git build .flatpak-builder; do
  check "leaving out $skipped" grep -qx "dropline.source.dir.skip=$skipped" "$work/lines"
done
check "without the tests (no GoogleTest in the SDK)" \
  grep -qx 'dropline.config-opts=-DDROPLINE_TESTS=OFF' "$work/lines"
check "every package is a file of sources/ (fetch-sources) pinned by a sha256" test -z "$(
  sed -n 's/^[^.]*\.source\.file\.path=//p' "$work/lines" | grep -v '^sources/[^/]*\.deb$'
  sed -n 's/^[^.]*\.source\.file\.sha256=//p' "$work/lines" | grep -vxE '[0-9a-f]{64}'
)"
check "as many checksums as packages" test "$(grep -c '\.source\.file\.path=' "$work/lines")" -eq \
  "$(grep -c '\.source\.file\.sha256=' "$work/lines")"
check "fetch-sources reads what it fetches from the manifest" \
  grep -q 'org.dropline.Dropline.yml' "$top/packaging/flatpak/fetch-sources"

# ---- the Debian packages the build uses ------------------------------------------------------
# Each is a package of Debian's archive, NAME_VERSION_ARCH.deb: the version installed
# here, whose checksum is the one apt's lists publish.
urls=$(sed -n 's/^[^.]*\.source\.file\.path=//p' "$work/lines")
for package in console-setup-linux hershey-fonts-data libstb-dev; do
  url=$(grep "/${package}_" <<<"$urls")
  deb=${url##*/}
  version=$(dpkg-query -W -f '${Version}' "$package" 2>/dev/null)
  check "it fetches $package $version, the version installed here" \
    test -n "$version" -a "${deb#"${package}_${version}"_}" != "$deb"
  module=$(grep -F ".source.file.path=$url" "$work/lines" | cut -d. -f1)
  published=$(apt-cache show "$package=$version" 2>/dev/null | sed -n 's/^SHA256: //p' | head -n 1)
  [ -n "$published" ] || echo "(apt's lists do not know $package $version: apt-get update)"
  check "with the checksum Debian publishes for $deb" \
    grep -qx "$module.source.file.sha256=$published" "$work/lines"
  # A stand-in of the package: debian-binary and data.tar.xz, holding the files installed here.
  mkdir -p "$work/modules/$module" "$work/debs/$package"
  dpkg-query -L "$package" | while read -r path; do
    [ -f "$path" ] && [ ! -L "$path" ] && echo ".$path"
  done >"$work/debs/$package/files"
  (cd / && tar -cJf "$work/debs/$package/data.tar.xz" -T "$work/debs/$package/files")
  echo 2.0 >"$work/debs/$package/debian-binary"
  (cd "$work/debs/$package" && ar rc "$work/modules/$module/$deb" debian-binary data.tar.xz)
done

# ---- the build-only modules, run on the stand-ins --------------------------------------------
# Each runs in a folder of its own holding its sources, with /app (the app's prefix) moved into
# the scratch folder.
app=$work/app
while read -r module; do
  mkdir -p "$work/modules/$module"
  for file in "$work/inline/$module"/*; do
    [ -f "$file" ] && sed "s|/app/|$app/|g" "$file" >"$work/modules/$module/${file##*/}"
  done
  ran=0
  while read -r command; do
    (cd "$work/modules/$module" && sh -ec "${command//\/app\//$app/}") </dev/null \
      >>"$work/modules.log" 2>&1 || ran=1
  done < <(values "$module.build-commands")
  check "the module $module builds" test "$ran" -eq 0
  check "and removes what it installed once the game is built" is "$module.cleanup" '*'
done < <(sed -n 's/\.buildsystem=simple$//p' "$work/lines")
config_font() { values dropline.config-opts | sed -n "s|^-D$1=/app/|$app/|p"; }  # config_font VAR
default_font() { sed -n "s|^set($1 \"\\([^\"]*\\)\".*|\\1|p" "$top/CMakeLists.txt"; }
for variable in DROPLINE_BITMAP_FONT DROPLINE_GOTHIC_FONT; do
  check "$variable names a file the modules installed" test -f "$(config_font "$variable")"
  check "the same file as the Debian build's" \
    cmp -s "$(config_font "$variable")" "$(default_font "$variable")"
done
check "pkg-config finds stb_image_write.h through the module's stb.pc" test -f "$(
  PKG_CONFIG_PATH=$app/lib/pkgconfig pkg-config --cflags-only-I stb | sed 's/^-I//; s/ *$//'
)/stb_image_write.h"

# ---- configuring the game with the manifest's options ----------------------------------------
mapfile -t options < <(values dropline.config-opts | sed "s|=/app/|=$app/|")
configure_game() {
  PKG_CONFIG_PATH="$app/lib/pkgconfig" cmake -S "$top" -B "$work/build" \
    -DCMAKE_INSTALL_PREFIX="$app" "${options[@]}" >"$work/configure.log" 2>&1
}
check "the game configures with the manifest's options and the modules' files" configure_game
check "its stb is the module's" grep -qx "STB_CFLAGS:INTERNAL=-I$app/include/stb" \
  "$work/build/CMakeCache.txt"

if [ "$failures" -ne 0 ]; then
  cat "$work/modules.log" "$work/configure.log" 2>/dev/null | tail -n 40
  echo "$failures check(s) failed"
  exit 1
fi
echo "all Flatpak manifest checks passed"
