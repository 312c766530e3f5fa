#!/usr/bin/env bash
# The executable carries its application icon: group 129, language 2052,
# nine images of 48, 32 and 16 pixels at 4, 8 and 32 bits per pixel.
set -euo pipefail
exe=${1:?usage: $0 tavrelle.exe}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

resources=$(wrestool -l "$exe")
grep -q -- '--type=14 --name=129 --language=2052' <<<"$resources" ||
  { echo "FAILED: no icon group 129 in language 2052"; echo "$resources"; exit 1; }
wrestool -x --type=14 --name=129 -o "$work/group.ico" "$exe"
icotool -l "$work/group.ico" | sed 's/--index=[0-9]* //' | sort >"$work/images"
expected=$(for size in 16 32 48; do for depth in 4 8 32; do
  case $depth in 4) palette=16 ;; 8) palette=256 ;; 32) palette=0 ;; esac
  echo "--icon --width=$size --height=$size --bit-depth=$depth --palette-size=$palette"
done; done | sort)
if [ "$(cat "$work/images")" != "$expected" ]; then
  echo "FAILED: the icon group holds"
  cat "$work/images"
  exit 1
fi
grep -q -- '--type=16' <<<"$resources" || { echo "FAILED: no version resource"; exit 1; }
grep -q -- '--type=24' <<<"$resources" || { echo "FAILED: no manifest"; exit 1; }
echo "1 passed, 0 failed"
