#!/usr/bin/env bash
# Renders the application icon's pictures from its drawing (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources"
for size in 16 32 48 256; do
  rsvg-convert -w "$size" -h "$size" tavrelle.svg -o "tavrelle-$size.png"
done
