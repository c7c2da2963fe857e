// Least team building: map entry places my team (the current group's soldiers) in formation on free
// cells; the other teams, withdrawal and the spawn groups are not built yet.
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "game/save.h"

// The group's stored cell, or the map centre for the entry codes without a cell.
static void GroupPoint(int g, int& x, int& y) {
    // The cell is stored as two bytes per axis, low byte first: 44 and 1 give 44 + 256 = 300.
    x = GetGroupPara(g, 2) | (GetGroupPara(g, 3) << 8);
    y = GetGroupPara(g, 4) | (GetGroupPara(g, 5) << 8);
    // The right and bottom limits keep two cells of distance from the edge. The sum test catches
    // the small entry codes, such as 1 and 2, which would otherwise pass as a cell near the
    // corner.
    if (x < MapLeft || y < MapTop || x >= MapRight - 2 || y >= MapBottom - 2 || x + y <= 3) {
        x = (MapLeft + MapRight) / 2;
        y = (MapTop + MapBottom) / 2;
    }
}

void TeamManeger::Team_Init() {
    for (int i = 0; i < HITO_MAX; ++i)
        GetHitoSlot(i)->iState = HITO_INACTIVE;
    HitoNum = 0;
    MyTeam = SubTeam = AllyTeam = OtherTeam = ExtraTeam = EventTeam = ZakoTeam = SummonTeam = -1;
    SubGroup = AllyGroup = OtherGroup = ExtraGroup = -1;
    for (int i = 0; i < TEAM_MAX; ++i) {
        Team_X[i] = Team_Y[i] = Team_Leader[i] = Team_DIR[i] = -1;
        Team_NINZU[i] = Team_Flag[i] = 0;
        for (int& m : Team_Member[i])
            m = -1;
    }
    Control_Team = 0;
    Control_Hito = -1;
    const int g = g_NowGroup;
    // Leaving here or at the next check keeps the cleared state: no team, and Control_Hito at -1.
    if (g < 0 || g > 81) return;
    const int n = GetGroupPara(g, 1);
    if (n < 1) return;
    int x = 0, y = 0;
    GroupPoint(g, x, y);
    // HitoNum is 0 here, so this is slot 0, the same one that the first Hito_NewSlot in the loop
    // returns.
    const int leader = Hito_PeekSlot();
    Team_FindFreePoint(x, y, leader);
    const int t = MyStartTeam;
    MyTeam = t;
    Team_X[t] = FreePointX;
    Team_Y[t] = FreePointY;
    Team_Flag[t] = GetGroupPara(g, 13);
    Team_NINZU[t] = n;
    // % 100 drops the follow mark, so 103 gives formation 3; a number outside the table falls back
    // to 0.
    const int f = GetGroupPara(g, 10) % 100;
    const int form = f >= 0 && f < FORMATION_MAX ? f : 0;
    // k is -1 for the leader and then the row in the formation table. It advances for placed units
    // alone: if the first soldier is skipped, the second becomes leader with -1 and the third gets
    // row 0.
    int k = -1;
    for (int j = 0; j < n && j < TEAM_MEMBER_MAX && k < TEAM_MEMBER_MAX - 1; ++j) {
        const int h = GetGroupMember(g, j);
        if (h < 0) continue;
        const int c = GetSoldierPara(h, 8);
        if (c < 0 || c > 249) continue;
        const int slot = Hito_NewSlot();
        if (slot < 0) break;
        Hito* u = GetHitoSlot(slot);
        u->Initialize(slot, c, t, h, k, leader, 0, Team_X[t], Team_Y[t], 0, 0, 0, 0, g, 2, 0, 0, 0, 0, 0);
        u->iFormX = k < 0 ? 0 : FormationTable[form][k][0];
        u->iFormY = k < 0 ? 0 : FormationTable[form][k][1];
        // Searches around the wished cell and leaves its result in FreePointX and FreePointY,
        // which must be read before the next search.
        Team_FindFreePoint(Team_X[t] + u->iFormX, Team_Y[t] + u->iFormY, slot);
        // Present, previous, rest and goal cells all start equal, so the unit has no distance left
        // to walk.
        u->f_X = u->fPrevX = u->fPrev2X = u->fRestX = u->fGoalX = u->XMOKU = static_cast<float>(FreePointX);
        u->f_Y = u->fPrevY = u->fPrev2Y = u->fRestY = u->fGoalY = u->YMOKU = static_cast<float>(FreePointY);
        ++k;
    }
    if (k < 0) return;
    Team_Leader[t] = leader;
    Control_Team = t;
    Control_Hito = leader;
    Member_seiri();
    LeaderTrail_Reset(Team_X[t], Team_Y[t], GetGroupPara(g, 10));
}

void TeamManeger::Team_Back(int, int) {}

int TeamManeger::Map_PlayerGroupCount(int) {
    return 0;
}

void TeamManeger::SyutugenPoint_FromGroup(int) {}

bool TeamManeger::MakeTeamFromKind(int, int, int, int, int, int, int, int, int, int) {
    return false;
}
