#!/usr/bin/env bash
# clang-tidy's bug and performance checks (.clang-tidy) over every source of
# the tree the Linux build compiles, and over the Windows sources the
# Windows build compiles, each from its build's compilation database; any
# finding fails.
# Usage: scripts/lint.sh [Linux build folder] [Windows build folder]
# (build/dev and build/win32 by default; both built first).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
windows_build=${2:-build/win32}
for database in "$build" "$windows_build"; do
  [ -f "$database/compile_commands.json" ] || { echo "$database: no compilation database"; exit 1; }
done

# Findings in files whose owners are changing them now, each to be fixed
# there; one that no longer occurs fails, so the list only shrinks.
pending=()

# The tree's sources in a database, under the folders given; Qt's
# generated ones live in the build folder.
sources() {
  local folders
  folders=$(IFS='|'; echo "${*:2}")
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" |
    grep -E "^$PWD/($folders)/" | sort -u
}
files=$(sources "$build" app ui settings commands common runtime tests bench fuzz)
# The Windows build's own folders; what it shares with Linux is read above.
windows_files=$(sources "$windows_build" runtime/windows runtime/win32 tests/win32)

# clang reads the MinGW build as the MinGW target, with the C++ library
# the cross compiler uses and clang's own intrinsics (GCC's are GCC's own).
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' "$windows_build/compile_commands.json" | head -1)
gcc_include=$(dirname "$("$compiler" -print-libgcc-file-name)")/include
windows_arguments=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++)
for folder in "$gcc_include/c++" "$gcc_include/c++/x86_64-w64-mingw32" \
              "$gcc_include/c++/backward" /usr/x86_64-w64-mingw32/include; do
  [ -d "$folder" ] || { echo "$folder: no MinGW headers there"; exit 1; }
  windows_arguments+=("-extra-arg=-isystem$folder")
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -p "$build" -j"${JOBS:-$(nproc)}" $files >"$log" 2>&1 || true
run-clang-tidy -quiet -p "$windows_build" -j"${JOBS:-$(nproc)}" "${windows_arguments[@]}" \
  $windows_files >>"$log" 2>&1 || true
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
[ $status = 0 ] && echo "clang-tidy: no findings in $(wc -w <<<"$files") Linux and" \
  "$(wc -w <<<"$windows_files") Windows files (${#pending[@]} pending)"
exit $status
