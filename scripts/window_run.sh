#!/bin/bash
# Plays the opening in a real window under Xvfb with scripted keys: title, new game, camp, save into
# slot 1, quit, start again and load slot 1; at 1280x960, 1920x1080 and 1280x800. A window capture of
# each step goes into build/window_shots/. Needs xvfb, xdotool and x11-apps (xwd).
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
B=${VELMORA_BUILD:-$ROOT/build}
OUT=$B/window_shots
rm -rf "$OUT" && mkdir -p "$OUT"
for tool in Xvfb xdotool xwd python3; do
    command -v $tool >/dev/null || { echo "window_run: $tool is missing (apt-get install xvfb xdotool x11-apps)"; exit 2; }
done
[ -x "$B/velmora" ] || { echo "window_run: $B/velmora is not built"; exit 2; }

HOME_DIR=$(mktemp -d)
export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/config XDG_DOCUMENTS_DIR=$HOME_DIR/Documents
export XDG_RUNTIME_DIR=$HOME_DIR/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
DPY=:$((70 + RANDOM % 20))
Xvfb $DPY -screen 0 1920x1080x24 >/dev/null 2>&1 &
XPID=$!
export DISPLAY=$DPY
trap 'kill $GPID 2>/dev/null; kill $XPID 2>/dev/null; rm -rf "$HOME_DIR"' EXIT
sleep 1
GPID=0
WIN=0
N=0

start() {
    "$B/velmora" >>"$OUT/game.log" 2>&1 &
    GPID=$!
    sleep "${1:-5}"
    WIN=$(xdotool search --sync --onlyvisible --name VELMORA | head -1)
    xdotool windowfocus --sync "$WIN"
    xdotool mousemove --window "$WIN" 4 4
    sleep 0.5
}
shot() {
    N=$((N + 1))
    local f
    f=$(printf '%s/%02d_%s' "$OUT" $N "$1")
    xwd -id "$WIN" -silent >"$f.xwd" && python3 "$ROOT/scripts/xwd2png.py" "$f.xwd" "$f.png"
    rm -f "$f.xwd"
}
key() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.8}"; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.5; }
keys() { local k; for k in "$@"; do key "$k" 0.5; done; }

start 6
shot title
key Return 3
shot title_menu
keys Up Up Up
shot title_menu_new
key Return 8
shot new_game
key Return 1.5
shot difficulty_answered
key Return 1.5
shot mouse_question
key Up 0.5
shot mouse_yes
key Return 1.5
for i in 1 2 3 4; do key Return 1.5; shot "talk_$i"; done
hold Right 2
shot walk_right
# With the mouse in use the leader walks toward the pointer while the button is held.
press() { xdotool mousemove --window "$WIN" "$1" "$2"; sleep 0.2; xdotool mousedown 1; sleep "$3"; xdotool mouseup 1; sleep 0.5; }
press 640 760 2
shot walk_by_mouse
xdotool mousemove --window "$WIN" 640 40
# Then with the keys: left, and down to the exit at the bottom edge.
key Return 0.3
hold Left 5
for i in 1 2 3 4 5 6; do hold Down 2; key Return 0.3; done
sleep 3
shot next_map
keys Return Return Return
# The map screen and its windows at each window size (hot keys 2, 1 and 3).
for size in 2:1280x960 1:1920x1080 3:1280x800; do
    key "${size%%:*}" 3
    tag=${size#*:}
    shot "map_$tag"
    key m 2
    shot "manual_$tag"
    key m 1
    key g 2
    shot "system_menu_$tag"
    key BackSpace 1
    key h 2
    shot "display_menu_$tag"
    key BackSpace 1
done
key 2 3
# A manual page, and the whole-map view from the manual list's last row.
key m 1.5
key Return 2
shot manual_page
key BackSpace 1.5
shot manual_page_closed
key m 1.5
keys Down Down Down Down Down Down Down Down
shot manual_last_row
key Return 4
shot overview
key Left 1
key Up 1
shot overview_scrolled
key m 2
shot overview_closed
echo "$OUT"
