#!/usr/bin/env bash
# Measures Tavrelle beside the toolkit floor it is built on, interleaved in
# one run, and writes docs/PERFORMANCE.md and docs/performance.png. Given an
# earlier build of each program, the targets' figures set it beside them
# (scripts/bench_targets.sh).
# Usage: scripts/bench.sh [earlier-tavrelle [earlier-tavrelle.exe]]
#        (ROUNDS=15 interleaved rounds by default; JOBS=N builds with N jobs;
#        EARLIER_FIRST_PAINT_EXE=an earlier tavrelle_first_paint.exe times
#        its start-up in the same rounds)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
rounds=${ROUNDS:-15}
warmups=3

scripts/install_dependencies.sh
if ! command -v gnuplot >/dev/null; then
  sudo_if_needed=()
  [ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_if_needed[@]}" apt-get install -y -qq \
    --no-install-recommends gnuplot-nox >/dev/null
fi
for preset in dev win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"${JOBS:-$(nproc)}" >/dev/null
done

# The targets first, each script on a display and in a Wine prefix of its own.
targets=$(scripts/bench_targets.sh "$@")

source tests/e2e/display_lib.sh
use_own_wine_prefix "$WORK"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
wineboot --init >/dev/null 2>&1 || true

# Each program runs from a folder of its own, stripped as shipped; "with
# settings" ones find a Start.ini with a caption, a 32 x 32 icon and a size.
stage() {  # name, program, with settings (yes or no)
  mkdir -p "$WORK/$1"
  cp "$2" "$WORK/$1/"
  # Stripped, as shipped: Wine maps a program's debugging sections too.
  local copy
  copy="$WORK/$1/$(basename "$2")"
  if [[ $2 == *.exe ]]; then x86_64-w64-mingw32-strip "$copy"; else strip "$copy"; fi
  if [ "$3" = yes ]; then
    cp tests/fixtures/icons/24-bit-32.ico "$WORK/$1/icon.ico"
    local icon="$WORK/$1/icon.ico"
    [[ $2 == *.exe ]] && icon='Z:'$(printf '%s' "$icon" | tr / '\\')
    printf '[Start]\r\nName=Benchmark\r\nICO=%s\r\n-=300\r\n|=200\r\n' "$icon" >"$WORK/$1/Start.ini"
  fi
}
stage qt_floor build/dev/bench-bin/qt_floor no
stage qt_plain build/dev/bench-bin/tavrelle_first_paint no
stage qt_settings build/dev/bench-bin/tavrelle_first_paint yes
stage win32_floor build/win32/bench-bin/win32_floor.exe no
stage win32_plain build/win32/bench-bin/tavrelle_first_paint.exe no
stage win32_settings build/win32/bench-bin/tavrelle_first_paint.exe yes

declare -A commands=(
  [qt_floor]="$WORK/qt_floor/qt_floor --exit-on-first-paint"
  [qt_plain]="$WORK/qt_plain/tavrelle_first_paint"
  [qt_settings]="$WORK/qt_settings/tavrelle_first_paint"
  [win32_floor]="wine $WORK/win32_floor/win32_floor.exe --exit-on-first-paint"
  [win32_plain]="wine $WORK/win32_plain/tavrelle_first_paint.exe"
  [win32_settings]="wine $WORK/win32_settings/tavrelle_first_paint.exe"
)
programs=(qt_floor qt_plain qt_settings win32_floor win32_plain win32_settings)
if [ -n "${EARLIER_FIRST_PAINT_EXE:-}" ]; then
  stage win32_before_plain "$EARLIER_FIRST_PAINT_EXE" no
  stage win32_before_settings "$EARLIER_FIRST_PAINT_EXE" yes
  commands[win32_before_plain]="wine $WORK/win32_before_plain/$(basename "$EARLIER_FIRST_PAINT_EXE")"
  commands[win32_before_settings]="wine $WORK/win32_before_settings/$(basename "$EARLIER_FIRST_PAINT_EXE")"
  programs+=(win32_before_plain win32_before_settings)
fi

# One start: milliseconds to the first paint and exit, and peak memory in KiB.
measure() {  # name, window manager (wm or bare)
  local started ended
  started=$(date +%s%N)
  /usr/bin/time -f %M -o "$WORK/rss" ${commands[$1]} >/dev/null 2>&1
  ended=$(date +%s%N)
  echo "$1 $2 $(((ended - started) / 100000)) $(tail -n 1 "$WORK/rss")" >>"$WORK/starts"
}

: >"$WORK/starts"
for wm in wm bare; do
  if [ "$wm" = bare ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  fi
  stop_own_wine
  for _ in $(seq "$warmups"); do
    for program in "${programs[@]}"; do measure "$program" warmup; done
  done
  sed -i '/ warmup /d' "$WORK/starts"
  for _ in $(seq "$rounds"); do
    for program in "${programs[@]}"; do measure "$program" "$wm"; done
  done
done
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
sleep 1

# min, median, max of a column for one program and setting.
stats() {  # name, wm, column (3: tenths of ms, 4: KiB)
  awk -v p="$1" -v w="$2" -v c="$3" '$1 == p && $2 == w {print $c}' "$WORK/starts" | sort -n |
    awk '{v[NR] = $1} END {printf "%s %s %s", v[1], v[int((NR + 1) / 2)], v[NR]}'
}
median() { stats "$@" | awk '{print $2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# A drag of 200 size steps on the real window: saves and file replacements.
mkdir -p "$WORK/drag"
cp build/dev/bin/tavrelle "$WORK/drag/"
"$WORK/drag/tavrelle" >/dev/null 2>&1 &
drag_pid=$!
sleep 2
window=$(xdotool search --onlyvisible --classname '^tavrelle$' | head -n 1)
# Each replacement gives the file a new inode; poll until the drag is over.
(while [ ! -e "$WORK/drag_done" ]; do
  stat -c %i "$WORK/drag/Start.ini" 2>/dev/null || true
  sleep 0.002
done | uniq >"$WORK/inodes") &
poller=$!
drag_started=$(date +%s%N)
for step in $(seq 1 200); do
  xdotool windowsize "$window" $((300 + step)) $((220 + step / 2))
done
drag_ended=$(date +%s%N)
sleep 1
touch "$WORK/drag_done"
wait "$poller" 2>/dev/null || true
drag_ms=$(((drag_ended - drag_started) / 1000000))
drag_writes=$(sort -u "$WORK/inodes" | grep -c . || true)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait "$drag_pid" || true

# Saves against the classic profile functions, under Wine; micro-benchmarks.
win32_saves=$(wine build/win32/bench-bin/win32_save_bench.exe 2>/dev/null | tr -d '\r')
stop_own_wine
micro=$(build/dev/bench/tavrelle_micro_bench --benchmark_min_time=0.2 2>/dev/null |
  sed -n '/^-----/,$p')
large_settings=$(scripts/bench_large_settings.sh)

# The report.
row() {  # label, name, wm, floor name
  local time rss
  read -r tmin tmed tmax <<<"$(stats "$2" "$3" 3)"
  read -r rmin rmed rmax <<<"$(stats "$2" "$3" 4)"
  time=$(awk -v a="$tmin" -v b="$tmed" -v c="$tmax" 'BEGIN {printf "%.1f / %.1f / %.1f", a/10, b/10, c/10}')
  rss=$(awk -v a="$rmin" -v b="$rmed" -v c="$rmax" 'BEGIN {printf "%.1f / %.1f / %.1f", a/1024, b/1024, c/1024}')
  echo "| $1 | $3 | $time | $(ratio "$tmed" "$(median "$4" "$3" 3)") | $rss | $(ratio "$rmed" "$(median "$4" "$3" 4)") |"
}
{
  cat <<EOF
# Performance

Measured by \`scripts/bench.sh\` on $(date -u +%Y-%m-%d), $(nproc) cores, under Xvfb, with
$rounds interleaved rounds after $warmups warm-up rounds. Start-up is the time from
starting the process to its exit right after the window's first paint
(benchmark builds that end there; the shipped program never does). The
floor programs show the same seventeen controls in a plain window of the
same toolkit with no program behind them. Ratios compare medians with the
floor's in the same setting.

## Start-up and memory

| Program | Window manager | Start to first paint, ms (min / median / max) | Ratio to floor | Peak memory, MiB (min / median / max) | Ratio to floor |
|---|---|---|---|---|---|
EOF
  for wm in wm bare; do
    row "Qt floor" qt_floor "$wm" qt_floor
    row "Tavrelle (Qt)" qt_plain "$wm" qt_floor
    row "Tavrelle (Qt), with Start.ini" qt_settings "$wm" qt_floor
    row "Win32 floor under Wine" win32_floor "$wm" win32_floor
    row "Tavrelle (Win32) under Wine" win32_plain "$wm" win32_floor
    row "Tavrelle (Win32) under Wine, with Start.ini" win32_settings "$wm" win32_floor
    if [ -n "${EARLIER_FIRST_PAINT_EXE:-}" ]; then
      row "Tavrelle (Win32) under Wine, before" win32_before_plain "$wm" win32_floor
      row "Tavrelle (Win32) under Wine, with Start.ini, before" win32_before_settings "$wm" win32_floor
    fi
  done
  cat <<EOF

![Start-up time and memory per program](performance.png)

## Drag and save

| What | Measured |
|---|---|
| A drag of 200 size steps over $drag_ms ms (xdotool, Qt, openbox) | $drag_writes file replacements of Start.ini, one save each |

Saves under Wine, four items each, 200 of each kind interleaved
(Tavrelle's is one file replacement, flushed before the rename):

\`\`\`
$win32_saves
\`\`\`

## Micro-benchmarks (Linux)

\`SaveFourItems/1\` changes four items (one file replacement, flushed);
\`SaveFourItems/0\` changes none and writes nothing.

\`\`\`
$micro
\`\`\`

$large_settings

$targets
$(cat docs/PERFORMANCE_NOTE.md 2>/dev/null || true)

Reproduce with \`scripts/bench.sh\` (\`ROUNDS=N\` for more rounds); the large
settings file alone with \`scripts/bench_large_settings.sh\`.
EOF
} >docs/PERFORMANCE.md

# The plot: median start-up and memory per program, with a window manager.
for program in "${programs[@]}"; do
  echo "$program $(median "$program" wm 3) $(median "$program" wm 4)"
done | awk '{printf "%s %.1f %.1f\n", $1, $2 / 10, $3 / 1024}' >"$WORK/plot.dat"
gnuplot <<EOF
set terminal pngcairo size 900,420 font "sans,10"
set output "docs/performance.png"
set multiplot layout 1,2
set style data histograms
set style fill solid 0.8
set boxwidth 0.8
set xtics rotate by -30
set ylabel "ms"
set title "Start to first paint (median)"
plot "$WORK/plot.dat" using 2:xtic(1) notitle lc rgb "#2f9e2f"
set ylabel "MiB"
set title "Peak memory (median)"
plot "$WORK/plot.dat" using 3:xtic(1) notitle lc rgb "#d4a017"
unset multiplot
EOF
echo "wrote docs/PERFORMANCE.md and docs/performance.png"
