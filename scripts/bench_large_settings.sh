#!/usr/bin/env bash
# Measures Tavrelle with a large Start.ini beside the classic profile
# functions under Wine, and prints a Markdown section for docs/PERFORMANCE.md.
# Expects both builds (dev and win32) to be built.
# Usage: scripts/bench_large_settings.sh   (ROUNDS=5 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
rounds=${ROUNDS:-5}

source tests/e2e/display_lib.sh
# A Wine prefix of its own, whose server the display's cleanup stops.
use_own_wine_prefix "$WORK"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
wineboot --init >/dev/null 2>&1 || true

# The same shape as the engine benchmark's: millions of short lines in
# another section before [Start].
make_settings() {  # file, megabytes
  awk -v bytes=$(($2 * 1024 * 1024)) 'BEGIN {
    printf "[Other]\r\n"; size = 9
    for (i = 0; size < bytes; i++) { line = "k" i "=v\r\n"; printf "%s", line; size += length(line) }
    printf "[Start]\r\nName=Demo\r\nICO=\r\n-=300\r\n|=200\r\n"
  }' >"$1"
}

# One start of the real program until its window has answered a close:
# milliseconds and peak memory in KiB.
start_to_close() {  # folder, class name, command...
  local folder=$1 class=$2
  shift 2
  local started ended window
  started=$(date +%s%N)
  /usr/bin/time -f %M -o "$folder/rss" "$@" >/dev/null 2>&1 &
  local pid=$!
  # Polled here: xdotool's own --sync waits half a second between looks.
  window=""
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --classname "$class" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || sleep 0.01
  done
  # The window manager passes the close on; the program answers it once its
  # event loop runs again. A close sent before the window manager has taken
  # the window on is lost, so it is sent again until the program has ended.
  while kill -0 "$pid" 2>/dev/null; do
    timeout 2 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 \
      >/dev/null 2>&1 || true
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
  done
  wait "$pid" || true
  ended=$(date +%s%N)
  echo "$(((ended - started) / 100000)) $(tail -n 1 "$folder/rss")"
}

for size in small 5 50; do
  for build in qt win32; do
    mkdir -p "$WORK/$build-$size"
    if [ "$build" = qt ]; then cp build/dev/bin/tavrelle "$WORK/$build-$size/"; fi
    if [ "$build" = win32 ]; then cp build/win32/bin/tavrelle.exe "$WORK/$build-$size/"; fi
    if [ "$size" = small ]; then
      printf '[Start]\r\nName=Demo\r\nICO=\r\n-=300\r\n|=200\r\n' >"$WORK/$build-$size/Start.ini"
    else
      make_settings "$WORK/$build-$size/Start.ini" "$size"
    fi
  done
done

: >"$WORK/runs"
start_to_close "$WORK/win32-small" '^tavrelle.exe$' wine "$WORK/win32-small/tavrelle.exe" >/dev/null
for _ in $(seq "$rounds"); do
  for size in small 5 50; do
    echo "qt $size $(start_to_close "$WORK/qt-$size" '^tavrelle$' "$WORK/qt-$size/tavrelle")" >>"$WORK/runs"
    echo "win32 $size $(start_to_close "$WORK/win32-$size" '^tavrelle.exe$' \
      wine "$WORK/win32-$size/tavrelle.exe")" >>"$WORK/runs"
  done
done

median() {  # build, size, column (3: tenths of ms, 4: KiB)
  awk -v b="$1" -v s="$2" -v c="$3" '$1 == b && $2 == s {print $c}' "$WORK/runs" | sort -n |
    awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

engine_linux_5=$(build/dev/bench-bin/large_settings_bench 5 "$rounds")
engine_linux_50=$(build/dev/bench-bin/large_settings_bench 50 "$rounds")
engine_wine_5=$(wine build/win32/bench-bin/large_settings_bench.exe 5 "$rounds" | tr -d '\r')
engine_wine_50=$(wine build/win32/bench-bin/large_settings_bench.exe 50 "$rounds" --classic |
  tr -d '\r')
classic_ms=$(sed -n 's/^classic profile functions.*: \([0-9.]*\) ms$/\1/p' <<<"$engine_wine_50")
file_mib=$(awk '{printf "%.1f", $1 / 1048576}' <<<"$(stat -c %s "$WORK/qt-50/Start.ini")")

row() {  # label, build, size
  local time rss small_time small_rss
  time=$(median "$2" "$3" 3)
  rss=$(median "$2" "$3" 4)
  small_time=$(median "$2" small 3)
  small_rss=$(median "$2" small 4)
  awk -v l="$1" -v t="$time" -v st="$small_time" -v r="$rss" -v sr="$small_rss" -v c="$classic_ms" \
    'BEGIN {d = (t - st) / 10; printf "| %s | %.0f | %.0f | %.3f | %.1f | %.1f |\n",
      l, t / 10, d, d / c, r / 1024, (r - sr) / 1024}'
}

cat <<EOF
## Large settings file

A generated \`Start.ini\` of $file_mib MiB: millions of short lines in an
\`[Other]\` section before \`[Start]\`, whose four items come last; measured
on $(date -u +%Y-%m-%d), $(nproc) cores, median of $rounds interleaved rounds.
The classic profile functions (\`GetPrivateProfileStringA\` and
\`WritePrivateProfileStringA\` under Wine, code page 936) take **$classic_ms ms**
for the same four reads and four writes on that file; ratios are to that.

Start to a window that has answered a close (openbox passes alt+F4 on as
soon as the window is up), and peak memory, of the real programs:

| Program, file | Start to close, ms | Minus a small file, ms | Ratio to the classic functions | Peak memory, MiB | Above a small file, MiB |
|---|---|---|---|---|---|
$(row "Tavrelle (Qt), small file" qt small)
$(row "Tavrelle (Qt), 5 MiB" qt 5)
$(row "Tavrelle (Qt), 50 MiB" qt 50)
$(row "Tavrelle (Win32) under Wine, small file" win32 small)
$(row "Tavrelle (Win32) under Wine, 5 MiB" win32 5)
$(row "Tavrelle (Win32) under Wine, 50 MiB" win32 50)

The engine on its own (\`bench/large_settings_bench.cpp\`): a start is the
presence test's whole read and six item reads in one handler, a save four
changed items in one handler, one file replacement, flushed.

\`\`\`
Linux, 5 MiB:
$engine_linux_5
Linux, 50 MiB:
$engine_linux_50
Wine, 5 MiB:
$engine_wine_5
Wine, 50 MiB:
$engine_wine_50
\`\`\`
EOF
