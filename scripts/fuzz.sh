#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 20 by default) from the seeds in fuzz/seeds. A crash, a
# failed check, a hang or a runaway allocation fails the run; the input that
# caused it is left in build/fuzz/findings/ to become a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
targets=(fuzz_settings_file fuzz_number_text fuzz_qt_icon fuzz_edit_box_bytes)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
  seeds="fuzz/seeds/${target#fuzz_}"
  corpus=$(mktemp -d)
  echo "== $target for ${seconds}s"
  # Qt keeps a few allocations for the life of the process by design.
  status=0
  ASAN_OPTIONS=detect_leaks=$([[ $target == *qt* || $target == *edit_box* ]] && echo 0 || echo 1) \
    "build/fuzz/fuzz/$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -artifact_prefix=build/fuzz/findings/ \
    -print_final_stats=1 >"$corpus.log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY|^Done" "$corpus.log" || true
  [ "$status" -eq 0 ] || tail -n 40 "$corpus.log"
  rm -f "$corpus.log"
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "FAILED: $target"; exit 1; }
done
echo "fuzzing: ${#targets[@]} passed, 0 failed"
