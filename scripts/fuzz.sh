#!/usr/bin/env bash
# Fuzzes the command surface: builds the libFuzzer harnesses of core/fuzz with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, runs each for SECONDS
# (default 600), one after the other, and prints executions, coverage and findings.
# Usage: scripts/fuzz.sh [SECONDS]. Exits 1 when a harness found a crash, leak or report.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build="$root/build-fuzz"

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSCRIVLET_FUZZ=ON -DSCRIVLET_TESTS=OFF -DSCRIVLET_SHELL=OFF -DSCRIVLET_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target command_json_fuzzer command_args_fuzzer

# The harnesses' temporary folders live in memory: every call writes SQLite files.
export TMPDIR=/dev/shm
export UBSAN_OPTIONS=print_stacktrace=1
status=0
summary=()
for harness in command_json_fuzzer command_args_fuzzer; do
  corpus="$build/corpus/$harness" findings="$build/findings/$harness" log="$build/$harness.log"
  mkdir -p "$corpus" "$findings"
  seeds=()
  # The raw harness starts from one valid call per command; the other reads them itself.
  [[ $harness == command_json_fuzzer ]] && seeds=("$root/core/fuzz/corpus")
  echo "== $harness for $seconds s (log: $log)"
  harness_status=0
  "$build/core/fuzz/$harness" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" \
    >"$log" 2>&1 || harness_status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
  found=$(find "$findings" -type f | wc -l)
  if ((harness_status != 0)); then
    status=1
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -n 5 || true
  fi
  summary+=("$harness: ${executions:-0} executions, ${coverage:-no coverage}, $(find "$corpus" -type f | wc -l) corpus inputs, $found findings (exit $harness_status)")
done
printf '%s\n' "${summary[@]}"
exit "$status"
