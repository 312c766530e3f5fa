#!/usr/bin/env bash
# Packs a built tree as the portable archive of its platform: the Linux
# build (the dev preset's) as tavrelle-<version>-linux-x86_64.tar.gz, the
# Windows build (the win32 preset's) as tavrelle-<version>-windows-x64.zip,
# in <build>/packages/. The same sources give the same bytes: names sorted,
# one owner, fixed modes, and every time SOURCE_DATE_EPOCH (by default the
# date of the newest entry of debian/changelog).
# Usage: scripts/make_portable_packages.sh <build directory>...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$root/debian/changelog" -STimestamp)}"
export SOURCE_DATE_EPOCH

for build in "$@"; do
  build="$(cd "$build" && pwd)"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  stage=$(mktemp -d "$build/package-stage-XXXXXX")
  rm -rf "$build/packages"
  mkdir -p "$build/packages"
  if grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw' "$build/CMakeCache.txt"; then
    name=tavrelle-$version-windows-x64
    # tavrelle.exe is linked stripped; strip would only rewrite it.
    cmake --install "$build" --prefix "$stage/$name" >/dev/null
  else
    name=tavrelle-$version-linux-x86_64
    cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null
    cmake --install "$build" --prefix "$stage/$name" --strip --component portable >/dev/null
  fi
  chmod -R u=rwX,go=rX "$stage/$name"
  if [[ $name == *windows* ]]; then
    # A ZIP keeps local time: its DOS times are taken in UTC here.
    find "$stage/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    (cd "$stage/$name" && find . -type f -printf '%P\n' | LC_ALL=C sort |
      TZ=UTC zip -X -9 -q -@ "$build/packages/$name.zip")
  else
    tar -C "$stage" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
      --numeric-owner --format=gnu -cf - "$name" | gzip -9n >"$build/packages/$name.tar.gz"
  fi
  rm -rf "$stage"
  ls "$build"/packages/"$name".*
done
