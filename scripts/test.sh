#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the plain build,
# the sanitizer build, and a check of the source formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_dependencies.sh

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)"
done
