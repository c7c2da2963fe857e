#!/usr/bin/env bash
# Runs every test program of a build folder once with its tests in a shuffled order.
# The seed is fresh unless VELMORA_SHUFFLE_SEED is set; it is printed to repeat a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-${VELMORA_BUILD:-$root/build}}" && pwd)
seed=${VELMORA_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
echo "=== shuffled test run, seed $seed (VELMORA_SHUFFLE_SEED=$seed to repeat) ==="
export VELMORA_BUILD_DIR="$dir" VELMORA_SOURCE_DIR="$root" seed
cd "$dir"
# A program that runs past 15 minutes is stopped and counts as failed.
run_one() {
  local out
  if ! out=$(timeout -s KILL 900 "$1" --gtest_shuffle --gtest_random_seed="$seed" 2>&1); then
    printf '%s\n' "$out" | tail -n 60
    echo "FAILED: $(basename "$1") --gtest_shuffle --gtest_random_seed=$seed"
    return 1
  fi
}
export -f run_one
ls "$dir"/*_test | xargs -P "${VELMORA_JOBS:-6}" -I{} bash -c 'run_one "$@"' _ {}
