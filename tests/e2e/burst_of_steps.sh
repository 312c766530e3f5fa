#!/usr/bin/env bash
# Clicks on the width's "+" in quick succession over a Start.ini of 20 MiB:
# every step reaches the window and the file, which ends with the last, and
# the saves of the burst are gathered: the program writes the file a few
# times, not once a step. A close right after the last step keeps it too.
source "$(dirname "$0")/e2e_lib.sh"

write_large_settings 20 Burst 250
file_bytes=$(stat -c %s "$SETTINGS")
start_app

# The process that writes: under Wine the program's own, not wine's.
writer=$APP_PID
if [[ "$PROGRAM" == *.exe ]]; then
  wait_for 'writer=$(pgrep -n -f "$APP_DIR/tavrelle\.exe$"); [ -n "$writer" ]' 10 "the program's process"
fi
written() { awk '/^wchar/ {print $2}' "/proc/$writer/io"; }
stored_width() { grep -a '^-=' "$SETTINGS" | tr -d '\r'; }

width_before=$(client_size)
width_before=${width_before%x*}
bytes_before=$(written)
started=$(now_us)
read_layout_points
at=${CONTROL_AT[宽度加一]}
xdotool mousemove --window "$WINDOW" ${at% *} ${at#* } click --repeat 60 --delay 30 1
wait_for '[ "$(stored_width)" = "-=360" ]' 30 "the file to hold the last step, holding $(stored_width)"
elapsed_ms=$((($(now_us) - started) / 1000))
width_after=$(client_size)
expect_eq "$((${width_after%x*} - width_before))" 60 "the steps the window took"
bytes=$(($(written) - bytes_before))
# A save starts at most every 400 ms, and a few more come from the start of
# the burst: once a step would be 60 files.
limit=$(((elapsed_ms / 400 + 3) * file_bytes))
[ "$bytes" -le "$limit" ] ||
  fail "the burst wrote $((bytes / file_bytes)) files' worth in $elapsed_ms ms (at most $((limit / file_bytes)))"

# The last steps, then a close at once.
xdotool click --repeat 5 --delay 30 1
wait_for '[ "$(($(client_size | cut -dx -f1) - width_before))" = 65 ]' 10 "the window to take 5 more steps"
close_app
expect_eq "$(stored_width)" "-=365" "the width saved at the close"
echo "1 passed, 0 failed (the burst wrote $((bytes / file_bytes)) files' worth in $elapsed_ms ms)"
