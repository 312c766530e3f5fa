#!/usr/bin/env bash
# Maximising is a size change like any other, and is saved; restoring brings
# back the size from before, which is saved in its turn. A size larger than
# the screen, as a close while maximised leaves it, comes back on the screen.
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=M\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
start_app
wait_for '[ "$(outer_size)" = 300x200 ]' 10 "the outer size 300x200 at the start"

toggle_maximise
wait_for '[ "$(outer_size)" = 1280x1024 ]'
wait_for '[ "$(saved_size)" = 1280x1024 ]'
toggle_maximise
wait_for '[ "$(outer_size)" = 300x200 ]'
wait_for '[ "$(saved_size)" = 300x200 ]'
close_app

# Closed while maximised on a larger screen: the whole frame on this one.
printf '[Start]\r\nName=M\r\nICO=\r\n-=1600\r\n|=1300\r\n' >"$SETTINGS"
start_app
wait_for '[ "$(outer_size)" = 1280x1024 ]' 10 "a size larger than the screen to come back as 1280x1024"
read -r left top < <(xwininfo -id "$WINDOW" |
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
IFS=, read -r frame_left _ frame_top _ < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS |
  sed -n 's/.*= //p' | tr -d ' ')
expect_eq "$(outer_size)" "1280x1024" "a size larger than the screen"
expect_eq "$((left - frame_left)),$((top - frame_top))" "0,0" "the frame's corner"
wait_for '[ "$(saved_size)" = 1280x1024 ]'
close_app
echo "1 passed, 0 failed"
