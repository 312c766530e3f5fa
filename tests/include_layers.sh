#!/usr/bin/env bash
# The source folders depend on one another in one direction only: a folder
# may include the contract at runtime/'s root and the folders before it in
# this order, never one after it. The program includes only the contract.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
# folder: the folders it may include besides itself
check() {
  local folder=$1 allowed=$2 file included
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while read -r included; do
      local from
      from=$(dirname "$included")
      [ "$from" = "$folder" ] && continue
      if ! [[ " $allowed " == *" $from "* ]]; then
        echo "$file includes $included"
        status=1
      fi
    done < <(sed -n 's/^#include "\(runtime\/[^"]*\)"/\1/p' "$file")
  done
}
contract="runtime"
check runtime ""
check runtime/core/values "$contract"
check runtime/core/text "$contract runtime/core/values"
check runtime/core/settings "$contract runtime/core/values runtime/core/text"
check runtime/core/window "$contract runtime/core/values runtime/core/text runtime/core/settings"
for program in app ui settings commands common; do check "$program" "$contract"; done
exit $status
