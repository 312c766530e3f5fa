#!/usr/bin/env bash
# Runs a Windows program under Wine at another DPI (LogPixels), on a private
# display, in a prefix of its own that goes with it.
# Usage: at_dpi.sh DPI program.exe [arguments]
set -euo pipefail
dpi=${1:?usage: $0 DPI program.exe}
here=$(cd "$(dirname "$0")" && pwd)
shift
export TAVRELLE_EXPECTED_DPI=$dpi TAVRELLE_WINE_DPI=$dpi
exec bash "$here/../e2e/with_display.sh" wine "$@"
