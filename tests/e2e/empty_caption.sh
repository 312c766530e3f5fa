#!/usr/bin/env bash
# An empty caption is an empty title bar on both builds, as Windows shows
# it: set with 设置, and brought back by the next start. The title the
# window manager reads (both of its properties) is empty, not the
# toolkit's application name.
source "$(dirname "$0")/e2e_lib.sh"

# The title as one of its properties holds it, the type's name cut off; a
# property not set at all stays as xprop names it.
named() { xprop -id "$WINDOW" "$1" | sed 's/^[^=]*= *//'; }
shows_no_title() { [ -z "$(named _NET_WM_NAME)" ] && [ -z "$(named WM_NAME)" ]; }

start_app
type_into 标题 ""
click_on 设置
wait_for 'grep -q $'"'"'^Name=\r$'"'"' "$SETTINGS"' 10 "the empty caption saved"
wait_for shows_no_title 10 "an empty title bar after 设置"
close_app
start_app shows_no_title "an empty title bar at the next start"
close_app
echo "1 passed, 0 failed"
