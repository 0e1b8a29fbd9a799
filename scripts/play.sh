#!/usr/bin/env bash
# Builds the optimised game (installing what is missing) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target eightfold
exec ./build/release/app/eightfold "$@"
