# A private X server with a window manager, gone when the script ends, with
# a work folder of its own: tests that use it run side by side.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

for tool in Xvfb openbox xdotool xclip xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/tavrelle-e2e-XXXXXX)
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  # The test's own Wine server, if it made a prefix, must not outlive the
  # display; no other.
  stop_own_wine
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${X_PID:-}" ] && kill "$X_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  # Named by the display too: tests that run side by side may fail together.
  local display=${DISPLAY:-none}
  local screenshot="/tmp/tavrelle-e2e-failure-$(basename "$0" .sh)-${display#:}.png"
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$screenshot" 2>/dev/null &&
      echo "screen at the failure: $screenshot" >&2
  fi
  exit 1
}

# Xvfb picks a free display number itself and reports it. A test of a
# smaller screen says its size in TAVRELLE_SCREEN_SIZE.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 "${TAVRELLE_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp \
  >"$WORK/xvfb.log" 2>&1 &
X_PID=$!
read -r -t 10 -u "$display_fd" display_number || fail "Xvfb did not start"
export DISPLAY=":$display_number"
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
wm_ready=""
for _ in $(seq 300); do
  if [[ "$(xprop -root _NET_SUPPORTED 2>/dev/null)" == *_NET_ACTIVE_WINDOW* ]]; then
    wm_ready=yes
    break
  fi
  # On a busy machine the first start can fail; it is started again.
  if ! kill -0 "$WM_PID" 2>/dev/null; then
    openbox >>"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
  fi
  sleep 0.1
done
[ -n "$wm_ready" ] || fail "the window manager did not start: $(tail -n 3 "$WORK/openbox.log")"

# A screen of another DPI, as a desktop's settings give it to programs.
if [ -n "${TAVRELLE_SCREEN_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$TAVRELLE_SCREEN_DPI"
fi
