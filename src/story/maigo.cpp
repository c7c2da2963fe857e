/*
 * Fills Map_MaigoTeamhito with lost soldiers, either by a random draw over all of them or by
 * searching a list of maps. Both ways first reset the list to -1 and then pack the picks from the
 * front, so the first -1 marks its end unless all MAIGO_MAX places are taken. The map search also
 * changes soldier data: a missing soldier it meets who is still in a group gets status 0.
 */
#include "story/maigo.h"

#include "game/grbuf.h"
#include "platform/rand.h"
#include "platform/log.h"

int Map_MaigoTeamhito[MAIGO_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

constexpr int MAIGO_SOLDIERS = 448; // soldiers 0..447 can be lost
constexpr int MAIGO_LIST_MAX = 15;

static void ClearPicks() {
    for (int& h : Map_MaigoTeamhito)
        h = -1;
}

void PickMaigoRandom() {
    ClearPicks();
    int n = 0;
    // Scans in number order and stops when the list is full, so low numbers have the better
    // chance.
    for (int h = 0; h < MAIGO_SOLDIERS && n < MAIGO_MAX; ++h)
        if (GetSoldierPara(h, SOLDIER_STATUS) == STATUS_LOST && RandN(10) == 0) Map_MaigoTeamhito[n++] = h;
}

// The next soldier from `from` missing on map m; a missing soldier still in a player group is cleared.
static int GetMaigoHnum(int from, int m) {
    for (int h = from; h < MAIGO_SOLDIERS; ++h) {
        const int status = GetSoldierPara(h, SOLDIER_STATUS);
        if (!(status & 0xB0)) continue;
        if (FindGroupOfSoldier(h) >= 0) {
            SetSoldierPara(h, SOLDIER_STATUS, 0);
            continue;
        }
        if (GetSoldierPara(h, SOLDIER_MAP) != m) continue;
        DebugPrintf("- GetMaigoHnum num = %d  map = %d -\n", h, m);
        return h;
    }
    return -1;
}

void Make_Maigo_grbuf(const int* maps) {
    ClearPicks();
    if (!maps) return;
    int n = 0;
    // The map list ends at its first negative entry or after MAIGO_LIST_MAX entries.
    for (int k = 0; k < MAIGO_LIST_MAX && maps[k] >= 0 && n < MAIGO_MAX; ++k) {
        int from = 0;
        for (int i = 0; i < 20 && n < MAIGO_MAX; ++i) {
            const int h = GetMaigoHnum(from, maps[k]);
            if (h < 0) break;
            // Resumes behind the last find; otherwise the same soldier would be returned again.
            from = h + 1;
            DebugPrintf("- Make_Maigo_grbuf  迷子が戻ってきます！　m_num: %d  k: %d h:%d i:%d \n", maps[k], k,
                        h, i);
            Map_MaigoTeamhito[n++] = h;
        }
    }
}
