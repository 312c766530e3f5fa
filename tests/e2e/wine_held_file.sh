#!/usr/bin/env bash
# The Windows program under Wine while another program holds Start.ini open
# without sharing it: 设置 does not freeze the window, and the save lands
# once the holder lets go; a start that could not read the file saves
# nothing over it, and loads it before the first save once it reads. At
# exit a file still held asks whether to retry, with the program's buttons.
# Usage: wine_held_file.sh tavrelle.exe hold_file.exe
source "$(dirname "$0")/e2e_lib.sh"
command -v wine >/dev/null || fail "wine is not installed"
HOLDER=${2:?usage: $0 tavrelle.exe hold_file.exe}

stored=$'[Start]\r\nName=Old\r\nICO=\r\n-=300\r\n|=200\r\n'
printf '%s' "$stored" >"$SETTINGS"
# Holds the file for $1 ms from now, once the holder says it holds it.
hold() {
  rm -f "$WORK/held"
  wine "$HOLDER" "$(winepath -w "$SETTINGS")" "$1" "$(winepath -w "$WORK/held")" &
  HOLDER_PID=$!
  wait_for '[ -e "$WORK/held" ]' 30 "the holder to hold the file"
}

start_app '[ "$(title)" = "Old" ]' "the stored caption"
hold 6000
paste_into 标题 "New"
click_on 设置
# The window answers at once: a width applied right after the click takes
# effect long before the holder lets go (waiting for the file took it over
# three seconds).
client_before=$(client_size)
clicked=$(now_us)
apply_width 320
wait_for '[ "$(client_size)" != "$client_before" ]' 10 "the window to take the new width"
took=$(($(now_us) - clicked))
[ "$took" -lt 2500000 ] || fail "the window answered only after $((took / 1000)) ms"
expect_eq "$(title)" "New" "the caption applied"
cmp -s "$SETTINGS" <(printf '%s' "$stored") || fail "the held file changed while it was held"
wait "$HOLDER_PID"
wait_for 'grep -q $'"'"'^Name=New\r$'"'"' "$SETTINGS"' 10 "the save to land once the holder let go"
wait_for 'grep -q $'"'"'^-=320\r$'"'"' "$SETTINGS"' 10 "the newest width to land"
close_app

# Held all through the start's wait for it (two seconds), the file goes
# unread: the window starts with the layout's values and saves none of them
# over it. The first save after the holder let go loads the stored values
# first, so the stored caption stays and "+" steps the stored width.
printf '%s' "$stored" >"$SETTINGS"
hold 8000
start_app '[ "$(title)" = Tavrelle ]' "the layout's caption"
wait "$HOLDER_PID"
expect_eq "$(title)" Tavrelle "the caption once the holder let go (the start read the file)"
# No input since the start, so nothing to wait for: the file as the holder
# let go of it. A save of the start's own that was waiting for the file
# would land over it in a moment; "+" below, which first loads what the
# file holds, would then find the layout's values in it.
printf '%s' "$stored" >"$WORK/stored.ini"
cmp -s "$SETTINGS" "$WORK/stored.ini" ||
  fail "a start that could not read the file: Start.ini became $(cat "$SETTINGS")"
click_on 宽度加一
wait_for '[ "$(title)" = Old ]' 10 "the stored caption, loaded once the file reads"
wait_for 'grep -q $'"'"'^-=301\r$'"'"' "$SETTINGS"' 10 "the stored width stepped by one, saved"
close_app
expect_eq "$(cat -A "$SETTINGS")" "$(printf '[Start]\r\nName=Old\r\nICO=\r\n-=301\r\n|=200\r\n' | cat -A)" \
  "Start.ini after the step"

# At exit, a file still held after the wait: the program asks whether to
# try again, with the layout's buttons; Enter presses 重试, the default, and
# Tab, Space 取消 (Wine's task dialog takes no Escape). Retried once the holder let go, the change is saved; cancelled,
# the program leaves without it and says so in a last message.
boxes() { xdotool search --onlyvisible --name '^设置未保存$' 2>/dev/null || true; }
for answer in retry cancel; do
  printf '%s' "$stored" >"$SETTINGS"
  start_app '[ "$(title)" = Old ]' "the stored caption"
  hold 120000
  paste_into 标题 "Exit"
  click_on 设置
  timeout 10 xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4 || true
  wait_for '[ -n "$(boxes)" ]' 30 "the question whether to retry ($answer)"
  question=$(boxes | head -n 1)
  if [ "$answer" = retry ]; then
    kill "$HOLDER_PID"
    wait "$HOLDER_PID" || true
    xdotool windowactivate --sync "$question" key Return
    expect_exit_zero
    grep -q $'^Name=Exit\r$' "$SETTINGS" || fail "the retried save: Start.ini is $(cat "$SETTINGS")"
  else
    xdotool windowactivate --sync "$question" key Tab space
    wait_for '[ -n "$(boxes | grep -vx "$question")" ]' 30 "the message that the change was lost"
    kill -0 "$APP_PID" || fail "the program left without telling the change was lost"
    xdotool windowactivate --sync "$(boxes | grep -vx "$question" | head -n 1)" key Return
    expect_exit_zero
    kill "$HOLDER_PID"
    wait "$HOLDER_PID" || true
    cmp -s "$SETTINGS" <(printf '%s' "$stored") || fail "a cancelled save changed Start.ini"
  fi
done
echo "1 passed, 0 failed"
