#!/usr/bin/env bash
# Builds the sanitizer build (installing what is missing) and runs every test.
# Arguments go to ctest. There each in-process test program is one test named after it
# (scripts/test.sh -R test_game_level); a single GoogleTest test runs with its program:
#   build/debug-asan/tests/test_game_level --gtest_filter='LevelChecker.*'
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
# The preset compiles each target as one unity batch: should two .cpp files of a library
# define a file-local helper of the same name, the build fails here naming both, and
# cmake/EightfoldTargets.cmake says how to fix it.
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan
# GL under ASan reports false leaks from Mesa and libdbus; the logic runs clean.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# As many tests at once as there are cores: a small CI machine is not oversubscribed, a big one is used.
# Among the tests: `eightfold --check-levels` on the shipped levels, every level loaded and
# inspected as a designer would play it first.
ctest --preset debug-asan -j "$(nproc)" "$@"
# Two minutes of the bot playing the game level after level: no crash, no sanitizer report.
# (scripts/soak.sh --minutes 60 is the long run; it also holds memory growth under 5 %.)
scripts/soak.sh --minutes 2 --max-growth none
