#!/usr/bin/env bash
# An icon path without a folder names a file beside the program, also when
# the program is started from another folder (as a desktop's menu starts it
# from the home folder).
source "$(dirname "$0")/e2e_lib.sh"

fixtures="$(cd "$(dirname "$0")/.." && pwd)/fixtures/icons"
cp "$fixtures/nine-images.ico" "$APP_DIR/mine.ico"
mkdir -p "$WORK/home"
cd "$WORK/home"

# The application's own icon, for comparison: the file named is missing.
printf '[Start]\r\nName=default\r\nICO=missing.ico\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
start_app
default_icon=$(icon_pixels)
close_app

printf '[Start]\r\nName=relative\r\nICO=mine.ico\r\n-=300\r\n|=200\r\n' >"$SETTINGS"
start_app
expect_eq "$(title)" "relative" "title"
wait_for '[ "$(icon_pixels)" != "$default_icon" ]' 10 "the icon beside the program to be applied"
close_app
echo "1 passed, 0 failed"
