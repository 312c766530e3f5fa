#!/usr/bin/env bash
# A Start.ini that stores the size 0 x 0 gives the window the smallest
# size it can have, which keeps a caption bar that can be grabbed (116 x 27);
# the file holds the size the window really has, the mouse drags it back to
# a usable size, and the next start shows that size.
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=small\r\n-=0\r\n|=0\r\n' >"$SETTINGS"
start_app
wait_for size_heard 10 "the program to hear the size it starts with"
size=$(outer_size)
[ "$size" = 116x27 ] || fail "the window took $size, not the smallest size 116x27"
wait_for 'grep -q $'"'"'^-='"'"'"${size%x*}"$'"'"'\r$'"'"' "$SETTINGS"'
grep -q $'^|='"${size#*x}"$'\r$' "$SETTINGS" || fail "stored $(cat -A "$SETTINGS") for $size"

# The grip at the right end of the frame's bottom edge, dragged with the
# mouse as a user would.
read -r left top width height < <(xwininfo -id "$WINDOW" |
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
       /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')
extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r _ frame_right _ frame_bottom <<<"${extents:-0,0,0,0}"
xdotool mousemove $((left + width + frame_right - 3)) $((top + height + frame_bottom / 2))
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove_relative -- 30 25
  sleep 0.05
done
xdotool mouseup 1
# The corner follows the pointer: the drag is over once the window is as
# much larger as the mouse moved, and the program hears that size.
moved="$((${size%x*} + 240))x$((${size#*x} + 200))"
wait_for '[ "$(outer_size)" = "$moved" ] && size_heard' 10 "the window to follow the mouse to $moved"
dragged=$(outer_size)
[ "${dragged%x*}" -gt "${size%x*}" ] && [ "${dragged#*x}" -gt "${size#*x}" ] ||
  fail "the mouse did not make the window larger: $size, then $dragged"
wait_for 'grep -q $'"'"'^-='"'"'"${dragged%x*}"$'"'"'\r$'"'"' "$SETTINGS"'
close_app

start_app
wait_for '[ "$(outer_size)" = "$dragged" ]' 10 "the outer size $dragged at the next start"
close_app
echo "1 passed, 0 failed"
