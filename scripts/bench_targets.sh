#!/usr/bin/env bash
# Measures the real programs, stripped as shipped, beside their floors and
# beside an earlier build of themselves, interleaved in one run, and prints
# Markdown sections for docs/PERFORMANCE.md: long captions (time to show
# them and peak memory, at start and after 设置), idling after the first
# paint, start to a settled window, a burst of "+" presses on a large file
# and 设置 on a larger one. Expects both builds (dev and win32) to be built.
# Usage: scripts/bench_targets.sh [earlier-tavrelle [earlier-tavrelle.exe]]
#        (ROUNDS=9 interleaved rounds by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
rounds=${ROUNDS:-9}
before_qt=${1:-}
before_win32=${2:-}
# SECTIONS="settled idle" measures and reports only those (all four by
# default); IDLE_ROUNDS=N idles N times (3 by default).
sections=" ${SECTIONS:-captions settled idle bursts} "
want() { [[ $sections == *" $1 "* ]]; }
idle_rounds=${IDLE_ROUNDS:-3}

source tests/e2e/display_lib.sh
use_own_wine_prefix "$WORK"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
wineboot --init >/dev/null 2>&1 || true
points=$(build/dev/tests/layout_points)
point_of() { awk -v n="$1" '$1 == n {print $2, $3}' <<<"$points"; }

now_ns() { date +%s%N; }
# The same into a variable, starting no process: a process started while
# the disk flushes may wait tens of milliseconds to run.
now_ns_into() { printf -v "$1" '%s000' "${EPOCHREALTIME/[.,]/}"; }
# Each program runs stripped from a folder of its own.
stage() {  # folder, program
  mkdir -p "$WORK/$1"
  cp "$2" "$WORK/$1/"
  strip "$WORK/$1/$(basename "$2")" 2>/dev/null ||
    x86_64-w64-mingw32-strip "$WORK/$1/$(basename "$2")" 2>/dev/null || true
}
stage qt_now build/dev/bin/tavrelle
stage win32_now build/win32/bin/tavrelle.exe
stage qt_floor build/dev/bench-bin/qt_floor
stage win32_floor build/win32/bench-bin/win32_floor.exe
qt_builds=(qt_now)
win32_builds=(win32_now)
if [ -n "$before_qt" ]; then
  stage qt_before "$before_qt"
  qt_builds=(qt_before qt_now)
fi
if [ -n "$before_win32" ]; then
  stage win32_before "$before_win32"
  win32_builds=(win32_before win32_now)
fi
command_of() {  # folder
  case "$1" in
    qt_floor) echo "$WORK/qt_floor/qt_floor" ;;
    win32_floor) echo "wine $WORK/win32_floor/win32_floor.exe" ;;
    qt_*) echo "$WORK/$1/tavrelle" ;;
    win32_*) echo "wine $WORK/$1/tavrelle.exe" ;;
  esac
}
class_of() {
  case "$1" in
    qt_floor) echo qt_floor ;; win32_floor) echo win32_floor.exe ;;
    qt_*) echo tavrelle ;; win32_*) echo tavrelle.exe ;;
  esac
}

# The window of a class once it is mapped, looked for every 5 ms.
wait_window() {  # class
  local window=""
  for _ in $(seq 6000); do
    window=$(xdotool search --onlyvisible --classname "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.005
  done
  [ -n "$window" ] || fail "no window of class $1"
  echo "$window"
}
# The process that runs the program: under Wine the preloader's, not wine's.
program_pid() {  # pid started, folder
  case "$2" in
    win32_*)
      local found=""
      for _ in $(seq 400); do
        found=$(pgrep -n -f "$WORK/$2/.*\.exe\$" || true)
        [ -n "$found" ] && break
        sleep 0.005
      done
      echo "${found:-$1}" ;;
    *) echo "$1" ;;
  esac
}
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
framed() { [[ "$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)" == *=* ]]; }
# Milliseconds of processor time the process and its threads used so far.
cpu_ns() {
  local total=0 ns
  for task in /proc/"$1"/task/*; do
    read -r ns _ <"$task/schedstat" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
# Waits until the process has used no processor time for 300 ms: the
# handler it was given is done.
wait_idle() {  # pid
  local last now
  last=$(cpu_ns "$1")
  for _ in $(seq 200); do
    sleep 0.3
    now=$(cpu_ns "$1")
    # Under 3 ms in 300 ms: a caret's blink (and Wine's own upkeep), not a
    # handler.
    [ $((now - last)) -lt 3000000 ] && return 0
    last=$now
  done
  fail "process $1 never came to rest"
}
stop_program() {  # pid started, program pid
  kill "$2" 2>/dev/null || true
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# --- Long captions ---------------------------------------------------------
# Start.ini with a caption of N MiB after "Long caption ", in UTF-8 or GBK;
# the title shows the caption's first 4,096 characters.
write_caption() {  # file, MiB (0: a short caption), utf8 or gbk
  local file=$1 mib=$2 form=$3 bytes=$(($2 * 1048576))
  {
    printf '[Start]\r\nName=Long caption '
    if [ "$mib" = 0 ]; then
      printf 'x'
    elif [ "$form" = utf8 ]; then
      # 中文 and an ASCII letter, over and over: decided UTF-8.
      head -c $((bytes / 7 * 7)) < <(yes $'\xe4\xb8\xad\xe6\x96\x87x' | tr -d '\n')
    else
      head -c $((bytes / 5 * 5)) < <(yes $'\xd6\xd0\xce\xc4x' | tr -d '\n')
    fi
    printf '\r\nICO=\r\n-=300\r\n|=250\r\n'
  } >"$file"
}
expected_title() {  # MiB, form
  if [ "$1" = 0 ]; then echo "Long caption x"; return; fi
  python3 -c 'import sys; print(("Long caption " + "中文x" * 2000)[:4096])'
}
# One start: ms to a framed window showing the caption, peak KiB at that
# point, and peak KiB after 设置 (which saves the four boxes again).
caption_run() {  # folder, MiB, form
  local folder=$1 class pid program window started shown start_peak set_peak expected
  class=$(class_of "$folder")
  expected=$(expected_title "$2" "$3")
  write_caption "$WORK/$folder/Start.ini" "$2" "$3"
  started=$(now_ns)
  $(command_of "$folder") >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window "$class")
  program=$(program_pid "$pid" "$folder")
  for _ in $(seq 12000); do
    framed "$window" && [ "$(title_of "$window")" = "$expected" ] && break
    sleep 0.005
  done
  shown=$(now_ns)
  wait_idle "$program"
  start_peak=$(peak_kib "$program")
  read -r x y <<<"$(point_of 设置)"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  wait_idle "$program"
  set_peak=$(peak_kib "$program")
  stop_program "$pid" "$program"
  echo "$(((shown - started) / 1000000)) $start_peak $set_peak"
}

if want captions; then
caption_sizes=(0 20 60)
: >"$WORK/captions"
for _ in $(seq "$rounds"); do
  for form in utf8 gbk; do
    for mib in "${caption_sizes[@]}"; do
      for build in "${qt_builds[@]}"; do
        echo "$build $form $mib $(caption_run "$build" "$mib" "$form")" >>"$WORK/captions"
      done
    done
  done
done
# Under Wine, fewer rounds: each start of a large caption takes seconds.
for _ in $(seq $(((rounds + 2) / 3))); do
  for mib in 0 20; do
    for build in "${win32_builds[@]}"; do
      echo "$build utf8 $mib $(caption_run "$build" "$mib" utf8)" >>"$WORK/captions"
    done
  done
done
fi
# --- Idle, and start to a settled window -----------------------------------
printf '[Start]\r\nName=Benchmark\r\nICO=\r\n-=300\r\n|=250\r\n' >"$WORK/short.ini"
settled_title() { case "$1" in *floor) echo "Tavrelle floor" ;; *) echo Benchmark ;; esac; }
# Tenths of ms from the start to a framed window with its caption, and to
# a window that has answered a close (openbox passes alt+F4 on as soon as
# the window is up; one sent before is sent again).
settle_run() {  # folder
  local folder=$1 class pid program window started settled expected
  class=$(class_of "$folder")
  expected=$(settled_title "$folder")
  [[ $folder == *floor ]] || cp "$WORK/short.ini" "$WORK/$folder/Start.ini"
  started=$(now_ns)
  $(command_of "$folder") >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window "$class")
  for _ in $(seq 4000); do
    framed "$window" && [ "$(title_of "$window")" = "$expected" ] && break
    sleep 0.002
  done
  settled=$(now_ns)
  program=$(program_pid "$pid" "$folder")
  while kill -0 "$program" 2>/dev/null; do
    timeout 2 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 \
      >/dev/null 2>&1 || true
    for _ in $(seq 20); do
      kill -0 "$program" 2>/dev/null || break
      sleep 0.005
    done
  done
  wait "$pid" 2>/dev/null || true
  echo "$(((settled - started) / 100000)) $((($(now_ns) - started) / 100000))"
}
# Processor time (µs), clock ticks and context switches of the program's
# process, all its threads, in the 5 s after its window first shows, and
# in the 5 s after it has settled (framed, its caption shown, the start's
# handlers done).
idle_run() {  # folder
  local folder=$1 pid program window n0 t0 c0 expected
  expected=$(settled_title "$folder")
  [[ $folder == *floor ]] || cp "$WORK/short.ini" "$WORK/$folder/Start.ini"
  $(command_of "$folder") >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window "$(class_of "$folder")")
  program=$(program_pid "$pid" "$folder")
  n0=$(cpu_ns "$program") t0=$(ticks "$program") c0=$(switches "$program")
  # The span measured, not a wait for anything.
  sleep 5
  echo -n "$((($(cpu_ns "$program") - n0) / 1000)) $(($(ticks "$program") - t0))" \
    "$(($(switches "$program") - c0)) "
  for _ in $(seq 4000); do
    framed "$window" && [ "$(title_of "$window")" = "$expected" ] && break
    sleep 0.002
  done
  wait_idle "$program"
  n0=$(cpu_ns "$program") t0=$(ticks "$program") c0=$(switches "$program")
  # The span measured, not a wait for anything.
  sleep 5
  echo "$((($(cpu_ns "$program") - n0) / 1000)) $(($(ticks "$program") - t0))" \
    "$(($(switches "$program") - c0))"
  stop_program "$pid" "$program"
}
settle_folders=(qt_floor "${qt_builds[@]}" win32_floor "${win32_builds[@]}")
: >"$WORK/settled"
: >"$WORK/idle"
if want settled; then
# A warm-up round first: the first starts fill the caches.
for folder in "${settle_folders[@]}"; do settle_run "$folder" >/dev/null; done
for _ in $(seq "$rounds"); do
  for folder in "${settle_folders[@]}"; do
    echo "$folder $(settle_run "$folder")" >>"$WORK/settled"
  done
done
fi
if want idle; then
for _ in $(seq "$idle_rounds"); do
  for folder in "${settle_folders[@]}"; do echo "$folder $(idle_run "$folder")" >>"$WORK/idle"; done
done
fi

# --- A burst of "+" on 20 MiB, and 设置 on 50 MiB ---------------------------
# The large settings benchmark's shape: millions of short lines in another
# section before [Start].
make_settings() {  # file, MiB
  awk -v bytes=$(($2 * 1024 * 1024)) 'BEGIN {
    printf "[Other]\r\n"; size = 9
    for (i = 0; size < bytes; i++) { line = "k" i "=v\r\n"; printf "%s", line; size += length(line) }
    printf "[Start]\r\nName=Demo\r\nICO=\r\n-=300\r\n|=250\r\n"
  }' >"$1"
}
make_settings "$WORK/twenty.ini" 20
make_settings "$WORK/fifty.ini" 50
client_width() { xwininfo -id "$1" | awk '/^  Width:/ {print $2}'; }
written() { awk '/^wchar/ {print $2}' "/proc/$1/io"; }
start_on() {  # folder, settings file; sets pid, program and window
  cp "$2" "$WORK/$1/Start.ini"
  $(command_of "$1") >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window "$(class_of "$1")")
  program=$(program_pid "$pid" "$1")
  for _ in $(seq 6000); do
    [ "$(title_of "$window")" = Demo ] && break
    sleep 0.01
  done
  wait_idle "$program"
}
# 90 clicks on the width's "+" at 30 a second: the steps the window shows
# 3 s after the first, MiB written, and ms from the last click until the
# file holds the last step.
burst_run() {  # folder
  local folder=$1 pid program window w0 b0 pressed released steps landed
  start_on "$folder" "$WORK/twenty.ini"
  w0=$(client_width "$window") b0=$(written "$program")
  read -r x y <<<"$(point_of 宽度加一)"
  xdotool mousemove --window "$window" "$x" "$y"
  pressed=$(now_ns)
  xdotool click --repeat 90 --delay 33 1
  released=$(now_ns)
  # The span measured: 3 s from the first click.
  sleep "$(awk -v p="$pressed" -v n="$(now_ns)" 'BEGIN {d = 3 - (n - p) / 1e9; print (d > 0 ? d : 0)}')"
  steps=$(($(client_width "$window") - w0))
  landed=""
  for _ in $(seq 30000); do
    if grep -aq $'^-=390\r$' "$WORK/$folder/Start.ini" 2>/dev/null; then
      landed=$(now_ns)
      break
    fi
    sleep 0.002
  done
  [ -n "$landed" ] || landed=$(now_ns)
  wait_idle "$program"
  echo "$steps $((($(written "$program") - b0) / 1048576)) $(((landed - released) / 1000000))"
  stop_program "$pid" "$program"
}
# 设置 after a new caption: ms from the click until the file is replaced.
set_run() {  # folder
  local folder=$1 pid program window clicked replaced
  start_on "$folder" "$WORK/fifty.ini"
  read -r x y <<<"$(point_of 标题)"
  xdotool mousemove --window "$window" "$x" "$y" click 1 key --clearmodifiers ctrl+a type changed
  wait_idle "$program"
  read -r x y <<<"$(point_of 设置)"
  xdotool mousemove --window "$window" "$x" "$y"
  # The replacement is newer than this file: seen by a loop of the shell's
  # own tests, which starts no process (one that starts two a round lags
  # tens of milliseconds while the disk is busy).
  : >"$WORK/clicked"
  # What the runs before left to write is on the disk first: a flush would
  # wait for it (ext4 writes a file's flush out with the journal's data).
  sync
  now_ns_into clicked
  # xdotool takes about 100 ms to end after its click: watched meanwhile.
  xdotool click 1 &
  local clicking=$! deadline=$((${EPOCHREALTIME/[.,]/} + 30000000))
  until [ "$WORK/$folder/Start.ini" -nt "$WORK/clicked" ] ||
    [ "${EPOCHREALTIME/[.,]/}" -ge "$deadline" ]; do :; done
  now_ns_into replaced
  wait "$clicking" || true
  stop_program "$pid" "$program"
  echo "$(((replaced - clicked) / 1000000))"
}
copy_and_flush() {
  local started ended
  sync
  now_ns_into started
  dd if="$WORK/fifty.ini" of="$WORK/fifty.copy" bs=1M conv=fsync status=none
  now_ns_into ended
  echo "$(((ended - started) / 1000000))"
  rm -f "$WORK/fifty.copy"
}
if want bursts; then
: >"$WORK/bursts"
: >"$WORK/sets"
for _ in $(seq $(((rounds + 2) / 3))); do
  for folder in qt_now win32_now; do
    echo "$folder $(burst_run "$folder")" >>"$WORK/bursts"
    echo "$folder $(set_run "$folder")" >>"$WORK/sets"
    echo "copy $(copy_and_flush)" >>"$WORK/sets"
  done
done
fi
stop_own_wine

median_of() {  # file, awk condition, column
  awk "$2 {print \$$3}" "$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
caption_row() {  # label, build, form, MiB
  local t0 t p0 p s0 s
  t0=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == 0" 4)
  t=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == $4" 4)
  p0=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == 0" 5)
  p=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == $4" 5)
  s0=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == 0" 6)
  s=$(median_of "$WORK/captions" "\$1 == \"$2\" && \$2 == \"$3\" && \$3 == $4" 6)
  awk -v l="$1" -v m="$4" -v t0="$t0" -v t="$t" -v p0="$p0" -v p="$p" -v s0="$s0" -v s="$s" \
    'BEGIN {printf "| %s | %d | %d | %.1f | %.2f | %.2f |\n", l, m, t, (t - t0) / m,
      (p - p0) / 1024 / m, (s - s0) / 1024 / m}'
}
label_of() {
  case "$1" in
    qt_floor) echo "Qt floor" ;; win32_floor) echo "Win32 floor under Wine" ;;
    qt_before) echo "Linux, before" ;; qt_now) echo "Linux, now" ;;
    win32_before) echo "Windows under Wine, before" ;; win32_now) echo "Windows under Wine, now" ;;
  esac
}
{
  if want captions; then
  cat <<EOF
## Long captions

A \`Start.ini\` whose caption is N MiB of "中文x" after "Long caption ", in
UTF-8 or in GBK, against the same start with a one-letter caption
(median of $rounds interleaved rounds on Linux, $(((rounds + 2) / 3)) under Wine).
Time is from starting the program to a framed window whose title shows the
caption's start; memory is the peak resident size (VmHWM) once the start
has come to rest, and again after a click on 设置, which saves the four
boxes. Targets: at most 15 ms per MiB on Linux, and memory at most 3 times
the caption.

| Build | Caption, MiB | Start to the caption shown, ms | Added per MiB, ms | Peak memory at start, per caption byte | After 设置, per caption byte |
|---|---|---|---|---|---|
EOF
  for form in utf8 gbk; do
    for build in "${qt_builds[@]}"; do
      for mib in 20 60; do
        caption_row "$(label_of "$build"), $( [ $form = utf8 ] && echo UTF-8 || echo GBK)" \
          "$build" "$form" "$mib"
      done
    done
  done
  for build in "${win32_builds[@]}"; do
    caption_row "$(label_of "$build"), UTF-8" "$build" utf8 20
  done
  echo
  fi
  if want settled; then
  cat <<EOF
## Start to a settled window

Start to a framed window that shows its caption (Tavrelle's from a short
\`Start.ini\`), and to a window that has answered a close; median of $rounds
interleaved rounds after a warm-up round; ratios to the floor of the same
toolkit. Targets: 1.05 times the floor.

| Program | Start to settled, ms | Ratio to floor | Start to closed, ms | Ratio to floor |
|---|---|---|---|---|
EOF
  for folder in "${settle_folders[@]}"; do
    floor=qt_floor
    [[ $folder == win32_* ]] && floor=win32_floor
    awk -v l="$(label_of "$folder")" -v s="$(median_of "$WORK/settled" "\$1 == \"$folder\"" 2)" \
      -v c="$(median_of "$WORK/settled" "\$1 == \"$folder\"" 3)" \
      -v fs="$(median_of "$WORK/settled" "\$1 == \"$floor\"" 2)" \
      -v fc="$(median_of "$WORK/settled" "\$1 == \"$floor\"" 3)" \
      'BEGIN {printf "| %s | %.1f | %.2f | %.1f | %.2f |\n", l, s / 10, s / fs, c / 10, c / fc}'
  done
  fi
  if want idle; then
  cat <<EOF

## Idle

What the program's process (all its threads; under Wine the program's
process alone, not the Wine server) uses in the 5 s after its window first
shows, which holds the loading of the settings, and in the 5 s after the
window has settled; the caption box has the keyboard in the program and in
the floor alike, and its caret blinks. Median of $idle_rounds rounds. Target: no more
clock ticks than the floor.

| Program | From the first showing: processor time, µs | clock ticks | context switches | Once settled: processor time, µs | clock ticks | context switches |
|---|---|---|---|---|---|---|
EOF
  for folder in "${settle_folders[@]}"; do
    row="| $(label_of "$folder") |"
    for column in 2 3 4 5 6 7; do
      row+=" $(median_of "$WORK/idle" "\$1 == \"$folder\"" "$column") |"
    done
    echo "$row"
  done
  fi
  if want bursts; then
  copy_ms=$(median_of "$WORK/sets" '$1 == "copy"' 2)
  cat <<EOF

## A burst of steps, and 设置 on a large file

90 clicks on the width's "+" at 30 a second on a 20 MiB \`Start.ini\`
(median of $(((rounds + 2) / 3)) rounds): the steps the window had taken 3 s
after the first click, what the program wrote, and the time from the last
click until the file held the last step. Targets: all 90 steps, at most 10
times the file (200 MiB), within 1 s. 设置 after a new caption on a 50 MiB
file, from the click until the file is replaced, beside copying the same
file and flushing it (\`dd conv=fsync\`, **$copy_ms ms**); target 1.3 times.

| Build | Steps shown within 3 s | Written, MiB | Last click to last save, ms | 设置 on 50 MiB, ms | Ratio to copy and flush |
|---|---|---|---|---|---|
EOF
  for folder in qt_now win32_now; do
    awk -v l="$(label_of "$folder")" -v st="$(median_of "$WORK/bursts" "\$1 == \"$folder\"" 2)" \
      -v w="$(median_of "$WORK/bursts" "\$1 == \"$folder\"" 3)" \
      -v la="$(median_of "$WORK/bursts" "\$1 == \"$folder\"" 4)" \
      -v se="$(median_of "$WORK/sets" "\$1 == \"$folder\"" 2)" -v c="$copy_ms" \
      'BEGIN {printf "| %s | %d | %d | %d | %d | %.2f |\n", l, st, w, la, se, se / c}'
  done
  echo
  fi
} >"$WORK/report"
cat "$WORK/report"
