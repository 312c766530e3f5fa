#!/usr/bin/env bash
# A held Enter on a focused push button presses it once, on both builds,
# as a held Space does; the keyboard's repeats of a held letter still type.
source "$(dirname "$0")/e2e_lib.sh"

# Holding the key for a while is the input itself, not a wait: the X
# server repeats a held key after about 0.66 s, so 2 s gives a score of
# repeats.
hold_key() {
  xdotool keydown "$1"
  sleep 2
  xdotool keyup "$1"
}

printf '[Start]\r\nName=held\r\nICO=\r\n-=300\r\n|=250\r\n' >"$SETTINGS"
start_app

# The keyboard repeats here: a held x types a row of them.
click_on 标题
xdotool key --clearmodifiers ctrl+a BackSpace
hold_key x
click_on 设置
wait_for '[[ "$(title)" == xxx* ]]' 10 "the held x to repeat in the 标题 box, title '$(title)'"

# From the width box, Tab reaches its "+".
click_on 宽度
xdotool key --clearmodifiers Tab
hold_key Return
# 设置 after it: once its caption shows and the file has it, every press
# of the held Enter has been answered and saved.
type_into 标题 done
click_on 设置
wait_for '[ "$(title)" = done ] && grep -q $'"'"'^Name=done\r$'"'"' "$SETTINGS"' 10 \
  "设置 after the held Enter"
expect_eq "$(grep -a '^-=' "$SETTINGS" | tr -d '\r')" "-=301" "the width after a held Enter on +"
close_app
echo "1 passed, 0 failed"
