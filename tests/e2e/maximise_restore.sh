#!/usr/bin/env bash
# Maximising is a size change like any other, and is saved; restoring brings
# back the size from before, which is saved in its turn.
source "$(dirname "$0")/e2e_lib.sh"

printf '[Start]\r\nName=M\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
start_app
wait_for '[ "$(outer_size)" = 300x200 ]' 10 "the outer size 300x200 at the start"

toggle_maximise
wait_for '[ "$(outer_size)" = 1280x1024 ]'
wait_for '[ "$(saved_size)" = 1280x1024 ]'
toggle_maximise
wait_for '[ "$(outer_size)" = 300x200 ]'
wait_for '[ "$(saved_size)" = 300x200 ]'
close_app

echo "1 passed, 0 failed"
