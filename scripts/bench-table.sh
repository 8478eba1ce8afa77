#!/usr/bin/env bash
# The README's table of start-up figures, from one run of the bench scripts:
# instruction counts in the C locale, under zh_CN and zh_TW and at twice the
# scale, then wall time and memory, each against the floor. It prints the
# table in Markdown, with the date, the commit and the machine's load, to be
# copied into the README as it stands. A benchmark, not a test.
#
#   bash scripts/bench-table.sh [ROUNDS]      (start-up rounds, default 9)
#
# KEMVAR_BUILD_DIR=DIR measures an already configured build directory, as the
# scripts it runs do.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
source scripts/common.sh

caption="Measured $(measured_on), $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) at the start"
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Each script prints its figures as rows of the same table; keep the rows.
gather() {
  local out
  out=$("$@") || { printf '%s\n' "$out" >&2; exit 1; }
  grep '^| ' <<<"$out" | grep -v '^| figure |' >>"$rows"
}

for setting in "LANG=C.UTF-8" "LANG=zh_CN.UTF-8" "LANG=zh_TW.UTF-8" "LANG=C.UTF-8 QT_SCALE_FACTOR=2"; do
  echo "counting instructions: $setting" >&2
  # shellcheck disable=SC2086 # the setting is words of VAR=VALUE on purpose
  gather env -u LC_ALL -u QT_SCALE_FACTOR -u QT_STYLE_OVERRIDE $setting bash scripts/bench-instructions.sh
done
echo "measuring start-up and memory, $rounds rounds" >&2
gather env -u LC_ALL -u QT_SCALE_FACTOR -u QT_STYLE_OVERRIDE LANG=C.UTF-8 bash scripts/bench-startup.sh "$rounds"

echo
echo "$caption:"
echo
figures_header
cat "$rows"
