#!/usr/bin/env bash
# The window comes up at its layout size; browsing and cancelling, then
# closing, ends the program with 0 and writes no settings.
source "$(dirname "$0")/e2e_lib.sh"

start_app
expect_eq "$(title)" "Tavrelle" "title"
expect_eq "$(outer_size)" "262x239" "outer size"
has_icon || fail "the window has no icon"

open_dialog
xdotool key --clearmodifiers Escape
wait_for '[ -z "$(dialog_window)" ]'
close_app
[ ! -e "$SETTINGS" ] || fail "closing wrote $(cat "$SETTINGS")"
echo "1 passed, 0 failed"
