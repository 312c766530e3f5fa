#!/usr/bin/env bash
# Sizes a window system cannot take, applied through the real window: the
# program stays up and usable after each, and nothing ends it with an X error.
source "$(dirname "$0")/e2e_lib.sh"

# A user drags the window back to a workable size; the program hears it
# before the next box is typed into, as its report fills the size boxes.
drag_back() {
  xdotool windowsize "$WINDOW" 400 300
  wait_for '[ "$(client_size)" = 400x300 ] && size_heard' 10 "the program to hear 400x300"
}

start_app
for value in 0 -1 -2147483648 2147483647 4294967396 1e308 -1e308; do
  for box in width height; do
    drag_back
    before=$(saved_size)
    if [ "$box" = width ]; then
      type_into 宽度 "$value"
      click_on 应用宽度
    else
      type_into 高度 "$value"
      click_on 应用高度
    fi
    # Applied, unless the program ended: the window takes a size it can
    # have, and the program hears and saves that size.
    wait_for '! kill -0 "$APP_PID" 2>/dev/null || { [ "$(saved_size)" != "$before" ] && size_heard; }' \
      10 "the program to apply $box $value"
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after $box $value"
    size=$(outer_size)
    [ "${size%x*}" -ge 1 ] && [ "${size#*x}" -ge 1 ] || fail "size $size after $box $value"
  done
done
# Still usable: a plain size applies as ever.
drag_back
type_into 宽度 300
click_on 应用宽度
wait_for '[ "$(outer_size | cut -dx -f1)" = 300 ]'
close_app
echo "1 passed, 0 failed"
