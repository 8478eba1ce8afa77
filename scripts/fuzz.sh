#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each of them.
#
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]     default: 60 s, numbers and solvers
#
# New inputs go to build/fuzz/corpus-TARGET; the committed seeds in
# fuzz/corpus/TARGET are read but never changed. A crash leaves its input in
# build/fuzz/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(numbers solvers)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

for target in "${targets[@]}"; do
  work=build/fuzz/corpus-$target
  log=build/fuzz/fuzz-$target.log
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: ${seconds} s"
  if ! build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix=build/fuzz/ "${dict[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; the log is $log" >&2
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)" "$log" || tail -n 3 "$log"
done
