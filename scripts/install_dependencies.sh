#!/usr/bin/env bash
# Installs what Tavrelle needs to build, run and be tested on Debian 12.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  qt6-base-dev libgl-dev libxcb1-dev fonts-wqy-microhei qt6-translations-l10n
  xvfb openbox xdotool xclip x11-utils imagemagick
  dbus at-spi2-core python3-pyatspi appstream
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 googletest
  wine wine64 locales icoutils desktop-file-utils time dpkg-dev lintian zip
  unicode-data unicode-cldr-core
  # Real text and frequency data the stored-text rule is made from and
  # measured on (docs/STORED_TEXT.md).
  python3-jieba zlib1g-dev
  manpages-zh manpages-ru manpages-de manpages-fr manpages-pl manpages-ja manpages-el
  manpages-uk manpages-mk manpages-cs
  fortunes-zh fortunes-ru fortunes-de fortunes-pl fortunes-bg fortunes-cs fortunes-it
  fortunes-es fortunes-br
  debian-handbook debian-reference-zh-cn debian-reference-de debian-reference-fr
  debian-reference-es debian-reference-it debian-reference-ja debian-reference-pt
  developers-reference-ru developers-reference-de developers-reference-fr developers-reference-ja
  debian-faq-ru debian-faq-zh-cn debian-faq-de debian-faq-fr
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ "${#missing[@]}" -ne 0 ]; then
  sudo_if_needed=()
  [ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
  # Another apt-get may hold the package database: wait for it.
  "${sudo_if_needed[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_if_needed[@]}" apt-get -o DPkg::Lock::Timeout=600 \
    install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine takes its code page from the locale: the Windows tests run as on a
# Chinese Windows (zh_CN, code page 936) and as on a Windows whose code page
# is UTF-8 (hi_IN, 65001).
locales=$(locale -a 2>/dev/null)
if [[ "$locales" != *zh_CN.utf8* || "$locales" != *hi_IN.utf8* ]]; then
  sudo_if_needed=()
  [ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
  "${sudo_if_needed[@]}" sed -i -e 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' \
    -e 's/^# *hi_IN UTF-8/hi_IN UTF-8/' /etc/locale.gen
  "${sudo_if_needed[@]}" locale-gen >/dev/null
fi
