#!/usr/bin/env bash
# The size buttons, a Chinese caption, an icon picked with the real dialog
# and the Set button, used as a person would; everything comes back after a
# restart.
source "$(dirname "$0")/e2e_lib.sh"

fixtures="$(cd "$(dirname "$0")/.." && pwd)/fixtures/icons"
cp "$fixtures/24-bit-32.ico" "$WORK/pick.ico"

start_app
type_into 宽度 300
click_on 应用宽度  # its "="
type_into 高度 200
click_on 应用高度
wait_for '[ "$(outer_size)" = "300x200" ]'
click_on 宽度加一  # width "+"
wait_for '[ "$(outer_size)" = "301x200" ]'
expect_no_number_leaves_the_width outer_size

paste_into 标题 "中文"
open_dialog
xdotool type --delay 20 "$WORK/pick.ico"
xdotool key --clearmodifiers Return
dialog_closed
icon_before=$(icon_pixels)
# The toolkit may still be leaving the dialog's modal loop, which drops a
# click on the window (a slow sanitizer build shows it): a person clicks
# again, and so does the test.
for _ in 1 2 3; do
  click_on 设置
  holds_within '[ "$(title)" = "中文" ]' 5 && break
done
wait_for '[ "$(title)" = "中文" ]'
# The caption and the icon are applied by the same click.
wait_for '[ "$(icon_pixels)" != "$icon_before" ]' 10 "the picked icon to be applied"
grep -q $'^ICO='"$WORK/pick.ico"$'\r$' "$SETTINGS" || fail "icon path not saved: $(cat "$SETTINGS")"
# A new file holds the caption as the platform's readers read it: in GBK on
# a Chinese Windows, in UTF-8 on Linux.
case "$PROGRAM" in *.exe) name=$'\xd6\xd0\xce\xc4' ;; *) name="中文" ;; esac
LC_ALL=C grep -q "^Name=$name"$'\r$' "$SETTINGS" || fail "caption not saved: $(od -c "$SETTINGS")"
close_app

start_app
expect_eq "$(title)" "中文" "title after a restart"
wait_for '[ "$(outer_size)" = 301x201 ]' 10 "the outer size 301x201 after a restart"
wait_for has_icon 10 "an icon after a restart"
close_app
echo "1 passed, 0 failed"
