#!/usr/bin/env bash
# An installed or unpacked Tavrelle, started where it stands, keeps a width
# across two starts, in the Start.ini beside it.
APP_IN_PLACE=1
source "$(dirname "$0")/e2e_lib.sh"

rm -f "$SETTINGS"
start_app
layout_client=$(client_size)  # the client area at the layout's 262 wide
apply_width 300
wait_for 'grep -q $'"'"'^-=300\r$'"'"' "$SETTINGS" 2>/dev/null'
close_app
wanted_client="$((${layout_client%x*} + 38))x${layout_client#*x}"
start_app '[ "$(client_size)" = "$wanted_client" ]' "the client size $wanted_client"
close_app
rm -f "$SETTINGS"
echo "1 passed, 0 failed"
