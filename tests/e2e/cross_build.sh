#!/usr/bin/env bash
# One Start.ini across the builds. A Chinese caption typed into the Linux
# build is shown by the Windows build and read back as the same characters
# by Windows' own private-profile function (under Wine); one typed into the
# Windows build is shown by the Linux build. The first caption's GBK bytes
# are valid UTF-8 too, the hardest case for telling the code pages apart.
# Usage: cross_build.sh tavrelle tavrelle.exe read_profile.exe
source "$(dirname "$0")/e2e_lib.sh"
windows_program=${2:?usage: $0 tavrelle tavrelle.exe read_profile.exe}
read_profile=${3:?usage: $0 tavrelle tavrelle.exe read_profile.exe}
command -v wine >/dev/null || fail "wine is not installed"
cp "$windows_program" "$APP_DIR/tavrelle.exe"
use_own_wine_prefix "$WORK"

use_linux() { APP_COMMAND=("$APP_DIR/tavrelle"); APP_CLASS=tavrelle; }
use_windows() { APP_COMMAND=(wine "$APP_DIR/tavrelle.exe"); APP_CLASS=tavrelle.exe; }
profile_name() { wine "$read_profile" "$(winepath -w "$SETTINGS")" Start Name 2>/dev/null; }
set_caption() {  # typed as the user would: pasted into 标题, then 设置
  caption=$1
  paste_into 标题 "$caption"
  click_on 设置
  wait_for '[ "$(title)" = "$caption" ]'
}

# A file a Chinese Windows program wrote: a size, and another program's
# value in GBK (中文), which keeps the file in GBK.
printf '[Other]\r\nnote=\xd6\xd0\xce\xc4\r\n[Start]\r\nName=\r\nICO=\r\n-=300\r\n|=250\r\n' >"$SETTINGS"
use_linux
start_app '[ "$(outer_size)" = 300x250 ]' "the stored size 300x250"
set_caption "学习平台"
close_app
# GBK, as the file is.
LC_ALL=C grep -q $'^Name=\xd1\xa7\xcf\xb0\xc6\xbd\xcc\xa8\r$' "$SETTINGS" ||
  fail "the Linux build did not store GBK: $(od -c "$SETTINGS" | head)"

use_windows
start_app
expect_eq "$(title)" "学习平台" "the Windows build's title"
expect_eq "$(profile_name)" "学习平台" "Windows' private-profile function"
set_caption "演示文稿"
close_app
expect_eq "$(profile_name)" "演示文稿" "Windows' private-profile function after the Windows build"

use_linux
start_app
expect_eq "$(title)" "演示文稿" "the Linux build's title"
close_app
LC_ALL=C grep -q $'^note=\xd6\xd0\xce\xc4\r$' "$SETTINGS" || fail "the other program's value changed"
echo "3 passed, 0 failed"
