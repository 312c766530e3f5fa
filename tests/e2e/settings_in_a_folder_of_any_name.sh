#!/usr/bin/env bash
# The program in a folder whose path is past MAX_PATH (FOLDER=long), or
# whose name the Windows code page cannot carry (FOLDER=korean, at code page
# 936), keeps its settings beside itself: a first start writes Start.ini
# there, a caption set with 设置 comes back at the next start, and nothing
# goes to the user's own settings folder. The Windows program's file calls
# name the folder by its own name, never by an 8.3 short name: Wine makes
# one up for any long name and cannot switch that off for a folder, so the
# test reads the names Wine's trace shows the program's calls were given.
case ${FOLDER:?FOLDER=long or FOLDER=korean} in
  # Three folders of 95 letters under the test's work folder: past 300
  # characters as Windows writes the path.
  long) APP_FOLDER=$(for part in 1 2 3; do printf 'folder%s-%089d/' "$part" 0; done) ;;
  korean) APP_FOLDER=한국어설정 ;;
  *) echo "FOLDER=long or FOLDER=korean" >&2; exit 2 ;;
esac
APP_FOLDER=${APP_FOLDER%/}
source "$(dirname "$0")/e2e_lib.sh"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
if [ "$FOLDER" = long ]; then
  length=$(windows_path "$APP_DIR" | wc -m)
  [ "$length" -ge 300 ] || fail "the folder's path is only $length characters"
fi
if [[ "$PROGRAM" == *.exe ]]; then
  wineboot --init >/dev/null 2>&1 || true
  user_folder=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")/Tavrelle
  # The file calls' names, in the program's log.
  export WINEDEBUG=trace+file
else
  export XDG_CONFIG_HOME="$WORK/config"
  user_folder="$XDG_CONFIG_HOME/tavrelle"
fi

start_app
expect_eq "$(cat "$SETTINGS")" $'[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=239\r' "a first start"
paste_into 标题 "Kept"
click_on 设置
wait_for 'grep -q $'"'"'^Name=Kept\r$'"'"' "$SETTINGS"' 10 "the caption in Start.ini"
close_app
start_app '[ "$(title)" = Kept ]' "the stored caption"
close_app
[ ! -e "$user_folder" ] || fail "the user's settings folder was made: $(ls -R "$user_folder")"
[ -z "$(find "$APP_DIR" -name '*.saving')" ] || fail "a temporary file was left"

if [[ "$PROGRAM" == *.exe ]]; then
  # The last start's calls. Wine writes each name as a C string, a letter
  # outside ASCII as a backslash and its UTF-16 unit in hexadecimal, and cuts
  # a long name short.
  calls=$(grep -aE 'trace:file:(CreateFileW|GetFileAttributesW|MoveFileWithProgressW) ' \
    "$WORK/app.log" || true)
  if grep -q '~' <<<"$calls"; then
    fail "a file call named a short name: $(grep '~' <<<"$calls" | head -n 3)"
  fi
  if [ "$FOLDER" = long ]; then
    # The long form, \\?\ before the full path, which real Windows opens
    # at any length.
    for call in CreateFileW GetFileAttributesW; do
      grep -qF "$call L\"\\\\\\\\?\\\\Z:" <<<"$(grep -F folder1- <<<"$calls")" ||
        fail "no $call on the long folder in the long form: $(grep -F folder1- <<<"$calls" | head -n 3)"
    done
  else
    escaped=$(printf '%s' "$APP_FOLDER" | iconv -t UTF-16BE | od -An -tx1 | tr -d ' \n' |
      sed 's/\(....\)/\\\1/g')
    grep -qF "$escaped\\\\Start.ini" <<<"$calls" ||
      fail "no call named Start.ini in the folder by its own name ($escaped): $(head -n 3 <<<"$calls")"
  fi
fi
echo "1 passed, 0 failed"
