#!/usr/bin/env bash
# Without a display the program says so in one line and exits 1, whatever
# is wrong with the display it was given; it never aborts.
set -euo pipefail
program=${1:?usage: $0 path/to/tavrelle}
failed=0
check() {  # description, then the environment changes as env arguments
  local what=$1
  shift
  local output code=0
  output=$(env -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null) || code=$?
  local lines
  lines=$(printf '%s\n' "$output" | grep -c .)
  if [ "$code" -eq 1 ] && [ "$lines" -eq 1 ]; then
    echo "ok: $what: $output"
  else
    echo "FAILED: $what: exit $code, $lines lines: $output"
    failed=$((failed + 1))
  fi
}
check "DISPLAY unset" -u DISPLAY -u WAYLAND_DISPLAY
check "DISPLAY empty" -u WAYLAND_DISPLAY DISPLAY=
if xdpyinfo -display :99 >/dev/null 2>&1; then
  echo "skipped: DISPLAY=:99: a server answers on :99 on this machine"
else
  check "DISPLAY naming no server" DISPLAY=:99
fi
check "DISPLAY not a display name" DISPLAY=garbage
check "only a Wayland display" -u DISPLAY WAYLAND_DISPLAY=wayland-0
[ "$failed" -eq 0 ] && echo "no display: all passed"
exit "$failed"
