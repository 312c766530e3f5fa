#!/usr/bin/env bash
# Every include of the source folders obeys the README's table of folders:
# a folder includes headers of its own and of the folders its row names,
# each of which comes earlier in the table, so no folders include each
# other in a cycle. A folder of sources missing from the table fails too.
# Then a backend is made to include a core header, in a copy, and the check
# must catch it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
table=$(sed -n 's/^| `\([a-z0-9_/]*\)\/` | \([^|]*\)|.*/\1 \2/p' "$root/README.md" | tr -d '`' |
        sed 's#/ # #g; s#/$##; s/  */ /g')
[ -n "$table" ] || { echo "README.md: no table of folders"; exit 1; }

# The checked folders are those under the table's top folders, tests,
# fuzz and bench aside.
check_tree() {
  local tree=$1 status=0 folder allowed seen=" " file included from
  declare -A allowed_of=()
  while read -r folder allowed; do
    for from in $allowed; do
      if [[ "$seen" != *" $from "* ]]; then
        echo "README.md: $folder may include $from, which does not come before it"
        status=1
      fi
    done
    seen+="$folder "
    allowed_of[$folder]=" $allowed "
  done <<<"$table"
  while read -r folder; do
    folder=${folder#"$tree"/}
    if [ -z "${allowed_of[$folder]+set}" ]; then
      echo "$folder holds sources and has no row in README.md's table"
      status=1
      continue
    fi
    for file in "$tree/$folder"/*.h "$tree/$folder"/*.cpp; do
      [ -e "$file" ] || continue
      while read -r included; do
        from=$(dirname "$included")
        [ "$from" = "$folder" ] && continue
        if [[ "${allowed_of[$folder]}" != *" $from "* ]]; then
          echo "${file#"$tree"/} includes $included"
          status=1
        fi
      done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
    done
  done < <(find "$tree/runtime" "$tree/resources" "$tree/common" "$tree/ui" "$tree/settings" \
             "$tree/commands" "$tree/app" -type f \( -name '*.h' -o -name '*.cpp' \) \
             -printf '%h\n' | sort -u)
  return $status
}

check_tree "$root"

# The check itself: a planted include of the core into a backend fails it.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$root/runtime" "$root/resources" "$root/common" "$root/ui" "$root/settings" \
  "$root/commands" "$root/app" "$copy/"
echo '#include "runtime/core/run_time/run_time.h"' >>"$copy/runtime/qt/qt_host.cpp"
if check_tree "$copy" >/dev/null; then
  echo "a backend including a core header went unnoticed"
  exit 1
fi
