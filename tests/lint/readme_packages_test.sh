#!/usr/bin/env bash
# docs/building.md names the Debian packages of each install list (run, test, site) as
# scripts/install-deps --list prints them: the same names in the same order. Each list is the
# sentence after "(`scripts/install-deps LIST`):" or "(`scripts/install-deps run LIST`):",
# its remarks in parentheses left out.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

readme_list() {  # readme_list LIST: the names docs/building.md gives it, one a line
  tr '\n' ' ' <"$top/docs/building.md" |
    grep -oP "\(\`scripts/install-deps (run )?$1\`\): \K[^.]*" | head -n 1 |
    sed -E 's/\([^)]*\)//g; s/ and /, /g' | tr ',' '\n' | tr -s ' ' | sed -E 's/^ //; s/ $//' |
    grep -v '^$'
}

for list in run test site; do
  if diff <("$top/scripts/install-deps" --list "$list") <(readme_list "$list") >"$work/diff"; then
    echo "ok:   docs/building.md's $list list"
  else
    echo "FAIL: docs/building.md's $list list differs from scripts/install-deps --list $list (< script, > docs):"
    cat "$work/diff"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
