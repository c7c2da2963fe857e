#!/usr/bin/env bash
# Only src/platform/ may include SDL, FFmpeg, fontconfig, iconv or SDL_ttf headers. The benchmarks'
# floors in bench/ are bare programs of those libraries, outside the game, and may include them too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|libav|libsw|fontconfig/|iconv\.h|ft2build\.h|freetype)'
hits=$(git ls-files -co --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' ':!src/platform/' ':!bench/' |
  xargs -r grep -nE "$pattern" -- 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "Platform headers included outside src/platform/:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "boundary check: ok"
