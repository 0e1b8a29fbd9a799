#!/usr/bin/env bash
# Screenshot of a level in play, made from its shipped replay so that it stays true:
# the replay runs in an offscreen window up to frame FRAME and the last frame is saved.
# Usage: scripts/replay-shot.sh [LEVEL] [FRAME] [OUT]   (default: 3, 700, assets/readme/level3.png)
set -euo pipefail
cd "$(dirname "$0")/.."
level="${1:-3}"
frame="${2:-700}"
out="${3:-assets/readme/level$level.png}"
game="${GAME:-build/release/app/eightfold}"
mkdir -p "$(dirname "$out")"
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$game" --data-dir "$(mktemp -d)" \
  --input "tools/replays/level$level.jsonl" --frames "$frame" --screenshot "$out" > /dev/null
echo "$out"
