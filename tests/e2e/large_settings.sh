#!/usr/bin/env bash
# A Start.ini of 100 MiB, over the 64 MiB an earlier version read at most,
# its section after millions of other lines:
# the window comes up with the stored caption and size, answers a close at
# once, and leaves the file byte for byte as it was.
source "$(dirname "$0")/e2e_lib.sh"

write_large_settings 100 Large 200
cp "$SETTINGS" "$WORK/before.ini"

started=$(date +%s%N)
start_app
wait_for '[ "$(title)" = Large ]'
close_app
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
# Generous: a start that walked the file once per item took tens of seconds.
[ "$elapsed_ms" -lt 15000 ] || fail "start to close took $elapsed_ms ms"
# The load's own resizing is saved too: an unchanged file also shows that
# the window took the stored size.
cmp -s "$SETTINGS" "$WORK/before.ini" || fail "the settings file changed"
echo "1 passed, 0 failed ($elapsed_ms ms from start to close, with the waits)"
