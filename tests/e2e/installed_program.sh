#!/usr/bin/env bash
# Installed as the README installs it, stripped, into a prefix the user can
# write (bin/ beside share/), the program keeps its settings in the user's
# folder, where it finds the ones stored there, and writes nothing into
# bin/; the portable archive's marker beside it keeps them beside it again.
# Usage: installed_program.sh path/to/build-tree
set -euo pipefail
build=${1:?usage: $0 path/to/build-tree}
prefix=$(mktemp -d /tmp/tavrelle-prefix-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
"${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$prefix" --strip >"$prefix/install.log"

export XDG_CONFIG_HOME="$prefix/config"
SETTINGS_FILE="$XDG_CONFIG_HOME/tavrelle/Start.ini"
APP_IN_PLACE=1
source "$(dirname "$0")/e2e_lib.sh" "$prefix/bin/tavrelle"
trap 'cleanup; rm -rf "$prefix"' EXIT

# Read whole first: grep -q closing the pipe early would fail the pipeline.
sections=$(readelf -S "$prefix/bin/tavrelle")
[[ "$sections" != *.symtab* && "$sections" != *.debug* ]] ||
  fail "the installed program is not stripped"

mkdir -p "$XDG_CONFIG_HOME/tavrelle"
printf '[Start]\r\nName=Stored\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
start_app
expect_eq "$(title)" "Stored" "the caption stored in the user's folder"
apply_width 320
wait_for 'grep -q $'"'"'^-=320\r$'"'"' "$SETTINGS"'
close_app
expect_eq "$(ls -A "$prefix/bin")" "tavrelle" "what the program's folder holds"

touch "$prefix/bin/tavrelle.portable"
user_copy=$(cat "$SETTINGS")
SETTINGS="$prefix/bin/Start.ini"
start_app
close_app
expect_eq "$(cat "$XDG_CONFIG_HOME/tavrelle/Start.ini")" "$user_copy" "the user's settings"
echo "1 passed, 0 failed"
