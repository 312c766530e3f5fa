#!/usr/bin/env bash
# The window comes up at its layout size, which the first start stores;
# browsing and cancelling, then closing, ends the program with 0 and writes
# nothing more.
source "$(dirname "$0")/e2e_lib.sh"

start_app
expect_eq "$(title)" "Tavrelle" "title"
wait_for '[ "$(outer_size)" = 262x239 ]' 10 "the outer size 262x239"
has_icon || fail "the window has no icon"
# (the shell drops the last line end, not the carriage return before it)
first_start=$'[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=239\r'
wait_for '[ "$(cat "$SETTINGS" 2>/dev/null)" = "$first_start" ]'

open_dialog
xdotool key --clearmodifiers Escape
dialog_closed
close_app
[ "$(cat "$SETTINGS")" = "$first_start" ] || fail "closing wrote $(cat "$SETTINGS")"
echo "1 passed, 0 failed"
