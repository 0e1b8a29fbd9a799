#!/bin/sh
# Times the whole frame on the stress office (200 guards) headless, pinned to two cores,
# and prints the profile: per phase and for the frame, median, p99 and max in ms.
#   bench/stress_frame.sh BUILD_DIR [FRAMES] [CORES]
# e.g. bench/stress_frame.sh build/rel 900 0,1
set -e
build=${1:?build dir}
frames=${2:-900}
cores=${3:-0,1}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An asset folder whose build holds the stress scene as level 1.
mkdir -p "$work/assets/scenes"
for entry in "$here"/assets/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/assets/"
done
ln -s "$here/assets/scenes/StartUp.json" "$work/assets/scenes/StartUp.json"
ln -s "$here/assets/scenes/test" "$work/assets/scenes/test"
cat > "$work/assets/scenes/build.json" <<JSON
{"scenes": [{"name": "StartUp", "path": "scenes/StartUp.json"},
            {"name": "StressOffice", "path": "scenes/test/StressOffice.json"}]}
JSON
mkdir -p "$work/data"
${WRAP:-} taskset -c "$cores" "$build/app/eightfold" --headless --assets "$work/assets" --data-dir "$work/data" \
    --level 1 --frames "$frames" --input "$here/bench/stress_crawl.jsonl" --profile "$work/profile.json" >/dev/null
cat "$work/profile.json"
