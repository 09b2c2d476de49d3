#!/usr/bin/env bash
# The layer diagram of docs/architecture.md carries exactly the include counts between layers
# that tools/check-layers --counts finds in src/: every layer once, every arrow with its count,
# no arrow the code does not have. Its prose names every folder under src/platform/ (a
# backend's folder as "sdl/display/", or as "display/" in the backend's row of the table of
# where things live) and no platform folder that is not there.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)

python3 - "$top/docs/architecture.md" <(python3 "$top/tools/check-layers" --counts "$top/src") \
  "$top/src/platform" <<'PY'
import os
import re
import sys

doc, counts = open(sys.argv[1]).read(), open(sys.argv[2]).read()
platform = sys.argv[3]
section = doc.split("\n## Layers\n", 1)[1].split("\n## ", 1)[0]
diagram = section.split("```\n", 2)[1]
row = re.compile(r"^[\s│]*([a-z]+)\s+src/([a-z]+)/\s+(──►.*|includes nothing of ours)$")

drawn, layers = set(), []
for line in diagram.splitlines():
    match = row.match(line)
    if not match:
        continue
    layer, folder, arrows = match.groups()
    if layer != folder:
        sys.exit(f"layer_diagram: the row of {layer} names the folder src/{folder}/")
    layers.append(layer)
    drawn |= {(layer, other, int(n)) for other, n in re.findall(r"([a-z]+) (\d+)", arrows)}

found = {(a, b, int(n)) for a, b, n in (line.split() for line in counts.splitlines())}
problems = [f"the code has {a} ──► {b} {n}, the diagram does not" for a, b, n in found - drawn]
problems += [f"the diagram has {a} ──► {b} {n}, the code does not" for a, b, n in drawn - found]
expected = {"core", "board", "player", "platform", "gfx", "input", "screen", "shell"}
if sorted(layers) != sorted(expected):
    problems.append(f"the diagram's rows are {layers}, not each of {sorted(expected)} once")
folders = sorted(
    os.path.relpath(os.path.join(d, n), platform)
    for d, names, _ in os.walk(platform) for n in names)
backends = {f for f in folders if "/" not in f}
rows = {m.group(1): m.group(2) for m in re.finditer(r"^\| src/platform/([a-z0-9_]+)/ \|(.*)$", doc, re.M)}
for folder in folders:
    backend, _, sub = folder.partition("/")
    named = f"{folder}/" in doc or (sub and re.search(rf"(^|[\s(]){sub}/", rows.get(backend, "")))
    if not named:
        problems.append(f"the prose does not name src/platform/{folder}/")
for backend, sub in set(re.findall(r"(?<![\w/.])(" + "|".join(sorted(backends)) + r")/([a-z0-9_]+)/", doc)):
    if f"{backend}/{sub}" not in folders:
        problems.append(f"the prose names {backend}/{sub}/, which src/platform/ does not have")
for problem in sorted(problems):
    print(f"layer_diagram: {problem}", file=sys.stderr)
if problems:
    sys.exit(1)
print(f"layer_diagram: {len(layers)} layers and {len(found)} arrows, as the code has them; "
      f"{len(folders)} platform folders, each named")
PY
