#!/usr/bin/env bash
# Installed where the user cannot write, the program keeps its settings in
# the user's own settings folder ($XDG_CONFIG_HOME/tavrelle on Linux,
# %APPDATA%\Tavrelle on Windows), made on the first save; a Start.ini found
# beside it is used where it stands. The same for both builds.
source "$(dirname "$0")/e2e_lib.sh"

export XDG_CONFIG_HOME="$WORK/config"
if [[ "$PROGRAM" == *.exe ]]; then
  wineboot --init >/dev/null 2>&1 || true
  user_folder=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")/Tavrelle
else
  user_folder="$XDG_CONFIG_HOME/tavrelle"
fi
SETTINGS="$user_folder/Start.ini"
rm -rf "$user_folder"  # what an earlier run in the same Wine prefix left

# The program's folder made read-only: a read-only mount for root, whom
# permissions do not stop; its mode for anyone else.
unwritable=""
make_unwritable() {
  if [ "$(id -u)" -eq 0 ]; then
    mount --bind "$APP_DIR" "$APP_DIR" && mount -o remount,ro,bind "$APP_DIR" ||
      fail "could not mount the program's folder read-only"
  else
    chmod 555 "$APP_DIR"
  fi
  unwritable=yes
}
make_writable() {
  [ -n "$unwritable" ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    # Wine's server may still hold the folder open: detached at once then.
    umount "$APP_DIR" 2>/dev/null || umount -l "$APP_DIR"
  else
    chmod 755 "$APP_DIR"
  fi
  unwritable=""
}
trap 'make_writable; cleanup' EXIT

make_unwritable
touch "$APP_DIR/probe" 2>/dev/null && fail "the program's folder can still be written"
start_app
layout_client=$(client_size)
wait_for '[ -s "$SETTINGS" ]'
grep -q $'^-=262\r$' "$SETTINGS" || fail "the first start stored $(cat -A "$SETTINGS")"
apply_width 300
wait_for 'grep -q $'"'"'^-=300\r$'"'"' "$SETTINGS"'
close_app
wanted_client="$((${layout_client%x*} + 38))x${layout_client#*x}"
start_app '[ "$(client_size)" = "$wanted_client" ]' "the client size $wanted_client"
close_app

# A Start.ini beside the program is the one it uses, even read-only.
make_writable
printf '[Start]\r\nName=Beside\r\nICO=\r\n-=300\r\n|=200\r\n' >"$APP_DIR/Start.ini"
make_unwritable
user_copy=$(cat "$SETTINGS")
start_app
expect_eq "$(title)" "Beside" "title from the Start.ini beside the program"
close_app
expect_eq "$(cat "$SETTINGS")" "$user_copy" "the user's settings"
make_writable
echo "1 passed, 0 failed"
