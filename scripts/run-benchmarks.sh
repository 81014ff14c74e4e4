#!/usr/bin/env bash
# Runs the benchmarks, the memory figures, then whole `quarvex analyze` processes on the generated
# million-line files against `wc -l` (and pandas.read_csv when pandas is installed), all on the files of
# one temporary folder of this run.
set -euo pipefail
build=${1:-build}
QUARVEX_BENCH_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quarvex-bench-XXXXXX")
export QUARVEX_BENCH_DIR
trap 'rm -rf "$QUARVEX_BENCH_DIR"' EXIT
"$build/bench/quarvex_bench"
for kind in rising falling record; do
  "$build/bench/quarvex_memory_bench" "$kind"
done
# The interpreter that has pandas, when one has it, else any.
python=""
for candidate in python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c "import pandas" 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ] && command -v python3 >/dev/null 2>&1; then
  python=python3
  echo "pandas is not installed: quarvex is compared with wc -l alone"
fi
if [ -n "$python" ]; then
  "$python" "$(dirname "$0")/compare_speed.py" "$build" "$QUARVEX_BENCH_DIR" "$(dirname "$0")/../examples/worked-example.csv"
fi
[ -x "$build/bench/quarvex_chart_bench" ] && QT_QPA_PLATFORM=offscreen "$build/bench/quarvex_chart_bench"
"$build/bench/quarvex_excel_bench"
"$build/bench/quarvex_series_bench"

# A batch of 1,000 small files into one summary, on one core.
batch="$QUARVEX_BENCH_DIR/batch"
mkdir -p "$batch"
for i in $(seq 1 1000); do cp "$(dirname "$0")/../examples/worked-example.csv" "$batch/specimen-$i.csv"; done
start=$(date +%s%N)
taskset -c 0 "$build/quarvex" analyze --summary "$QUARVEX_BENCH_DIR/summary.csv" "$batch"/*.csv >/dev/null 2>&1 || true
end=$(date +%s%N)
echo "quarvex analyze --summary over 1,000 small files, one core: $(( (end - start) / 1000000 )) ms"
exit 0

# A series file listing one small file 10,000 times, the most a series holds, with its PDF report: every
# step is linear or n·log n in the specimens, so that it stays under 20 s.
series="$QUARVEX_BENCH_DIR/series"
mkdir -p "$series"
cp "$(dirname "$0")/../examples/worked-example.csv" "$series/specimen.csv"
{
  printf '{"format": "quarvex series", "version": 1, "factors": {}, "specimens": ['
  for i in $(seq 1 10000); do
    [ "$i" -gt 1 ] && printf ', '
    printf '{"path": "specimen.csv"}'
  done
  printf ']}\n'
} >"$series/series.qxseries"
start=$(date +%s%N)
"$build/quarvex" series --series "$series/series.qxseries" --pdf "$series/series.pdf" >/dev/null 2>&1
end=$(date +%s%N)
series_ms=$(( (end - start) / 1000000 ))
echo "quarvex series --pdf over 10,000 specimens of one small file: $series_ms ms (at most 20,000 ms)"
if [ "$series_ms" -ge 20000 ]; then
  echo "quarvex series --pdf over 10,000 specimens took 20 s or more" >&2
  exit 1
fi
