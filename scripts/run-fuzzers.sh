#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ into build-fuzz/ and runs each for SECONDS (default 30), starting
# from its seed corpus. Fails on the first crash, leak, timeout or memory blow-up; the input that caused it
# is kept in build-fuzz/artifacts/. FUZZ_JOBS sets the build's parallelism (default 1); FUZZ_TARGETS, a
# list of names separated by blanks, runs only those targets (default all). The workbook readers, which
# take outside files of the most intricate format, run for at least 60 s.
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
all_targets="field_splitter number_text read_halves import_calculate test_record results_report workbook workbook_input"
read -r -a targets <<<"${FUZZ_TARGETS:-$all_targets}"
workbook_targets=" workbook workbook_input "

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DQUARVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-1}" --target "${targets[@]/%/_fuzz}"

mkdir -p "$build/artifacts"
summary=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/$target.log"
  run_seconds=$seconds
  rss_limit=2048
  if [[ $workbook_targets == *" $target "* ]]; then
    if ((run_seconds < 60)); then
      run_seconds=60
    fi
    # The program reads a workbook in a child held to 1 GiB of address space, which refuses an input that
    # asks for more; the fuzzer reads it in place, so its ceiling stands above that limit.
    rss_limit=4096
  fi
  echo "== $target: ${run_seconds}s"
  # New inputs go to the build's corpus; the repository's seeds are only read.
  if ! "$build/fuzz/${target}_fuzz" "$corpus" "$root/fuzz/corpus/$target" \
      -max_total_time="$run_seconds" -timeout=20 -rss_limit_mb="$rss_limit" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target failed; its input is in $build/artifacts/" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  summary+=("$target: ${runs:-?} executions in ${run_seconds}s")
done
printf '%s\n' "${summary[@]}"
