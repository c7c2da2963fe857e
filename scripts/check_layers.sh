#!/usr/bin/env bash
# The layers of src/, from the ground up. A file includes headers of its own layer or of the layers
# below it, never of a layer above. A lower layer reaches a higher one only through the hooks that the
# sequence sets at start-up (platform/up_calls.h); state that several layers read lives in the lowest
# layer that reads it.
#
#   layer  name         folders
#   0      platform     src/platform                 SDL, FFmpeg, fonts, files, clock: all the system calls
#   1      devices      src/render src/input src/audio  drawing layer, input, audio: the game side of the platform
#   2      services     src/shell                    settings, folders, file notices, curves, file wrapper
#   3      model        src/game                     game data, saves, world tables, shared states and notices
#   4      field        src/field                    units, routes, teams, combat, effects, map view
#   5      story        src/story                    event scripts, map triggers, story events
#   6      ui           src/ui                       screens, dialogs, panels, camp
#   7      map play     src/mapplay                  map input dispatch and map-screen commands
#   8      sequence     src/sequence                 game object, game sequence, logic tick
#   9      application  src/app                      entry, window procedure, start-up, shut-down
#
# Usage: check_layers.sh [root]. Prints each climbing include with its file, the header and both layers.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root/src"

layer_of() {
  case "$1" in
    platform/*) echo 0 ;;
    render/* | input/* | audio/*) echo 1 ;;
    shell/*) echo 2 ;;
    game/*) echo 3 ;;
    field/*) echo 4 ;;
    story/*) echo 5 ;;
    ui/*) echo 6 ;;
    mapplay/*) echo 7 ;;
    sequence/*) echo 8 ;;
    app/*) echo 9 ;;
    *) echo -1 ;;
  esac
}
names=(platform devices services model field story ui "map play" sequence application)

bad=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  if [ "$from" -lt 0 ]; then
    echo "layers: $file is in no layer" >&2
    bad=1
    continue
  fi
  while IFS= read -r inc; do
    to=$(layer_of "$inc")
    [ "$to" -lt 0 ] && continue
    if [ "$to" -gt "$from" ]; then
      echo "layers: src/$file includes \"$inc\": ${names[$from]} ($from) reaches up to ${names[$to]} ($to)" >&2
      bad=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' \) | sed 's|^\./||' | sort)

if [ "$bad" -ne 0 ]; then
  echo "layer check: failed" >&2
  exit 1
fi
echo "layer check: ok"
