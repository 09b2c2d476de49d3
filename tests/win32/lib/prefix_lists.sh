# shellcheck shell=bash disable=SC2154  # the caller owns work (begin_test)
# What a program installed into the Wine prefix, as lists to compare: every file and folder
# under drive_c, and every key and value name under HKLM\Software and HKCU\Software. Left out
# are what Wine itself writes as programs run: its settings (Software\Wine) and its record of
# the sound devices (MMDevices, written when a program first opens sound). Sourced after
# wine_common.sh, never run; uses $work and $WINEPREFIX.

# Wine's own keys, as a pattern of the paths below Software.
WINE_OWN_KEYS='Wine|Microsoft\\Windows\\CurrentVersion\\MMDevices'

# Writes $work/NAME.files ("f PATH" or "d PATH" a line, relative to drive_c) and
# $work/NAME.registry ("[KEY]" a line for a key, "[KEY] NAME" for a value, "@" the default).
prefix_lists() {  # prefix_lists NAME
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 -printf '%y %p\n') |
    LC_ALL=C sort >"$work/$1.files"
  local root
  for root in 'HKLM\Software' 'HKCU\Software'; do
    (cd "$work" && timeout 60 "$WINE" reg export "$root" export.reg /y >/dev/null) ||
      fail "reg export $root failed"
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' | registry_entries
  done | grep -v -E "^\\[HKEY_[A-Z_]*\\\\Software\\\\($WINE_OWN_KEYS)[]\\\\]" |
    LC_ALL=C sort >"$work/$1.registry"
}

# The keys and value names of a .reg export: a value's data and its continuation lines dropped.
registry_entries() {
  awk '/^\[/ { key = $0; print key; next }
       /^@=/ { print key " @"; next }
       /^"/ { if (match($0, /^"([^"\\]|\\.)*"=/)) print key " " substr($0, 2, RLENGTH - 3) }'
}

# The entries of list B (NAME.files or NAME.registry) that list A has not.
entries_added() {  # entries_added A B
  LC_ALL=C comm -13 "$work/$1" "$work/$2"
}

# The entries of a list of entries_added that Windows Installer may keep for itself once it has
# installed anything: empty folders and keys of its own bookkeeping (a path through an Installer
# folder or key, no value, no file), none named by a product's, component's or upgrade code
# ({GUID} or its packed 32 hex digits). Whatever else is left is printed.
not_installer_bookkeeping() {
  local added own='^(d \./(.*/)?Installer(/.*)?|\[.*\\Installer(\\.*)?\])$'
  local coded='[0-9A-Fa-f]{32}|\{[-0-9A-Fa-f]{36}\}'
  added=$(cat)
  [ -n "$added" ] || return 0
  {
    grep -v -E "$own" <<<"$added" || true
    grep -E "$own" <<<"$added" | grep -E "$coded" || true
  } | LC_ALL=C sort -u
}
