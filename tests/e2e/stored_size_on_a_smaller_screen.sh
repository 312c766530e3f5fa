#!/usr/bin/env bash
# A size stored on a larger screen, or by a close while maximised there,
# started on a smaller screen: the window comes back with its whole frame on
# the screen at the size it can have there, and Start.ini keeps the stored
# size through the start, a close and 设置, for the larger screen to bring
# back. A size the program gives the window here is stored.
TAVRELLE_SCREEN_SIZE=800x600
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=dock\r\nICO=\r\n-=1200\r\n|=900\r\n' >"$SETTINGS"
cp "$SETTINGS" "$WORK/stored.ini"

# Without panels the work area is the whole screen.
start_on_the_small_screen() {
  start_app
  wait_for '[ "$(outer_size)" = 800x600 ]' 10 "the outer size 800x600"
  local left top frame_left frame_top
  read -r left top < <(xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
  IFS=, read -r frame_left _ frame_top _ < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS |
    sed -n 's/.*= //p' | tr -d ' ')
  expect_eq "$((left - frame_left)),$((top - frame_top))" "0,0" "the frame's corner"
  expect_settings_kept "$WORK/stored.ini" "a start"
}

start_on_the_small_screen
close_app
cmp -s "$SETTINGS" "$WORK/stored.ini" || fail "a close: Start.ini became $(cat "$SETTINGS")"

start_on_the_small_screen
# The size boxes hold the stored size, which 设置 stores again.
click_on 设置
expect_settings_kept "$WORK/stored.ini" "设置"
# "+" gives the window 1201: it keeps the size it has, and that is stored.
click_on 宽度加一
wait_for '[ "$(saved_size)" = 800x600 ]' 10 "the size the window has to be stored"
expect_eq "$(outer_size)" 800x600 "the outer size after +"
close_app
echo "1 passed, 0 failed"
