# shellcheck shell=bash
# What scripts/install and scripts/uninstall share: sourced, never run. They set `run` (the
# command prefix that may write the install's folder), `root` (DESTDIR and the prefix) and
# `manifest`.

die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# The manifest of the install of BUILD into ROOT: in the build folder, one for each place, so that
# installs into /usr/local and into ~/.local do not overwrite each other's.
manifest_for() {  # manifest_for BUILD ROOT
  local name=${2//\//_}
  echo "$1/install_manifest$name.txt"
}

# Writing into ROOT needs nothing when its nearest existing folder is writable (a root shell, or
# a folder of one's own); otherwise sudo, where there is one.
choose_runner() {  # choose_runner ROOT: sets run
  local d=$1
  while [ ! -e "$d" ]; do d=$(dirname "$d"); done
  run=()
  if [ -w "$d" ]; then return 0; fi
  command -v sudo >/dev/null 2>&1 || die "$d is not writable and there is no sudo: run this as root"
  run=(sudo)
}

# The desktop's, the icon theme's and the manual's indexes of the files under ROOT, each where
# its tool is installed. The icon cache is only brought up to date where there is one; without
# it the desktop reads the folders themselves, and the folder's new time tells it to. An install
# under DESTDIR is a staging folder, not what the desktop reads: its indexes are left alone.
refresh_indexes() {  # refresh_indexes ROOT
  local apps=$1/share/applications icons=$1/share/icons/hicolor man=$1/share/man
  [ -z "${DESTDIR:-}" ] || return 0
  if [ -d "$apps" ] && command -v update-desktop-database >/dev/null 2>&1; then
    "${run[@]}" update-desktop-database -q "$apps" || true
  fi
  if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    "${run[@]}" gtk-update-icon-cache -q -t -f "$icons" || true
  elif [ -d "$icons" ]; then
    "${run[@]}" touch "$icons"
  fi
  if [ -d "$man" ] && command -v mandb >/dev/null 2>&1; then
    # A folder of the system's manual path is indexed under each of its names (/usr/local/man
    # is /usr/local/share/man): mandb with no folder updates them all. Another folder's index
    # is made anew (-c), as mandb's update goes by the folders' times, which a quick install and
    # uninstall can leave unchanged to the second.
    if manpath -g 2>/dev/null | tr : '\n' | grep -qxF "$man"; then
      "${run[@]}" mandb -q || true
    else
      "${run[@]}" mandb -q -c "$man" || true
    fi
  fi
}
