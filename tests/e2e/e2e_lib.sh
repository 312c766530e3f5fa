# Shared steps for the end-to-end tests: the real program started from a
# folder of its own on a private X server, and the measurements a user would
# make of its window.
source "$(dirname "${BASH_SOURCE[0]}")/display_lib.sh"

PROGRAM=${1:?usage: $0 path/to/tavrelle}

# The program keeps its settings beside itself: each test runs its own copy,
# unless it checks an installed program where it stands (APP_IN_PLACE=1).
if [ "${APP_IN_PLACE:-0}" = 1 ]; then
  APP_DIR=$(cd "$(dirname "$PROGRAM")" && pwd)
else
  # A folder of another name (Chinese, say) when the test asks for one.
  APP_DIR="$WORK/${APP_FOLDER:-app}"
  mkdir -p "$APP_DIR"
fi
# Where the program keeps its settings: beside itself, unless the test says.
SETTINGS="${SETTINGS_FILE:-$APP_DIR/Start.ini}"
copy_program() { [ "${APP_IN_PLACE:-0}" = 1 ] || cp "$PROGRAM" "$APP_DIR/$1"; }
case "$PROGRAM" in
  *.exe)
    # The Windows program runs under Wine, in a prefix of the test's own
    # unless one is given.
    copy_program tavrelle.exe
    # WINE_LOCALE picks the Windows code page (hi_IN.UTF-8 gives UTF-8,
    # 65001) for the program alone; the tools that check it keep theirs.
    APP_COMMAND=(env ${WINE_LOCALE:+LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE} wine "$APP_DIR/tavrelle.exe")
    APP_CLASS=tavrelle.exe
    export WINEPREFIX=${WINEPREFIX:-$WORK/wine}
    ;;
  *)
    copy_program tavrelle
    APP_COMMAND=("$APP_DIR/tavrelle")
    APP_CLASS=tavrelle
    ;;
esac

start_app() {
  "${APP_COMMAND[@]}" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WINDOW=""
  for _ in $(seq 300); do
    WINDOW=$(xdotool search --onlyvisible --classname "^$APP_CLASS\$" 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "the window did not appear"
  # Let the window manager frame it and the program load its settings.
  sleep 1
}

# Whether the program ends within the given tenths of a second.
app_ends_within() {
  for _ in $(seq "$1"); do
    kill -0 "$APP_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$APP_PID" 2>/dev/null
}

# Waits for the program to end and checks its exit code.
expect_exit_zero() {
  app_ends_within 100 || fail "the program did not end"
  local code=0
  wait "$APP_PID" || code=$?
  APP_PID=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# Alt+F4, pressed again while the program stays, as a person would: under
# Wine a close the window manager takes while the program is busy (saving a
# large file after a size change) can come to nothing.
close_app() {
  for _ in 1 2 3; do
    timeout 10 xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4 || true
    app_ends_within 100 && break
  done
  expect_exit_zero
}

# The outer size: the client area plus the frame the window manager drew.
outer_size() {
  local width height extents
  width=$(xwininfo -id "$WINDOW" | awk '/^  Width:/ {print $2}')
  height=$(xwininfo -id "$WINDOW" | awk '/^  Height:/ {print $2}')
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((width + left + right))x$((height + top + bottom))"
}

# Maximises or restores the window as a person does: a double click on its
# title bar.
toggle_maximise() {
  local x y width
  read -r x y width < <(xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2}
         END {print x, y, w}')
  xdotool mousemove $((x + width / 2)) $((y - 8)) click --repeat 2 --delay 80 1
}

title() { xprop -id "$WINDOW" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }

# Read whole first: grep -q closing the pipe early would fail the pipeline.
has_icon() { [[ "$(xprop -id "$WINDOW" _NET_WM_ICON)" == *"Icon ("* ]]; }

# Clicks a control at its layout position (client coordinates, 96 DPI).
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
  sleep 0.3
}

type_into() {
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 -- "$3"
}

# Pastes text into a box as a person using an input method would enter it:
# typing non-ASCII through remapped keys races the toolkit's keymap.
paste_into() {
  printf '%s' "$3" | xclip -selection clipboard -loops 1 &
  sleep 0.2
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
  sleep 0.2
}

# Types a width into its box and applies it with its "=" button.
apply_width() {
  click_at 113 89
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$1"
  click_at 205 88
}

client_size() {
  xwininfo -id "$WINDOW" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'
}

dialog_window() { xdotool search --onlyvisible --name '^选择图标文件$' 2>/dev/null | head -n 1; }

# Opens the open-file dialog with 查找 and waits until it has the keyboard.
open_dialog() {
  click_at 197 68
  wait_for '[ -n "$(dialog_window)" ]'
  wait_for '[ "$(xdotool getwindowfocus -f)" = "$(dialog_window)" ] || xdotool windowactivate "$(dialog_window)"'
  sleep 0.3
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

wait_for() {
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}
