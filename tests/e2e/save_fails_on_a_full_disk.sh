#!/usr/bin/env bash
# Nowhere to save: the program's folder and the user's settings folder lie on
# a full disk (a small tmpfs). A resize stays silent; 设置 says in a message
# box that the settings were not saved, and the file stays whole. The same
# for both builds; the Windows program's %APPDATA% stays in its Wine prefix,
# as a full disk is no reason to make the user's own copy.
source "$(dirname "$0")/e2e_lib.sh"

if [ "$(id -u)" -ne 0 ]; then
  # Mounting the small disk needs root; CI runs as root.
  echo "a tmpfs cannot be mounted by this user: skipped"
  echo "0 passed, 0 failed, 1 skipped"
  exit 0
fi
disk="$WORK/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=$(($(stat -c %s "$PROGRAM") + 1024 * 1024)) tmpfs "$disk" ||
  fail "could not mount a tmpfs"
trap 'umount -l "$disk" 2>/dev/null || true; cleanup' EXIT
APP_DIR="$disk/app"
mkdir -p "$APP_DIR"
program_name=$(basename "${APP_COMMAND[-1]}")
cp "$PROGRAM" "$APP_DIR/$program_name"
APP_COMMAND[-1]="$APP_DIR/$program_name"
SETTINGS="$APP_DIR/Start.ini"
export XDG_CONFIG_HOME="$disk/config"
printf '[Start]\r\nName=Kept\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
cp "$SETTINGS" "$WORK/before.ini"
dd if=/dev/zero of="$disk/filler" bs=4096 >/dev/null 2>&1 || true  # the disk is full

message_box() { xdotool search --onlyvisible --name "^设置未保存\$" 2>/dev/null | head -n 1; }

start_app '[ "$(title)" = "Kept" ]' "the stored caption"
# From the stored 300 to 320: the client area grows by as much in both
# builds, whose frames Wine and the toolkit count differently.
client_before=$(client_size)
apply_width 320
# The resize's save fails without a word.
wait_for '[ $(($(client_size | cut -dx -f1) - ${client_before%x*})) -eq 20 ]' 10 "the new width"
[ -z "$(message_box)" ] || fail "a resize showed a message box"
paste_into 标题 "一个放不下的新标题"
click_on 设置
wait_for '[ -n "$(message_box)" ]' 10 "the message box saying the settings were not saved"
cmp -s "$SETTINGS" "$WORK/before.ini" || fail "the settings file changed: $(cat -A "$SETTINGS")"
[ -z "$(ls "$APP_DIR" | grep -v '^tavrelle\(.exe\)\?$\|^Start.ini$')" ] || fail "a temporary file was left"
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
# The box is modal and has the keyboard: Enter presses its button.
xdotool key --clearmodifiers Return
wait_for '[ -z "$(message_box)" ]' 10 "the message box to close"
# Neither the new width nor the caption reached the file: closing says so,
# rather than losing them without a word.
timeout 10 xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4 || true
wait_for '[ -n "$(message_box)" ]' 10 "the message box at exit saying the changes were not saved"
xdotool key --clearmodifiers Return
app_ends_within 100 || fail "the program did not end after the message box at exit"
expect_exit_zero
cmp -s "$SETTINGS" "$WORK/before.ini" || fail "the settings file changed: $(cat -A "$SETTINGS")"

# Room made before closing: the change that could not be saved lands then.
start_app '[ "$(title)" = "Kept" ]' "the stored caption"
paste_into 标题 "腾出空间"
click_on 设置
wait_for '[ -n "$(message_box)" ]' 10 "the message box saying the settings were not saved"
xdotool key --clearmodifiers Return
wait_for '[ -z "$(message_box)" ]' 10 "the message box to close"
rm -f "$disk/filler"
timeout 10 xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4 || true
app_ends_within 100 || fail "the program did not end once there was room"
expect_exit_zero
# In the file's form: GBK on a Chinese Windows, UTF-8 on Linux.
case "$PROGRAM" in *.exe) name=$(printf '腾出空间' | iconv -f utf-8 -t gbk) ;; *) name="腾出空间" ;; esac
LC_ALL=C grep -q "^Name=$name"$'\r$' "$SETTINGS" ||
  fail "the change did not land at exit: $(cat -A "$SETTINGS")"
echo "1 passed, 0 failed"
