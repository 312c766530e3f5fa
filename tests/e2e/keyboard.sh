#!/usr/bin/env bash
# The keyboard alone: typing goes to the caption box from the start, Tab
# moves row by row, and Enter or the keypad's Enter presses a button.
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=start\r\nICO=\r\n-=300\r\n|=250\r\n' >"$SETTINGS"
start_app
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- keys
# Past the icon box, 查找 and the width box to the width's "+".
xdotool key --delay 60 Tab Tab Tab Tab Return
wait_for '[ "$(outer_size)" = 301x250 ]'
xdotool key --delay 60 Tab KP_Enter
wait_for '[ "$(outer_size)" = 300x250 ]'
# Past "=", the height box, "+", "-" and "=" to 设置.
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Return
wait_for '[ "$(title)" = keys ]'
grep -q $'^Name=keys\r$' "$SETTINGS" || fail "设置 did not save: $(cat -A "$SETTINGS")"
close_app
echo "1 passed, 0 failed"
