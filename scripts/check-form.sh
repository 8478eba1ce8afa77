#!/usr/bin/env bash
# Fails when clang-format would change a file of the program's own folders, or
# clang-tidy (.clang-tidy: its bugprone and performance checks) reports anything
# in their sources.
#
#   bash scripts/check-form.sh [BUILD_DIR]
#
# BUILD_DIR is a configured and built folder whose compile_commands.json
# clang-tidy reads (the window's sources need their generated files); without
# it only the layout is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/form-files.sh

mapfile -t files < <(form_files)
echo "clang-format: ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"

[ $# -ge 1 ] || exit 0
build=$1
[ -f "$build/compile_commands.json" ] || { echo "$build has no compile_commands.json" >&2; exit 1; }
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$' | grep -Ev '^(bench|fuzz)/')
echo "clang-tidy: ${#sources[@]} sources"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build is GCC's; clang does not know its -Wuseless-cast.
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    "${sources[@]/#/$PWD/}" >"$log" 2>&1 \
    || grep -q 'error:\|warning:' "$log"; then
  sed "s/\x1b\[[0-9;]*m//g" "$log" | grep -E "error:|warning:" -A3 | grep -v '^[0-9]* warnings generated' >&2 || cat "$log" >&2
  echo "clang-tidy reported the above" >&2
  exit 1
fi
