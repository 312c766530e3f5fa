#!/usr/bin/env bash
# The system ends the program (on Linux SIGTERM, as a logout or a service
# manager sends; on Windows the end of the session) right after a few quick
# steps on a Start.ini of 20 MiB, whose saves are still on their way: the
# program ends as at a close, and the file holds the last step.
source "$(dirname "$0")/e2e_lib.sh"

write_large_settings 20 Ended 250
start_app
width_before=$(client_size)
width_before=${width_before%x*}
read_layout_points
at=${CONTROL_AT[宽度加一]}
xdotool mousemove --window "$WINDOW" ${at% *} ${at#* } click --repeat 3 --delay 40 1
wait_for '[ "$(($(client_size | cut -dx -f1) - width_before))" = 3 ]' 10 "the window to take 3 steps"
if [[ "$PROGRAM" == *.exe ]]; then
  # The session of the test's own Wine prefix ends, as at a logout.
  wineboot --end-session >/dev/null 2>&1 || true
  app_ends_within 100 || fail "the program did not end with the session"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
else
  kill -TERM "$APP_PID"
  expect_exit_zero
fi
expect_eq "$(grep -a '^-=' "$SETTINGS" | tr -d '\r')" "-=303" "the width saved as the system ended the program"

# A save another process holds up asks at the end whether to try again; a
# second signal, of another kind, ends the program at once.
if [[ "$PROGRAM" != *.exe ]]; then
  start_app
  flock -o "$(dirname "$SETTINGS")" sleep 60 </dev/null >/dev/null 2>&1 &
  holder=$!
  wait_for '! flock -n -o "$(dirname "$SETTINGS")" true' 10 "the other process to hold the folder"
  click_on 宽度加一
  kill -TERM "$APP_PID"
  question() { xdotool search --onlyvisible --name "^设置未保存\$" 2>/dev/null | head -n 1; }
  wait_for '[ -n "$(question)" ]' 10 "the question whether to try the held save again"
  kill -INT "$APP_PID"
  app_ends_within 50 || fail "a second signal did not end the program"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  # The holder's own sleep goes with it.
  pkill -P "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
fi
echo "1 passed, 0 failed"
