#!/usr/bin/env bash
# Captions of 20 and 60 MiB, from Start.ini and pasted into 标题 and set:
# the window comes up with the caption's start in its title bar, memory
# stays within a bounded multiple of the caption, a close exits 0, and the
# file holds the whole caption.
source "$(dirname "$0")/e2e_lib.sh"

APP_COMMAND=(/usr/bin/time -f %M -o "$WORK/peak_kb" "${APP_COMMAND[@]}")
prefix_length=4096
expected_title="Long caption $(head -c $((prefix_length - 13)) /dev/zero | tr '\0' x)"

write_settings() {  # caption bytes after "Long caption "
  {
    printf '[Start]\r\nName=Long caption '
    head -c "$1" /dev/zero | tr '\0' x
    printf '\r\nICO=\r\n-=300\r\n|=250\r\n'
  } >"$SETTINGS"
}
peak_bytes() { echo $(($(cat "$WORK/peak_kb") * 1024)); }
# Under the address sanitizer every byte costs more and freed memory is held
# back a while: the memory bounds are the plain build's to check. From the
# file, a caption is held as the file and one copy, which the box, the title
# and the program's reads share; a paste has the toolkit's and the
# clipboard's copies besides.
from_file_bound=$((${TAVRELLE_SANITIZED:-0} == 1 ? 1000 : 3))
memory_bound=$((${TAVRELLE_SANITIZED:-0} == 1 ? 1000 : 8))
wait_for_title() {
  for _ in $(seq 300); do
    [ "$(title)" = "$expected_title" ] && return 0
    sleep 0.2
  done
  fail "$1: the title is not the caption's start"
}

# What a start costs with a short caption.
write_settings 1
start_app
close_app
baseline=$(peak_bytes)

report=""
for mib in 20 60; do
  size=$((mib * 1024 * 1024))
  # From the file.
  write_settings "$size"
  cp "$SETTINGS" "$WORK/before.ini"
  start_app
  wait_for_title "$mib MiB from the file"
  close_app
  cmp -s "$SETTINGS" "$WORK/before.ini" || fail "$mib MiB: the settings file changed"
  extra=$(($(peak_bytes) - baseline))
  report+=" $mib MiB from the file: $((extra * 10 / size)) tenths of the caption more memory;"
  # Linear in the caption: no layout of millions of characters.
  [ "$extra" -lt $((size * from_file_bound)) ] ||
    fail "$mib MiB from the file took $extra bytes more memory"

  # Pasted into 标题 and set.
  write_settings 1
  { printf 'Long caption '; head -c "$size" /dev/zero | tr '\0' x; } >"$WORK/paste.txt"
  start_app
  # Off the test's output, which the test runner reads to its end.
  xclip -selection clipboard -loops 1 -i "$WORK/paste.txt" >/dev/null 2>&1 &
  clipboard_pid=$!
  wait_for clipboard_offered 10 "xclip to offer the caption"
  click_on 标题
  xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
  # xclip ends once it has handed the whole caption over.
  wait_for '! kill -0 "$clipboard_pid" 2>/dev/null' 60 "the program to take the pasted caption"
  click_on 设置
  wait_for_title "$mib MiB pasted"
  close_app
  name_length=$(LC_ALL=C awk -F= '/^Name=/ {print length($0) - 5 - 1}' "$SETTINGS")
  expect_eq "$name_length" "$((size + 13))" "$mib MiB pasted: caption length in the file"
  extra=$(($(peak_bytes) - baseline))
  report+=" pasted: $((extra * 10 / size)) tenths;"
  [ "$extra" -lt $((size * memory_bound)) ] || fail "$mib MiB pasted took $extra bytes more memory"
done
echo "4 passed, 0 failed (baseline $((baseline / 1048576)) MiB;$report)"
