#!/usr/bin/env bash
# Start.ini as other programs share it on Linux. A file a Linux editor wrote
# (UTF-8, LF line ends, another program's section) keeps its form through a
# start and a save, and Python's configparser still reads every value. A
# second program holding the folder's save lock (as a copy stopped in the
# middle of a save would) never freezes the window: the save waits in the
# background and lands once the lock is free.
source "$(dirname "$0")/e2e_lib.sh"

case "$PROGRAM" in
  *.exe)
    echo "Linux readers: skipped for the Windows program"
    echo "0 passed, 0 failed, 1 skipped"
    exit 0
    ;;
esac

printf '[Start]\nName=Vorher\n-=300\n|=200\n[Other]\nGreeting=Grüß Gott\n' >"$SETTINGS"
reads_as() {
  python3 - "$SETTINGS" "$1" "$2" "$3" <<'PY'
import configparser, sys
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
with open(sys.argv[1], encoding="utf-8") as f:
    parser.read_file(f)
sys.exit(0 if parser[sys.argv[2]][sys.argv[3]] == sys.argv[4] else 1)
PY
}

start_app '[ "$(title)" = "Vorher" ]' "the stored caption"
# The start stores nothing: the file holds what the window shows.
cmp -s "$SETTINGS" <(printf '[Start]\nName=Vorher\n-=300\n|=200\n[Other]\nGreeting=Grüß Gott\n') ||
  fail "the start changed the file: $(cat -A "$SETTINGS")"
paste_into 标题 "Jähzorn 世界"
click_on 设置
wait_for 'reads_as Start Name "Jähzorn 世界" 2>/dev/null' 10 "the caption in UTF-8 in Start.ini"
reads_as Other Greeting "Grüß Gott" || fail "the other program's value changed: $(cat -A "$SETTINGS")"
! grep -q $'\r' "$SETTINGS" || fail "a line now ends with CRLF: $(cat -A "$SETTINGS")"

# Another process holds the folder's save lock for as long as it likes.
# (-o: the lock stays with flock itself, and goes when it is stopped.)
flock -o "$APP_DIR" sleep 600 &
holder=$!
wait_for '! flock -n "$APP_DIR" true' 10 "the other process to take the lock"
paste_into 标题 "Gehalten"
click_on 设置
# The window answers at once: a width applied after the save shows.
client_before=$(client_size)
apply_width 340
wait_for '[ $(($(client_size | cut -dx -f1) - ${client_before%x*})) -eq 40 ]' 5 \
  "the window to take a new width while the lock is held"
[ "$(title)" = "Gehalten" ] || fail "the caption did not change while the lock was held"
reads_as Start Name "Jähzorn 世界" || fail "the file changed under another process's lock"
pkill -P "$holder" sleep || true
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
wait_for 'reads_as Start Name Gehalten 2>/dev/null && grep -q "^-=340$" "$SETTINGS"' 10 \
  "the held save to land once the lock is free"
reads_as Other Greeting "Grüß Gott" || fail "the other program's value changed: $(cat -A "$SETTINGS")"
close_app
echo "1 passed, 0 failed"
