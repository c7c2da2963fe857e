#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" -DVELMORA_WERROR=ON "$@"
dir=${VELMORA_BUILD:-$root/build}
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300
