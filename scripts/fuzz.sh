#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each of them.
#
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]     default: 60 s, every target
#
# New inputs go to corpus-TARGET in the fuzz preset's folder (build/fuzz); the committed seeds in
# fuzz/corpus/TARGET are read but never changed. A crash leaves its input in
# that folder and fails the run. So does a target that ran fewer than
# KEMVAR_FUZZ_MIN_RUNS inputs (default 10,000): one that slow hardly fuzzes.
# Each target prints its inputs, inputs per second and coverage.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    name=${source#fuzz/fuzz_}
    targets+=("${name%.cpp}")
  done
fi
min_runs=${KEMVAR_FUZZ_MIN_RUNS:-10000}

source scripts/common.sh
configure_preset fuzz
cmake --build --preset fuzz

for target in "${targets[@]}"; do
  work=$build/corpus-$target
  log=$build/fuzz-$target.log
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: ${seconds} s"
  if ! "$build"/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build"/ "${dict[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; the log is $log" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE '(cov|ft|corp): [^ ]+' | tr '\n' ' ' || true)
  [ -n "$runs" ] && [ -n "$rate" ] || { tail -n 5 "$log"; echo "fuzz_$target printed no final stats; the log is $log" >&2; exit 1; }
  echo "fuzz_$target: $runs inputs, $rate per second; $coverage"
  if [ "$runs" -lt "$min_runs" ]; then
    echo "fuzz_$target ran $runs inputs, fewer than $min_runs" >&2
    exit 1
  fi
done
