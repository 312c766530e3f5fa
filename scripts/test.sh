#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: a check of the
# source formatting, the plain build, the sanitizer build, the Windows build
# under Wine, clang-tidy's bug and performance checks over the plain and the
# Windows build, the fuzzers and the packages.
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
# Each Windows test runs in a Wine prefix of its own, linked from one the
# suite makes first (tests/e2e/wine_prefix.sh): they run side by side, and
# none stops a Wine server but its own.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ctest --preset win32 -j"$(nproc)"

echo "== clang-tidy, over both builds"
scripts/lint.sh build/dev build/win32

echo "== one Start.ini across the two builds"
TAVRELLE_WINE_TEMPLATE="$PWD/build/win32/wine-template" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
  bash tests/e2e/cross_build.sh build/dev/bin/tavrelle build/win32/bin/tavrelle.exe \
  build/win32/tests/read_profile.exe

echo "== fuzzing"
FUZZ_SECONDS=${FUZZ_SECONDS:-20} scripts/fuzz.sh

echo "== packages"
scripts/check_packages.sh
