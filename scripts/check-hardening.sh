#!/usr/bin/env bash
# Checks that the installed release binary carries Debian's hardening: PIE,
# stack protector, _FORTIFY_SOURCE=2 with optimisation, full RELRO (relro and
# immediate binding). Builds the release preset and installs it into a
# scratch prefix first.
#
#   bash scripts/check-hardening.sh
#
# KEMVAR_BUILD_DIR=DIR checks an already configured build directory instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${KEMVAR_BUILD_DIR:-}" ]; then
  build=$KEMVAR_BUILD_DIR
  cmake --build "$build"
else
  build=build/release
  cmake --preset release >/dev/null
  cmake --build --preset release
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
binary=$stage/bin/kemvar
[ -x "$binary" ] || { echo "check-hardening: the install put no bin/kemvar under $stage" >&2; exit 1; }

# hardening-check says "unknown" for fortify when the binary calls no libc
# function that has a checked variant; that is only believable if the flag
# reached every compile of our own code, so look at the commands too.
ours='/(app|numbers|solvers)/[^ "]*\.cpp'
commands=$(grep -E "\"command\": .*-c [^ ]*$ours" "$build/compile_commands.json" || true)
[ -n "$commands" ] || { echo "check-hardening: no compile commands for app/, numbers/, solvers/ in $build" >&2; exit 1; }
missing=$(grep -v -e '-D_FORTIFY_SOURCE=2' <<<"$commands" || true)
unoptimised=$(grep -v -E -e ' -O[123s]( |$)' <<<"$commands" || true)
if [ -n "$missing$unoptimised" ]; then
  echo "check-hardening: compiled without -D_FORTIFY_SOURCE=2 or without optimisation:" >&2
  grep -o -E -e "-c [^ ]*$ours" <<<"$missing$unoptimised" >&2
  exit 1
fi

# Control-flow protection (-fcf-protection) is not among Debian 12's default
# hardening flags, so it is not asked for.
hardening-check --nocfprotection "$binary"
