#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own (see
# tests/e2e/wine_prefix.sh), stopping that prefix's server at the end.
# Usage: in_own_wine_prefix.sh program.exe [arguments]
set -euo pipefail
source "$(dirname "$0")/../e2e/wine_prefix.sh"
work=$(mktemp -d /tmp/tavrelle-wine-test-XXXXXX)
trap 'stop_own_wine; rm -rf "$work"' EXIT
use_own_wine_prefix "$work"
wine "$@"
