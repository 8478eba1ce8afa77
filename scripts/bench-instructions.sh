#!/usr/bin/env bash
# Instructions from exec to the mapped window, and to the first paint, of
# Kemvar and of the floor, counted by callgrind under an Xvfb of its own.
# Unlike wall time, the count hardly moves with the load of the machine, so
# it is the figure to steer start-up work by. A benchmark, not a test.
#
#   bash scripts/bench-instructions.sh [PROGRAM ARGS...]
#
# Without arguments it counts Kemvar and the floor and prints their ratio,
# then the same as rows of a Markdown table with the date and the commit;
# with them, only the given program. Builds the bench preset;
# KEMVAR_BUILD_DIR=DIR counts an already configured build directory instead.
# Extra environment (LANG, QT_SCALE_FACTOR) passes through to the programs;
# a locale that the system lacks (LANG=zh_TW.UTF-8) is compiled for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(kemvar startup_floor)

command -v valgrind >/dev/null || { echo "valgrind is not installed (Debian package valgrind)" >&2; exit 1; }
source scripts/common.sh
build_preset bench "${targets[@]}" >/dev/null
start_xvfb

total() { sed -n 's/^totals: *//p' "$1"; }

# Prints "MAPPED PAINTED": callgrind dumps once just before the window is
# mapped and again before the first image goes to the server.
count() {
  local name=$1; shift
  local out=$work/$name
  valgrind --tool=callgrind --callgrind-out-file="$out.%p" --dump-before=xcb_map_window \
    --dump-before=xcb_shm_put_image --dump-before=xcb_put_image "$@" >"$out.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1200); do
    [ -s "$out.$pid.2" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.5
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$out.$pid.2" ] || { cat "$out.log" >&2; echo "$name: no window within two minutes" >&2; exit 1; }
  local mapped painted
  mapped=$(total "$out.$pid.1")
  painted=$((mapped + $(total "$out.$pid.2")))
  echo "$mapped $painted"
}

show() { awk -v n="$1" -v m="$2" -v p="$3" 'BEGIN { printf "%-8s %6.1f M instructions to the mapped window, %6.1f M to the first paint\n", n, m / 1e6, p / 1e6 }'; }

if [ $# -gt 0 ]; then
  counted=$(count program "$@")
  show "$(basename "$1")" $counted
  exit 0
fi

kemvar=$(count kemvar "$build/app/kemvar")
floor=$(count floor "$build/bench/startup/startup_floor")
read -r km kp <<<"$kemvar"
read -r fm fp <<<"$floor"
show kemvar "$km" "$kp"
show floor "$fm" "$fp"
awk -v km="$km" -v kp="$kp" -v fm="$fm" -v fp="$fp" \
  'BEGIN { printf "kemvar / floor: %.3fx to the mapped window, %.3fx to the first paint\n", km / fm, kp / fp }'

# The same as table rows, for the README (scripts/bench-table.sh gathers them).
setting=$(run_setting)
echo
echo "Measured $(measured_on):"
echo
figures_header
row() { awk -v n="$1" -v k="$2" -v f="$3" 'BEGIN { printf "| %s | %.1f M | %.1f M | %.3f× |\n", n, k / 1e6, f / 1e6, k / f }'; }
row "instructions to the mapped window$setting" "$km" "$fm"
row "instructions to the first paint$setting" "$kp" "$fp"
