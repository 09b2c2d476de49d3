#!/usr/bin/env bash
# The desktop backend as a macOS build has it, checked here on Linux. Built with its X11,
# Wayland and ALSA parts left out (DROPLINE_LINUX_PARTS=OFF, a non-Linux host's default) and
# with those systems' headers made to fail when included, the game compiles, links no such
# library, looks none up and names none. The application icon file that dropline-icon writes
# for the bundle is read back by icns2png and holds the icon at each of its sizes; and the
# bundle CMake lays out for macOS has the application id, the version, the high-resolution
# flag and the icon in its Info.plist.
# Arguments: the game binary of the default build (the Linux parts in), the rest unused.
set -u

game=${1:?usage: build_macos_seam.sh GAME_BINARY [SEARCH_BINARY]}
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

ok() { echo "ok:   $*"; }
bad() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then ok "$1"; else bad "$1"; fi
}
none() { ! "$@"; }  # none COMMAND...: true when COMMAND fails

for tool in cmake icns2png python3 readelf nm pkg-config; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed (icns2png comes with Debian's icnsutils)"
    exit 1
  }
done

# ---- the headers a macOS machine does not have: each stops the compile that includes it ------
poison=$work/poison
mkdir -p "$poison/X11" "$poison/alsa"
for header in X11/Xlib.h X11/Xatom.h X11/Xproto.h X11/Xutil.h wayland-client.h alsa/asoundlib.h; do
  echo "#error \"$header in a build without the Linux parts\"" >"$poison/$header"
done
# The poison works: a Linux part compiled with it fails.
if c++ -std=c++20 -I"$poison" $(pkg-config --cflags sdl2) -I"$top/src" -fsyntax-only \
  "$top/src/platform/sdl/display/x11_errors.cpp" >"$work/control.log" 2>&1; then
  bad "an X11 source compiles with the X11 headers taken away: the check below proves nothing"
else
  check "the X11 headers taken away stop an X11 source" grep -q "without the Linux parts" \
    "$work/control.log"
fi

# ---- the build without the Linux parts ---------------------------------------------------------
seam=$work/seam
jobs=$(nproc)
if ! cmake -S "$top" -B "$seam" -DCMAKE_BUILD_TYPE=Release -DDROPLINE_WERROR=ON \
  -DDROPLINE_LINUX_PARTS=OFF -DDROPLINE_TESTS=OFF -DDROPLINE_BENCH=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_FLAGS="-I$poison" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: configuring without the Linux parts"
  exit 1
fi
if ! cmake --build "$seam" -j"$jobs" --target dropline >"$work/build.log" 2>&1; then
  grep -B2 -A8 -m3 "error" "$work/build.log"
  echo "FAIL: the game does not build without the Linux parts"
  exit 1
fi
ok "the game builds without the Linux parts, their headers taken away"

linux_parts="quiet_alsa video_driver wayland_probe x11_errors x11_gpu x11_icon"
compiled() {  # compiled FILE: FILE.cpp is among the seam build's sources
  grep -q "\"file\": \".*/src/platform/sdl/[a-z]*/$1.cpp\"" "$seam/compile_commands.json"
}
for part in $linux_parts; do
  check "$part: its stand-in is built in its place" compiled "${part}_none"
  check "$part: the Linux source is left out" none compiled "$part"
done

binary=$seam/dropline
needed=$(readelf -d "$binary" | awk '/NEEDED/ { print $NF }' | tr -d '[]' | tr '\n' ' ')
check "it links none of libX11, libwayland, libasound, libdl (it needs: ${needed% })" \
  none grep -Eq "libX11|libwayland|libasound|libdl" <<<"$needed"
undefined=$(nm -D --undefined-only "$binary" | awk '{ print $NF }')
check "it calls no X11, Wayland or ALSA function and does not load a library itself" \
  none grep -Eq "^(X[A-Z][A-Za-z]*|wl_[a-z_]*|snd_[a-z_]*|dlopen|dlsym)(@|$)" <<<"$undefined"
library_names="libX11.so|libwayland-client.so|libasound.so"
check "it names none of those libraries" none grep -aEq "$library_names" "$binary"
# The same check on the default build finds all three: it can fail, and the Linux parts are in.
check "the default build names all three" \
  test "$(grep -aEo "$library_names" "$game" | sort -u | wc -l)" -eq 3

# ---- the application icon ---------------------------------------------------------------------
icns=$work/dropline.icns
icon_tool=$seam/dropline-icon
if ! "$icon_tool" --icns "$icns"; then
  echo "FAIL: dropline-icon --icns"
  exit 1
fi
icns2png -l "$icns" >"$work/list.txt" 2>&1
cat "$work/list.txt"
# Each entry: its type and the size of its picture in pixels.
entries="icp4:16 icp5:32 ic11:32 ic12:64 ic07:128 ic13:256 ic08:256 ic14:512 ic09:512 ic10:1024"
listed=$(grep -o "^ *'[a-z0-9]*'" "$work/list.txt" | tr -d " '" | tr '\n' ' ')
check "icns2png lists the ten entries in order (${listed% })" \
  test "${listed% }" = "$(sed 's/:[0-9]*//g' <<<"$entries")"
# icnsutils reads the picture of the three types it knows.
for known in ic08:256 ic09:512 ic10:1024; do
  size=${known#*:}
  check "icns2png reads ${known%:*} as ${size}x$size with alpha" \
    grep -q "'${known%:*}' ${size}x$size 32-bit icon" "$work/list.txt"
done
# Every entry is the icon the tool draws at that size, PNG for PNG, and the lengths add up.
for entry in $entries; do "$icon_tool" "${entry#*:}" "$work/icon-${entry#*:}.png"; done
check "every entry is the tool's PNG of its size, and the lengths add up" \
  python3 - "$icns" "$work" "$entries" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
tag, length = struct.unpack(">4sI", data[:8])
assert tag == b"icns" and length == len(data), (tag, length, len(data))
at, found = 8, []
while at < len(data):
    kind, size = struct.unpack(">4sI", data[at:at + 8])
    found.append((kind.decode(), data[at + 8:at + size]))
    at += size
assert at == len(data), "the last entry runs past the end"
wanted = [e.split(":") for e in sys.argv[3].split()]
assert [k for k, _ in found] == [k for k, _ in wanted], [k for k, _ in found]
for (kind, png), (_, side) in zip(found, wanted):
    width, height = struct.unpack(">II", png[16:24])
    assert png[:8] == b"\x89PNG\r\n\x1a\n" and (width, height) == (int(side),) * 2, kind
    assert png == open(f"{sys.argv[2]}/icon-{side}.png", "rb").read(), kind
EOF

# ---- the bundle as CMake lays it out for macOS ------------------------------------------------
# A configure only, with CMake told the target is Darwin: nothing is compiled for it here.
cat >"$work/darwin.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_CXX_COMPILER_WORKS ON)
set(CMAKE_OSX_SYSROOT /)
EOF
zlib=$(pkg-config --variable=libdir zlib)/libz.so
if cmake -G "Unix Makefiles" -S "$top" -B "$work/darwin" -DCMAKE_TOOLCHAIN_FILE="$work/darwin.cmake" \
  -DDROPLINE_TESTS=OFF -DDROPLINE_BENCH=OFF -DZLIB_LIBRARY="$zlib" >"$work/darwin.log" 2>&1; then
  ok "configures for macOS"
  check "on macOS the Linux parts are off by default" \
    grep -q "^DROPLINE_LINUX_PARTS:BOOL=OFF" "$work/darwin/CMakeCache.txt"
  version=$(sed -n 's/^project(dropline VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
  check "Dropline.app's Info.plist: org.dropline.Dropline $version, high resolution, its icon" \
    python3 - "$work/darwin/Dropline.app/Contents/Info.plist" "$version" <<'EOF'
import plistlib, sys
info = plistlib.load(open(sys.argv[1], "rb"))
expected = {"CFBundleIdentifier": "org.dropline.Dropline", "CFBundleExecutable": "Dropline",
            "CFBundlePackageType": "APPL", "CFBundleShortVersionString": sys.argv[2],
            "CFBundleVersion": sys.argv[2], "NSHighResolutionCapable": True,
            "CFBundleIconFile": "dropline.icns"}
wrong = {k: info.get(k) for k, v in expected.items() if info.get(k) != v}
assert not wrong, wrong
EOF
  rules=$work/darwin/CMakeFiles/dropline.dir/build.make
  check "the bundle's icon is drawn by dropline-icon --icns" \
    grep -q "dropline-icon --icns .*/generated/dropline.icns" "$rules"
  check "and copied into Contents/Resources" \
    grep -q "^Dropline.app/Contents/Resources/dropline.icns: generated/dropline.icns" "$rules"
else
  tail -20 "$work/darwin.log"
  bad "configuring for macOS"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
