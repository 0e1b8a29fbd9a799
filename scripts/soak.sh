#!/usr/bin/env bash
# Soak: the autoplay bot plays the whole game from the start-up scene, level after level
# (past the last level the game's own wrap picks the next), in the sanitizer build, for a
# while. Reports crashes, sanitizer reports, the levels won and given up, and the game's
# resident memory shortly after the start and at the end.
#
# Usage: scripts/soak.sh [--minutes N] [--build DIR] [--max-growth PERCENT] [--keep DIR]
#   --minutes N        how long to play (default 60)
#   --build DIR        a build folder holding app/eightfold (default build/debug-asan,
#                      built with the debug-asan preset when missing)
#   --max-growth P     fail when memory grew by more than P percent (default 5; "none":
#                      report it only, as a short run's figure is mostly the sanitizer's
#                      quarantine filling up)
#   --keep DIR         leave the game's output, data folder and memory samples in DIR
# Exit status: 0 when the game ran the whole time without a crash or a sanitizer report
# and its memory grew no more than allowed; 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=60
build=build/debug-asan
max_growth=5
keep=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --max-growth) max_growth="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "soak.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
if ! [[ "$minutes" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
  echo "soak.sh: --minutes needs a number, got '$minutes'" >&2
  exit 2
fi

game="$build/app/eightfold"
if [[ ! -x "$game" && "$build" == build/debug-asan ]]; then
  cmake --preset debug-asan >/dev/null
  cmake --build --preset debug-asan --target eightfold
fi
if [[ ! -x "$game" ]]; then
  echo "soak.sh: no game at $game" >&2
  exit 2
fi

work="${keep:-$(mktemp -d)}"
mkdir -p "$work"
[[ -n "$keep" ]] || trap 'rm -rf "$work"' EXIT
out="$work/output.txt"
samples="$work/memory.txt"
: > "$samples"

seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
# Memory is first read once the first level runs and the caches have filled: after a
# tenth of the run, at least 20 s in.
warmup=$(( seconds / 10 > 20 ? seconds / 10 : 20 ))
(( warmup < seconds )) || warmup=$(( seconds / 2 ))

# Headless runs draw nothing, so leak checking works (GL runs need detect_leaks=0): it is
# switched on whatever the caller's options say. The sanitizer holds freed blocks back in a
# quarantine of 256 MB by default, which fills slowly over an hour and reads as growth that
# is not the game's; a small one keeps the resident figure about the game (a caller's own
# quarantine_size_mb, set later in the list, still wins).
export ASAN_OPTIONS="quarantine_size_mb=16:${ASAN_OPTIONS:-abort_on_error=1}:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$game" --headless --autoplay --seed "${SOAK_SEED:-1}" --data-dir "$work/data" \
  --dump-state "$work/state.json" > "$out" 2>&1 &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true; }
start_rss=""
end_rss=""
for (( t = 0; t < seconds; t += 5 )); do
  sleep 5
  kill -0 "$pid" 2>/dev/null || break
  now=$(rss)
  [[ -n "$now" ]] || break
  echo "$((t + 5)) $now" >> "$samples"
  if [[ -z "$start_rss" && $((t + 5)) -ge $warmup ]]; then start_rss=$now; fi
  end_rss=$now
done

crashed=0
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"  # the game ends after the frame in progress and writes its results
  wait "$pid" || crashed=1
else
  wait "$pid" || true
  crashed=1  # it ended before its time
fi

reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|LeakSanitizer has encountered|runtime error:" "$out" || true)
won=$(grep -c "Autoplay: .* won after" "$out" || true)
gave_up=$(grep -c "Autoplay: .* given up after" "$out" || true)
growth="n/a"
if [[ -n "$start_rss" && -n "$end_rss" ]]; then
  growth=$(awk -v a="$start_rss" -v b="$end_rss" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
fi

echo "Soak of $minutes minute(s) with $game"
echo "  crashes:            $crashed"
echo "  sanitizer reports:  $reports"
echo "  levels won:         $won"
echo "  levels given up:    $gave_up"
echo "  resident memory:    ${start_rss:-?} kB after ${warmup} s, ${end_rss:-?} kB at the end (growth ${growth} %)"
if (( crashed || reports )); then
  echo "--- the game's last output lines:"
  tail -40 "$out"
fi

ok=1
(( crashed == 0 && reports == 0 )) || ok=0
if [[ "$growth" != "n/a" && "$max_growth" != none ]] && awk -v g="$growth" -v m="$max_growth" 'BEGIN { exit !(g > m) }'; then
  echo "soak.sh: memory grew by $growth %, more than $max_growth %" >&2
  ok=0
fi
(( ok )) && exit 0 || exit 1
