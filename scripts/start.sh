#!/usr/bin/env bash
# Builds Kemvar (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kemvar
exec ./build/release/app/kemvar
