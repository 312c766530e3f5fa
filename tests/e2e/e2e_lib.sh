# Shared steps for the end-to-end tests: the real program started from a
# folder of its own on a private X server, and the measurements a user would
# make of its window. Every step waits for what it needs to see, within a
# bound that fails the test.
source "$(dirname "${BASH_SOURCE[0]}")/display_lib.sh"

PROGRAM=${1:?usage: $0 path/to/tavrelle}

# The program keeps its settings beside itself: each test runs its own copy,
# unless it checks an installed program where it stands (APP_IN_PLACE=1).
if [ "${APP_IN_PLACE:-0}" = 1 ]; then
  APP_DIR=$(cd "$(dirname "$PROGRAM")" && pwd)
else
  # A folder of another name (Chinese, say) when the test asks for one.
  APP_DIR="$WORK/${APP_FOLDER:-app}"
  mkdir -p "$APP_DIR"
fi
# Where the program keeps its settings: beside itself, unless the test says.
SETTINGS="${SETTINGS_FILE:-$APP_DIR/Start.ini}"
copy_program() { [ "${APP_IN_PLACE:-0}" = 1 ] || cp "$PROGRAM" "$APP_DIR/$1"; }
case "$PROGRAM" in
  *.exe)
    # The Windows program runs under Wine, in a prefix of the test's own.
    copy_program tavrelle.exe
    # WINE_LOCALE picks the Windows code page (hi_IN.UTF-8 gives UTF-8,
    # 65001) for the program alone; the tools that check it keep theirs.
    APP_COMMAND=(env ${WINE_LOCALE:+LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE} wine "$APP_DIR/tavrelle.exe")
    APP_CLASS=tavrelle.exe
    use_own_wine_prefix "$WORK"
    ;;
  *)
    copy_program tavrelle
    APP_COMMAND=("$APP_DIR/tavrelle")
    APP_CLASS=tavrelle
    ;;
esac

# Microseconds on the clock, read without starting a process (the
# decimal separator is the locale's).
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# Whether shell code comes to hold within the given seconds (10 by
# default): tried every 50 ms for the first half second, then every 200 ms,
# so that a long wait does not take the processor from a busy program.
holds_within() {
  local _deadline=$(($(now_us) + ${2:-10} * 1000000)) _tries=0
  until eval "$1"; do
    [ "$(now_us)" -lt "$_deadline" ] || return 1
    if [ $((++_tries)) -le 10 ]; then sleep 0.05; else sleep 0.2; fi
  done
}

# Waits until shell code holds; fails the test, naming what it waited for
# (the code itself unless a description is given), when it does not within
# the given seconds (10 by default). The program answers in a fraction of
# a second: the bound is for a loaded machine.
wait_for() {
  holds_within "$1" "${2:-10}" || fail "timed out after ${2:-10} s waiting for: ${3:-$1}"
}

app_window() {
  xdotool search --onlyvisible --classname "^$APP_CLASS\$" 2>/dev/null | head -n 1 || true
}
title() { xprop -id "$WINDOW" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
framed() { [[ "$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null)" == *=* ]]; }
has_keyboard() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$WINDOW" ]; }

# Starts the program and waits until a person could use it: the window
# shown, framed by the window manager and given the keyboard, and the
# settings loaded. A first start shows that by writing Start.ini, a start
# that finds one by showing the caption stored there in place of the
# layout's. An empty caption shows as the layout's: there the test names
# what shows the settings loaded, as shell code and a description.
start_app() {
  local loaded=${1:-} loaded_what=${2:-}
  local found_settings=""
  [ -e "$SETTINGS" ] && found_settings=yes
  "${APP_COMMAND[@]}" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WINDOW=""
  wait_for 'WINDOW=$(app_window); [ -n "$WINDOW" ]' 30 "the window to appear"
  wait_for framed 10 "the window manager to frame the window"
  # A caption or a file of many megabytes takes a while to load.
  if [ -n "$loaded" ]; then
    wait_for "$loaded" 60 "$loaded_what"
  elif [ -n "$found_settings" ]; then
    wait_for '[ "$(title)" != Tavrelle ]' 60 "the caption from Start.ini"
  else
    wait_for '[ -s "$SETTINGS" ]' 60 "the first start to write Start.ini"
  fi
  # Under Wine a program busy loading takes the keyboard only after it.
  wait_for has_keyboard 10 "the window to get the keyboard"
}

# Whether the program ends within the given tenths of a second.
app_ends_within() {
  for _ in $(seq "$1"); do
    kill -0 "$APP_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$APP_PID" 2>/dev/null
}

# Waits for the program to end and checks its exit code.
expect_exit_zero() {
  app_ends_within 100 || fail "the program did not end"
  local code=0
  wait "$APP_PID" || code=$?
  APP_PID=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# Alt+F4, pressed again while the program stays, as a person would: under
# Wine a close the window manager takes while the program is busy (saving a
# large file after a size change) can come to nothing.
close_app() {
  for _ in 1 2 3; do
    timeout 10 xdotool windowactivate --sync "$WINDOW" key --clearmodifiers alt+F4 || true
    app_ends_within 100 && break
  done
  expect_exit_zero
}

client_size() {
  xwininfo -id "$WINDOW" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'
}

# The outer size: the client area plus the frame the window manager drew.
# Few processes: the waits ask for it many times.
outer_size() {
  local client extents left right top bottom
  client=$(client_size)
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS)
  [[ "$extents" == *=* ]] && extents=${extents#*=} || extents=0,0,0,0
  IFS=, read -r left right top bottom <<<"${extents// /}"
  echo "$((${client%x*} + left + right))x$((${client#*x} + top + bottom))"
}

# The size Start.ini holds, as WIDTHxHEIGHT.
saved_size() {
  awk '/^-=[0-9]*\r$/ {w = substr($0, 3, length($0) - 3)}
       /^\|=[0-9]*\r$/ {h = substr($0, 3, length($0) - 3)} END {print w "x" h}' "$SETTINGS"
}

# Whether the program has heard the window's size: it saves the size it
# hears.
size_heard() { [ "$(saved_size)" = "$(outer_size)" ]; }

# Checks that Start.ini keeps the bytes of the file given, once the program
# has answered everything it was given before. Input reaches the program in
# order and one handler runs at a time, so the open-file dialog, opened
# after that input and cancelled (which changes nothing), shows it answered.
# What the program does on a timer of its own is no input: a size report
# still due after the window's last size change reaches the file at the
# latest when the window closes, and a check that expects no size stored
# closes the window, or gives it a size, after this.
expect_settings_kept() {
  answered_so_far
  cmp -s "$SETTINGS" "$1" || fail "$2: Start.ini became $(cat "$SETTINGS")"
}

# Waits until the program has answered all input given so far: the
# open-file dialog, opened after it, shows and is cancelled.
answered_so_far() {
  open_dialog
  xdotool key --clearmodifiers Escape
  dialog_closed
}

# Maximises or restores the window as a person does: a double click on its
# title bar.
toggle_maximise() {
  local x y width
  read -r x y width < <(xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /^  Width:/ {w = $2}
         END {print x, y, w}')
  xdotool mousemove $((x + width / 2)) $((y - 8)) click --repeat 2 --delay 80 1
}

# Read whole first: grep -q closing the pipe early would fail the pipeline.
has_icon() { [[ "$(xprop -id "$WINDOW" _NET_WM_ICON)" == *"Icon ("* ]]; }
icon_pixels() { xprop -id "$WINDOW" _NET_WM_ICON | md5sum; }

# Where each control is, from the layout the program is built from: its
# centre in client coordinates at 96 DPI, by its name as a screen reader
# says it (标题, 宽度, 应用宽度, 设置, ...). The tool is built with the tests;
# the Windows build's runs under Wine.
LAYOUT_POINTS=${TAVRELLE_LAYOUT_POINTS:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/dev/tests/layout_points}
declare -gA CONTROL_AT=()
read_layout_points() {
  [ "${#CONTROL_AT[@]}" -eq 0 ] || return 0
  [ -x "$LAYOUT_POINTS" ] ||
    fail "no layout tool at $LAYOUT_POINTS: build the tests, or set TAVRELLE_LAYOUT_POINTS"
  local tool=("$LAYOUT_POINTS") points name x y
  [[ "$LAYOUT_POINTS" == *.exe ]] && tool=(wine "$LAYOUT_POINTS")
  points=$("${tool[@]}" 2>"$WORK/layout_points.log" | tr -d '\r') ||
    fail "the layout tool failed: $(cat "$WORK/layout_points.log")"
  while read -r name x y; do
    [ -n "$name" ] && CONTROL_AT[$name]="$x $y"
  done <<<"$points"
}

# Clicks a control, named as a screen reader names it. Input reaches the
# program in order: what follows a click comes after it.
click_on() {
  read_layout_points
  local at=${CONTROL_AT[$1]:-}
  [ -n "$at" ] || fail "the layout has no control named $1"
  xdotool mousemove --window "$WINDOW" ${at% *} ${at#* } click 1
}

type_into() {
  click_on "$1"
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 -- "$2"
}

clipboard_offered() { [[ "$(xclip -selection clipboard -o -t TARGETS 2>/dev/null)" == *UTF8_STRING* ]]; }

# Pastes text into a box as a person using an input method would enter it:
# typing non-ASCII through remapped keys races the toolkit's keymap. xclip
# hands the text over once and ends.
paste_into() {
  printf '%s' "$2" | xclip -selection clipboard -loops 1 >/dev/null 2>&1 &
  local clipboard_pid=$!
  wait_for clipboard_offered 10 "xclip to offer the text"
  click_on "$1"
  xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
  wait_for '! kill -0 "$clipboard_pid" 2>/dev/null' 10 "the program to take the pasted text"
}

# Types a width into its box and applies it with its "=" button.
apply_width() {
  type_into 宽度 "$1"
  click_on 应用宽度
}

# A width box that holds no number alone (empty, spaces, letters, a number
# with more after it, a hexadecimal one) leaves the window and Start.ini as
# they are, for its "=" and its "+". $1 names the shell code that prints the
# window's outer size. A height applied after them ends the check: input
# reaches the program in order, so once it shows, every click before it has
# been answered.
expect_no_number_leaves_the_width() {
  local measure=$1 size text
  size=$($measure)
  wait_for '[ "$(saved_size)" = "$size" ]' 10 "the program to store the size $size"
  cp "$SETTINGS" "$WORK/before_no_number.ini"
  for text in "" "   " abc 12abc 0x1F4 nan; do
    type_into 宽度 "$text"
    click_on 应用宽度
    click_on 宽度加一
    expect_settings_kept "$WORK/before_no_number.ini" "width '$text'"
    expect_eq "$($measure)" "$size" "the outer size after width '$text'"
  done
  local after="${size%x*}x$((${size#*x} + 1))"
  type_into 高度 "${after#*x}"
  click_on 应用高度
  wait_for '[ "$($measure)" = "$after" ] && [ "$(saved_size)" = "$after" ]' 10 \
    "the height applied after the width's clicks, $after"
}

dialog_window() { xdotool search --onlyvisible --name '^选择图标文件$' 2>/dev/null | head -n 1; }
dialog_has_keyboard() {
  local dialog
  dialog=$(dialog_window)
  [ -n "$dialog" ] && [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$dialog" ]
}

# Opens the open-file dialog with 查找 and waits until it has the keyboard,
# giving it the keyboard where the window manager has not.
open_dialog() {
  click_on 查找图标
  wait_for '[ -n "$(dialog_window)" ]' 10 "the open-file dialog"
  wait_for 'dialog_has_keyboard || { xdotool windowactivate "$(dialog_window)" 2>/dev/null; false; }' \
    10 "the open-file dialog to get the keyboard"
}

# Waits until the dialog's window has gone, not only from the screen, and
# the window has the keyboard again. A click given while the toolkit still
# takes the dialog down (hidden, not yet destroyed) can be lost.
dialog_closed() {
  wait_for '[ -z "$(xdotool search --name "^选择图标文件\$" 2>/dev/null)" ]' 10 \
    "the open-file dialog to close"
  wait_for has_keyboard 10 "the window to get the keyboard back"
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

# A Start.ini of about the given MiB: millions of short lines in another
# section before [Start], whose four items come last.
write_large_settings() {  # MiB, caption, height
  awk -v bytes=$(($1 * 1024 * 1024)) -v caption="$2" -v height="$3" 'BEGIN {
    printf "[Other]\r\n"; size = 9
    for (i = 0; size < bytes; i++) { line = "k" i "=v\r\n"; printf "%s", line; size += length(line) }
    printf "[Start]\r\nName=%s\r\nICO=\r\n-=300\r\n|=%s\r\n", caption, height
  }' >"$SETTINGS"
}
