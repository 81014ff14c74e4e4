#!/usr/bin/env bash
# Runs the benchmarks, then times whole `quarvex analyze` processes on the generated million-line files,
# all in one temporary folder of this run.
set -euo pipefail
build=${1:-build}
QUARVEX_BENCH_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quarvex-bench-XXXXXX")
export QUARVEX_BENCH_DIR
trap 'rm -rf "$QUARVEX_BENCH_DIR"' EXIT
"$build/bench/quarvex_bench"
for order in rising falling; do
  file=$QUARVEX_BENCH_DIR/curve-1000000-$order.csv
  [ -f "$file" ] || continue
  best=999999
  for _ in 1 2 3 4 5 6 7; do
    start=$(date +%s%N)
    "$build/quarvex" analyze "$file" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    [ "$ms" -lt "$best" ] && best=$ms
  done
  echo "quarvex analyze, 1,000,000 lines, $order order: best of 7 runs ${best} ms"
done
[ -x "$build/bench/quarvex_chart_bench" ] && QT_QPA_PLATFORM=offscreen "$build/bench/quarvex_chart_bench"
exit 0
