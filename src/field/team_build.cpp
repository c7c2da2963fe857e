// Team builders from group records, templates and character kinds; appearance points; placement
// around a point by formation; the spiral free-cell searches; the map's groups; the body step test.
#include "field/team_build.h"

#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/sequence_state.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/log.h"

// Builds teams of units on the current map and sets where they stand. An appearance point is
// worked out from a group record, a template or a map edge and left in SyutugenPoint_X,
// SyutugenPoint_Y and SyutugenPoint_DIR, to be passed to a builder. The group and template
// builders shift it to a free cell, store that as the team's position and let MakeMembers create
// the units there. The extra and other teams are then spread out in formation. Cell searches
// answer through FreePointX and FreePointY, so the result has to be used before the next search.
int SyutugenPoint_X = 0;
int SyutugenPoint_Y = 0;
int SyutugenPoint_DIR = 2;
int LeaderHnum = 0;
int ExtraUnitCount = 0;
int RecruitFlag = 0;
int ReinforceReady = 0;
int EnemyGroupHit = 0;
int EntryX = -1;
int EntryY = -1;
int NextPlace = 0;
int NextEntry = 0;
int ChoicePlaceL = 0, ChoiceEntryL = 0, ChoicePlaceR = 0, ChoiceEntryR = 0;
int EnemyDestX = 0, EnemyDestY = 0, EnemyDestEntry = 0;
int LinkX = -1;
int LinkY = -1;
int KindTally[KIND_TALLY_MAX][2] = {};
int KindTallyRef[KIND_TALLY_MAX][2] = {};

// Cells and links that use -1 for none go back to -1, not 0, because 0 is a usable coordinate for
// them.
void TeamBuild_ResetState() {
    SyutugenPoint_X = SyutugenPoint_Y = 0;
    SyutugenPoint_DIR = 2;
    LeaderHnum = ExtraUnitCount = RecruitFlag = ReinforceReady = EnemyGroupHit = 0;
    EntryX = EntryY = -1;
    NextPlace = NextEntry = 0;
    ChoicePlaceL = ChoiceEntryL = ChoicePlaceR = ChoiceEntryR = 0;
    EnemyDestX = EnemyDestY = EnemyDestEntry = 0;
    LinkX = LinkY = -1;
    // Both columns are cleared, since a character of 0 is what marks an entry as empty.
    for (int i = 0; i < KIND_TALLY_MAX; ++i)
        KindTally[i][0] = KindTally[i][1] = KindTallyRef[i][0] = KindTallyRef[i][1] = 0;
}

// The map's left edge is added because the playable area need not begin at column 0. An odd width
// rounds down.
static int CentreColumn() {
    return MapLeft + MapTilesW / 2;
}
static int CentreRow() {
    return MapTop + MapTilesH / 2;
}

// Byte f of group g as a signed byte (facings and codes stored as -1 read negative).
static int GroupSigned(int g, int f) {
    // A value that is already negative passes through. Otherwise the low byte is read as signed:
    // 255 becomes -1, while 3 stays 3.
    const int v = GetGroupPara(g, f);
    return v < 0 ? v : int(int8_t(uint8_t(v)));
}

// Bytes 2 and 3 hold the column, low byte first: 44 and 1 give 44 + 256 = 300.
static int GroupX(int g) {
    return GetGroupPara(g, 2) | (GetGroupPara(g, 3) << 8);
}
static int GroupY(int g) {
    return GetGroupPara(g, 4) | (GetGroupPara(g, 5) << 8);
}

// Entry codes 0..3 of links without a fixed cell, stored as x + y of the point.
static void ApplyEdgeCode(int& x, int& y) {
    // Only the sum counts, so (2,0), (1,1) and (0,2) are all code 2. A real cell such as (49,122)
    // sums to 171 and is left as it is. The points near the top and bottom stand 6 cells inside
    // the map.
    switch (x + y) {
    case 0:
    case 3:
        x = CentreColumn();
        y = CentreRow();
        break;
    case 1:
        x = CentreColumn();
        y = MapBottom - 6;
        break;
    case 2:
        x = CentreColumn();
        y = MapTop + 6;
        break;
    default:
        break;
    }
}

// Character of member value h (soldier number or 1000 + template row).
static int MemberChara(int h) {
    return GetSoldierPara(h, SOLDIER_CLASS);
}

// Sets unit i's position fields to the cell (not the rest cell).
static void PutOnCell(Hito* h, int x, int y) {
    // Previous, current and goal positions are made equal, so no movement from the old place is
    // left over.
    h->f_X = h->fPrevX = h->fPrev2X = h->fGoalX = h->XMOKU = float(x);
    h->f_Y = h->fPrevY = h->fPrev2Y = h->fGoalY = h->YMOKU = float(y);
}

static void SetFormOffset(Hito* h, int formation, int k) {
    // The leader comes in with k = -1 and stands on the point itself. Followers take formation
    // rows from 0 up.
    if (k < 0) {
        h->iFormX = h->iFormY = 0;
        return;
    }
    h->iFormX = TeamManeger::Formation_Get(formation, k, 0);
    h->iFormY = TeamManeger::Formation_Get(formation, k, 1);
}

// Shared body of the two team builders: the members of a group or a template into team slots.
struct TeamSource {
    int group;       // group record, or -3 for a template
    const int* tmpl; // template ints, or nullptr
    // A template keeps its count at index 1, the same place as a group record, so both sources are
    // read with the same field numbers.
    int Count() const { return tmpl ? tmpl[1] : GetGroupPara(group, 1); }
    int Byte(int f) const { return tmpl ? tmpl[f] : GetGroupPara(group, f); }
    int Member(int j) const {
        if (!tmpl) return GetGroupMember(group, j);
        // Template members are stored one higher than the number used, which leaves 0 free to mark
        // an empty place. 461 gives soldier 460, and 1001 gives NAMED_HNUM_BASE itself.
        const int v = tmpl[TEMPLATE_MEMBERS + j];
        if (v <= 0) return -1;
        return v > 1000 ? NAMED_HNUM_BASE + (v - 1001) : v - 1;
    }
};

// Returns whether a member number was found, which is not the same as a unit having been made: a
// number with an unusable character or no free slot still counts. Team_X and Team_Y must be set
// before the call, as every unit starts on that cell.
static bool MakeMembers(const TeamSource& src, int sideType, int formation, int retreat, int facing,
                        int leader, int team, bool heldBack) {
    const int n = src.Count();
    const int x = Team_X[team], y = Team_Y[team];
    bool read = false;
    // The order number rises only when a unit is really created, so skipped members leave no gaps
    // in the formation. The first unit made gets -1 and thereby the leader's zero offset.
    int k = -1;
    for (int j = 0; j < n && j < GROUP_MEMBER_SLOTS && k < GROUP_MEMBER_SLOTS - 1; ++j) {
        const int h = src.Member(j);
        if (h < 0) continue;
        read = true;
        const int c = MemberChara(h);
        if (c < 0 || c > 249) continue;
        const int slot = TeamManeger::Hito_NewSlot();
        if (slot < 0) continue;
        Hito* u = TeamManeger::GetHitoSlot(slot);
        u->Initialize(slot, c, team, h, k, leader, 0, x, y, 0, 0, sideType, retreat, src.group, facing, 0, 0,
                      0, 0, 0);
        // Only the last two digits choose the formation, so 103 uses the same offsets as 3.
        SetFormOffset(u, formation % 100, k);
        const int kind = src.Byte(9);
        // These two mode bits are tested together in Hito_Melee, which calls Team_Engage for the
        // team when one of its marked units is attacked.
        if (kind == 2) u->iMode |= 0x2000;
        if (kind == 4) u->iMode |= 0x1000;
        if (heldBack) u->iMove |= 0x10000;
        ++k;
    }
    return read;
}

bool TeamManeger::MakeTeamFromGrBuf(int g, int sideType, int x, int y, int formation, int retreat, int facing,
                                    int leader, int team) {
    if (g < 0 || g >= GROUP_COUNT || team < 0 || team >= TEAM_MAX) return false;
    // Groups above 15 whose stored point lies beyond the map are brought back inside. Row 0 is not
    // final here: the row rule further down turns it into the centre row.
    if (g > 15 && (x > MapRight || y > MapBottom)) {
        if (g_NowMap == 29 || g_NowMap == 45) {
            x = 32;
            y = 27;
        } else {
            x = CentreColumn();
            y = 0;
        }
    } else if (x < 1) {
        x = CentreColumn();
    }
    // Rows below 1 are codes: -1 is near the bottom, -2 near the top, and anything else the centre
    // row.
    if (y < 1) y = y == -1 ? MapBottom - 6 : y == -2 ? MapTop + 6 : CentreRow();
    Team_FindFreePoint(x, y, leader);
    // The count is stored before it is tested, so a group without members leaves the team with
    // that count and no units.
    const int n = GetGroupPara(g, 1);
    Team_NINZU[team] = n;
    if (n < 1) {
        OutputDebugString("grope set error!!! \n");
        return false;
    }
    // The free cell is copied at once, because MakeMembers reads the team's position from here.
    Team_X[team] = FreePointX;
    Team_Y[team] = FreePointY;
    Team_Flag[team] = GetGroupPara(g, 13);
    return MakeMembers(TeamSource{g, nullptr}, sideType, formation, retreat, facing, leader, team, false);
}

// Unlike the group builder, this returns true once the template has a positive count, whether or
// not any unit could be created. Template entry 13 serves both as the team flag and as the side
// type.
bool TeamManeger::MakeTeamFromData(const int* tmpl, int x, int y, int leader, int team, int, bool heldBack) {
    if (!tmpl || team < 0 || team >= TEAM_MAX) return false;
    if (x < 1) x = CentreColumn();
    if (y < 1) y = y == -1 ? MapBottom - 6 : y == -2 ? MapTop + 6 : CentreRow();
    Team_FindFreePoint(x, y, leader);
    const int n = tmpl[1];
    Team_NINZU[team] = n;
    if (n < 1) {
        OutputDebugString("MakeTeamFromData grope set error!!! \n");
        return false;
    }
    Team_X[team] = FreePointX;
    Team_Y[team] = FreePointY;
    Team_Flag[team] = tmpl[13];
    // These defaults stay for a facing above 3. A facing of 0 to 3 retreats the opposite way: 0
    // gives 2, 1 gives 3, 2 gives 0 and 3 gives 1. A negative one faces 0 and keeps retreat value
    // 4.
    int facing = 2, retreat = 4;
    if (tmpl[12] < 0) {
        facing = 0;
    } else if (tmpl[12] <= 3) {
        facing = tmpl[12];
        retreat = (facing - 2) & 3;
    }
    MakeMembers(TeamSource{-3, tmpl}, tmpl[13], tmpl[10], retreat, facing, leader, team, heldBack);
    return true;
}

// Creates n units of one character. With flag 4 they stand on the map's start cells, otherwise
// Initialize receives the placement and the two corner points. Flag 1 chooses the side type and
// group for start-cell units, and flag 8 their facing and mode bit.
bool TeamManeger::MakeTeamFromKind(int chn, int n, int placement, int x0, int y0, int x1, int y1,
                                   int levelGain, int team, int flags) {
    if (team < 0 || team >= TEAM_MAX) return false;
    const int leader = EventTeam >= 0 && EventTeam < TEAM_MAX ? Team_Leader[EventTeam] : 0;
    // When IsHonpen is false the number is cut to two thirds, but not below one: 10 becomes 6, and
    // 1 stays 1.
    if (!IsHonpen()) n = n * 2 / 3 > 1 ? n * 2 / 3 : 1;
    if (!g_bMapAtrReady) return false;
    if (placement < 0 && (x0 >= MapTilesW + MapLeft || y0 >= MapTilesH + MapTop)) return false;
    if (chn < 0 || chn > 249) return false;
    Team_NINZU[team] = n;
    int k = 0;
    for (int j = 0; j < n; ++j) {
        const int slot = Hito_NewSlot();
        if (slot < 0) continue;
        Hito* u = GetHitoSlot(slot);
        if (flags & 4) {
            // Twenty start cells are used. Units from the 21st on share the last one.
            const int e = j < 20 ? j : 19;
            const int cx = MapStartCells ? MapStartCells[e][0] : 0;
            const int cy = MapStartCells ? MapStartCells[e][1] : 0;
            const int facing = (flags & 8) ? (g_NowMap == 26 ? 1 : 2) : 2;
            if (flags & 1) {
                u->Initialize(slot, chn, team, chn + 999, k, leader, 0, cx, cy, 0, 0, 1, 4, -1, facing, 1, 0,
                              0, 0, 0);
            } else {
                u->Initialize(slot, chn, team, chn + 999, k, leader, 0, cx, cy, 0, 0, 0, 0, GROUP_PUTASIDE,
                              facing, 1, 0, 0, 0, 0);
                u->iMove |= 0x10000;
            }
            // Bit 0x4000 makes Hito_KnockBack refuse to push the unit, and makes Hito_Death call
            // Team_EngageAll for its team.
            u->iMode |= (flags & 8) ? 0x4000 : 0x1000;
        } else {
            u->Initialize(slot, chn, team, chn + 999, k, leader, placement, x0, y0, x1, y1, 1, 4, -1, 4, 0, 0,
                          0, 0, 0);
        }
        // Levels are added after Initialize, because they are increases on top of the values it
        // has set.
        Hito_AddLevel(slot, levelGain);
        ++k;
    }
    // On map 129 the event team's leader also gets a talk entry, whose number depends on story
    // flag 1888.
    if (g_NowMap == 129) {
        if (Hito* l = GetHito(leader)) {
            l->iTalkKind = 1;
            l->iTalkId = ItemBuffa_Get(1888) ? 3 : 1;
        }
    }
    return true;
}

// Edge 2 gives facing 2 and retreat 2. Edge 4, the map centre, gives facing 0 and retreat 2. A
// group without members is refused before the shared point is changed.
int TeamManeger::Team_MakeFromGrBufEdge(int g, int team, int leader, int sideType, int edge, int x, int y) {
    if (GetGroupPara(g, 1) < 1) return -1;
    SyutugenPoint_Edge(g, edge, x, y);
    const int retreat = edge >= 4 ? 2 : edge;
    const int facing = edge == 2 ? 2 : 0;
    return MakeTeamFromGrBuf(g, sideType, SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10), retreat,
                             facing, leader, team)
               ? 1
               : -1;
}

// A null template leaves the old point in place, and the builder then returns false.
bool TeamManeger::Team_MakeFromTemplateAt(const int* tmpl, int leader, int team) {
    SyutugenPoint_FromData(tmpl);
    return MakeTeamFromData(tmpl, SyutugenPoint_X, SyutugenPoint_Y, leader, team, 0, false);
}

// Team_NINZU is not raised here, so a caller that wants the unit counted must do it.
// Team_MakeEventHito does raise it.
int TeamManeger::Team_MakeHito(int chn, int x, int y, int levelGain, int sideType, int team) {
    if (chn < 0 || chn > 249) return -1;
    const int slot = Hito_NewSlot();
    if (slot < 0) return -1;
    GetHitoSlot(slot)->Initialize(slot, chn, team, chn + 999, 0, 0, 0, x, y, 0, 0, sideType, 0, -1, 2, 0, 0,
                                  0, 0, 0);
    Hito_AddLevel(slot, levelGain);
    return slot;
}

int TeamManeger::Team_MakeEventHito(int chn, int x, int y, int levelGain) {
    if (chn < 0 || chn > 249) return 0;
    if (EventTeam < 0 || EventTeam >= TEAM_MAX) return -1;
    const int slot = Hito_NewSlot();
    if (slot < 0) return -1;
    GetHitoSlot(slot)->Initialize(slot, chn, EventTeam, chn + 999, 0, 0, 0, x, y, 0, 0, 1, 0, -1, 0, 0, 0, 0,
                                  0, 0);
    Hito_AddLevel(slot, levelGain);
    ++Team_NINZU[EventTeam];
    return slot;
}

// Appearance points.

void TeamManeger::SyutugenPoint_FromGroup(int g) {
    SyutugenPoint_FromGrBuf(g);
    // The point is in cells and the view in pixels, 16 to a cell.
    MapView_Follow(float(SyutugenPoint_X * 16), float(SyutugenPoint_Y * 16), false);
}

void TeamManeger::SyutugenPoint_FromGrBuf(int g) {
    int x = GroupX(g), y = GroupY(g);
    // A group that is on no map, or whose point exceeds the map size, is reset to (0,0), which the
    // edge code then turns into the map centre.
    if (GetGroupPara(g, 0) < 0) x = y = 0;
    const int d = GroupSigned(g, 12);
    SyutugenPoint_DIR = d >= 0 && d <= 3 ? d : 2;
    if (x > MapTilesW || y > MapTilesH) x = y = 0;
    // On map 9 the top entry of groups above 16 has a fixed cell instead of the usual centre
    // column.
    if (g > 16 && g_NowMap == 9 && x + y == 2) {
        x = 20;
        y = 6;
    } else {
        ApplyEdgeCode(x, y);
    }
    SyutugenPoint_X = x;
    SyutugenPoint_Y = y;
}

void TeamManeger::SyutugenPoint_FromData(const int* tmpl) {
    if (!tmpl) return;
    // Entries 2 and 4 hold whole coordinates, so the high-byte entries 3 and 5 that a group record
    // needs are not read.
    int x = tmpl[2], y = tmpl[4];
    SyutugenPoint_DIR = tmpl[12] > 3 ? 2 : tmpl[12];
    ApplyEdgeCode(x, y);
    SyutugenPoint_X = x;
    SyutugenPoint_Y = y;
}

void TeamManeger::SyutugenPoint_FromDataAt(const int (*tmpls)[TEMPLATE_INTS], int i) {
    if (tmpls) SyutugenPoint_FromData(tmpls[i]);
}

// Edges 1, 2 and 3 are left, bottom and right, 4 is the map centre, and any other value is the
// top. The group number is not used.
void TeamManeger::SyutugenPoint_Edge(int, int edge, int x, int y) {
    switch (edge) {
    case 1:
        SyutugenPoint_X = MapLeft + 6;
        SyutugenPoint_Y = CentreRow();
        SyutugenPoint_DIR = 1;
        break;
    case 2:
        SyutugenPoint_X = CentreColumn();
        SyutugenPoint_Y = MapBottom - 6;
        SyutugenPoint_DIR = 2;
        break;
    case 3:
        SyutugenPoint_X = MapRight - 8;
        SyutugenPoint_Y = CentreRow();
        SyutugenPoint_DIR = 3;
        break;
    case 4:
        SyutugenPoint_X = CentreColumn();
        SyutugenPoint_Y = CentreRow();
        SyutugenPoint_DIR = 0;
        break;
    default:
        SyutugenPoint_X = CentreColumn();
        SyutugenPoint_Y = MapTop + 6;
        SyutugenPoint_DIR = 0;
        break;
    }
    // A coordinate of 0 or more replaces that of the edge, each on its own, while the direction
    // still comes from the edge.
    if (x >= 0) SyutugenPoint_X = x;
    if (y >= 0) SyutugenPoint_Y = y;
}

// Without a team of my own, row 0 is assumed. SyutugenPoint_DIR keeps its earlier value.
void TeamManeger::SyutugenPoint_OppositeMyTeam() {
    SyutugenPoint_X = CentreColumn();
    const int my = MyTeam >= 0 && MyTeam < TEAM_MAX ? Team_Y[MyTeam] : 0;
    SyutugenPoint_Y = my < CentreRow() ? MapBottom - 6 : MapTop + 6;
}

void TeamManeger::SyutugenPoint_AvoidMyTeam() {
    if (MyTeam < 0 || MyTeam >= TEAM_MAX) return;
    // A point more than 10 cells from my team is kept.
    if (Distance(float(SyutugenPoint_X), float(SyutugenPoint_Y), float(Team_X[MyTeam]),
                 float(Team_Y[MyTeam])) > 10.0f)
        return;
    const int c = CentreRow();
    SyutugenPoint_X = CentreColumn();
    // The point moves to another band of rows: with the centre at row 30, row 28 goes to the top
    // entry, while row 10 goes to row 30.
    SyutugenPoint_Y = (c - 6 < SyutugenPoint_Y && SyutugenPoint_Y < c + 6) ? MapTop + 6 : c;
}

// Placement.

void TeamManeger::Team_SyutugenPointSet(int t, int mode, int x, int y) {
    // Modes 0 to 3 use formations 9 to 12. The first unit of the team in slot order takes the
    // point itself, and the k-th after it takes formation row k - 1.
    if (t < 0 || t >= TEAM_MAX || mode < 0 || mode > 3) return;
    if (x < 0) {
        OutputDebugString("====== Team_SyutugenPointSet LX < 0 !!! =====\n");
        x = (MapRight - MapLeft) / 2;
    }
    // Modes 2 and 3 start from the bottom of the map, modes 0 and 1 from the top.
    if (y < 0) y = mode >= 2 ? MapBottom - 2 : MapTop;
    const int f = 9 + mode;
    int k = 0;
    for (int i = 0; i < HITO_MAX && k < 20; ++i) {
        Hito* h = GetHito(i);
        if (!h || h->iTeam != t) continue;
        const int tx = k == 0 ? x : x + Formation_Get(f, k - 1, 0);
        const int ty = k == 0 ? y : y + Formation_Get(f, k - 1, 1);
        if (mode == 3 && k > 0)
            Team_FindPassablePoint(tx, ty, i);
        else
            Team_FindFreePoint(tx, ty, i);
        PutOnCell(h, FreePointX, FreePointY);
        ++k;
    }
}

// The first unit found is left where it stands. Only the others are placed, around the given point
// and not around that unit's own cell.
void TeamManeger::Team_FormationSet(int t, int f, int x, int y) {
    if (t < 0 || t >= TEAM_MAX || f < 0 || f > 12) return;
    int k = 0;
    for (int i = 0; i < HITO_MAX && k < 20; ++i) {
        Hito* h = GetHito(i);
        if (!h || h->iTeam != t) continue;
        if (k > 0) {
            Team_FindPassablePoint(x + Formation_Get(f, k - 1, 0), y + Formation_Get(f, k - 1, 1), i);
            PutOnCell(h, FreePointX, FreePointY);
        }
        ++k;
    }
}

// The map's groups.

int TeamManeger::Map_MarkedGroupSet(int map, int leader, int team, int excluded) {
    // Builds the first group marked by 3 in byte 13 that belongs to the map. If building it fails,
    // no further group is tried. The group already used by another team is passed as excluded, so
    // that it does not appear twice.
    if (!IsHonpen() && (map == 8 || map == 11 || map == 26)) return -1;
    for (int g = 16; g < GROUP_COUNT; ++g) {
        if (g == excluded || GetGroupPara(g, 1) < 1 || GetGroupPara(g, 13) != 3 || GetGroupPara(g, 0) != map)
            continue;
        SyutugenPoint_FromGrBuf(g);
        // This must follow the point's calculation and come before the build, as it shifts a point
        // that lies too close to my team.
        SyutugenPoint_AvoidMyTeam();
        const int e = GroupSigned(g, 12);
        int facing, retreat;
        // Facing codes outside 0 to 3, and all maps above 170, get retreat value 4. Code 0 is
        // turned to facing 2 with retreat 0, while code 1 keeps facing 1 and retreats to 3.
        if (e < 0 || map > 170 || e > 3) {
            facing = e < 0 ? 0 : 2;
            retreat = 4;
        } else {
            facing = e == 0 ? 2 : e;
            retreat = (facing - 2) & 3;
        }
        SetGroupPara(g, 14, GetGroupPara(g, 14) | 0x01);
        // Map 53 has a fixed cell. It is set last so that it overrides both the record and the
        // shift away from my team.
        if (map == 53) {
            SyutugenPoint_X = 63;
            SyutugenPoint_Y = 142;
        }
        if (!MakeTeamFromGrBuf(g, 1, SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10), retreat, facing,
                               leader, team))
            return -1;
        // A positive byte 6 takes precedence over the computed bonus. The levels go to units
        // already in the team, so this has to follow the build.
        const int levels = GetGroupPara(g, 6) > 0 ? GetGroupPara(g, 6) : GetGroupLevelBonus(g);
        if (levels > 0) Team_AddLevel(team, levels);
        return g;
    }
    return -1;
}

// Counts by the record alone. The excluded group and the maps that Map_MarkedGroupSet refuses are
// not considered here.
int TeamManeger::Map_MarkedGroupCount(int map) {
    int n = 0;
    for (int g = 16; g < GROUP_COUNT; ++g)
        if (GetGroupPara(g, 1) >= 1 && GetGroupPara(g, 13) == 3 && GetGroupPara(g, 0) == map) ++n;
    return n;
}

// Allies come only when there is no other team, and they are taken from groups not marked by 3 in
// byte 13. The first match decides the result.
int TeamManeger::Map_AllyGroupSet(int map, int leader) {
    if (OtherTeam >= 0) return -1;
    if (map == 4 || map == 152 || map == 21 || map == 27 || map == 97 || map == 102) return -1;
    if (!IsHonpen() && (map == 89 || map == 100)) return -1;
    if (IsHonpen() && (map == 0 || map == 73)) return -1;
    for (int g = 16; g < GROUP_COUNT; ++g) {
        if (g == g_NowGroup || GetGroupPara(g, 1) < 1 || GetGroupPara(g, 13) == 3 ||
            GetGroupPara(g, 0) != map)
            continue;
        AllyGroup = g;
        SyutugenPoint_FromGrBuf(g);
        if (map == 25) SyutugenPoint_OppositeMyTeam();
        return MakeTeamFromGrBuf(g, 2, SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10), 4, 2, leader,
                                 AllyTeam)
                   ? g
                   : -1;
    }
    return -1;
}

// Brings a second player group on the map into SubTeam, skipping the group being played. Facing
// codes above 3 give facing 2, negative ones facing 0, both with retreat 2.
int TeamManeger::Map_PlayerGroupSet(int map, int leader) {
    if (SubTeam < 0 || SubTeam >= TEAM_MAX) return -1;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g) {
        if (g == g_NowGroup || GetGroupPara(g, 1) < 1 || GetGroupPara(g, 0) != map) continue;
        SyutugenPoint_FromGrBuf(g);
        const int e = GroupSigned(g, 12);
        int facing = 2, retreat = 2;
        if (e >= 0 && e <= 3) {
            facing = e;
            retreat = (facing - 2) & 3;
        } else if (e < 0) {
            facing = 0;
        }
        return MakeTeamFromGrBuf(g, 0, SyutugenPoint_X, SyutugenPoint_Y, GetGroupPara(g, 10), retreat, facing,
                                 leader, SubTeam)
                   ? g
                   : -1;
    }
    return -1;
}

// The group being played is counted too if it is on this map.
int TeamManeger::Map_PlayerGroupCount(int map) {
    int n = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (GetGroupPara(g, 1) >= 1 && GetGroupPara(g, 0) == map) ++n;
    return n;
}

// Placement mode 2 when the team stands below the map's middle row, else 1.
static int MiddleRowMode(int t) {
    return Team_Y[t] > (MapTop + MapBottom) / 2 ? 2 : 1;
}

// The extra team is always team 4. ExtraTeam is set first and put back to -1 on failure, so a
// later call can try again.
bool TeamManeger::Team_ExtraSet(int map, int mode) {
    if (ExtraTeam >= 0) return false;
    ExtraTeam = 4;
    const int slot = Hito_NewSlot();
    if (slot < 0) {
        ExtraTeam = -1;
        Team_Leader[4] = 0;
        return false;
    }
    Team_Leader[4] = slot;
    // On failure ExtraGroup becomes -1, which excludes nothing when Team_OtherSet passes it on.
    ExtraGroup = Map_MarkedGroupSet(map, slot, 4, OtherGroup);
    if (ExtraGroup < 0) {
        ExtraTeam = -1;
        Team_Leader[4] = 0;
        return false;
    }
    // The mode can be chosen only now, because it depends on the team row that the build has just
    // stored.
    if (mode < 0) mode = MiddleRowMode(4);
    Team_SetDir(4, mode);
    Team_DirSet(4, 99);
    Team_SyutugenPointSet(4, mode, Team_X[4], Team_Y[4]);
    Team_SetAiFlagsMembers(4, 0x100);
    Team_Order[4] = 1;
    return true;
}

// Works like Team_ExtraSet on the current map, but with direction 2 fixed and the placement mode
// always taken from the team's row.
bool TeamManeger::Team_ExtraSetHere() {
    if (ExtraTeam >= 0) return false;
    ExtraTeam = 4;
    const int slot = Hito_NewSlot();
    if (slot < 0) {
        ExtraTeam = -1;
        Team_Leader[4] = 0;
        return false;
    }
    Team_Leader[4] = slot;
    ExtraGroup = Map_MarkedGroupSet(g_NowMap, slot, 4, OtherGroup);
    if (ExtraGroup < 0) {
        ExtraTeam = -1;
        Team_Leader[4] = 0;
        return false;
    }
    Team_SetDir(4, 2);
    Team_DirSet(4, 99);
    Team_SyutugenPointSet(4, MiddleRowMode(4), Team_X[4], Team_Y[4]);
    Team_SetAiFlagsMembers(4, 0x100);
    Team_Order[4] = 1;
    return true;
}

bool TeamManeger::Team_OtherSet(int map, int mode) {
    if (OtherTeam < 0 || OtherTeam >= TEAM_MAX) return false;
    const int slot = Hito_PeekSlot();
    if (slot < 0) return false;
    // The leader's slot is stored before the build, because the builder hands it to each member.
    Team_Leader[OtherTeam] = slot;
    OtherGroup = Map_MarkedGroupSet(map, slot, OtherTeam, ExtraGroup);
    if (OtherGroup < 0) return false;
    if (mode < 0) mode = MiddleRowMode(OtherTeam);
    // The row of -1 puts the team at the edge of its mode: mode 1 starts at the top row, mode 2
    // two rows above the bottom.
    Team_SyutugenPointSet(OtherTeam, mode, Team_X[OtherTeam], -1);
    Team_SetAiFlagsMembers(OtherTeam, 0x100);
    Team_Order[OtherTeam] = 1;
    return true;
}

// Body step test.

bool TeamManeger::Hito_TerrainCheck(int d, int x, int y, int u) {
    Hito* h = GetHito(u);
    if (!h) return true;
    h->iMoveResult = 0;
    h->iStepDX = h->iStepDY = 0;
    if (d < 0 || d > 3) return false;
    if ((d == 0 && h->iMinY >= y) || (d == 1 && h->iMinX >= x) || (d == 2 && y >= h->iMaxY) ||
        (d == 3 && x >= h->iMaxX)) {
        h->iMoveResult = d + 8;
        return true;
    }
    // Units with this flag ignore terrain, but the limits above still hold for them.
    if (!(h->iHmFlag2 & 0x10)) {
        // Cells entering the body's footprint: a start cell, a run direction and a length.
        int cx = 0, cy = 0, dx = 0, dy = 0, n = 1;
        const int s = h->iSize;
        // The top row of the body is not tested sideways. A unit of size 3 at (10,20) tests
        // (10..12,20) going up, (9,21) and (9,22) going left, (10..12,23) going down, and (13,21)
        // and (13,22) going right. Sizes outside 2 to 4 test one neighbouring cell.
        if (s >= 2 && s <= 4) {
            switch (d) {
            case 0:
                cx = x, cy = y, dx = 1, n = s;
                break;
            case 1:
                cx = x - 1, cy = y + 1, dy = 1, n = s - 1;
                break;
            case 2:
                cx = x, cy = y + s, dx = 1, n = s;
                break;
            default:
                cx = x + s, cy = y + 1, dy = 1, n = s - 1;
                break;
            }
        } else {
            const int ox[4] = {0, -1, 0, 1}, oy[4] = {-1, 0, 1, 0};
            cx = x + ox[d];
            cy = y + oy[d];
        }
        for (int i = 0; i < n; ++i) {
            if (MapAtr_Get(cx + dx * i, cy + dy * i) & 0x80) {
                h->iMoveResult = d + 4;
                return true;
            }
        }
    }
    const int sx[4] = {0, -1, 0, 1}, sy[4] = {-1, 0, 1, 0};
    h->iStepDX = sx[d];
    h->iStepDY = sy[d];
    return false;
}

// The event teams of story flags 1932 (an enemy band) and 1933 (allies): ten soldiers each on map 23.
const int EventTeamTemplates[2][TEMPLATE_INTS] = {
    {23,  10,  49,  0,   122, 0,   0,   0,   0, 3, 1, 0, 2, 1, 0, 0, 461, 462,
     463, 464, 465, 466, 467, 468, 469, 470, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0},
    {23,  10,  13,  0,   122, 0,   0,   0,   0, 3, 2, 0, 0, 2, 0, 0, 471, 472,
     473, 474, 475, 476, 477, 478, 479, 480, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0},
};
