// The scripted actions of event commands 150..154 on the final map.
#include "audio/audio.h"
#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "platform/rand.h"
#include "game/sequence_state.h"
#include "story/map_trigger_entry.h"

namespace {

// Knocks back the player-side unit standing at (x, y); nothing when the cell is empty.
void PushAt(int x, int y, int kind) {
    // Whole cell numbers are handed over as floats, and a negative result means nobody stands
    // there.
    const int u = TeamManeger::Hito_FindAt(float(x), float(y), SIDE_PLAYER);
    if (u < 0) return;
    TeamManeger::Hito_KnockBack(u, 0, 3 + RandN(3), kind);
}

} // namespace

void EventAct_RandomBlast() {
    // Only a draw of 0 goes on; any other draw leaves the shake and the blast untouched for this
    // command.
    if (RandN(3) != 0) return;
    g_ShakeAmp = 7;
    g_ShakeLen = g_ShakeCount = 63;
    MagicManager::AreaStatus(-1, 19.0f, 11.0f, 400.0f, 1, 50, 0, -1, 0, 2, 100);
}

void EventAct_PushRowsA() {
    // Cells 17 to 19 of row 10 and 18 to 20 of row 12 border the cell (19, 11); each row has its
    // own push kind.
    for (int x : {17, 18, 19})
        PushAt(x, 10, 1);
    for (int x : {18, 19, 20})
        PushAt(x, 12, 2);
}

void EventAct_PushRowsB() {
    // Both rows lie two columns further right than in EventAct_PushRowsA, and the upper one uses
    // kind 3 instead of 1.
    for (int x : {19, 20, 21})
        PushAt(x, 10, 3);
    for (int x : {20, 21, 22})
        PushAt(x, 12, 2);
}

void EventAct_KillAtCell() {
    const int u = TeamManeger::Hito_FindAt(19.0f, 11.0f, SIDE_PLAYER);
    Hito* h = TeamManeger::GetHito(u);
    // An empty cell gives a negative index, so this null test covers both no unit found and no
    // unit behind the index.
    if (!h) return;
    h->HP = 0;
    TeamManeger::Hito_Death(u, -1);
    if (GetSeVolume() > 0) PlaySe(2);
}

void EventAct_Effect30() {
    const int u = TeamManeger::Hito_RandomOfSide(SIDE_PLAYER);
    if (u < 0) return;
    MagicManager::Spawn(30, 17, -1, u, 19.0f, 4.0f, 2, 80, 7, -1, 0);
}
