#!/usr/bin/env bash
# Runs a Windows program under Wine at another DPI (LogPixels), on a private
# display, and puts the DPI back afterwards. Usage: at_dpi.sh DPI program.exe
set -euo pipefail
dpi=${1:?usage: $0 DPI program.exe}
program=${2:?usage: $0 DPI program.exe}
here=$(cd "$(dirname "$0")" && pwd)
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
export TAVRELLE_EXPECTED_DPI=$dpi
bash "$here/../e2e/with_display.sh" wine "$program"
