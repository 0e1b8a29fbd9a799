#!/usr/bin/env bash
# The frame's median and 99th percentile on every level's winning replay, pinned to two
# cores, as a Markdown table for the README. Use an optimised build. The replays run
# headless: the frame's simulation, logic and interface, without drawing. Each level is
# one cold run of its replay, as a player meets it.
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
  if ! taskset -c 0,1 "$game" --headless --data-dir "$work/$name" --input "$replay" --profile "$work/$name.json" \
      > "$work/$name.log" 2>&1; then
    echo "profile-replays.sh: $replay failed:" >&2
    tail -5 "$work/$name.log" >&2
    exit 1
  fi
  python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
frame = p["frame"]  # milliseconds
print(f"| {sys.argv[2].replace('level', '')} | {frame['median']:.2f} | {frame['p99']:.2f} |")
PY
done
