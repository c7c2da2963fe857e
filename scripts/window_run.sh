#!/bin/bash
# A real window under Xvfb driven by scripted keys and the mouse. Phase 1: title, new game, its
# questions, a walk by the mouse and the keys to the next map, the map screen's windows at 1280x960,
# 1920x1080 and 1280x800, a manual page and the whole-map view. Phase 2 (when the campaign test has left
# build/window_saves/camp_map14.sav): that game loaded from the title, the camp, a save into slot 2,
# quitting by the camp's command, a new start and slot 2 loaded. Phase 3: the window manager's close
# request (its question answered by Return, then by a click on はい) and a start without an audio
# device (its notice, then the title). WINDOW_RUN_PHASES="1", "2" or "3" runs one.
# A window capture of each step goes into build/window_shots/, what was checked into run.log.
# Needs xvfb, xdotool and x11-apps (xwd).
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

PHASES=${WINDOW_RUN_PHASES:-1 2 3}
phase() { case " $PHASES " in *" $1 "*) return 0 ;; esac; return 1; }
stop_game() { kill "$GPID" 2>/dev/null; sleep 1; kill -9 "$GPID" 2>/dev/null; wait "$GPID" 2>/dev/null; }

if phase 1; then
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
stop_game
fi

# From the camp on map 14 (a save the campaign test writes into build/window_saves): load it from the
# title, camp, save into slot 2, quit by the camp's own command, start again and load slot 2.
SAVES=$XDG_DOCUMENTS_DIR/ZavaDuva/VELMORA
if phase 2 && [ -f "$B/window_saves/camp_map14.sav" ]; then
mkdir -p "$SAVES"
cp "$B/window_saves/camp_map14.sav" "$SAVES/Vlms_data_1.sav"
start 6
key Return 3
shot title_menu_with_slot
xdotool mousemove --window "$WIN" 640 550
sleep 1
shot title_menu_slot_1
xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 10
shot loaded_map14
keys Return Return
key F9 4
shot camp_menu
clickat() { xdotool mousemove --window "$WIN" "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep "${3:-1.5}"; }
clickat 640 575
shot camp_save_load
clickat 640 392
shot camp_save_list
clickat 640 231
shot camp_save_question
xdotool mousemove --window "$WIN" 100 800
key Up 0.5
key Return 2
shot camp_saved
[ -f "$SAVES/Vlms_data_2.sav" ] && echo "slot 2 saved" >>"$OUT/run.log"
clickat 640 574
shot camp_menu_again
clickat 1131 30 2
shot camp_settings
clickat 1000 190 1.5
clickat 1150 218 1.5
shot camp_quit_question
xdotool mousemove --window "$WIN" 100 800
key Up 0.5
key Return 4
if kill -0 "$GPID" 2>/dev/null; then echo "the game did not quit" >>"$OUT/run.log"; stop_game; else echo "the game quit" >>"$OUT/run.log"; fi
# Started again: slot 2 is loaded from the title menu.
start 6
key Return 3
xdotool mousemove --window "$WIN" 640 582
sleep 1
shot title_menu_slot_2
xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 10
shot loaded_slot_2
stop_game
fi

if phase 3; then
# Default settings, so that the window has its first size (1280 x 960) and はい its known place.
export XDG_CONFIG_HOME=$HOME_DIR/config3
start 6
python3 "$ROOT/scripts/x11_close.py" "$WIN"
sleep 1.5
shot close_question
key Return 1.5
shot close_answered_no
if kill -0 "$GPID" 2>/dev/null; then echo "close question: いいえ by Return, the game runs on" >>"$OUT/run.log"; fi
python3 "$ROOT/scripts/x11_close.py" "$WIN"
sleep 1.5
xdotool mousemove --window "$WIN" 559 534
sleep 0.5
shot close_question_yes
xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 3
if kill -0 "$GPID" 2>/dev/null; then echo "close question: the click on はい did not quit" >>"$OUT/run.log"; stop_game; else echo "close question: はい by a click quit" >>"$OUT/run.log"; fi
# No audio device: the notice shows in the window, then the game plays on without sound.
SDL_AUDIODRIVER=velmora-no-audio start 4
shot no_audio_notice
key Return 4
shot no_audio_title
key Return 3
shot no_audio_title_menu
if kill -0 "$GPID" 2>/dev/null; then echo "no audio: the game plays on" >>"$OUT/run.log"; fi
stop_game
fi
echo "$OUT"
