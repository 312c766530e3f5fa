#!/usr/bin/env bash
# The tree obeys docs/ARCHITECTURE.md's table of folders:
#  - every include: a folder includes headers of its own and of the folders
#    its row names, each of which comes earlier in the table, so no folders
#    include each other in a cycle; a folder of sources missing from the
#    table fails too;
#  - every definition: a folder defines only the free functions its own
#    headers declare, or those of a folder whose contract it implements (the
#    row's third column), so that no function is declared below and defined
#    above, an upward dependency no include shows. The page's known
#    exceptions pass, and one that no longer occurs fails.
# Then each kind of fault is planted in a copy, and the check must catch it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here="$root/tests/layers"
page=docs/ARCHITECTURE.md

# "folder|may include|implements", the folders without their trailing slash.
read_table() {
  sed -n 's/^| `\([a-z0-9_/]*\)\/` | \([^|]*\)| \([^|]*\)|.*/\1|\2|\3/p' "$1" | tr -d '`' |
    sed 's#/ # #g; s#/|#|#g; s#/$##; s/  */ /g; s/ |/|/g; s/| /|/g'
}
# "name declaring-folder defining-folder"
read_exceptions() {
  sed -n 's/^- `\([A-Za-z0-9_]*\)()` is declared in `\([^`]*\)\/` and defined in `\([^`]*\)\/`.*/\1 \2 \3/p' "$1"
}

check_tree() {
  local tree=$1 status=0 folder allowed implements seen=" " file included from line
  local table exceptions
  table=$(read_table "$tree/$page")
  exceptions=$(read_exceptions "$tree/$page")
  if [ -z "$table" ]; then
    echo "$page: no table of folders"
    return 1
  fi
  declare -A allowed_of=() implements_of=()
  while IFS='|' read -r folder allowed implements; do
    for from in $allowed; do
      if [[ "$seen" != *" $from "* ]]; then
        echo "$page: $folder may include $from, which does not come before it"
        status=1
      fi
    done
    seen+="$folder "
    allowed_of[$folder]=" $allowed "
    implements_of[$folder]=" $implements "
  done <<<"$table"

  local folders
  folders=$(find "$tree/runtime" "$tree/resources" "$tree/common" "$tree/ui" "$tree/settings" \
              "$tree/commands" "$tree/app" -type f \( -name '*.h' -o -name '*.cpp' \) \
              -printf '%h\n' | sed "s#^$tree/##" | sort -u)

  # Includes.
  while read -r folder; do
    if [ -z "${allowed_of[$folder]+set}" ]; then
      echo "$folder holds sources and has no row in $page's table"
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
  done <<<"$folders"

  # Definitions.
  declare -A declared_in=() exception_used=()
  local name declaring defining
  while read -r folder; do
    for file in "$tree/$folder"/*.h; do
      [ -e "$file" ] || continue
      while read -r name; do
        [[ "${declared_in[$name]:-}" == *" $folder "* ]] || declared_in[$name]+=" $folder "
      done < <(awk -f "$here/declarations.awk" "$file")
    done
  done <<<"$folders"
  while read -r folder; do
    for file in "$tree/$folder"/*.cpp; do
      [ -e "$file" ] || continue
      while read -r name; do
        [ -n "${declared_in[$name]+set}" ] || continue
        [[ "${declared_in[$name]}" == *" $folder "* ]] && continue
        local fine=0
        for declaring in ${declared_in[$name]}; do
          [[ "${implements_of[$folder]:-}" == *" $declaring "* ]] && fine=1
          if grep -qxF "$name $declaring $folder" <<<"$exceptions"; then
            fine=1
            exception_used["$name $declaring $folder"]=1
          fi
        done
        if [ $fine = 0 ]; then
          echo "${file#"$tree"/} defines $name, which$(printf ' %s/' ${declared_in[$name]})" \
               "declares: an upward dependency"
          status=1
        fi
      done < <(awk -f "$here/definitions.awk" "$file" | sort -u)
    done
  done <<<"$folders"
  while read -r line; do
    [ -n "$line" ] || continue
    if [ -z "${exception_used[$line]+set}" ]; then
      echo "$page: the exception '$line' no longer occurs; remove it"
      status=1
    fi
  done <<<"$exceptions"
  return $status
}

check_tree "$root"

# The check itself: each fault planted in a copy must fail it, for its own
# reason.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fresh_copy() {
  rm -rf "${copy:?}"/*
  mkdir -p "$copy/docs"
  cp -r "$root/runtime" "$root/resources" "$root/common" "$root/ui" "$root/settings" \
    "$root/commands" "$root/app" "$copy/"
  cp "$root/$page" "$copy/$page"
}
expect_caught() {
  local what=$1 expected=$2 output
  if output=$(check_tree "$copy"); then
    echo "$what went unnoticed"
    exit 1
  fi
  if ! grep -qF "$expected" <<<"$output"; then
    echo "$what failed the check, but not for its own reason:"
    echo "$output"
    exit 1
  fi
}

fresh_copy
echo '#include "runtime/core/run_time/run_time.h"' >>"$copy/runtime/qt/qt_host.cpp"
expect_caught "a backend including a core header" \
  "runtime/qt/qt_host.cpp includes runtime/core/run_time/run_time.h"

# The two upward dependencies the tree once had: the values' readings kept
# by the run time's instance, and the program's folder the settings engine
# reads from it. The page's exceptions are left out of the copy.
fresh_copy
sed -i '/^## Known exceptions/,/^## /{/^- `/d}' "$copy/$page"
cat >>"$copy/runtime/core/run_time/value_memory.cpp" <<'EOF'
namespace runtime {
void NoteReading(const char* text, TextReading reading) {
  if (text != nullptr) TheRunTime().text_readings[text] = reading;
}
}  // namespace runtime
EOF
expect_caught "a values function defined by the run time" \
  "runtime/core/run_time/value_memory.cpp defines NoteReading"
cat >>"$copy/runtime/core/run_time/run_time.cpp" <<'EOF'
namespace runtime {
std::optional<std::string> ProgramFolder() {
  return std::nullopt;
}
}  // namespace runtime
EOF
expect_caught "a settings function defined by the run time" \
  "runtime/core/run_time/run_time.cpp defines ProgramFolder"

# An exception the tree no longer needs.
fresh_copy
sed -i '/^## Known exceptions/a - `NoSuchFunction()` is declared in `runtime/core/values/` and defined in `runtime/core/run_time/`: planted.' \
  "$copy/$page"
expect_caught "a stale exception" "the exception 'NoSuchFunction"
