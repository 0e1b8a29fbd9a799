#!/usr/bin/env bash
# The frame's median and 99th percentile on every level's winning replay, pinned to two
# cores, as a Markdown table for the README. Use an optimised build.
# Usage: scripts/profile-replays.sh [GAME]   (default build/release/app/eightfold)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/eightfold}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "| level | frame median (ms) | frame p99 (ms) |"
echo "|---|---|---|"
for replay in $(ls tools/replays/level*.jsonl | sort -V); do
  name=$(basename "$replay" .jsonl)
  taskset -c 0,1 "$game" --headless --data-dir "$work/$name" --input "$replay" --profile "$work/$name.json" > /dev/null
  python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
frame = p["frame"]  # milliseconds
print(f"| {sys.argv[2].replace('level', '')} | {frame['median']:.2f} | {frame['p99']:.2f} |")
PY
done
