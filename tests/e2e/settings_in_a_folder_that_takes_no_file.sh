#!/usr/bin/env bash
# A portable folder moved where its user may not create files (Program
# Files, /opt), around a Start.ini that user owns: the program, run as a user
# who is not root, keeps every change by writing the file in place. The same
# for both builds.
source "$(dirname "$0")/e2e_lib.sh"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # Root's permissions bind nobody: the program runs as an ordinary user,
  # under Wine in a prefix of that user's own, as Wine runs only in a prefix
  # its user owns.
  user=nobody
  as_user=(setpriv --reuid="$(id -u $user)" --regid="$(id -g $user)" --clear-groups
           env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" WINEPREFIX="$WORK/home/wine")
  APP_COMMAND=("${as_user[@]}" "${APP_COMMAND[@]}")
  mkdir -p "$WORK/home"
  # The sanitizers' suppressions, where that user can read them.
  if [[ "${LSAN_OPTIONS:-}" == suppressions=* ]]; then
    cp "${LSAN_OPTIONS#suppressions=}" "$WORK/lsan.supp" && chmod 644 "$WORK/lsan.supp"
    export LSAN_OPTIONS="suppressions=$WORK/lsan.supp"
  fi
  chown "$user" "$WORK/home" "$APP_DIR"
  chmod 755 "$WORK"
fi
if [[ "$PROGRAM" == *.exe ]]; then
  "${as_user[@]}" wineboot --init >/dev/null 2>&1 || true
  user_folder=$("${as_user[@]}" wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
  user_folder="$("${as_user[@]}" winepath -u "$user_folder")/Tavrelle"
else
  user_folder="$WORK/home/.config/tavrelle"
fi
printf '[Start]\r\nName=Old\r\nICO=\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
[ "$(id -u)" -eq 0 ] && chown "$user" "$SETTINGS"
chmod 555 "$APP_DIR"
inode=$(stat -c %i "$SETTINGS")
# The Wine server of that user goes with the display.
stop_wine() {
  if [[ "$PROGRAM" == *.exe && -n "${as_user[*]}" ]]; then
    "${as_user[@]}" wineserver -k 2>/dev/null || true
  fi
}
trap 'chmod 755 "$APP_DIR"; stop_wine; cleanup' EXIT

start_app '[ "$(title)" = "Old" ]' "the stored caption"
paste_into 标题 "新的标题"
click_on 设置
# In the file's form: an ASCII file takes GBK on a Chinese Windows, UTF-8 on
# Linux.
case "$PROGRAM" in *.exe) new_name=$'\xd0\xc2\xb5\xc4\xb1\xea\xcc\xe2' ;; *) new_name="新的标题" ;; esac
wait_for 'LC_ALL=C grep -q "^Name=$new_name"$'"'"'\r$'"'"' "$SETTINGS"' 10 \
  "the caption saved in the file itself"
apply_width 320
wait_for 'grep -q $'"'"'^-=320\r$'"'"' "$SETTINGS"' 10 "the width saved"
close_app
[ -z "$(ls -A "$APP_DIR" | grep -v '^tavrelle\(.exe\)\?$\|^Start.ini$')" ] ||
  fail "a file was left: $(ls -A "$APP_DIR")"
[ ! -e "$user_folder" ] || fail "the save went to the user's folder instead"
# The same file, written in place: a replacement would be a new one.
expect_eq "$(stat -c %i "$SETTINGS")" "$inode" "the settings file's inode"
start_app '[ "$(title)" = "新的标题" ]' "the saved caption after a restart"
close_app
echo "1 passed, 0 failed"
