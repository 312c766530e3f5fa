#!/usr/bin/env bash
# Two copies of the program on one Start.ini never undo each other: each
# save stores what changed in its own window, and a copy that finds the
# file changed by the other shows the new values where its user changed
# nothing.
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=Old\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
item() { sed -n "s/^$1=\\(.*\\)\\r\$/\\1/p" "$SETTINGS"; }

start_app '[ "$(title)" = "Old" ]' "copy A with the stored caption"
window_a=$WINDOW
pid_a=$APP_PID
"${APP_COMMAND[@]}" >"$WORK/app_b.log" 2>&1 &
pid_b=$!
other_window() {
  xdotool search --onlyvisible --classname "^$APP_CLASS\$" 2>/dev/null | grep -vx "$window_a" |
    head -n 1 || true
}
wait_for 'window_b=$(other_window); [ -n "$window_b" ]' 30 "copy B's window"
use() {
  WINDOW=$1
  APP_PID=$2
  timeout 10 xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
  wait_for has_keyboard 10 "the window to get the keyboard"
}
use "$window_b" "$pid_b"
wait_for framed 10 "the window manager to frame copy B"
wait_for '[ "$(title)" = "Old" ]' 30 "copy B with the stored caption"

# A sets a caption; B is then resized: the file keeps A's caption, and B
# shows it, as its own box was never changed.
use "$window_a" "$pid_a"
paste_into 标题 "From A"
click_on 设置
wait_for '[ "$(item Name)" = "From A" ]' 10 "A's caption in Start.ini"
use "$window_b" "$pid_b"
apply_width 320
wait_for '[ "$(item -)" != 300 ]' 10 "B's new width in Start.ini"
expect_eq "$(item Name)" "From A" "the caption after B's resize"
wait_for '[ "$(title)" = "From A" ]' 10 "B to show A's caption (B shows $(title), the file: $(cat -A "$SETTINGS"))"
width_b=$(item -)

# "+" in A steps A's own height; B's width stays.
use "$window_a" "$pid_a"
click_on 高度加一
wait_for '[ "$(item "|")" != 200 ]' 10 "A's new height in Start.ini"
expect_eq "$(item -)" "$width_b" "B's width after A's step"
expect_eq "$(item Name)" "From A" "the caption after A's step"

close_app
use "$window_b" "$pid_b"
close_app
start_app '[ "$(title)" = "From A" ]' "A's caption at the next start"
close_app
echo "1 passed, 0 failed"
