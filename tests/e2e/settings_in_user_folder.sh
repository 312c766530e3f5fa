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

# A Start.ini beside the program is the one it uses, even one the user may
# not write, and that one is never touched: a change goes to the user's own
# copy, made from it, which is read from then on. The file kept from being
# written by its folder's read-only mount, as access rights keep a file in
# Program Files, with no read-only attribute; and, where that binds (the
# Windows program, whose Wine maps a mode without write bits to it, or a
# user who is not root), by the read-only attribute itself.
ways=()
[ "$(id -u)" -eq 0 ] && ways+=(mount)
[[ "$PROGRAM" == *.exe || "$(id -u)" -ne 0 ]] && ways+=(read-only)
for way in "${ways[@]}"; do
  make_writable
  chmod 644 "$APP_DIR/Start.ini" 2>/dev/null || true
  # No icon item: the copy adds none the user did not set.
  printf '[Start]\r\nName=Beside\r\n-=300\r\n|=200\r\n' >"$APP_DIR/Start.ini"
  cp "$APP_DIR/Start.ini" "$WORK/shared.ini"
  if [ "$way" = mount ]; then make_unwritable; else chmod 444 "$APP_DIR/Start.ini"; fi
  rm -rf "$user_folder"  # a user with no copy of their own yet
  start_app '[ "$(title)" = "Beside" ]' "the caption from the Start.ini beside the program ($way)"
  paste_into 标题 "Mine"
  click_on 设置
  wait_for '[ -s "$SETTINGS" ] && grep -q $'"'"'^Name=Mine\r$'"'"' "$SETTINGS"' 10 "the user's copy ($way)"
  grep -q $'^-=300\r$' "$SETTINGS" || fail "the user's copy lost the shared size ($way): $(cat -A "$SETTINGS")"
  # The next save goes to the copy, and changes only what the user changed.
  apply_width 320
  wait_for '! grep -q $'"'"'^-=300\r$'"'"' "$SETTINGS"' 10 "the new width in the user's copy ($way)"
  ! grep -q '^ICO=' "$SETTINGS" || fail "a save added an icon item to the copy ($way): $(cat -A "$SETTINGS")"
  close_app
  cmp -s "$APP_DIR/Start.ini" "$WORK/shared.ini" || fail "the shared Start.ini was changed ($way)"
  start_app
  expect_eq "$(title)" "Mine" "title from the user's copy ($way)"
  close_app
done
make_writable
echo "1 passed, 0 failed"
