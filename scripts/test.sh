#!/usr/bin/env bash
# Builds and runs every test: the code's form, the suite with every warning an
# error and again under ASan/UBSan, the short fuzz runs, the hardening check of
# the installed release binary, and the Debian package with Debian's checks of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/common.sh

echo "== the code's layout (clang-format)"
bash scripts/check-form.sh

# The next stages are workflow presets: configure, build, test. The core's unit
# tests go first, so that a wrong change fails within a minute or two; the whole
# suite then builds the rest in the same folder.
echo "== unit tests of numbers, solvers, exact values, worked steps and graphs"
cmake --workflow --preset unit

echo "== tests, every warning an error"
cmake --workflow --preset dev

echo "== clang-tidy's bugprone and performance checks"
configure_preset dev
bash scripts/check-form.sh "$build"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset asan

echo "== fuzzing, 60 s per target"
bash scripts/fuzz.sh 60

echo "== hardening of the installed release binary"
bash scripts/check-hardening.sh

echo "== the Debian package: lintian, appstreamcli, desktop-file-validate"
# check-package.sh run from a private folder, then once more on a broken package.
bash scripts/test-check-package.sh

echo "stages: 9 passed, 0 failed"
