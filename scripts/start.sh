#!/usr/bin/env bash
# Builds Kemvar (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/common.sh
build_release kemvar
exec "$build/app/kemvar"
