#!/usr/bin/env bash
# The executable's manifest is well-formed (real Windows refuses to start a
# program whose manifest is not) and declares, in the namespaces Windows
# reads them from, the paths past MAX_PATH and the per-monitor DPI the file
# layer and the backend count on.
set -euo pipefail
exe=${1:?usage: $0 tavrelle.exe}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name=$(wrestool -l --type=24 "$exe" | sed -n 's/.*--name=\([0-9]*\).*/\1/p' | head -n 1)
[ -n "$name" ] || { echo "FAILED: no manifest"; exit 1; }
wrestool -x --raw --type=24 --name="$name" -o "$work/manifest.xml" "$exe"
python3 - "$work/manifest.xml" <<'PY'
import sys
import xml.etree.ElementTree as tree

settings_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
wanted = {"longPathAware": "true", "dpiAwareness": "PerMonitorV2"}
try:
    root = tree.parse(sys.argv[1]).getroot()
except tree.ParseError as error:
    sys.exit(f"FAILED: the manifest is not well-formed: {error}")
found = {}
for element in root.iter():
    for name in wanted:
        if element.tag == settings_2016 + name:
            found[name] = (element.text or "").strip()
failed = [f"{name}={found.get(name)!r}, not {value!r}" for name, value in wanted.items()
          if found.get(name, "").lower() != value.lower()]
if failed:
    sys.exit("FAILED: the manifest declares " + "; ".join(failed))
PY
echo "1 passed, 0 failed"
