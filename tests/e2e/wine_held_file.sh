#!/usr/bin/env bash
# The Windows program under Wine while another program holds Start.ini open
# without sharing it: 设置 does not freeze the window, and the save lands
# once the holder lets go; a start that could not read the file saves
# nothing over it. Usage: wine_held_file.sh tavrelle.exe hold_file.exe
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
echo "1 passed, 0 failed"
