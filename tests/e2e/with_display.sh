#!/usr/bin/env bash
# Runs a command on a private X server with a window manager.
source "$(dirname "$0")/display_lib.sh"
"$@"
