#!/usr/bin/env bash
# Takes the README's picture of the real window under a private X server.
# Usage: scripts/screenshot.sh [path/to/tavrelle]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tests/e2e/e2e_lib.sh" "${1:-$root/build/dev/bin/tavrelle}"
start_app
x=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left Y/ {print $4}')
extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r left right top bottom <<<"$extents"
size=$(outer_size)
import -window root -crop "${size}+$((x - left))+$((y - top))" +repage "$root/docs/window.png"
close_app
echo "wrote docs/window.png"
