#!/usr/bin/env bash
# What a screen reader finds on the real window, through AT-SPI on a private
# session bus: the window named by its caption, each edit box named by its
# label, each button by what it does; and the open-file dialog in the
# desktop's language, with the file types the program can use.
source "$(dirname "$0")/e2e_lib.sh"
tree="$(dirname "$0")/accessibility_tree.py"

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
read -r DBUS_SESSION_BUS_ADDRESS bus_pid <<<"$bus"
export DBUS_SESSION_BUS_ADDRESS
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
wait_for '/usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)" 2>/dev/null'
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

printf '[Start]\r\nName=无障碍\r\n-=300\r\n|=250\r\n' >"$SETTINGS"
for language in zh en; do
  case $language in
    zh) export LANG=zh_CN.UTF-8 ;;
    en) export LANG=C.UTF-8 ;;
  esac
  start_app
  /usr/bin/python3 "$tree" window 无障碍 || fail "the window's accessibility tree ($LANG)"
  open_dialog
  /usr/bin/python3 "$tree" dialog "$language" || fail "the dialog's accessibility tree ($LANG)"
  xdotool key --clearmodifiers Escape
  wait_for '[ -z "$(dialog_window)" ]'
  close_app
done
echo "2 passed, 0 failed"
