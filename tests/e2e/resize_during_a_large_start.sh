#!/usr/bin/env bash
# A resize made while the start still loads a Start.ini of 100 MiB: the
# window keeps the user's size, not the stored one, saves it, and the next
# start shows it again.
source "$(dirname "$0")/e2e_lib.sh"

write_large_settings 100 Large 200
"${APP_COMMAND[@]}" >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for 'WINDOW=$(app_window); [ -n "$WINDOW" ]' 30 "the window to appear"
# As soon as it shows: the load of the file takes a while yet.
xdotool windowsize "$WINDOW" 500 400
loading=no
[ "$(title)" = Large ] || loading=yes
wait_for '[ "$(title)" = Large ]' 60 "the stored caption"
# The stored size is the outer one; under Wine the program's frame is not
# the window manager's, so the size is checked where the user sees it: at
# the next start.
wait_for '[ "$(client_size)" = 500x400 ] && [ "$(saved_size)" != 300x200 ]' 10 \
  "the window to keep the user's 500x400 and save it"
close_app
start_app '[ "$(title)" = Large ]' "the stored caption at the next start"
wait_for '[ "$(client_size)" = 500x400 ]' 10 "the next start to show the user's 500x400"
close_app
echo "1 passed, 0 failed (the resize came while the start was loading: $loading)"
