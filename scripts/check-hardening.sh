#!/usr/bin/env bash
# Checks that the installed release binary and every module it loads carry
# Debian's hardening: PIE (the binary), stack protector, _FORTIFY_SOURCE=2
# with optimisation, full RELRO (relro and immediate binding). Builds the
# release preset and installs it into a scratch prefix first.
#
#   bash scripts/check-hardening.sh
#
# KEMVAR_BUILD_DIR=DIR checks an already configured build directory instead.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_release

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
binary=$stage/bin/kemvar
[ -x "$binary" ] || { echo "check-hardening: the install put no bin/kemvar under $stage" >&2; exit 1; }

# Fortify: hardening-check looks for the checked variants (__memcpy_chk …)
# among the imported libc functions. The compiler only emits one where it
# knows the size of the destination but cannot prove the copy fits; C++ code
# whose copies go into containers has no such call, and hardening-check then
# reports "only unprotected functions found" although the flag was on. So we
# check the cause instead: the flag, with optimisation, reached every compile
# of our own code, and those very flags make the compiler check a copy.
folders='app|numbers|panels|expr|solvers|exact|steps|graph'
ours="/($folders)/[^ \"]*\\.cpp"
commands=$(grep -E "\"command\": .*-c [^ ]*$ours" "$build/compile_commands.json" || true)
[ -n "$commands" ] || { echo "check-hardening: no compile commands for the program's folders ($folders) in $build" >&2; exit 1; }
missing=$(grep -v -e '-D_FORTIFY_SOURCE=2' <<<"$commands" || true)
unoptimised=$(grep -v -E -e ' -O[123s]( |$)' <<<"$commands" || true)
if [ -n "$missing$unoptimised" ]; then
  echo "check-hardening: compiled without -D_FORTIFY_SOURCE=2 or without optimisation:" >&2
  grep -o -E -e "-c [^ ]*$ours" <<<"$missing$unoptimised" >&2
  exit 1
fi
# The words of one compile command as the shell would split them (a define may hold a
# quoted string), without its input and output.
mapfile -d '' compile < <(/usr/bin/python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys

with open(sys.argv[1], encoding="utf-8") as f:
    entry = next(e for e in json.load(f) if "/app/" in e["file"] and e["file"].endswith(".cpp"))
words = shlex.split(entry["command"])
for option in ("-o", "-c"):
    i = words.index(option)
    del words[i:i + 2]
sys.stdout.write("\0".join(words) + "\0")
PY
)
[ ${#compile[@]} -gt 0 ] || { echo "check-hardening: no compile command for app/ in $build" >&2; exit 1; }
cat >"$stage/probe.cpp" <<'CPP'
#include <cstring>
char copy[8];
void take(const char* text, std::size_t size) { std::memcpy(copy, text, size); }
CPP
(cd "$build" && "${compile[@]}" -c "$stage/probe.cpp" -o "$stage/probe.o")
if ! nm "$stage/probe.o" | grep -q __memcpy_chk; then
  echo "check-hardening: the release flags do not turn a fixed-size copy into a checked one" >&2
  exit 1
fi
echo "_FORTIFY_SOURCE=2: on, with optimisation, in every compile of $folders"

# Control-flow protection (-fcf-protection) is not among Debian 12's default
# hardening flags, so it is not asked for.
# Every shipped ELF file: the binary and each module the window loads.
mapfile -t modules < <(find "$stage" -name '*.so' -type f | sort)
for expected in kemvar-exact.so kemvar-steps-window.so; do
  printf '%s\n' "${modules[@]}" | grep -q "/$expected$" \
    || { echo "check-hardening: the install put no $expected under $stage" >&2; exit 1; }
done
hardening-check --nocfprotection --nofortify "$binary" "${modules[@]}"
