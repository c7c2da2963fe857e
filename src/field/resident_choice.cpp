// Which residents and which talk list a map shows in the present situation of the story.
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/save.h"
#include "game/world_residents.h"

namespace {

bool LeaderVariant() {
    return LeaderHnum == 0 || LeaderHnum == 2 || LeaderHnum == 9;
}

// May give null, so each caller tests the result before reading the unit.
const Hito* UnitOfSoldier(int h) {
    return TeamManeger::GetHitoSlot(TeamManeger::Hito_FindSoldierNo(h));
}

// Variant of the master's table on map 81 while soldier 438 stands there, -1 when none applies.
int Map81TrainingVariant() {
    const Hito* u = UnitOfSoldier(438);
    if (!u || ItemBuffa_Get(1962)) return -1;
    // The tests run from the highest level down, and a missing flag falls through to 3: LV 45
    // gives 4 with flag 1960 and 3 without it. Below LV 30 the result is -1.
    if (u->LV >= 50 && ItemBuffa_Get(1961)) return 5;
    if (u->LV > 39 && u->LV < 50 && ItemBuffa_Get(1960)) return 4;
    if (u->LV > 29) return 3;
    return -1;
}

// Resident variant of the map, -1 for no residents. Maps without a case of their own have one table for
// the main chapter (0) and one for the prologue (1).
int ResidentVariant(int map) {
    const bool honpen = IsHonpen();
    switch (map) {
    case 1:
        if (OtherTeam >= 0) return -1;
        return honpen ? 0 : 1;
    case 9:
        if (OtherTeam >= 0) return -1;
        if (!honpen) return 2;
        return AppearCountA > 1 ? 1 : 0;
    case 8:
        // Residents appear here only while flag 1912 is set, flag 1918 is clear and there is no
        // other team.
        if (OtherTeam >= 0 || ItemBuffa_Get(1918) || !ItemBuffa_Get(1912)) return -1;
        return LeaderVariant() ? 1 : 0;
    case 79:
        return honpen ? 0 : -1;
    case 60:
        if (!honpen) return 1;
        return LvMax >= 70 ? 2 : 0;
    case 78:
        if (!honpen) return 2;
        // One dead soldier of the three, or an AppearCountA of 2 or more, is enough for variant 1.
        return IsSoldierAlive(383) && IsSoldierAlive(436) && IsSoldierAlive(437) && AppearCountA < 2 ? 0 : 1;
    case 82:
    case 98:
        if (!honpen) return 2;
        return AppearCountB < 4 ? 1 : 0;
    case 47:
        // Both flags must be tested before 1925 alone, or variant 2 could never be reached.
        if (ItemBuffa_Get(1814) && ItemBuffa_Get(1925)) return 2;
        return ItemBuffa_Get(1925) ? 1 : 0;
    case 76:
        if (LvMax < 51) return 1;
        return LeaderVariant() ? 2 : 0;
    case 81: {
        // The soldier's variant takes precedence; otherwise the day decides: up to 100 gives 0,
        // 101 to 150 gives 1, from 151 on gives 2.
        const int v = Map81TrainingVariant();
        if (v >= 0) return v;
        return g_DayCount >= 151 ? 2 : g_DayCount > 100 ? 1 : 0;
    }
    case 90: {
        const Hito* u = UnitOfSoldier(7);
        return u && (u->CHN == 6 || u->LV < 30) ? 1 : 0;
    }
    case 21:
    case 94:
        return UnitOfSoldier(5) ? 1 : 0;
    case 52:
    case 62:
    case 66:
    case 67:
    case 69:
    case 72:
    case 101:
    case 113:
        return LeaderVariant() ? 1 : 0;
    default:
        return honpen ? 0 : 1;
    }
}

// Separate from ResidentVariant, as the two can differ: on map 76 the talk list follows the leader
// alone, while the residents depend on LvMax first.
int TalkVariant(int map) {
    switch (map) {
    case 8:
    case 52:
    case 62:
    case 66:
    case 67:
    case 69:
    case 72:
    case 76:
    case 101:
    case 113:
        return LeaderVariant() ? 1 : 0;
    case 0:
    case 1:
    case 2:
    case 20:
    case 60:
    case 63:
    case 64:
    case 75:
    case 78:
    case 82:
    case 92:
    case 98:
        return IsHonpen() ? 0 : 1;
    default:
        return 0;
    }
}

} // namespace

// The talk list is filled in for every map, even where residents stays null; maps 152 and 4 leave
// before any resident variant is worked out.
MapResidentChoice MapResident_Choose(int map) {
    MapResidentChoice c{nullptr, World_TalkList(map, TalkVariant(map))};
    if (map == 152 || map == 4) return c;
    const int v = ResidentVariant(map);
    if (v >= 0) c.residents = World_ResidentTable(map, v);
    return c;
}
