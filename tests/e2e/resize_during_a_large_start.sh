#!/usr/bin/env bash
# A resize made while the start still loads a Start.ini of 100 MiB: the
# window keeps the user's size, not the stored one, saves it, and the next
# start shows it again.
source "$(dirname "$0")/e2e_lib.sh"

write_large_settings 100 Large 200
# Under Wine a holder of the file, when given, keeps the load waiting from
# its start (the start waits up to 2 s for a held file) until the resize has
# reached the window, and then lets go. The window manager sizes the window
# apart from the program: without the holder the resize may land just
# before the load begins, or just after the size it gives.
HOLDER=${2:-}
if [ -n "$HOLDER" ]; then
  wine "$HOLDER" "$(winepath -w "$SETTINGS")" 60000 "$(winepath -w "$WORK/held")" &
  HOLDER_PID=$!
  wait_for '[ -e "$WORK/held" ]' 30 "the holder to hold the file"
fi
"${APP_COMMAND[@]}" >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for 'WINDOW=$(app_window); [ -n "$WINDOW" ]' 30 "the window to appear"
# As soon as it shows: the load of the file takes a while yet.
xdotool windowsize "$WINDOW" 500 400
if [ -n "$HOLDER" ]; then
  wait_for '[ "$(client_size)" = 500x400 ]' 10 "the resize to reach the window"
  # The holder's command line names this test's folder and its marker.
  pkill -f "$(basename "$WORK").held" || true
  wait "$HOLDER_PID" || true
fi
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
