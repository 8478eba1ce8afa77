#!/usr/bin/env bash
# Start-up time and memory of Kemvar against the floor, a bare Qt window with
# the same widgets, measured under an Xvfb of its own. A benchmark, not a
# test: it prints figures and ratios and fails only if it cannot measure.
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
  :: floor "$build/bench/startup/startup_floor"
