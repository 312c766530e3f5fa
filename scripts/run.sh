#!/usr/bin/env bash
# Installs what is needed, builds Tavrelle and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_dependencies.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
exec build/dev/bin/tavrelle
