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

echo "== win32 build, tested under Wine"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j"$(nproc)"
# A throw-away Wine prefix, made once for all the Windows tests.
WINEPREFIX=$(mktemp -d /tmp/tavrelle-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
LANG=zh_CN.UTF-8 wineboot --init >/dev/null 2>&1 || true
wineserver -w
ctest --preset win32

echo "== one Start.ini across the two builds"
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 bash tests/e2e/cross_build.sh build/dev/bin/tavrelle \
  build/win32/bin/tavrelle.exe build/win32/tests/read_profile.exe

echo "== fuzzing"
FUZZ_SECONDS=${FUZZ_SECONDS:-20} scripts/fuzz.sh

echo "== packages"
scripts/check_packages.sh
