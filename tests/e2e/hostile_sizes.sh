#!/usr/bin/env bash
# Sizes a window system cannot take, applied through the real window: the
# program stays up and usable after each, and nothing ends it with an X error.
source "$(dirname "$0")/e2e_lib.sh"

start_app
for value in 0 -1 -2147483648 2147483647 4294967396 1e308 -1e308 nan abc; do
  for box in width height; do
    # A user drags the window back to a workable size first.
    xdotool windowsize "$WINDOW" 400 300
    sleep 0.4
    if [ "$box" = width ]; then
      type_into 113 89 "$value"
      click_at 205 88
    else
      type_into 112 111 "$value"
      click_at 205 111
    fi
    sleep 0.3
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after $box $value"
    size=$(outer_size)
    [ "${size%x*}" -ge 1 ] && [ "${size#*x}" -ge 1 ] || fail "size $size after $box $value"
  done
done
# Still usable: a plain size applies as ever.
xdotool windowsize "$WINDOW" 400 300
sleep 0.4
type_into 113 89 300
click_at 205 88
wait_for '[ "$(outer_size | cut -dx -f1)" = 300 ]'
close_app
echo "1 passed, 0 failed"
