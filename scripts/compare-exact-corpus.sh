#!/usr/bin/env bash
# Builds two revisions' exact and steps layers and compares, byte for byte, what
# they write for the seeded corpus (tests/exact/corpus.h, 20,000 cases a panel):
# the result boxes' exact forms, and each method's worked solution as plain text.
#
#   bash scripts/compare-exact-corpus.sh [BEFORE [AFTER]] [forms|steps|both]
#
# BEFORE defaults to main, AFTER to the working tree (uncommitted changes
# included). The corpus program is this checkout's tests/exact/corpus_main.cpp,
# built against each revision's public headers, so that an older revision
# without it compares too. Prints the first differences and exits 1 where the
# outputs differ; KEMVAR_CORPUS_KEEP=DIR keeps both outputs in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

revisions=()
what=both
for arg in "$@"; do
  case $arg in
    forms|steps|both) what=$arg ;;
    *) revisions+=("$arg") ;;
  esac
done
before=${revisions[0]:-main}
after=${revisions[1]:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/kemvar-corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Builds the layers of a source tree and the corpus program against them.
build() {
  local source=$1 build=$2
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEMVAR_APP=OFF -DKEMVAR_TESTS=OFF \
    -DKEMVAR_BENCH=OFF -DKEMVAR_FUZZ=OFF "${launcher[@]}" >"$build.log" 2>&1
  cmake --build "$build" -j"${KEMVAR_JOBS:-6}" --target kemvar_steps kemvar_exact >>"$build.log" 2>&1
  local includes=()
  for dir in "$build"/include/*/ "$build"/include-private/*/; do
    includes+=("-I$dir")
  done
  mapfile -t libraries < <(find "$build" -name 'libkemvar_*.a')
  c++ -std=c++20 -O2 "${includes[@]}" -I"$root/tests/exact" "$root/tests/exact/corpus_main.cpp" \
    -Wl,--start-group "${libraries[@]}" -Wl,--end-group -lflint -lmpfr -lgmpxx -lgmp -o "$build/corpus"
}

tree() {
  local revision=$1 into=$2
  mkdir -p "$into"
  if [ -z "$revision" ]; then
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$into"
  else
    git archive "$revision" | tar -x -C "$into"
  fi
}

tree "$before" "$work/before"
tree "$after" "$work/after"
build "$work/before" "$work/before-build"
build "$work/after" "$work/after-build"

status=0
parts=(forms steps)
[ "$what" = both ] || parts=("$what")
for part in "${parts[@]}"; do
  "$work/before-build/corpus" "$part" >"$work/$part.before"
  "$work/after-build/corpus" "$part" >"$work/$part.after"
  if [ -n "${KEMVAR_CORPUS_KEEP:-}" ]; then
    mkdir -p "$KEMVAR_CORPUS_KEEP"
    cp "$work/$part.before" "$work/$part.after" "$KEMVAR_CORPUS_KEEP"/
  fi
  if cmp -s "$work/$part.before" "$work/$part.after"; then
    echo "$part: identical ($(wc -l <"$work/$part.after") lines, sha256 $(sha256sum <"$work/$part.after" | cut -c1-16))"
  else
    echo "$part: DIFFERENT"
    diff "$work/$part.before" "$work/$part.after" | head -40 || true
    status=1
  fi
done
exit $status
