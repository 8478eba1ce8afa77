#!/usr/bin/env bash
# Builds and runs every test: the suite normally and under ASan/UBSan, the short
# fuzz runs, the hardening check of the installed release binary, and the
# Debian package with Debian's checks of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# Each of the first three stages is a workflow preset: configure, build, test.
# The core's unit tests go first, so that a wrong change fails within a minute
# or two; the whole suite then builds the rest in the same folder.
echo "== unit tests of numbers, solvers, exact values and worked steps"
cmake --workflow --preset unit

echo "== tests"
cmake --workflow --preset default

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset asan

echo "== fuzzing, 60 s per target"
bash scripts/fuzz.sh 60

echo "== hardening of the installed release binary"
bash scripts/check-hardening.sh

echo "== the Debian package: lintian, appstreamcli, desktop-file-validate"
# check-package.sh run from a private folder, then once more on a broken package.
bash scripts/test-check-package.sh

echo "stages: 6 passed, 0 failed"
