// Map exits, withdrawal into groups, the second player team, joining, recruiting, the exchange of the
// player teams and the team-wide state changes.
#include "game/input_latches.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/log.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

#include <utility>

namespace {

bool ValidTeam(int t) {
    return t >= 0 && t < TEAM_MAX;
}

void Notice(int code) {
    NoticeCode = code;
    NoticeTimer = 8;
}

// The leave dialog (asks whether to leave the fight or the map).
void OpenLeaveDialog() {
    Dialog_Open(UI_LEAVEPLACE, 2);
    InputUsed = 1;
}

// Side of the map edge a cell points at, -1 none.
int EdgeSideOf(int x, int y) {
    // The right edge is tested first, then bottom, left and top, so a corner belongs to the
    // earlier test: a cell past both MapRight and MapBottom gives 3, not 2.
    if (x >= MapRight) return 3;
    if (y >= MapBottom) return 2;
    if (x <= MapLeft) return 1;
    if (y <= MapTop) return 0;
    return -1;
}

// Link row of place p: {place, code} x 4.
const uint8_t* PlaceLinks(int p, bool prologue) {
    // A place outside the tables gives null. Both tables share this range, so a place that passes
    // for one also passes for the other.
    if (p < 0 || p >= PLACE_COUNT) return nullptr;
    return prologue ? PlaceLinkTablePrologue[p] : PlaceLinkTable[p];
}

const int* MapLinkRow(int m) {
    // Rows start at map MAPLINK_FIRST, so the map number is shifted down before indexing; a map
    // outside the table gives null.
    if (m < MAPLINK_FIRST || m >= MAPLINK_FIRST + MAPLINK_ROWS) return nullptr;
    return MapLinkTable[m - MAPLINK_FIRST];
}

bool EntryCell(int code, int& x, int& y) {
    // Codes 0 to 2 have no cell in use here. On false x and y stay untouched, so callers set their
    // own defaults beforehand.
    if (code < 3 || code >= ENTRY_CODES) return false;
    x = EntryPointTable[code][0];
    y = EntryPointTable[code][1];
    return true;
}

void PutUnitOnCell(Hito* h, float x, float y) {
    // Position, both previous positions and goal all get the same value, so no leftover step or
    // old goal pulls the unit away from its new cell.
    h->f_X = h->fPrevX = h->fPrev2X = h->fGoalX = h->XMOKU = x;
    h->f_Y = h->fPrevY = h->fPrev2Y = h->fGoalY = h->YMOKU = y;
}

// Puts unit i back into group g, with the log of its form.
void PutBack(Hito* h, int g, int member) {
    // The unit's slot is marked free whether or not the group accepts the soldier; a failed add
    // only shows up in the log. A negative member just selects the shorter log form.
    h->iState |= HITO_FREE;
    const bool ok = Group_AddMember(h->h_num, g);
    if (member >= 0)
        DebugPrintf(ok ? "---Team_Back i:%d, num:%d, h_num:%d ---\n"
                       : "---Team_Back i:%d, num:%d, h_num:%d --- ERROR !!!!!!!!!!!!!!!!!!!!! \n",
                    member, h->TOOSI_NUM, h->h_num);
    else
        DebugPrintf(ok ? "---Team_Back i:%d, h_num:%d ---\n"
                       : "---Team_Back i:%d, h_num:%d --- ERROR !!!!!!!!!!!!!!!!!!!!! \n",
                    h->TOOSI_NUM, h->h_num);
}

} // namespace

// Runs in stages: record the team's position, check that the player really points at side e, let
// Team_SetExitMap fill in the destination, apply the rules of single maps, then open a dialog or
// change the map. The early returns keep whatever was written before them, including the
// destination fields.
void TeamManeger::Team_MapExit(int, int e) {
    int u = Control_Hito;
    // With no controlled unit the leader of the controlled team stands in for it.
    if (u < 0 && ValidTeam(Control_Team)) u = Team_Leader[Control_Team];
    Hito* h = GetHito(u);
    if (!h || !ValidTeam(Control_Team)) return;
    SetGroupPara(h->iGroup, 12, e);
    Team_X[Control_Team] = int(h->f_X);
    Team_Y[Control_Team] = int(h->f_Y);
    if (KeyNavMode) {
        if (NavCode != e) return;
    } else if (MouseUse) {
        // With the button held, the cell clicked for the unit decides; otherwise the tile now
        // under the mouse does. Either must lie on the side being left, so a unit merely standing
        // at the edge does not trigger the exit.
        const int side =
            MouseHold ? EdgeSideOf(int(h->fClickX), int(h->fClickY)) : EdgeSideOf(MouseTileX, MouseTileY);
        if (side != e) return;
    }
    if (!Team_SetExitMap(e)) return;
    switch (g_NowMap) {
    case 52:
        // Side 0 of this map never reaches the common code below: it ends in the leave dialog or
        // in a notice. Other sides follow the normal path.
        if (e != 0) break;
        if (ItemBuffa_Get(1814) && ItemBuffa_Get(1925) && Hito_CountSide(h->iFoeSide) == 0) {
            if (g_NowGroup == 0) {
                ExitSide = 0;
                OpenLeaveDialog();
            } else {
                Notice(NOTICE_HEROGROUPONLY);
            }
        } else {
            Notice(ItemBuffa_Get(1814) && ItemBuffa_Get(1925) ? NOTICE_NEEDBRIDGE : NOTICE_DANGERAHEAD);
        }
        return;
    case 55:
        if (e == 0 && g_NowGroup != 0) {
            Notice(NOTICE_HEROGROUPONLY);
            return;
        }
        break;
    case 59:
        // Item 1819 decides which side is closed: without it side 0, with it side 2. A running
        // EngageTimer closes every side.
        if (!ItemBuffa_Get(1819) && e == 0) return;
        if (ItemBuffa_Get(1819) && e == 2) return;
        if (EngageTimer > 0) return;
        break;
    case 145:
        if (ItemBuffa_Get(1856)) return;
        break;
    default:
        break;
    }
    // Stored before any dialog opens, because the dialogs return here without changing the map and
    // the chosen side would otherwise be lost.
    ExitSide = e;
    if (!CampEnable && Hito_CountSide(h->iFoeSide) > 0) {
        OpenLeaveDialog();
        return;
    }
    // Team_SetExitMap leaves NextPlace at -1 when both links of the side are open, so the route
    // has to be chosen first. With a single destination, an existing second team brings up the
    // swap screen; only without one does the map change at once.
    if (NextPlace < 0) {
        UiState = UI_ROUTE;
        InputUsed = 1;
    } else if (SubTeam >= 0 && Team_Exists(SubTeam)) {
        UiState = UI_REINFORCESWAP;
        InputUsed = 1;
    } else {
        Team_ChangeMap();
    }
}

// Fills the destination fields for side e and returns false if nothing is linked there. Maps from
// 60 up have one destination whatever the side; lower maps have two possible links per side, kept
// in the Choice fields.
bool TeamManeger::Team_SetExitMap(int e) {
    if (g_NowMap >= 60) {
        const int* row = MapLinkRow(g_NowMap);
        if (!row) return false;
        NextPlace = row[0];
        EntryX = row[1];
        EntryY = row[3];
        NextEntry = -1;
        // An entry cell of 0,0 marks a row without an exit. The fields are already overwritten by
        // then, so they mean nothing after false.
        return !(EntryX == 0 && EntryY == 0);
    }
    const uint8_t* links = PlaceLinks(g_NowMap, false);
    if (!links) return false;
    // A row holds four {place, code} pairs. Side 0 uses the first two, from byte 0, and every
    // other side the last two, from byte 4.
    const int r = e != 0 ? 4 : 0;
    NextPlace = -1;
    NextEntry = 0;
    EntryX = EntryY = -1;
    ChoicePlaceL = links[r];
    ChoiceEntryL = links[r + 1];
    ChoicePlaceR = links[r + 2];
    ChoiceEntryR = links[r + 3];
    if (!IsHonpen()) {
        const uint8_t* pro = PlaceLinks(g_NowMap, true);
        // The comparison has to come before the Choice fields are overwritten, since they still
        // hold the ordinary row here. No null check is needed: the same place number has just
        // passed the lookup above.
        if (pro[r + 1] != ChoiceEntryL || pro[r + 3] != ChoiceEntryR) Notice(NOTICE_DANGERAHEAD);
        ChoicePlaceL = pro[r];
        ChoiceEntryL = pro[r + 1];
        ChoicePlaceR = pro[r + 2];
        ChoiceEntryR = pro[r + 3];
    }
    if (ChoiceEntryL == 0 && ChoiceEntryR == 0) return false;
    // Code 0 means a closed link, so with exactly one open the destination is settled. Codes 0 and
    // 5, for example, give NextPlace the right-hand place and NextEntry 5, and the cell then comes
    // from entry 5 of the table.
    if (ChoiceEntryL == 0 || ChoiceEntryR == 0) {
        NextPlace = ChoiceEntryL ? ChoicePlaceL : ChoicePlaceR;
        NextEntry = ChoiceEntryL ? ChoiceEntryL : ChoiceEntryR;
    }
    // Codes 1 and 2 leave EntryX and EntryY at -1; Team_SaveMyGroupPos later turns that into the
    // code itself and 0.
    if (NextEntry >= 3) EntryCell(NextEntry, EntryX, EntryY);
    return true;
}

// Answers the same question as Team_SetExitMap but changes no state, so it can be asked at any
// time. It reads only the ordinary link row, not the prologue one.
bool TeamManeger::Map_HasExit(int e) {
    if (g_NowMap >= 170) return true;
    if (g_NowMap >= 60) {
        const int* row = MapLinkRow(g_NowMap);
        return row && !(row[1] == 0 && row[3] == 0);
    }
    const uint8_t* links = PlaceLinks(g_NowMap, false);
    if (!links) return false;
    const int r = e != 0 ? 4 : 0;
    return links[r + 1] != 0 || links[r + 3] != 0;
}

void TeamManeger::Team_ChangeMap() {
    // The map being left must be copied before g_NowMap is replaced by the destination.
    g_PlayMap = g_NowMap;
    g_NowMap = NextPlace;
    Team_SaveMyGroupPos();
    GameStep = STEP_MAPCHANGE;
}

void TeamManeger::Team_SaveMyGroupPos() {
    // A negative EntryX means there is no cell, so the entry code takes its place: code 1 is saved
    // as X 1, Y 0.
    if (EntryX < 0) EntryX = NextEntry;
    if (EntryY < 0) EntryY = 0;
    SetGroupPara(g_NowGroup, 0, NextPlace);
    // Group parameters hold coordinates as low byte then high byte, X in 2 and 3, Y in 4 and 5. An
    // X of 300 is stored as 44 and 1, since 1 * 256 + 44 = 300.
    SetGroupPara(g_NowGroup, 2, EntryX & 0xFF);
    SetGroupPara(g_NowGroup, 3, (EntryX >> 8) & 0xFF);
    SetGroupPara(g_NowGroup, 4, EntryY & 0xFF);
    SetGroupPara(g_NowGroup, 5, (EntryY >> 8) & 0xFF);
}

// Looks from the side of the controlled unit, or of the team leader if there is none. Without
// either it reports no enemy.
bool TeamManeger::Team_NoEnemy() {
    int ref = Control_Hito;
    if (!GetHito(ref) && ValidTeam(MyTeam)) ref = Team_Leader[MyTeam];
    const Hito* r = GetHito(ref);
    if (!r) return true;
    const int s = r->iSide;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = GetHitoSlot(i);
        if (h->iState & HITO_FREE) continue;
        if (h->iTeam == MyTeam) {
            // Members of the own team count through their targets: a live target hostile to this
            // side means an enemy is near. Units of other teams count directly, but only with a
            // group number above 0.
            if (h->iTargetDist < 0 || h->iTarget < 0) continue;
            const Hito* t = GetHitoSlot(h->iTarget);
            if (t && !(t->iState & HITO_FREE) && t->iFoeSide == s) return false;
        } else if (h->iGroup > 0 && h->iFoeSide == s) {
            return false;
        }
    }
    return true;
}

// Rebuilds the member list of group g from the units on the field and frees their slots. The list
// is cleared first, so soldiers who are not put back are no longer in the group.
void TeamManeger::Team_Back(int g, int t) {
    if (g < 0 || t < 0 || g >= GROUP_COUNT) return;
    Group_ClearMembers(g);
    int byMember[GROUP_MEMBER_SLOTS];
    int found = 0, last = -1;
    for (int m = 0; m < GROUP_MEMBER_SLOTS; ++m) {
        byMember[m] = FindUnitOfGroupSlot(g, m);
        if (byMember[m] >= 0) {
            ++found;
            last = m;
        }
    }
    // True only when the filled slots run from 0 without a gap, so the old order can be kept.
    // Slots 0, 1, 2 give found 3 and last 2, which passes; slots 0 and 2 give found 2 and last 2,
    // which falls through to the scan in unit order. The found test matters because an empty group
    // has last -1, equal to found - 1.
    if (found > 0 && last == found - 1) {
        for (int m = 0; m < found; ++m)
            PutBack(GetHitoSlot(byMember[m]), g, m);
        return;
    }
    for (int i = 0; i < HitoNum; ++i)
        if (Hito_ReturnsToGroup(i, g)) PutBack(GetHitoSlot(i), g, -1);
}

// Picks where an enemy leaving the given map goes and stores it in the EnemyDest fields. Returns
// the place, or -1 if there is no way out. Below map 60 only the second half of the link row is
// used, the half Team_SetExitMap reads for sides other than 0.
int TeamManeger::Map_ExitSet(int map) {
    EnemyPlace = map;
    if (map >= 60) {
        const int* row = MapLinkRow(map);
        if (!row) return -1;
        EnemyDestPlace = row[0];
        EnemyDestX = row[1];
        EnemyDestY = row[3];
        EnemyDestEntry = -1;
        return EnemyDestPlace;
    }
    const uint8_t* links = PlaceLinks(map, false);
    EnemyDestPlace = -1;
    EnemyDestEntry = 0;
    EnemyDestX = 2;
    EnemyDestY = 0;
    if (!links) return -1;
    const int p1 = links[4], c1 = links[5], p2 = links[6], c2 = links[7];
    if (c1 != 0 && (p1 == 21 || p1 == 27)) EnemyDestX = 0;
    int place = -1, code = 0;
    if (c1 != 0 && c2 != 0) {
        // With both links open one is drawn at random; place and code must come from the same
        // draw.
        const bool first = RandN(2) == 0;
        place = first ? p1 : p2;
        code = first ? c1 : c2;
    } else if (c1 != 0) {
        place = p1;
        code = c1;
    } else if (c2 != 0) {
        place = p2;
        code = c2;
    }
    if (place < 0) return -1;
    EnemyDestPlace = place;
    EnemyDestEntry = code;
    // Overwrites the default cell only for codes that have one; for codes 1 and 2 the X and Y set
    // above remain.
    EntryCell(code, EnemyDestX, EnemyDestY);
    return EnemyDestPlace;
}

// Returns the entry code of the first open link between the two places, or -1. The matching cell
// comes back through LinkX and LinkY, which stay at -1 when the code has none.
int TeamManeger::Map_LinkEdge(int from, int to) {
    if (from >= 60) return -1;
    LinkX = LinkY = -1;
    const uint8_t* links = PlaceLinks(from, false);
    if (!links) return -1;
    for (int k = 0; k < 4; ++k) {
        if (links[2 * k] != to || links[2 * k + 1] == 0) continue;
        const int code = links[2 * k + 1];
        EntryCell(code, LinkX, LinkY);
        return code;
    }
    return -1;
}

// Brings player group g onto the map as team 1. Only one second team can exist, so the call is
// refused while SubTeam is set, and nothing is recorded for the group until its units have been
// made.
bool TeamManeger::Team_AllyJoin(int g) {
    if (g < 0 || g >= PLAYER_GROUP_COUNT || SubTeam >= 0) return false;
    const int slot = Hito_NewSlot();
    if (slot < 0) return false;
    int edge = 0;
    // Edge 4 stands for a group already on this map, which ignores the link cell. Otherwise the
    // link from its own place decides: entry code 1 gives edge 2, the rest edge 0.
    if (GetGroupPara(g, 0) == g_NowMap)
        edge = 4;
    else if (Map_LinkEdge(GetGroupPara(g, 0), g_NowMap) == 1)
        edge = 2;
    const bool cell = LinkX >= 0 && LinkY >= 0 && edge != 4;
    if (Team_MakeFromGrBufEdge(g, 1, slot, 0, edge, cell ? LinkX : -1, cell ? LinkY : -1) < 0) return false;
    SetGroupPara(g, 0, g_NowMap);
    SetGroupPara(g, 2, SyutugenPoint_X & 0xFF);
    SetGroupPara(g, 3, (SyutugenPoint_X >> 8) & 0xFF);
    SetGroupPara(g, 4, SyutugenPoint_Y & 0xFF);
    SetGroupPara(g, 5, (SyutugenPoint_Y >> 8) & 0xFF);
    SubTeam = 1;
    Team_Leader[1] = slot;
    SubGroup = g;
    Team_SyutugenPointSet(1, 3, Team_X[1], Team_Y[1]);
    Team_Order[1] = 1;
    Team_SetOrder(1, 1);
    Team_SetAiFlagsMembers(1, 0x100);
    return true;
}

// Moves unit j into the group and team of unit i, who must belong to MyTeam. There is no return
// value; Member_Recruit detects success by comparing the team count before and after.
void TeamManeger::Member_Join(int i, int j, bool notice) {
    Hito* a = GetHito(i);
    Hito* b = GetHito(j);
    if (!a || !b || g_NowMap == 59 || a->iGroup < 0 || a->iTeam != MyTeam || !ValidTeam(MyTeam)) return;
    if (Team_NINZU[MyTeam] >= 20 || b->h_num < 0) return;
    if (b->CHN == 6 || b->CHN == 10 || b->CHN == 19 || b->CHN == 55 || b->CHN == 56) return;
    const int oldTeam = b->iTeam;
    if (notice) {
        if (!ValidTeam(oldTeam) || Team_NINZU[oldTeam] <= 0) return;
        NoticeCode = NOTICE_ENEMYJOINED;
        NoticeTimer = 5;
    }
    // The old team must be reduced before the test for an emptied team below: for its last soldier
    // the count goes from 1 to 0, and only then are the group's size cleared and its stock handed
    // over.
    if (ValidTeam(oldTeam) && Team_NINZU[oldTeam] > 0) --Team_NINZU[oldTeam];
    if (b->h_num == 438) {
        UseTalkBufMap = 1;
        TalkIndex = 6;
        TalkTimer = 3;
        TalkAnchorX = TalkAnchorY = -1;
    }
    const int oldGroup = b->iGroup;
    // A team made of several groups is left out, because its count does not tell which single
    // group has run empty.
    if (ValidTeam(oldTeam) && Team_NINZU[oldTeam] == 0 && !Team_ManyGroups[oldTeam] && oldGroup >= 0 &&
        oldGroup < GROUP_COUNT) {
        SetGroupPara(oldGroup, 1, 0);
        // The stock of an emptied player group goes with its last soldier, not lost.
        if (oldGroup < PLAYER_GROUP_COUNT && oldGroup != a->iGroup)
            ItemStock_MoveAll(oldGroup, a->iGroup, false);
    }
    ++Team_NINZU[MyTeam];
    b->iGroup = a->iGroup;
    b->iTeam = a->iTeam;
    b->iLeader = a->iLeader;
    b->iSide = a->iSide;
    b->iFoeSide = a->iFoeSide;
    // Clears the bit that Team_Rout sets, so a soldier from a routed team does not go on fleeing
    // after joining.
    b->iAct &= ~0x02u;
    b->iSideSteps = 0;
    b->iRetreatDir = a->iRetreatDir;
    b->iKills = b->iKills2 = 0;
    // Runs once the new team and group are set, and before both formations are laid again from
    // their stored parameter 10.
    Member_seiri();
    if (oldGroup >= 0 && oldGroup < GROUP_COUNT) Group_FormationSet(oldGroup, GetGroupPara(oldGroup, 10));
    Group_FormationSet(a->iGroup, GetGroupPara(a->iGroup, 10));
    if (ValidTeam(Control_Team)) Team_SetOrder(Control_Team, Team_Order[Control_Team]);
}

// Takes in all SIDE_ALLY units, either into the player's team or, when they don't fit or the
// leader's CHN is 0, as a separate player group.
bool TeamManeger::Member_Recruit(int n) {
    int players = 0, recruits = 0, lastGroup = -1;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = GetHito(i);
        if (!h) continue;
        if (h->iSide == SIDE_PLAYER) ++players;
        if (h->iSide == SIDE_ALLY) {
            ++recruits;
            lastGroup = h->iGroup;
        }
    }
    if (recruits == 0) return false;
    const Hito* leader = ValidTeam(MyTeam) ? GetHito(Team_Leader[MyTeam]) : nullptr;
    const int a = leader && leader->CHN == 0 ? -1 : n;
    // Keeps the total at 20: n = 5 with 16 player units makes 21 and is refused, with 15 it
    // passes. A leader with CHN 0 gives -1, which skips this check and leads to the separate
    // group.
    if (a >= 1 && a + players >= 21) {
        Notice(NOTICE_REDUCESOLDIERS);
        return false;
    }
    bool done = false;
    if (a >= 0 && recruits + players <= 20) {
        for (int i = 0; i < HITO_MAX; ++i) {
            const Hito* h = GetHito(i);
            if (!h || h->iSide != SIDE_ALLY || !leader) continue;
            const int before = Team_NINZU[MyTeam];
            Member_Join(leader->TOOSI_NUM, i, false);
            if (Team_NINZU[MyTeam] != before) done = true;
        }
    } else {
        int empty = -1;
        // A player group counts as empty when its parameter 1 is 0 or less; the lowest such number
        // is taken.
        for (int g = 0; g < PLAYER_GROUP_COUNT && empty < 0; ++g)
            if (GetGroupPara(g, 1) <= 0) empty = g;
        if (empty < 0) {
            Notice(NOTICE_REDUCEGROUPS);
            return false;
        }
        if (lastGroup >= 0) Group_Move(lastGroup, empty);
        bool first = true;
        for (int i = 0; i < HITO_MAX; ++i) {
            Hito* h = GetHito(i);
            if (!h || h->iSide != SIDE_ALLY) continue;
            h->iGroup = empty;
            // The cell of the first recruit found becomes the stored position of the whole group.
            if (first) {
                const int x = int(h->f_X), y = int(h->f_Y);
                SetGroupPara(empty, 2, x & 0xFF);
                SetGroupPara(empty, 3, (x >> 8) & 0xFF);
                SetGroupPara(empty, 4, y & 0xFF);
                SetGroupPara(empty, 5, (y >> 8) & 0xFF);
                first = false;
            }
        }
        SetGroupPara(empty, 13, 0);
        done = true;
    }
    // Cleared after use so that one recruitment sets the flag once; if nobody joined it stays
    // pending.
    if (done && RecruitFlag >= 1800 && RecruitFlag <= 2047) {
        ItemBuffa_Set(RecruitFlag);
        RecruitFlag = 0;
    }
    return done;
}

// Exchanges the contents of the two teams while the numbers MyTeam and SubTeam stay as they are.
// Control then passes to member m of the new MyTeam. False from the final search means only that m
// was not found; the exchange has already happened.
bool TeamManeger::Team_SwapMyTeam(int m) {
    if (!ValidTeam(MyTeam) || !ValidTeam(SubTeam) || !Team_Exists(SubTeam)) return false;
    const int a = MyTeam, b = SubTeam;
    std::swap(g_NowGroup, SubGroup);
    std::swap(Team_X[a], Team_X[b]);
    std::swap(Team_Y[a], Team_Y[b]);
    std::swap(Team_NINZU[a], Team_NINZU[b]);
    std::swap(Team_Leader[a], Team_Leader[b]);
    std::swap(Team_Flag[a], Team_Flag[b]);
    std::swap(Team_Order[a], Team_Order[b]);
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHito(i);
        if (!h) continue;
        // The else matters: two separate tests would move a unit to b and straight back to a.
        if (h->iTeam == a)
            h->iTeam = b;
        else if (h->iTeam == b)
            h->iTeam = a;
    }
    Member_seiri_sub(a, g_NowGroup);
    Member_seiri_sub(b, SubGroup);
    Group_FormationSet(g_NowGroup, GetGroupPara(g_NowGroup, 10));
    Group_FormationSet(SubGroup, GetGroupPara(SubGroup, 10));
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = GetHito(i);
        if (h && h->iTeam == MyTeam && h->iMemberNo == m) {
            Control_Hito = i;
            return true;
        }
    }
    return false;
}

// Passes control to the other team. Unlike Team_SwapMyTeam it leaves each unit's iTeam and the
// group numbers alone, and picks member 0 of the team now controlled.
bool TeamManeger::Team_ChangeControl() {
    if (!ValidTeam(MyTeam) || !ValidTeam(SubTeam) || !Team_Exists(MyTeam) || !Team_Exists(SubTeam))
        return false;
    const int a = MyTeam, b = SubTeam;
    Control_Team = Control_Team == a ? b : a;
    std::swap(Team_X[a], Team_X[b]);
    std::swap(Team_Y[a], Team_Y[b]);
    std::swap(Team_Leader[a], Team_Leader[b]);
    std::swap(Team_Flag[a], Team_Flag[b]);
    Member_seiri();
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHito(i);
        if (h && h->iTeam == Control_Team && h->iMemberNo == 0) {
            Control_Hito = i;
            // Removes bits 0x80 and 0x20; Team_MembersPassive sets the latter, and the unit now
            // under control must not keep it.
            h->iMove &= ~0xA0u;
            return true;
        }
    }
    return false;
}

void TeamManeger::Member_Swap(int a, int b) {
    Hito* x = GetHito(a);
    Hito* y = GetHito(b);
    // Number 0 can't be traded, since Team_ChangeControl looks for it when handing over control.
    if (!x || !y || x->iMemberNo == 0 || y->iMemberNo == 0) return;
    std::swap(x->iMemberNo, y->iMemberNo);
    Member_seiri();
}

// Team state changes.

void TeamManeger::Team_Rout(int t) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t) h->iAct |= 0x02;
}

// Undoes the two bits Team_RestorePos sets, 0x10 in iMove and 0x04 in iMode. Neutral units are
// left as they are.
void TeamManeger::Team_WakeUp(int t) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHito(i);
        if (!h || h->iTeam != t || h->iSide == SIDE_NEUTRAL) continue;
        if (h->iMove & 0x10) {
            h->iMove &= ~0x10u;
            if (h->iHmFlag6 & 0x20) h->iPoseTime = 63;
        }
        h->iMode &= ~0x04u;
    }
}

static void Engage(int t, uint32_t clearMode) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        if (!h || h->iTeam != t || h->iSide == SIDE_NEUTRAL) continue;
        h->iMode &= ~clearMode;
        h->iAct |= 0x40;
    }
    // Set even if no unit of the team was found.
    EngageState = 1;
}

void TeamManeger::Team_Engage(int t) {
    Engage(t, 0x3000);
}

void TeamManeger::Team_EngageAll(int t) {
    // 0x7000 is the mask of Team_Engage plus bit 0x4000.
    Engage(t, 0x7000);
}

// Hands out the start cells in order of unit slot, not member number, to at most 20 units; further
// ones stay where they are. With asleep false an existing 0x10 bit is kept, not cleared.
void TeamManeger::Team_RestorePos(int t, bool asleep) {
    if (!MapStartCells) return;
    int k = 0;
    for (int i = 0; i < HITO_MAX && k < 20; ++i) {
        Hito* h = GetHito(i);
        if (!h || h->iTeam != t) continue;
        PutUnitOnCell(h, float(MapStartCells[k][0]), float(MapStartCells[k][1]));
        h->iMode |= 0x04;
        if (asleep) h->iMove |= 0x10;
        ++k;
    }
}

void TeamManeger::Team_RestorePosIf(int t, bool asleep) {
    if (MapStartCellsOn) Team_RestorePos(t, asleep);
}

// Member 0 is spared, so the team's first unit stays active while the others get the bit.
void TeamManeger::Team_MembersPassive(int t) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHitoSlot(i);
        if (h->iTeam == t && h->iMemberNo != 0) h->iMove |= 0x20;
    }
}

void TeamManeger::Team_HoldBack(int t) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHitoSlot(i);
        if (h->iTeam == t) h->iAct |= 0x10000;
    }
}
