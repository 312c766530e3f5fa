#!/usr/bin/env bash
# Makes (or brings up to date) the Wine prefix that each Windows test links
# a prefix of its own from (tests/e2e/wine_prefix.sh), as on a Chinese
# Windows. Usage: make_wine_template.sh FOLDER
set -euo pipefail
export WINEPREFIX=${1:?usage: $0 folder}
# The template's own server: only this script's.
trap 'wineserver -k 2>/dev/null || true' EXIT
LANG=zh_CN.UTF-8 wineboot --init >/dev/null 2>&1 || true
# Until the server has ended, the registry may not be on disk yet, and no
# test may link a copy of the prefix while Wine still writes to it.
wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAILED: wineboot made no prefix in $WINEPREFIX"; exit 1; }
echo "Wine prefix template ready: $WINEPREFIX"
