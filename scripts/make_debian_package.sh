#!/usr/bin/env bash
# Builds the Debian package from the sources alone, as a packager builds it:
# Debian's compiler and linker flags, no build type of the project's,
# warnings not fatal, and the build's tests must pass. Installs what the
# build needs with apt-get first. The package lands in
# build/package/packages/. Usage: scripts/make_debian_package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_dependencies.sh
(
  eval "$(dpkg-buildflags --export=sh)"
  export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
  cmake -S . -B build/package -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=ON >/dev/null
  cmake --build build/package -j"$(nproc)"
)
build/package/tests/tavrelle_tests --gtest_brief=1
(cd build/package && rm -rf packages && cpack -G DEB >/dev/null)
ls "$PWD"/build/package/packages/tavrelle_*_amd64.deb
