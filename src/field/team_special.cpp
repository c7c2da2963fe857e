// Special teams: lost and appearing soldiers, residents, reinforcement squads and summons, the event
// teams of story flags and script commands, and the replenishment of enemy kinds on map 59.
#include "field/map_route.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "story/map_trigger_entry.h"
#include "platform/log.h"
#include "story/maigo.h"
#include "game/world_residents.h"

#include <initializer_list>

namespace {

bool ValidTeam(int t) {
    return t >= 0 && t < TEAM_MAX;
}

int CentreColumn() {
    return MapLeft + MapTilesW / 2;
}
int CentreRow() {
    return MapTop + MapTilesH / 2;
}

// Any used unit in team t.
bool TeamHasUsedUnit(int t) {
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = TeamManeger::GetHitoSlot(i);
        if (!(h->iState & HITO_FREE) && h->iTeam == t) return true;
    }
    return false;
}

// Slot 7 is shared by reinforcement squads and summons: busy while any unit stands in it.
bool Slot7Busy() {
    return TeamHasUsedUnit(7);
}

// An arrival put on a random cell of a map edge would stand for ever where rock or water is: it comes
// in on the nearest passable cell.
void ArriveOnPassableCell(Hito* h, int slot) {
    // The search leaves its result in FreePointX and FreePointY, which Team_Reinforce also uses,
    // so it is read at once. Goal, click and previous positions are moved along, or they would
    // still hold the old cell.
    TeamManeger::Team_FindPassablePoint(int(h->f_X), int(h->f_Y), slot);
    h->f_X = h->fPrevX = h->fPrev2X = h->fGoalX = h->XMOKU = h->fClickX = float(FreePointX);
    h->f_Y = h->fPrevY = h->fPrev2Y = h->fGoalY = h->YMOKU = h->fClickY = float(FreePointY);
}

} // namespace

// Works through Map_MaigoTeamhito and returns the number of units made. The soldier is checked
// before a slot is asked for, so a bad entry uses none up.
int TeamManeger::Map_MaigoTeamInit(bool random) {
    if (random)
        PickMaigoRandom();
    else
        Make_Maigo_grbuf(MaigoMapList);
    if (!ValidTeam(AllyTeam)) return 0;
    int made = 0;
    for (int i = 0; i < MAIGO_MAX; ++i) {
        const int h = Map_MaigoTeamhito[i];
        if (h < 0 || h >= SOLDIER_COUNT) continue;
        const int c = GetSoldierPara(h, SOLDIER_CLASS);
        if (c < 0 || c > 249) continue;
        const int slot = Hito_NewSlot();
        if (slot < 0) continue;
        Hito* u = GetHitoSlot(slot);
        u->Initialize(slot, c, AllyTeam, h, i, 0, 0, 0, 0, 0, 0, 2, 2, GROUP_PUTASIDE, 2, 0, 0, 0, 0, 0);
        u->iFormX = u->iFormY = 0;
        OutputDebugString("--- Map_MaigoTeamhito[]->Initialize ---\n");
        Group_AddMember(h, GROUP_PUTASIDE);
        ++made;
    }
    Team_NINZU[AllyTeam] = made;
    return made;
}

void TeamManeger::Map_PlayerMemberAppear() {
    const int h = NextPlayerMember();
    if (h < 0) return;
    const int c = GetSoldierPara(h, SOLDIER_CLASS);
    if (c < 0 || c > 249) return;
    const int slot = Hito_NewSlot();
    if (slot < 0) return;
    // The checks that can end the call lie above, so a team is opened only when a unit will join
    // it.
    if (!ValidTeam(AllyTeam)) {
        AllyTeam = 2;
        Team_Leader[2] = -1;
        Team_X[2] = Team_Y[2] = -1;
        Team_NINZU[2] = 0;
        Team_Flag[2] = 127;
    }
    // Every arrival counts, so that one death does not leave the team counted empty.
    if (Team_NINZU[AllyTeam] < TEAM_MEMBER_MAX) ++Team_NINZU[AllyTeam];
    Team_ManyGroups[AllyTeam] = true;
    // On a map 60 wide this is 5 + RandN(50), which keeps arrivals away from the side edges.
    const int x = 5 + RandN(MapTilesW - 10);
    Hito* u = GetHitoSlot(slot);
    u->Initialize(slot, c, AllyTeam, h, -1, slot, 0, x, MapTilesH - 2, 0, 0, 0, 4, IterGroup, 0, 0, 0, 0, 0,
                  0);
    ArriveOnPassableCell(u, slot);
    u->iMove |= 0x10000;
    u->iRangeMid = u->iSight = 100;
}

// Residents.

void TeamManeger::Map_ResidentsSet(const int* table) {
    ZakoTeam = -1;
    if (!table) return;
    // The table holds the row count at index 1, a flag at 2 and from 3 on rows of six numbers; row
    // 2 starts at 3 + 2 * 6 = 15.
    const int rows = table[1], flag = table[2];
    // A flag of 1800 or more is looked up with ItemBuffa_Get, and a nonzero entry keeps the
    // residents away. Smaller values are used in Resident_Make.
    if ((flag >= 1800 && ItemBuffa_Get(flag)) || rows <= 0) return;
    ZakoTeam = 6;
    int made = 0;
    for (int i = 0; i < rows && i < RESIDENT_ROWS_MAX; ++i) {
        // The row is copied because the position codes below are replaced in place; the table
        // itself is const.
        int row[6];
        for (int k = 0; k < 6; ++k)
            row[k] = table[3 + i * 6 + k];
        int& x = row[4];
        int& y = row[5];
        const int half = MapTilesH / 2;
        // A sum of 0 to 3 is a code and no position: 0 and 3 mean the centre, 1 a spot near the
        // bottom searched upwards, 2 one near the top searched downwards. A row ending in 0, 2
        // therefore stands near the top.
        if (x + y == 0) {
            x = CentreColumn();
            y = Row_SkipBlocked(x, CentreRow(), half, true);
        }
        if (x + y == 1) {
            x = CentreColumn();
            y = Row_SkipBlocked(x, MapBottom - 6, half, false);
        }
        if (x + y == 2) {
            x = CentreColumn();
            y = Row_SkipBlocked(x, MapTop + 6, half, true);
        }
        if (x + y == 3) {
            x = CentreColumn();
            y = Row_SkipBlocked(x, CentreRow(), half, true);
        }
        if (Resident_Make(row, i, flag, ZakoTeam)) ++made;
    }
    // With nobody made, ZakoTeam goes back to -1, so the team does not count as present.
    if (made > 0) {
        Team_X[6] = Team_Y[6] = -1;
        Team_Flag[6] = 0;
        Team_NINZU[6] = made;
    } else {
        ZakoTeam = -1;
    }
}

bool TeamManeger::Resident_Make(const int* row, int member, int flag, int team) {
    // Row value 0 becomes -1, 1 stays 1 and anything else becomes 0.
    const int order = row[1] == 0 ? -1 : row[1] == 1 ? 1 : 0;
    const bool named = row[0] > 249 || (row[2] >= 10 && row[2] <= 19);
    // The slot is only peeked at until all checks are passed. The code relies on Hito_NewSlot then
    // handing out that same slot.
    const int slot = Hito_PeekSlot();
    if (slot < 0) return false;
    if (named) {
        const int h = row[0];
        // A named resident who has fallen, or whose status is negative, does not appear.
        if (GetSoldierPara(h, SOLDIER_STATUS) < 0 || (GetSoldierPara(h, SOLDIER_STATUS) & STATUS_FALLEN))
            return false;
        const int c = GetSoldierPara(h, SOLDIER_CLASS);
        if (c < 0 || c > 249) return false;
        Hito_NewSlot();
        GetHitoSlot(slot)->Initialize(slot, c, team, h, member, 0, 0, row[4], row[5], 0, 0, 2, 2,
                                      GROUP_PUTASIDE, 2, order, row[3], row[2],
                                      flag >= 1800 || flag == 100 ? 0 : flag, 0);
        Group_AddMember(h, GROUP_PUTASIDE);
        return true;
    }
    const int c = row[0];
    if (c < 0 || c > 249) return false;
    Hito_NewSlot();
    Hito* u = GetHitoSlot(slot);
    // Unnamed units pass c + 999 where named ones pass the soldier number: class 56 would give
    // 1055, the value EventTeam_MakeRow writes out.
    u->Initialize(slot, c, team, c + 999, member, 0, 0, row[4], row[5], 0, 0, 0, 0, -2, 2, order, row[3],
                  row[2], 0, 0);
    // Flag 100 starts them with 0x20, the bit that Zako_Active takes away by event number.
    if (flag == 100) u->iMove |= 0x20;
    return true;
}

int TeamManeger::Row_SkipBlocked(int x, int row, int n, bool down) {
    // At most n steps are taken, so the row returned may still be blocked.
    for (int i = 0; i < n && IsFootprintBlocked(x, row, 2); ++i)
        row += down ? 1 : -1;
    return row;
}

// Squads.

int TeamManeger::Team_Reinforce(int n, int chn, int levelGain, int caster) {
    const Hito* c = GetHito(caster);
    // Refused with -1 without a caster, while an ally team exists or while slot 7 is in use; -3
    // means that no unit could be made.
    if (!c || ValidTeam(AllyTeam) || Slot7Busy()) return -1;
    const int f = 1 + RandN(8);
    AllyTeam = 7;
    Team_Order[7] = 1;
    const int bx = MapTilesW / 2, by = c->iRetreatDir != 0 ? MapTilesH - 2 : 0;
    int k = 0, first = -1;
    for (int j = 0; j < n; ++j) {
        // k counts units made and not tries, so a failed one leaves no hole: the first success
        // stands at the base point, the next takes formation entry 0.
        const int tx = k == 0 ? bx : bx + Formation_Get(f, k - 1, 0);
        const int ty = k == 0 ? by : by + Formation_Get(f, k - 1, 1);
        Team_FindFreePoint(tx, ty, caster);
        const int u = Team_MakeHito(chn, FreePointX, FreePointY, levelGain, 0, 7);
        if (u < 0) continue;
        Hito* h = GetHitoSlot(u);
        if (k == 0) {
            first = u;
            Team_X[7] = FreePointX;
            Team_Y[7] = FreePointY;
            Team_Leader[7] = u;
            // The first unit has the caster as its leader, and the rest have the first unit.
            h->iLeader = caster;
            h->iFormX = 0;
            h->iFormY = -6;
            h->iTalkKind = 100;
            if (chn == 4) h->iTalkId = 11;
            if (chn == 41) h->iTalkId = 12;
        } else {
            h->iLeader = first;
            h->iFormX = Formation_Get(f, k - 1, 0);
            h->iFormY = Formation_Get(f, k - 1, 1);
        }
        h->ITEM = 0;
        h->iMove |= 0x10000;
        ++k;
    }
    if (k > 0) {
        Team_NINZU[7] = k;
        Team_Flag[7] = 0;
        Team_DirSet(7, -1);
        return 1;
    }
    // Nobody came, so the leader and AllyTeam are released; otherwise the next call would be
    // refused as if the squad were there.
    Team_Leader[7] = -1;
    AllyTeam = -1;
    return -3;
}

int TeamManeger::Team_Summon(int n, int chn, int life, int sideType, int levelGain, int caster, int area) {
    const int f = 1 + RandN(8);
    // Summons and reinforcement squads share slot 7: neither comes while a unit stands in it.
    if (Slot7Busy()) return -1;
    if (!ValidTeam(SummonTeam)) {
        SummonTeam = 7;
        Team_Order[7] = 1;
    }
    int k = 0, first = -1;
    for (int j = 0; j < n; ++j) {
        float x, y;
        Hito_RandomSpotNear(caster, area, x, y);
        if (chn < 0 || chn > 249) continue;
        const int slot = Hito_NewSlot();
        if (slot < 0) continue;
        Hito* h = GetHitoSlot(slot);
        h->Initialize(slot, chn, SummonTeam, chn + 999, 0, 0, 0, int(x), int(y), 0, 0, sideType, 0, -1, 2, 0,
                      0, 0, 0, 0);
        Hito_AddLevel(slot, levelGain);
        if (k == 0) {
            first = slot;
            h->iLeader = caster;
            Team_X[7] = int(x);
            Team_Y[7] = int(y);
            Team_Leader[7] = slot;
            h->iFormX = 0;
            h->iFormY = -8;
        } else {
            h->iLeader = first;
            h->iFormX = Formation_Get(f, k - 1, 0);
            h->iFormY = Formation_Get(f, k - 1, 1);
        }
        if (chn == 20 || chn == 21 || chn == 28 || chn == 52 || chn == 85) h->iPoseTime = 63;
        h->ITEM = 0;
        // The life of a summon is kept as the time of buff 1.
        h->iBuff = 1;
        h->iBuffTime = life;
        h->iMove |= 0x10000;
        if (chn == 0) h->iHmFlag2 = 2;
        // These kinds get a random extra based on a tenth: life 300 adds RandN(30).
        if (chn == 20 || chn == 21 || chn == 52) {
            h->iBuffTime += RandN(life / 10);
            h->iMode |= 0x10;
        }
        ++k;
    }
    if (k > 0) {
        Team_NINZU[7] = k;
        Team_Flag[7] = 0xC0;
        Team_DirSet(7, -1);
        return 1;
    }
    Team_Leader[7] = -1;
    SummonTeam = -1;
    return -3;
}

int TeamManeger::Team_SummonMonster(int n, int chn, int life, int levelGain, int caster, int area) {
    return Team_Summon(n, chn, life, 0, levelGain, caster, area);
}

int TeamManeger::Team_SummonSkull(int n, int chn, int life, int levelGain, int caster, int area) {
    return Team_Summon(n, chn, life, 1, levelGain, caster, area);
}

// Event teams.

bool TeamManeger::Team_EventSet() {
    bool made = false;
    if (ItemBuffa_Get(1932)) {
        if (ValidTeam(ZakoTeam)) return false;
        ZakoTeam = 6;
        const int slot = Hito_PeekSlot();
        // The leader is entered before the team is built: the peeked slot is the one the first new
        // unit is expected to take. If building fails, leader and ZakoTeam are set back to -1.
        Team_Leader[6] = slot;
        Team_X[6] = 49;
        Team_Y[6] = 122;
        if (slot < 0 || !MakeTeamFromData(EventTeamTemplates[0], 49, 122, slot, 6, 0, true)) {
            Team_Leader[6] = -1;
            ZakoTeam = -1;
            return false;
        }
        if (Hito* l = GetHito(slot)) {
            l->iRangeMid = l->iSight = 100;
            l->iTalkId = 22;
            l->iTalkKind = 100;
        }
        made = true;
    }
    if (ItemBuffa_Get(1933) && !ValidTeam(AllyTeam)) {
        AllyTeam = 2;
        const int slot = Hito_PeekSlot();
        Team_Leader[2] = slot;
        Team_X[2] = 13;
        Team_Y[2] = 122;
        if (slot >= 0 && MakeTeamFromData(EventTeamTemplates[1], 13, 122, slot, 2, 0, true)) {
            if (Hito* l = GetHito(slot)) {
                l->iRangeMid = l->iSight = 100;
                l->iTalkId = 23;
                l->iTalkKind = 100;
            }
            Team_AddLevel(2, 10);
            made = true;
        } else {
            Team_Leader[2] = -1;
            AllyTeam = -1;
        }
    }
    return made;
}

void TeamManeger::EventTeam_MakeRow() {
    const int gain = g_Difficulty >= 3 ? 8 : 0;
    // An event team already there is added to and keeps its count; only a team opened by this call
    // is closed again if nobody was made.
    const bool fresh = !ValidTeam(EventTeam);
    if (fresh) {
        EventTeam = 5;
        Team_NINZU[5] = 0;
    }
    int made = 0;
    // Three groups of three columns, all on row 5. Running out of slots ends the row early, and
    // the units made so far are kept.
    for (int x : {6, 8, 10, 16, 18, 20, 26, 28, 30}) {
        const int slot = Hito_NewSlot();
        if (slot < 0) break;
        GetHitoSlot(slot)->Initialize(slot, 56, EventTeam, 1055, 0, 0, 0, x, 5, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0,
                                      0);
        Hito_AddLevel(slot, gain);
        ++Team_NINZU[EventTeam];
        ++made;
    }
    if (fresh && made == 0) EventTeam = -1;
}

void TeamManeger::EventTeam_MakeBoss() {
    if (ValidTeam(EventTeam)) return;
    EventTeam = 5;
    const int slot = Hito_PeekSlot();
    if (slot < 0) return;
    Team_Leader[5] = slot;
    // Difficulty 3 and up adds 32 levels, 2 adds 16 and lower ones none.
    const int gain = g_Difficulty >= 3 ? 32 : g_Difficulty < 2 ? 0 : 16;
    Team_MakeEventHito(95, 17, 4, gain);
    Team_NINZU[5] = 3;
}

bool TeamManeger::EventTeam_Set() {
    // Units still standing block a new team. A team number left without units is used again with
    // its stored order, position and flag.
    if (ValidTeam(EventTeam) && TeamHasUsedUnit(EventTeam)) return false;
    const bool fresh = !ValidTeam(EventTeam);
    const int slot = Hito_PeekSlot();
    if (fresh) {
        EventTeam = 5;
        Team_Order[5] = 0;
    }
    Team_Leader[5] = slot;
    if (slot < 0 || !Map_SpawnGroups(g_NowMap)) {
        EventTeam = -1;
        Team_Leader[5] = 0;
        return false;
    }
    if (fresh) {
        Team_X[5] = Team_Y[5] = -1;
        Team_Flag[5] = 0;
        Team_DirSet(5, -1);
    }
    // The order must come after the spawn, since Team_SetOrder changes only units that exist at
    // the time.
    Team_SetOrder(5, Team_Order[5]);
    return true;
}

// Kinds.

void TeamManeger::Hito_KindTally(int tally[KIND_TALLY_MAX][2]) {
    // Each entry holds a kind and its count: kinds 5, 5 and 8 give {5, 2} and {8, 1}. Free slots
    // and the player's side are left out, and a new kind is dropped once the table is full.
    for (int i = 0; i < KIND_TALLY_MAX; ++i)
        tally[i][0] = tally[i][1] = 0;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = GetHitoSlot(i);
        if ((h->iState & HITO_FREE) || h->iSide == SIDE_PLAYER) continue;
        bool counted = false;
        for (int e = 0; e < KIND_TALLY_MAX; ++e)
            if (tally[e][0] == h->CHN) {
                ++tally[e][1];
                counted = true;
            }
        if (counted) continue;
        for (int e = 0; e < KIND_TALLY_MAX; ++e)
            if (tally[e][0] == 0) {
                tally[e][0] = h->CHN;
                tally[e][1] = 1;
                break;
            }
    }
}

void TeamManeger::Hito_KindTallyNow() {
    Hito_KindTally(KindTally);
}

void TeamManeger::Hito_KindTallyRef() {
    Hito_KindTally(KindTallyRef);
}

int TeamManeger::Hito_KindTallyLack() {
    // The current tally is made afresh here, but KindTallyRef must have been taken earlier by
    // Hito_KindTallyRef.
    Hito_KindTallyNow();
    for (int i = 0; i < KIND_TALLY_MAX; ++i)
        if (KindTally[i][1] < KindTallyRef[i][1]) return KindTallyRef[i][0];
    return -1;
}

void TeamManeger::Team_Replenish() {
    // One call brings at most one unit, so larger losses are made up over several calls.
    const int c = Hito_KindTallyLack();
    if (c >= 0) Team_ReplenishOne(c);
}

void TeamManeger::Team_ReplenishOne(int c) {
    if (c < 0 || c > 249) return;
    const int slot = Hito_NewSlot();
    if (slot < 0) return;
    Hito* h = GetHitoSlot(slot);
    h->Initialize(slot, c, ExtraTeam, c + 999, -1, slot, 0, 5 + RandN(MapTilesW - 10), 0, 0, 0, 1, 4, -1, 2,
                  0, 0, 0, 0, 0);
    // Initialize was given row 0 and a random column; this moves the unit on to a passable cell.
    ArriveOnPassableCell(h, slot);
    h->iRangeMid = h->iSight = 100;
    h->iHmFlag3 |= 0x100;
    ++ExtraUnitCount;
}
