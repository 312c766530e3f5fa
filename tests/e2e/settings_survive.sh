#!/usr/bin/env bash
# A prepared Start.ini comes back on screen; a resize by the user is saved
# once it is over; closing and starting again finds the same.
source "$(dirname "$0")/e2e_lib.sh"

fixtures="$(cd "$(dirname "$0")/.." && pwd)/fixtures/icons"
cp "$fixtures/nine-images.ico" "$WORK/图标.ico"
printf '[Start]\r\nName=中文标题\r\nICO=%s\r\n-=300\r\n|=200\r\n' "$WORK/图标.ico" >"$SETTINGS"

start_app
expect_eq "$(title)" "中文标题" "title"
wait_for '[ "$(outer_size)" = 300x200 ]' 10 "the outer size 300x200"
wait_for has_icon 10 "the stored icon to be applied"

# Drag-like steps, as a user's drag of the border sends them.
for step in $(seq 0 10 100); do
  xdotool windowsize "$WINDOW" $((320 + step)) $((220 + step))
  sleep 0.02
done
# Over once the window has the last step's size; the program hears it then.
wait_for '[ "$(client_size)" = 420x320 ] && size_heard' 10 "the program to hear the last step"
size=$(outer_size)
width=${size%x*}
height=${size#*x}
grep -q $'^-='"$width"$'\r$' "$SETTINGS" || fail "width $width not saved: $(cat -A "$SETTINGS")"
grep -q $'^|='"$height"$'\r$' "$SETTINGS" || fail "height $height not saved: $(cat -A "$SETTINGS")"
saved=$(cat "$SETTINGS")
close_app
expect_eq "$(cat "$SETTINGS")" "$saved" "settings after closing"

start_app
expect_eq "$(title)" "中文标题" "title after a restart"
wait_for '[ "$(outer_size)" = "$size" ]' 10 "the outer size $size after a restart"
wait_for has_icon 10 "an icon after a restart"
close_app
echo "1 passed, 0 failed"
