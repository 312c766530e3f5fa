#!/usr/bin/env bash
# Builds the Linux .tar.gz and the Windows ZIP, checks what they hold, and
# that each one, unpacked, starts and keeps its settings; the same for an
# install into a user prefix and for the Debian package, built with
# dpkg-buildpackage. Then builds every package a second time, from a copy
# of the tree in another folder, and checks that the two builds are the
# same bytes. Builds what it needs first, so it runs from a clean clone too.
# It installs and purges the system's tavrelle package, so it refuses to
# run where one is installed already.
# Usage: scripts/check_packages.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
sudo_if_needed=()
[ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
# Two checks on one machine would install and purge the one system package
# under each other: the second waits for the first.
# The lock is taken on a read-only descriptor, so any user's check can take
# a lock file another user made.
lock=/tmp/tavrelle-check-packages.lock
[ -e "$lock" ] || (umask 0 && : >>"$lock")
exec 9<"$lock"
flock 9
installed=$(dpkg-query -W -f='${db:Status-Status}' tavrelle 2>/dev/null || true)
if [ -n "$installed" ] && [ "$installed" != not-installed ]; then
  echo "check_packages.sh: a tavrelle package is installed ($installed); this check" \
    "installs and purges its own, so it does not run. Remove yours first" \
    "(apt-get purge tavrelle)." >&2
  exit 1
fi
work=$(mktemp -d /tmp/tavrelle-packages-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The user's settings folder of every check that does not name one: a
# program that took itself for installed must not write the real one.
export XDG_CONFIG_HOME="$work/config"
passed=0
failed=0
check() {  # description, command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j"$(nproc)" --target tavrelle >/dev/null
scripts/make_portable_packages.sh build/dev build/win32 >/dev/null
linux_package=$(ls "$root"/build/dev/packages/tavrelle-*-linux-x86_64.tar.gz)
windows_package=$(ls "$root"/build/win32/packages/tavrelle-*-windows-x64.zip)
echo "Linux package: $(du -k "$linux_package" | cut -f1) KiB; Windows package: $(du -k "$windows_package" | cut -f1) KiB"
echo "the Linux program: $(du -k build/dev/bin/tavrelle | cut -f1) KiB in the build tree;" \
  "tavrelle.exe: $(du -k build/win32/bin/tavrelle.exe | cut -f1) KiB"

tar -xzf "$linux_package" -C "$work"
tree="$work/$(basename "$linux_package" .tar.gz)"
check "the desktop entry validates" \
  desktop-file-validate "$tree/share/applications/org.tavrelle.Tavrelle.desktop"
metainfo=share/metainfo/org.tavrelle.Tavrelle.metainfo.xml
check "the software centre metadata validates" appstreamcli validate --no-net "$tree/$metainfo"
version=$(sed -n 's/^project(Tavrelle VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check "the metadata's newest release is version $version" \
  grep -q "<release version=\"$version\"" "$tree/$metainfo"
check "debian/changelog's newest entry is version $version" \
  test "$(dpkg-parsechangelog -SVersion)" = "$version"
for size in 16 32 48 256; do
  check "the ${size}px icon is where the theme looks" \
    test -s "$tree/share/icons/hicolor/${size}x${size}/apps/org.tavrelle.Tavrelle.png"
done
check "the scalable icon is where the theme looks" \
  test -s "$tree/share/icons/hicolor/scalable/apps/org.tavrelle.Tavrelle.svg"
check "the Linux package carries the licence and the notices" \
  grep -q 'Permission is hereby granted' "$tree/share/doc/tavrelle/copyright"
check "the unpacked Linux tree keeps a setting beside its program" \
  bash tests/e2e/keeps_a_setting.sh "$tree/bin/tavrelle"

# As the README installs it (its build dependencies are installed already).
cmake -S . -B build/user -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/user -j"$(nproc)" >/dev/null
started=$(date +%s%N)
cmake --install build/user --prefix "$work/home/.local" --strip >/dev/null
echo "install into a user prefix: $((($(date +%s%N) - started) / 1000000)) ms," \
  "the program $(du -k "$work/home/.local/bin/tavrelle" | cut -f1) KiB"
check "a user-prefix install has the software centre metadata" \
  appstreamcli validate --no-net "$work/home/.local/$metainfo"
check "a user-prefix install keeps a setting in the user's folder" \
  env SETTINGS_FILE="$XDG_CONFIG_HOME/tavrelle/Start.ini" \
  bash tests/e2e/keeps_a_setting.sh "$work/home/.local/bin/tavrelle"
check "a user-prefix install writes nothing beside its program" \
  test "$(ls -A "$work/home/.local/bin")" = tavrelle

mkdir -p "$work/windows"
(cd "$work/windows" && cmake -E tar xf "$windows_package")
stripped() {  # the executable the README points at has no debug information
  ! x86_64-w64-mingw32-objdump -h build/win32/bin/tavrelle.exe | grep -q '\.debug' &&
    cmp -s build/win32/bin/tavrelle.exe "$work/windows/tavrelle.exe"
}
check "the program the README points at is the ZIP's" stripped
subsystem_version() {  # Windows Vista, the oldest Windows it runs on
  # Read whole first: grep -q closing the pipe early would fail the pipeline.
  local headers
  headers=$(x86_64-w64-mingw32-objdump -p "$work/windows/tavrelle.exe")
  grep -Eq '^MajorSubsystemVersion[[:space:]]+6$' <<<"$headers" &&
    grep -Eq '^MinorSubsystemVersion[[:space:]]+0$' <<<"$headers"
}
check "the program declares Windows 6.0 as the oldest it runs on" subsystem_version
check "the ZIP holds the program, its read-me, its licence and the notices" \
  test -s "$work/windows/tavrelle.exe" -a -s "$work/windows/README.txt" \
  -a -s "$work/windows/LICENSE.txt" -a -s "$work/windows/THIRD-PARTY-NOTICES.txt"
notepad_text() {  # file, yes|no: every line ends in CRLF; a UTF-8 mark where asked
  local file=$1 mark=$2 lines
  lines=$(wc -l <"$file")
  [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$file")" = "$lines" ] &&
    { [ "$mark" = no ] || [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; }
}
check "the ZIP's read-me reads in Notepad (CRLF, UTF-8 with its mark)" \
  notepad_text "$work/windows/README.txt" yes
check "the ZIP's read-me is in Chinese and English" \
  eval 'grep -q "设置文件夹" "$work/windows/README.txt" &&
    grep -q "settings folder" "$work/windows/README.txt"'
check "the ZIP's licence and notices read in Notepad" \
  eval 'notepad_text "$work/windows/LICENSE.txt" no &&
    notepad_text "$work/windows/THIRD-PARTY-NOTICES.txt" yes'
check "the ZIP's notices name what the program links statically" \
  eval 'grep -q winpthreads "$work/windows/THIRD-PARTY-NOTICES.txt" &&
    grep -q "Zope Public License" "$work/windows/THIRD-PARTY-NOTICES.txt"'
version_information() {  # the version resource names the developers and the licence
  local strings
  strings=$(LC_ALL=C strings -el "$work/windows/tavrelle.exe")
  grep -qx 'CompanyName' <<<"$strings" && grep -qx 'LegalCopyright' <<<"$strings" &&
    grep -q 'The Tavrelle developers. MIT licence' <<<"$strings"
}
check "the program's version information names its developers and licence" version_information
check "the program's manifest lists Vista among its systems" \
  grep -aq 'e2011457-1546-43c5-a5fe-008deee3d3f0' "$work/windows/tavrelle.exe"
check "the ZIP's program keeps a setting under Wine" \
  bash tests/e2e/keeps_a_setting.sh "$work/windows/tavrelle.exe"

# As a packager builds it, with the README's command: dpkg-buildpackage,
# whose tests pass; lintian reports nothing on the packages (the source
# package, only what debian/source/lintian-overrides explains); and the
# package installs, keeps a setting for a user who is not root, and is
# purged again.
make_debian_package() {
  scripts/make_debian_package.sh >"$work/debian_package.log" 2>&1 ||
    { tail -n 30 "$work/debian_package.log"; false; }
}
check "dpkg-buildpackage passes the build's tests and makes the Debian package" make_debian_package
deb=$(ls "$root"/build/package/tavrelle_*_amd64.deb)
echo "Debian package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
check "the build makes a -dbgsym package" test -s "${deb/tavrelle_/tavrelle-dbgsym_}"
lint() {  # lintian's report, shown; fails on any tag of the levels named
  local levels=$1 report
  shift
  report=$(lintian -EvIL +pedantic --fail-on "$levels" "$@" 2>&1) || { echo "$report"; false; }
  echo "$report" | grep -v '^running with root privileges' || true
}
check "lintian -EvIL +pedantic reports nothing on the packages" \
  lint error,warning,info,pedantic "$root"/build/package/tavrelle_*_amd64.changes
source_package() {  # the source package as dpkg-source makes it from the tree
  local version
  version=$(dpkg-parsechangelog -SVersion)
  mkdir -p "$work/source/tavrelle-$version"
  git archive "$(git stash create | grep . || echo HEAD)" | tar -x -C "$work/source/tavrelle-$version"
  (cd "$work/source" && dpkg-source -b "tavrelle-$version" >/dev/null) &&
    lint error,warning,info,pedantic "$work/source/tavrelle_$version.dsc"
}
check "lintian reports no error, warning, info or pedantic tag on the source package" source_package
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo_if_needed[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "$deb" >/dev/null
check "the package installs the program to /usr" test -x /usr/bin/tavrelle
check "the package installs its copyright and change log" \
  test -s /usr/share/doc/tavrelle/copyright -a -s /usr/share/doc/tavrelle/changelog.gz
check "the package's copyright has the MIT licence and the Windows program's notices" \
  eval 'grep -q "Permission is hereby granted" /usr/share/doc/tavrelle/copyright &&
    grep -q winpthreads /usr/share/doc/tavrelle/copyright'
# A user who is not root, with a home of their own.
user_home="$work/user"
mkdir -p "$user_home"
as_user=(env)
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$user_home"
  chmod 755 "$work"
  as_user=(runuser -u nobody -- env)
fi
check "the installed program keeps a setting in the user's folder" \
  "${as_user[@]}" HOME="$user_home" XDG_CONFIG_HOME= \
  SETTINGS_FILE="$user_home/.config/tavrelle/Start.ini" \
  bash tests/e2e/keeps_a_setting.sh /usr/bin/tavrelle
"${sudo_if_needed[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge -y -qq tavrelle >/dev/null
check "purging the package removes the program" test ! -e /usr/bin/tavrelle

# The same packages again, built later from a copy of the tree in another
# folder: the Linux and Windows programs as the presets build them (only
# what the packages hold), their archives, and the Debian package without
# its tests, which put nothing into it.
second="$work/elsewhere/tavrelle-second"
mkdir -p "$second"
git archive "$(git stash create | grep . || echo HEAD)" | tar -x -C "$second"
build_second() {
  (cd "$second" &&
    cmake --preset dev >/dev/null &&
    cmake --build --preset dev -j"$(nproc)" --target tavrelle tavrelle_manual tavrelle_changelog \
      >/dev/null &&
    cmake --preset win32 >/dev/null &&
    cmake --build --preset win32 -j"$(nproc)" --target tavrelle >/dev/null &&
    scripts/make_portable_packages.sh build/dev build/win32 >/dev/null) &&
    DEB_BUILD_OPTIONS=nocheck scripts/make_debian_package.sh "$work/elsewhere/package" \
      >"$work/second_package.log" 2>&1 ||
    { tail -n 30 "$work/second_package.log" 2>/dev/null; false; }
}
check "a second build in another folder makes every package" build_second
same() {  # first, second: byte for byte
  cmp "$1" "$2" && echo "  same: $(sha256sum "$1" | cut -c1-16) $(basename "$1")"
}
check "the two builds give the same tavrelle.exe" \
  same build/win32/bin/tavrelle.exe "$second/build/win32/bin/tavrelle.exe"
check "the two builds give the same Windows ZIP" \
  same "$windows_package" "$second/build/win32/packages/$(basename "$windows_package")"
check "the two builds give the same Linux .tar.gz" \
  same "$linux_package" "$second/build/dev/packages/$(basename "$linux_package")"
for package in "$deb" "${deb/tavrelle_/tavrelle-dbgsym_}"; do
  check "the two builds give the same $(basename "$package")" \
    same "$package" "$work/elsewhere/package/$(basename "$package")"
done

echo "packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
