// Team initialisation on map entry: every team of the map built in a fixed order.
#include "field/map_view.h"
#include "game/groups.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/log.h"
#include "game/tick_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

#include <initializer_list>

namespace {

// Lost-soldier maps without an allied group: the pick and the leader's talk.
struct MaigoMapCase {
    // The map number is the lookup key; the other three values matter just when Map_AllyGroupSet
    // gave no group. The bool goes to Map_MaigoTeamInit, and talk and kind go to the unit in the
    // slot peeked for team 2.
    int map;
    bool random;
    int talk, kind;
};
const MaigoMapCase MaigoMapCases[] = {
    {49, false, 6, 11},  {61, true, 3, 11},   {65, false, 3, 11},  {100, false, 3, 11},
    {73, false, 4, 11},  {74, false, 2, 11},  {80, false, 2, 11},  {89, false, 2, 11},
    {103, false, 2, 11}, {134, false, 2, 11}, {115, false, 1, 11}, {142, false, 1, 11},
};

// Null for a map outside the table, and Team_Init then leaves team 2 empty. No map number occurs
// twice, so the order of the rows has no effect.
const MaigoMapCase* FindMaigoCase(int map) {
    for (const MaigoMapCase& c : MaigoMapCases)
        if (c.map == map) return &c;
    return nullptr;
}

void SetTalk(int unit, int talk, int kind) {
    // The null check lets callers pass a leader index without testing it first; with no unit
    // there, nothing is set.
    if (Hito* h = TeamManeger::GetHito(unit)) {
        h->iTalkId = talk;
        h->iTalkKind = kind;
    }
}

// The talk of the allied group's leader on the maps that have one; false on a map without a case.
bool AllyLeaderCase(int map, int leader) {
    // True means that the map has its own case, not that a talk was set: map 27 returns true even
    // when StoryPair_1868() is not 1. Team_Init then skips Team_FormationSet for team 2.
    switch (map) {
    case 0:
        SetTalk(leader, 5, 10);
        return true;
    case 25:
    case 100:
        // Maps 25 and 100 share the story test and differ just in the fallback: talk 1 on map 25,
        // talk 4 on map 100, both with kind 0.
        if (StoryPair_1864() == 1)
            SetTalk(leader, 2, 11);
        else
            SetTalk(leader, map == 25 ? 1 : 4, 0);
        return true;
    case 27:
        if (StoryPair_1868() == 1) SetTalk(leader, 5, 11);
        return true;
    case 61:
        // LeaderHnum comes from my team, which Team_Init builds before the allied one. It is reset
        // to 0 first, so an entry without a team of the player takes this branch as well.
        if (LeaderHnum == 0)
            SetTalk(leader, 5, 10);
        else
            SetTalk(leader, 4, 0);
        return true;
    case 65:
        if (LeaderHnum == 2)
            SetTalk(leader, 2, 11);
        else
            SetTalk(leader, 4, 0);
        return true;
    case 73:
        SetTalk(leader, 3, 10);
        if (Hito* h = TeamManeger::GetHito(leader)) h->iRetreatDir = 1900;
        return true;
    case 77:
        SetTalk(leader, 1, 2);
        return true;
    case 83:
    case 84:
        if (StoryPair_1866() == 1)
            SetTalk(leader, 2, 11);
        else
            SetTalk(leader, 1, 0);
        return true;
    case 89:
    case 103:
        SetTalk(leader, 3, 11);
        return true;
    case 102:
        if (StoryPair_1868() == 1)
            SetTalk(leader, 2, 11);
        else
            SetTalk(leader, 1, 0);
        return true;
    case 105:
        // The story value is tested first, so -1 wins whoever leads my team. Otherwise leaders 0
        // and 12 get talk 4 and all others talk 6.
        if (StoryPair_1868() == -1)
            SetTalk(leader, 5, 0);
        else if (LeaderHnum != 0 && LeaderHnum != 12)
            SetTalk(leader, 6, 1);
        else
            SetTalk(leader, 4, 12);
        return true;
    default:
        return false;
    }
}

// Team ids are -1 while a team is absent, so this check comes before an id is used as an index
// into the Team_ tables.
bool ValidTeam(int t) {
    return t >= 0 && t < TEAM_MAX;
}

// Follow mark (+100) of the formation byte of my group.
void SetFollow(bool on) {
    // The mark shares one value with the formation number: 3 becomes 103 when switched on and 3
    // again when switched off. The range tests make a repeated call harmless, and readers take the
    // value % 100 to get the formation back.
    const int f = GetGroupPara(g_NowGroup, 10);
    if (f < 0) return;
    if (on && f < 100) SetGroupPara(g_NowGroup, 10, f + 100);
    if (!on && f >= 100) SetGroupPara(g_NowGroup, 10, f - 100);
}

} // namespace

void TeamManeger::Team_MapEntryTables(int map) {
    EventScript_SelectMap(map);
    MapScenario_Set(map);
}

void TeamManeger::Team_Init() {
    PointPopup_Clear();
    // Goes through all HITO_MAX slots rather than the first HitoNum, because HitoNum restarts at 0
    // below and slots past it come into use as it grows.
    for (int i = 0; i < HITO_MAX; ++i)
        GetHitoSlot(i)->iState = HITO_INACTIVE;

    Team_MapEntryTables(g_NowMap);
    MyTeam = SubTeam = AllyTeam = OtherTeam = ExtraTeam = EventTeam = ZakoTeam = SummonTeam = -1;
    SubGroup = AllyGroup = OtherGroup = ExtraGroup = -1;
    // Counts, flags and cells of the previous map's teams would be read by the deaths and joins here.
    for (int t = 0; t < TEAM_MAX; ++t) {
        Team_NINZU[t] = Team_Flag[t] = 0;
        Team_X[t] = Team_Y[t] = -1;
        Team_ManyGroups[t] = false;
    }
    HitoNum = IterGroup = IterMember = ExtraUnitCount = LeaderHnum = 0;
    Control_Hito = 0;
    Group_ClearMembers(GROUP_PUTASIDE);
    SetGroupPara(GROUP_PUTASIDE, 0, g_NowMap);
    RecruitFlag = 0;
    RewardScriptStarted = 0;
    // Must be set before Team_MakeMyTeam, which hands MyTeam to the builder as the team to fill.
    MyTeam = 0;
    Team_Leader[0] = 0;
    if (Control_Team != 0) OutputDebugString("Team_Init ERROR! g_pVL_WEB->Control_Team != MyStartTeam ! \n");

    // My team.
    if (!Team_MakeMyTeam(g_NowGroup, HitoNum)) {
        OutputDebugString("--- Team_Init Mikatra ga INAI!!! \n");
        // No team of the player: nothing to control (not the enemy leader that takes slot 0).
        Control_Hito = -1;
    } else {
        // HitoNum restarted at 0 and no other team is built yet, so these searches can find
        // soldiers of my team alone. Both must be present for either to change.
        if (!IsHonpen() && Hito_FindSoldierNo(437) >= 0 && Hito_FindSoldierNo(436) >= 0) {
            Hito_TemperUp(437);
            Hito_TemperUp(436);
        }
        IterGroup = g_NowGroup;
        IterMember = GetGroupPara(g_NowGroup, 1);
        if (const Hito* l = GetHitoSlot(Team_Leader[MyTeam])) LeaderHnum = l->h_num;
        Team_SyutugenPointSet(MyTeam, 3, Team_X[MyTeam], Team_Y[MyTeam]);
        Team_Order[MyTeam] = 1;
        Team_SetOrder(MyTeam, 1);
        if (Team_Count(MyTeam) == 1) {
            // Hito_WriteBack stores an iMoveStat of 256 or more as 0, so this 320 lasts for the
            // stay on the map and does not reach the soldier's record.
            if (Hito* l = GetHito(Team_Leader[MyTeam]); l && l->CHN == 22) l->iMoveStat = 320;
            Team_Order[MyTeam] = 0;
        }
    }

    // The active enemy group.
    OtherTeam = 3;
    // Peeking does not take the slot: it tells which index the next Hito_NewSlot will return, so
    // the leader is known before the group is built. It gives -1 when the unit table is full, and
    // the builder is then not called.
    Team_Leader[3] = Hito_PeekSlot();
    OtherGroup = Team_Leader[3] < 0 ? -1 : Map_MarkedGroupSet(g_NowMap, Team_Leader[3], 3, -1);
    if (OtherGroup < 0) {
        // On failure the leader entry falls back to 0, which is also a real unit index. Later code
        // must therefore test OtherTeam for -1 and not rely on the leader entry.
        Team_Leader[3] = 0;
        OtherTeam = -1;
    } else {
        const int inv = GetGroupPara(OtherGroup, 8);
        const int w = GetGroupPara(OtherGroup, 9);
        // With start cells on and inv 1, w 1 restores positions with true, and w 4 or more
        // restores with false and sets flag 0x40. w 2 and 3 go to the order branch, as does
        // everything when MapStartCellsOn is off.
        if (MapStartCellsOn && inv == 1 && (w == 1 || w > 3)) {
            if (w == 1) {
                Team_RestorePos(3, true);
            } else {
                Team_RestorePos(3, false);
                Team_Flag[3] |= 0x40;
            }
        } else {
            int order = 0;
            if (w == 3) {
                order = 1;
                if (Hito* l = GetHito(Team_Leader[3])) {
                    l->iHmFlag5 |= 0x100;
                    l->iTalkWait = 50;
                }
            }
            Team_Order[3] = order;
            Team_SetOrder(3, order);
            Team_SyutugenPointSet(3, 3, Team_X[3], Team_Y[3]);
        }
        // 0 means no talk. Parameter 7 counts from 1 to 21, so 22 leaves the talk unset. The tests
        // for groups 78 and 79 come last and so override both that value and the 9 of map 77.
        int talk = 0;
        if (g_NowMap == 77) {
            talk = 9;
        } else {
            const int t = GetGroupPara(OtherGroup, 7);
            if (t >= 1 && t <= 21) talk = t;
        }
        if (OtherGroup == 78) talk = 24;
        if (OtherGroup == 79) talk = 25;
        if (talk) SetTalk(Team_Leader[3], talk, 100);
    }

    // Map 59: a further group.
    if (g_NowMap == 59) {
        ExtraTeam = 4;
        Team_Leader[4] = Hito_PeekSlot();
        ExtraGroup = Team_Leader[4] < 0 ? -1 : Map_MarkedGroupSet(59, Team_Leader[4], 4, OtherGroup);
        if (ExtraGroup < 0) {
            Team_Leader[4] = 0;
            ExtraTeam = -1;
        } else {
            Team_Order[4] = GetGroupPara(ExtraGroup, 9) == 3 ? 1 : 0;
            Team_SetOrder(4, Team_Order[4]);
            Team_SyutugenPointSet(4, 3, Team_X[4], Team_Y[4]);
        }
        Hito_KindTallyRef();
    }

    // The allied team, or the lost soldiers.
    AllyTeam = 2;
    Team_Leader[2] = Hito_PeekSlot();
    const int ally = Team_Leader[2] < 0 ? -1 : Map_AllyGroupSet(g_NowMap, Team_Leader[2]);
    if (ally < 0) {
        const MaigoMapCase* c = FindMaigoCase(g_NowMap);
        // The order of the tests matters: Map_MaigoTeamInit is called just when the map has a case
        // and a slot is free. The index peeked before Map_AllyGroupSet still serves as the leader
        // here.
        if (c && Team_Leader[2] >= 0 && Map_MaigoTeamInit(c->random) > 0) {
            if (MapStartCellsOn) Team_RestorePos(2, false);
            SetTalk(Team_Leader[2], c->talk, c->kind);
        } else {
            Team_Leader[2] = 0;
            AllyTeam = -1;
        }
    } else {
        if (MapStartCellsOn) Team_RestorePos(2, false);
        if (!AllyLeaderCase(g_NowMap, Team_Leader[2]))
            Team_FormationSet(2, GetGroupPara(ally, 10) % 100, Team_X[2], Team_Y[2]);
        Team_Order[2] = 0;
    }

    // The fixed spawn groups.
    EventTeam = 5;
    Team_Leader[5] = Hito_PeekSlot();
    // The short circuit keeps Map_SpawnGroups from being called when the unit table is full.
    if (Team_Leader[5] >= 0 && Map_SpawnGroups(g_NowMap)) {
        Team_Order[5] = 0;
        if (!IsHonpen() && g_NowMap == 26) SetTalk(Team_Leader[5], 1, 1);
    } else {
        Team_Leader[5] = 0;
        EventTeam = -1;
    }

    Map_ResidentTalkSet(g_NowMap);

    // With FollowKeep the mark is removed; without it the mark is set when no enemy group is
    // present. With an enemy group it stays as it was here, and on maps below 60 the battle notice
    // further down removes it.
    if (FollowKeep)
        SetFollow(false);
    else if (OtherTeam < 0)
        SetFollow(true);

    // ExtraTeam needs no test: it is set on map 59 alone, which this map condition excludes.
    if (OtherTeam < 0 && EventTeam < 0 && (g_NowMap == 33 || g_NowMap >= 60) && ValidTeam(MyTeam))
        Team_MembersPassive(MyTeam);

    // Runs after all building steps, since a team has to exist before it can be turned; absent
    // teams are -1 and are skipped.
    for (int t : {MyTeam, SubTeam, AllyTeam, OtherTeam, ExtraTeam})
        if (ValidTeam(t)) Team_DirSet(t, 99);

    Member_seiri_sub(MyTeam, g_NowGroup);
    Member_seiri_sub(SubTeam, SubGroup);
    // f_X and f_Y count cells; times 16 they become the map pixels that the view works in.
    if (const Hito* c = GetHito(Control_Hito)) MapView_Follow(c->f_X * 16, c->f_Y * 16, true);

    ReinforceReady = 0;
    EnemyGroupHit = 0;
    if (OtherTeam >= 0 && g_NowMap < 60) {
        if (Place_HasAllyNear()) ReinforceReady = 1;
        NoticeCode = NOTICE_BATTLE;
        NoticeTimer = 8;
        SetFollow(false);
    }
}

bool TeamManeger::Team_MakeMyTeam(int g, int slot) {
    if (GetGroupPara(g, 1) < 1) {
        OutputDebugString("---------- MY team NINZU == 0 error !!!!!!!!");
        return false;
    }
    // A group stored for another map is logged, but the team is still built on this one.
    if (GetGroupPara(g, 0) != g_NowMap) OutputDebugString("---------- MY team MAP error !!!!!!!!");
    SyutugenPoint_FromGrBuf(g);
    EntryX = SyutugenPoint_X;
    EntryY = SyutugenPoint_Y;
    // The stored byte is read as signed, so 255 becomes -1 and takes the f 0, r 2 case. For 0 to
    // 3, r is the opposite of f: e 1 gives f 1 and r (1 - 2) & 3 = 3. Values above 3 on maps up to
    // 59 keep 2 and 2.
    const int e = int(int8_t(uint8_t(GetGroupPara(g, 12))));
    int f = 2, r = 2;
    if (g_NowMap > 59 || e < 0) {
        f = 0;
        r = 2;
    } else if (e <= 3) {
        f = e;
        r = (f - 2) & 3;
    }
    if (!MakeTeamFromGrBuf(g, 0, SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10), r, f, slot, MyTeam)) {
        OutputDebugString("---------- MakeTeamFromGrBuf set error !!!!!!!!");
        return false;
    }
    LeaderTrail_Reset(SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10));
    return true;
}

bool TeamManeger::Team_RemakeMyTeam() {
    // Unlike at map entry, the peeked slot need not be 0: it may be a written-back one in the
    // middle of the table. The leader and Control_Hito are therefore set to it explicitly.
    const int s = Hito_PeekSlot();
    if (s < 0 || !ValidTeam(MyTeam)) return false;
    Team_Leader[MyTeam] = s;
    Control_Hito = s;
    if (!Team_MakeMyTeam(g_NowGroup, s)) return false;
    Team_SyutugenPointSet(MyTeam, 3, Team_X[MyTeam], Team_Y[MyTeam]);
    if (ValidTeam(Control_Team)) {
        Team_Order[Control_Team] = 1;
        Team_SetOrder(Control_Team, 1);
    }
    return true;
}

bool TeamManeger::Team_MakeFromTemplate(const int* tmpl, int slot) {
    // Fills SyutugenPoint_X and SyutugenPoint_Y, which the next lines read, so it has to come
    // first.
    SyutugenPoint_FromData(tmpl);
    EntryX = SyutugenPoint_X;
    EntryY = SyutugenPoint_Y;
    return MakeTeamFromData(tmpl, SyutugenPoint_X, SyutugenPoint_Y, slot, MyTeam, 0, false);
}
