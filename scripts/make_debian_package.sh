#!/usr/bin/env bash
# Builds the Debian package as a packager builds it, with debian/: installs
# the build dependencies debian/control names (apt-get build-dep, nothing
# else), copies the tree as `git archive` gives it (tracked files, with
# their uncommitted changes) to <output>/tavrelle-<version>/, and runs
# `dpkg-buildpackage -us -uc -b` there, which runs the build's headless tests.
# The .deb, its -dbgsym, .buildinfo and .changes land in <output>, by
# default build/package/. Usage: scripts/make_debian_package.sh [output]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-build/package}

sudo_if_needed=()
[ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
if ! command -v dpkg-checkbuilddeps >/dev/null || ! dpkg-checkbuilddeps 2>/dev/null; then
  "${sudo_if_needed[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo_if_needed[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq ./ >/dev/null
fi

version=$(dpkg-parsechangelog -SVersion)
rm -rf "$output"
mkdir -p "$output/tavrelle-$version"
output=$(cd "$output" && pwd)
# A stash commit holds the tracked files as they are now; none, when there
# is no change.
commit=$(git stash create)
git archive "${commit:-HEAD}" | tar -x -C "$output/tavrelle-$version"
case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) ;;
  *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac
(cd "$output/tavrelle-$version" && dpkg-buildpackage -us -uc -b)
rm -rf "${output:?}/tavrelle-$version"
ls "$output"/tavrelle_"$version"_*.deb
