#!/usr/bin/env bash
# The size buttons, a Chinese caption, an icon picked with the real dialog
# and the Set button, used as a person would; everything comes back after a
# restart.
source "$(dirname "$0")/e2e_lib.sh"

fixtures="$(cd "$(dirname "$0")/.." && pwd)/fixtures/icons"
cp "$fixtures/24-bit-32.ico" "$WORK/pick.ico"

start_app
type_into 113 89 300   # 宽度 box
click_at 205 88        # its "="
type_into 112 111 200  # 高度 box
click_at 205 111       # its "="
wait_for '[ "$(outer_size)" = "300x200" ]'
click_at 172 89        # width "+"
wait_for '[ "$(outer_size)" = "301x200" ]'

paste_into 141 47 "中文"  # 标题 box
open_dialog
xdotool type --delay 20 "$WORK/pick.ico"
xdotool key --clearmodifiers Return
wait_for '[ -z "$(dialog_window)" ]'
sleep 0.3
has_icon_before=$(xprop -id "$WINDOW" _NET_WM_ICON | md5sum)
click_at 129 153       # 设置
wait_for '[ "$(title)" = "中文" ]'
[ "$(xprop -id "$WINDOW" _NET_WM_ICON | md5sum)" != "$has_icon_before" ] ||
  fail "the picked icon was not applied"
grep -q $'^ICO='"$WORK/pick.ico"$'\r$' "$SETTINGS" || fail "icon path not saved: $(cat "$SETTINGS")"
# A new file holds the caption in GBK, as a Chinese Windows program writes it.
LC_ALL=C grep -q $'^Name=\xd6\xd0\xce\xc4\r$' "$SETTINGS" || fail "caption not saved: $(od -c "$SETTINGS")"
close_app

start_app
expect_eq "$(title)" "中文" "title after a restart"
expect_eq "$(outer_size)" "301x200" "outer size after a restart"
has_icon || fail "no icon after a restart"
close_app
echo "1 passed, 0 failed"
