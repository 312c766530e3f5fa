#!/usr/bin/env bash
# The Windows program under Wine with a Chinese code page: a Start.ini in GBK
# comes back on screen; "+" and "设置" write it back byte for byte; a width
# box that holds no number changes nothing; a size stored on a larger screen
# stays stored.
source "$(dirname "$0")/e2e_lib.sh"
command -v wine >/dev/null || fail "wine is not installed"

fixtures="$(cd "$(dirname "$0")/.." && pwd)/fixtures/icons"
cp "$fixtures/24-bit-32.ico" "$APP_DIR/pick.ico"

# A first start without settings: the Windows frame around the client area,
# and the size it starts with stored, so the next start comes back at it.
start_app
expect_eq "$(title)" "Tavrelle" "title"
plain_icon=$(icon_pixels)
client=$(client_size)
frame_width=$((262 - ${client%x*}))
frame_height=$((239 - ${client#*x}))
close_app
expect_eq "$(cat "$SETTINGS")" $'[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=239\r' "a first start"

title_gbk=$'\xd6\xd0\xce\xc4\xb1\xea\xcc\xe2'  # 中文标题
icon_path='Z:'$(printf '%s' "$APP_DIR/pick.ico" | tr / '\\')
printf '[Start]\r\nName=%s\r\nICO=%s\r\n-=300\r\n|=200\r\n' "$title_gbk" "$icon_path" >"$SETTINGS"
start_app
expect_eq "$(title)" "中文标题" "title from GBK settings"
windows_outer() {
  local client
  client=$(client_size)
  echo "$((${client%x*} + frame_width))x$((${client#*x} + frame_height))"
}
wait_for '[ "$(windows_outer)" = 300x200 ]' 10 "the outer size 300x200"
wait_for '[ "$(icon_pixels)" != "$plain_icon" ]' 10 "the stored icon to be applied"

click_on 宽度加一  # width "+"
expected=$(printf '[Start]\r\nName=%s\r\nICO=%s\r\n-=301\r\n|=200\r\n' "$title_gbk" "$icon_path")
wait_for '[ "$(cat "$SETTINGS")" = "$expected" ]'
expect_no_number_leaves_the_width windows_outer
expected=$(printf '[Start]\r\nName=%s\r\nICO=%s\r\n-=301\r\n|=201\r\n' "$title_gbk" "$icon_path")
click_on 设置
# 设置 changes nothing here, so nothing shows when it is done; the close
# comes after it, and writes nothing of its own.
close_app
expect_eq "$(cat "$SETTINGS")" "$expected" "settings after 设置"

# A size stored on a larger screen comes back as large as the work area (the
# whole screen, without panels), and Start.ini keeps it through the start
# and a close, for the larger screen to bring back.
printf '[Start]\r\nName=%s\r\nICO=\r\n-=1500\r\n|=1200\r\n' "$title_gbk" >"$SETTINGS"
cp "$SETTINGS" "$WORK/stored.ini"
start_app
wait_for '[ "$(windows_outer)" = 1280x1024 ]' 10 "the outer size 1280x1024"
expect_settings_kept "$WORK/stored.ini" "a start on a smaller screen"
close_app
cmp -s "$SETTINGS" "$WORK/stored.ini" || fail "a close: Start.ini became $(cat "$SETTINGS")"
echo "1 passed, 0 failed"
