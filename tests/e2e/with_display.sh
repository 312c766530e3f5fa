#!/usr/bin/env bash
# Runs a command on a private X server with a window manager; a Windows
# program (`wine program.exe`) in a Wine prefix of its own, at the DPI that
# TAVRELLE_WINE_DPI gives if it is set.
source "$(dirname "$0")/display_lib.sh"
if [ "${1:-}" = wine ]; then
  use_own_wine_prefix "$WORK"
  if [ -n "${TAVRELLE_WINE_DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
      /d "$TAVRELLE_WINE_DPI" /f >/dev/null 2>&1 || fail "could not set the DPI"
  fi
fi
"$@"
