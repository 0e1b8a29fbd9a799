#!/usr/bin/env bash
# The bot's table: the autoplay bot plays every level with each seed, headless, and the
# script prints a Markdown table of the game time each win took (or "-" for a level given
# up after three minutes of game time), with the wins per seed.
#
# Usage: scripts/bot-table.sh [--build DIR] [--seeds "1 2 3 4 5"] [--levels "1 .. 10"] [--jobs N]
#   --build DIR   a build folder holding app/eightfold (default build/rel)
#   --seeds S     the seeds, space separated (default "1 2 3 4 5")
#   --levels L    the levels, space separated (default 1 to 10)
#   --jobs N      runs at once (default 4)
# Exit status: 0 when every run ended (won or given up), 1 when one crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/rel
seeds="1 2 3 4 5"
levels="1 2 3 4 5 6 7 8 9 10"
jobs=4
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "bot-table.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
game="$build/app/eightfold"
[[ -x "$game" ]] || { echo "bot-table.sh: no game at $game" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: its output goes to work/SEED-LEVEL.txt, its exit status to .rc.
play() {
  local seed=$1 level=$2 out="$work/$1-$2"
  mkdir -p "$out.data"
  set +e
  "$game" --headless --data-dir "$out.data" --level "$level" --seed "$seed" --autoplay > "$out.txt" 2>&1
  echo $? > "$out.rc"
}
export -f play
export game work

for seed in $seeds; do for level in $levels; do echo "$seed $level"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

crashed=0
header="| seed |"; rule="|---|"
for level in $levels; do header+=" L$level |"; rule+="---|"; done
echo "$header wins |"
echo "$rule---|"
for seed in $seeds; do
  row="| $seed |"; wins=0
  for level in $levels; do
    out="$work/$seed-$level"
    line=$(grep -o "Autoplay: Level$level [a-z ]* after [0-9.]* s" "$out.txt" | tail -1 || true)
    if [[ "$(cat "$out.rc")" != 0 ]]; then
      row+=" crash |"; crashed=1
      echo "bot-table.sh: seed $seed level $level exited with $(cat "$out.rc"):" >&2
      tail -5 "$out.txt" >&2
    elif [[ "$line" == *" won after "* ]]; then
      row+=" $(awk '{ print $(NF-1) }' <<< "$line") s |"; wins=$((wins + 1))
    else
      row+=" - |"
    fi
  done
  echo "$row $wins |"
done
exit "$crashed"
