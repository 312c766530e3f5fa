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
  # The toolkit builds what a screen reader sees as the window comes up.
  holds_within '/usr/bin/python3 "$tree" window 无障碍 2>"$WORK/tree.log"' ||
    fail "the window's accessibility tree ($LANG): $(cat "$WORK/tree.log")"
  open_dialog
  holds_within '/usr/bin/python3 "$tree" dialog "$language" 2>"$WORK/tree.log"' ||
    fail "the dialog's accessibility tree ($LANG): $(cat "$WORK/tree.log")"
  xdotool key --clearmodifiers Escape
  dialog_closed
  close_app
done
echo "2 passed, 0 failed"
