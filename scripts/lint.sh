#!/usr/bin/env bash
# clang-tidy's bug and performance checks (.clang-tidy) over every source of
# the tree the Linux build compiles, from its compilation database; any
# finding fails. Usage: scripts/lint.sh [build folder, build/dev by default]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
[ -f "$build/compile_commands.json" ] || { echo "$build: no compilation database"; exit 1; }

# Findings in files whose owners are changing them now, each to be fixed
# there; one that no longer occurs fails, so the list only shrinks.
pending=()

# The tree's own sources; Qt's generated ones live in the build folder.
files=$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
        grep -E "^$PWD/(app|ui|settings|commands|common|runtime|tests|bench|fuzz)/" | sort -u)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -p "$build" -j"${JOBS:-$(nproc)}" $files >"$log" 2>&1 || true
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | { grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' || true; } | sort -u)
status=0
declare -A seen=()
while read -r finding; do
  [ -n "$finding" ] || continue
  file=${finding%%:*}
  file=${file#"$PWD"/}
  check=$(sed -n 's/.*\[\([a-z0-9.-]*\)[],].*/\1/p' <<<"$finding")
  key="$file:$check"
  seen[$key]=1
  if [[ " ${pending[*]} " == *" $key "* ]]; then continue; fi
  echo "${finding#"$PWD"/}"
  status=1
done <<<"$findings"
for key in "${pending[@]}"; do
  if [ -z "${seen[$key]+set}" ]; then
    echo "scripts/lint.sh: '$key' is no longer found; remove it from the pending list"
    status=1
  fi
done
# A file that does not compile gives no findings at all: that fails too.
if grep -qE "^Error while processing|clang-diagnostic-error" "$log"; then
  grep -E "^Error while processing|clang-diagnostic-error" "$log" | sort -u
  status=1
fi
[ $status = 0 ] && echo "clang-tidy: no findings in $(wc -w <<<"$files") files (${#pending[@]} pending)"
exit $status
