#!/usr/bin/env bash
# Start-up time and memory of Kemvar against the floor, a bare Qt window with
# the same widgets, measured under an Xvfb of its own. A benchmark, not a
# test: it prints figures and ratios, then the medians as rows of a Markdown
# table with the date and the commit, and fails only if it cannot measure.
#
#   bash scripts/bench-startup.sh [ROUNDS]      (default 9 rounds after 2 warm-ups)
#
# Builds the bench preset. KEMVAR_BUILD_DIR=DIR measures an already
# configured build directory instead. LANG (e.g. LANG=zh_TW.UTF-8) passes
# through to both programs; a locale that the system lacks is compiled for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
targets=(kemvar startup_floor startup_probe)

bash scripts/deps.sh
source scripts/common.sh
build_preset bench "${targets[@]}"
start_xvfb

echo "== start-up and memory, Xvfb $DISPLAY, no window manager"
# Pss shares each library page among all processes that map it, so other Qt
# programs running now lower it (and the private column) for both.
others=$(grep -l -s libQt6Core /proc/[0-9]*/maps | wc -l || true)
[ "$others" -eq 0 ] || echo "note: $others other Qt processes are running; Pss figures are lower than on a quiet machine"
"$build/bench/startup/startup_probe" --overhead
"$build/bench/startup/startup_probe" --rounds "$rounds" --warmup 2 --base floor --check kemvar \
  :: kemvar "$build/app/kemvar" \
  :: floor "$build/bench/startup/startup_floor" | tee "$work/probe.txt"

# The medians again as table rows, for the README (scripts/bench-table.sh
# gathers them): the probe's summary is one line per program, each figure as
# "median (min-max)".
setting=$(run_setting)
pss_note=
[ "$others" -eq 0 ] || pss_note=", $others other Qt processes running"
echo
echo "Measured $(measured_on):"
echo
figures_header
awk -v setting="$setting" -v rounds="$rounds" -v pss_note="$pss_note" '
  /median \(min-max\)$/ { summary = 1; next }
  summary && NF == 0 && seen { summary = 0 }
  summary && ($1 == "kemvar" || $1 == "floor") {
    seen = 1
    for (i = 2; i <= 8; i += 2) { median[$1, i] = $i; range[$1, i] = $(i + 1) }
  }
  END {
    row(sprintf("start-up, median of %d rounds%s", rounds, setting), 2, " ms", 1)
    row("VmRSS" setting, 4, " MiB", 0)
    row("VmHWM" setting, 6, " MiB", 0)
    row("Pss" setting pss_note, 8, " MiB", 0)
  }
  function row(name, i, unit, ranged,    k, f) {
    k = median["kemvar", i] unit
    f = median["floor", i] unit
    if (ranged) { k = k " " range["kemvar", i]; f = f " " range["floor", i] }
    gsub(/-/, "–", k); gsub(/-/, "–", f)
    printf "| %s | %s | %s | %.3f× |\n", name, k, f, median["kemvar", i] / median["floor", i]
  }
' "$work/probe.txt"
