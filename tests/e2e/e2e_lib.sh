# Shared steps for the end-to-end tests: a private X server with a window
# manager, the real program started from a folder of its own, and the
# measurements a user would make of its window.
set -euo pipefail

for tool in Xvfb openbox xdotool xclip xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

PROGRAM=${1:?usage: $0 path/to/tavrelle}
WORK=$(mktemp -d /tmp/tavrelle-e2e-XXXXXX)
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${X_PID:-}" ] && kill "$X_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "/tmp/tavrelle-e2e-failure-$(basename "$0" .sh).png" 2>/dev/null &&
      echo "screen at the failure: /tmp/tavrelle-e2e-failure-$(basename "$0" .sh).png" >&2
  fi
  exit 1
}

# Xvfb picks a free display number itself and reports it.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
X_PID=$!
read -r -t 10 -u "$display_fd" display_number || fail "Xvfb did not start"
export DISPLAY=":$display_number"
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
wm_ready=""
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; then
    wm_ready=yes
    break
  fi
  sleep 0.1
done
[ -n "$wm_ready" ] || fail "the window manager did not start"

# The program keeps its settings beside itself: each test runs its own copy.
APP_DIR="$WORK/app"
mkdir -p "$APP_DIR"
cp "$PROGRAM" "$APP_DIR/tavrelle"
SETTINGS="$APP_DIR/Start.ini"

start_app() {
  "$APP_DIR/tavrelle" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --pid "$APP_PID" --class tavrelle 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "the window did not appear"
  # Let the window manager frame it and the program load its settings.
  sleep 1
}

# Waits for the program to end and checks its exit code.
expect_exit_zero() {
  local code=0
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  wait "$APP_PID" || code=$?
  APP_PID=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}

close_app() {
  xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4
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

title() { xprop -id "$WINDOW" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }

has_icon() { xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon ('; }

# Clicks a control at its layout position (client coordinates, 96 DPI).
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
  sleep 0.3
}

type_into() {
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$3"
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
