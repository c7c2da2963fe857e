/*
 * Builds a seeded field of units on a generated map, advances it tick by tick, and reports on it
 * as a hash or as the first broken rule. Build clears the global field state, seeds the random
 * generator, lays the map and then places the teams on it. Tick works on those globals, while the
 * harness object keeps just the scenario, the tick count and the dying records. Two harnesses
 * therefore share one field, and a later Build replaces what an earlier one made. Check updates
 * the dying records as it goes, so it belongs after each Tick.
 */
#include "support/field_harness.h"

#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "sequence/logic_tick.h"
#include "ui/dialog.h"

#include <cstdio>
#include <cstring>

namespace {

int g_W = 0, g_H = 0; // map size in cells

// Bit 0x80 marks a blocked cell. Cells off the map are ignored, so a Rect may overhang an edge
// without wrapping into the next row.
void Block(int x, int y) {
    if (x >= 0 && y >= 0 && x < g_W && y < g_H) mapatrdata[x + y * g_W] |= 0x80;
}

void Rect(int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            Block(x + i, y + j);
}

void MakeMap(FieldMapKind kind) {
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    switch (kind) {
    case FieldMapKind::Open:
        g_W = g_H = 96;
        for (int n = 0; n < 70; ++n)
            Rect(4 + RandN(86), 4 + RandN(86), 1 + RandN(3), 1 + RandN(3));
        break;
    case FieldMapKind::Rooms:
        g_W = g_H = 80;
        // Walls stand at 16, 32, 48 and 64 both ways, which makes 5 by 5 rooms.
        for (int k = 16; k < 80; k += 16) {
            Rect(k, 0, 1, 80);
            Rect(0, k, 80, 1);
        }
        // Two doorways per wall segment between rooms.
        for (int k = 16; k < 80; k += 16)
            for (int s = 0; s < 80; s += 16) {
                // One offset serves both the wall in column k and the wall in row k. With RandN(9)
                // at most 8, the furthest doorway covers s + 10 to s + 13 and stays clear of the
                // crossing wall at s + 16.
                const int d = s + 2 + RandN(9);
                for (int j = 0; j < 4; ++j) {
                    mapatrdata[k + (d + j) * g_W] = 0;
                    mapatrdata[(d + j) + k * g_W] = 0;
                }
            }
        break;
    case FieldMapKind::Corridors:
        g_W = g_H = 64;
        for (int y = 8; y < 64; y += 8) {
            Rect(0, y, 64, 2);
            const int gap = RandN(56);
            for (int x = gap; x < gap + 5; ++x)
                for (int j = 0; j < 2; ++j)
                    mapatrdata[x + (y + j) * g_W] = 0;
        }
        // These rocks come after the gaps are cut, so one can land in a gap and narrow it.
        for (int n = 0; n < 40; ++n)
            Rect(RandN(62), RandN(62), 2, 1);
        break;
    }
    // SetMapSize is given 16 units per cell, so 96 cells become 1536, while the globals below
    // count cells.
    SetMapSize(g_W * 16, g_H * 16);
    g_MapCellsX = g_W;
    g_MapCellsY = g_H;
    MapLeft = MapTop = 0;
    MapRight = MapTilesW = g_W;
    MapBottom = MapTilesH = g_H;
    g_bMapAtrReady = 1;
}

// Characters of the normal body size.
int PickCharacter() {
    for (;;) {
        // A rejected pick draws again, so the count of random numbers used per unit varies.
        const int c = 1 + RandN(60);
        const int code = GetHMBUF(c, 1);
        if (c != 93 && code != 'y' && code != 'f') return c;
    }
}

// Build fills this by position, so reordering the fields would change the teams. The count is an
// upper limit.
struct TeamPlan {
    int team, count, sideType, group, x, y;
    int order; // team order, -1: formation with wandering units
    int formation;
};

// Builds one team around (x, y); the first unit made leads.
void MakeTeam(const TeamPlan& p) {
    // Peeking takes no slot, so the first pass of the loop sees this same one and its unit becomes
    // the leader.
    const int leader = TeamManeger::Hito_PeekSlot();
    if (leader < 0) return;
    Team_X[p.team] = p.x;
    Team_Y[p.team] = p.y;
    Team_Leader[p.team] = leader;
    Team_Order[p.team] = p.order < 0 ? TEAM_ORDER_FORMATION : p.order;
    const int mode = p.order < 0 ? -1 : 0; // set-up order mode: -1 wander
    int made = 0;
    // k is the member number as well as the formation row. The leader gets -1 and no offset; a
    // count of 20 runs k from -1 to 18.
    for (int k = -1; made < p.count && k < TEAM_MEMBER_MAX - 1; ++k) {
        const int slot = TeamManeger::Hito_PeekSlot();
        if (slot < 0) break;
        const int fx = k < 0 ? 0 : FormationTable[p.formation][k][0];
        const int fy = k < 0 ? 0 : FormationTable[p.formation][k][1];
        TeamManeger::Team_FindFreePoint(p.x + fx, p.y + fy, slot);
        // The search leaves its answer in globals, so it is copied before later calls can
        // overwrite it.
        const int x = FreePointX, y = FreePointY;
        TeamManeger::Hito_NewSlot();
        const int c = PickCharacter();
        Hito* h = TeamManeger::GetHitoSlot(slot);
        h->Initialize(slot, c, p.team, 1000 + c, k, leader, 0, x, y, 0, 0, p.sideType, 2, p.group, 2, mode, 0,
                      0, 0, 0);
        // These keep the planned formation offset, even when the free point found lies elsewhere.
        h->iFormX = fx;
        h->iFormY = fy;
        ++made;
    }
    // Stores the number really made, which is below p.count when the slots run out.
    Team_NINZU[p.team] = made;
}

} // namespace

void FieldHarness::Reset() {
    TeamManeger_ResetState();
    Magic_Reset();
    Hito_ReleaseOwnTextures();
    CharStock_Reset();
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    for (FateEntry& e : FateQueue)
        e = FateEntry{};
    TalkTimer = ItemNoticeTimer = PointNoticeTimer = 0;
    UiState = UI_NONE;
    NavCode = -1;
    KeyNavMode = InputDecide = InputUsed = MouseSteer = 0;
    g_AnimClock2 = g_AnimClock3 = 0;
    AnimPhase2 = AnimPhase3 = 0;
    ScrollX = ScrollY = 0;
    g_NowGroup = 0;
    g_bMapAtrReady = 0;
    AutoMove = 1;
    MouseHold = 0;
}

void FieldHarness::Build(FieldMapKind map, FieldScenario scenario, uint32_t seed, int units) {
    Reset();
    AutoMove = 0; // the controlled unit takes the harness's routes as the player's
    // Seeding comes before MakeMap and MakeTeam because both draw random numbers; an extra draw in
    // either shifts everything generated after it.
    RandSeed(seed);
    scenario_ = scenario;
    ticks_ = 0;
    for (int& d : dyingSince_)
        d = -1;
    MakeMap(map);
    const int w = g_W, h = g_H;
    // The last team takes the remainder: 98 units give four teams of 19 and one of 22.
    const int per = units / 5;
    switch (scenario) {
    case FieldScenario::Battle:
        MakeTeam({0, per, 0, 0, w / 4, h / 2, TEAM_ORDER_ATTACK, 1});
        MakeTeam({2, per, 2, -1, w / 4, h / 4, TEAM_ORDER_ATTACK, 2});
        MakeTeam({3, per, 1, 16, 3 * w / 4, h / 2, -1, 3});
        MakeTeam({5, per, 1, -1, 3 * w / 4, 3 * h / 4, 0, 4});
        MakeTeam({6, units - 4 * per, 0, -2, w / 2, h / 2, -1, 0});
        break;
    case FieldScenario::IdleWalk:
        MakeTeam({0, per, 0, 0, w / 4, h / 4, 0, 1});
        MakeTeam({1, per, 0, 1, 3 * w / 4, h / 4, 0, 4});
        MakeTeam({2, per, 2, -1, w / 4, 3 * h / 4, 0, 2});
        MakeTeam({4, per, 2, -1, 3 * w / 4, 3 * h / 4, 0, 7});
        MakeTeam({7, units - 4 * per, 0, -1, w / 2, h / 2, 0, 8});
        break;
    case FieldScenario::Congested:
        // On the 64-row corridor map, y = 4 lies in the first lane and h - 6 = 58 in the last,
        // with all seven walls between.
        MakeTeam({0, per, 0, 0, w / 2, 4, 0, 4});
        MakeTeam({2, per, 2, -1, w / 4, 4, TEAM_ORDER_ATTACK, 9});
        MakeTeam({3, per, 1, 16, w / 2, h - 6, -1, 4});
        MakeTeam({5, per, 1, -1, w / 4, h - 6, 0, 10});
        MakeTeam({6, units - 4 * per, 0, -2, 3 * w / 4, h / 2, -1, 9});
        break;
    case FieldScenario::Chase:
        // The split keeps the sides even: 98 units become 24 and 25 against 24 and 25.
        MakeTeam({0, units / 4, 0, 0, w / 4, h / 2, TEAM_ORDER_ATTACK, 1});
        MakeTeam({2, units / 2 - units / 4, 2, -1, w / 4, h / 4, TEAM_ORDER_ATTACK, 4});
        MakeTeam({3, units / 4, 1, 16, 3 * w / 4, h / 2, -1, 3});
        MakeTeam({5, units - units / 2 - units / 4, 1, -1, 3 * w / 4, 3 * h / 4, -1, 8});
        break;
    }
    MyTeam = 0;
    Control_Team = 0;
    Control_Hito = Team_Leader[0];
    TeamManeger::Member_seiri();
    TeamManeger::LeaderTrail_Reset(Team_X[0], Team_Y[0], 1);
}

void FieldHarness::Tick() {
    // One manager serves every harness in the process and is not constructed anew by Build.
    static TeamManeger manager;
    // The leader is steered along routes to far cells in the walking scenarios, as a click would.
    if ((scenario_ == FieldScenario::IdleWalk || scenario_ == FieldScenario::Congested) && ticks_ % 160 == 0)
        if (Hito* c = TeamManeger::GetHito(Control_Hito)) {
            TeamManeger::Team_FindPassablePoint(2 + RandN(g_W - 4), 2 + RandN(g_H - 4), Control_Hito);
            c->fClickX = static_cast<float>(FreePointX);
            c->fClickY = static_cast<float>(FreePointY);
            c->SetRoute(static_cast<int>(c->f_X), static_cast<int>(c->f_Y), FreePointX, FreePointY);
            // The route is switched on only when there are steps to walk after SetRoute.
            c->bRoute = c->iIDOCOUNT > 0 ? 1 : 0;
        }
    TeamManeger::Hito_MarkVisible();
    MagicManager::move();
    manager.move();
    // The clock advances on every second tick. ticks_ rises last, so the first Tick runs as 0 and
    // a Check after it reports 1.
    if (ticks_ % 2 == 1) AnimClock_Tick(32, 32);
    // Popups are answered at once, as a player would.
    TalkTimer = 0;
    UiState = UI_NONE;
    ++ticks_;
}

uint64_t FieldHarness::Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](int64_t v) {
        // Each value goes in as eight bytes, lowest first, so the host's byte order does not
        // matter.
        for (int b = 0; b < 8; ++b) {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(HitoNum);
    mix(Control_Hito);
    mix(RandState());
    for (int t = 0; t < TEAM_MAX; ++t) {
        mix(Team_Flag[t]);
        mix(Team_NINZU[t]);
        mix(Team_Leader[t]);
    }
    for (int i = 0; i < HitoNum; ++i) {
        const Hito& u = *TeamManeger::GetHitoSlot(i);
        // The state goes in before the skip, so freeing a unit changes the hash while leftover
        // fields of a free slot do not.
        mix(u.iState);
        if (u.iState & HITO_FREE) continue;
        mix(static_cast<int64_t>(u.f_X * 16) + u.iSubX);
        mix(static_cast<int64_t>(u.f_Y * 16) + u.iSubY);
        mix(u.HP);
        mix(u.iFatigue);
        mix(u.DIR);
        mix(u.iAct);
        mix(u.iMove);
        mix(u.iMode);
        mix(u.iTarget);
        mix(u.iIDOCOUNT);
        mix(u.iIDOROUTEMAX);
    }
    return h;
}

namespace {

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

bool CellInMap(int x, int y) {
    return x >= MapLeft && y >= MapTop && x < MapRight && y < MapBottom;
}

// A blocked cell under the footprint of a unit of size n at (x, y).
bool FootprintBlocked(int x, int y, int n) {
    if (n <= 1) return MapAtr_Get(x, y) & 0x80;
    // Larger units leave their top row untested: size 2 at (10, 20) tests (10, 21) and (11, 21).
    for (int j = 1; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (MapAtr_Get(x + i, y + j) & 0x80) return true;
    return false;
}

} // namespace

std::string FieldHarness::Check() {
    char why[160];
    // The number printed after "unit" is a team for the team checks, an effect for the effect
    // checks, and -1 for the global counts.
    auto fail = [&](int i, const char* what) {
        std::snprintf(why, sizeof why, "tick %d unit %d: %s", ticks_, i, what);
        return std::string(why);
    };
    // HitoNum is checked first because the loops below use it as their limit.
    if (!InRange(HitoNum, 0, HITO_MAX)) return fail(-1, "HitoNum");
    if (!InRange(Control_Hito, -1, HITO_MAX - 1)) return fail(-1, "Control_Hito");
    if (!InRange(VisibleCount, 0, HitoNum)) return fail(-1, "VisibleCount");
    for (int t = 0; t < TEAM_MAX; ++t) {
        if (!InRange(Team_Leader[t], -1, HITO_MAX - 1)) return fail(t, "team leader");
        if (!InRange(Team_NINZU[t], 0, TEAM_MEMBER_MAX)) return fail(t, "team count");
        for (int m : Team_Member[t])
            if (!InRange(m, -1, HitoNum - 1)) return fail(t, "roster entry");
    }
    for (int i = 0; i < HitoNum; ++i) {
        const Hito& u = *TeamManeger::GetHitoSlot(i);
        if (u.iState & HITO_FREE) {
            dyingSince_[i] = -1;
            continue;
        }
        if (u.TOOSI_NUM != i) return fail(i, "serial");
        if (!InRange(u.iTeam, -1, TEAM_MAX - 1)) return fail(i, "team");
        if (!InRange(u.iLeader, -1, HITO_MAX - 1)) return fail(i, "leader");
        if (!InRange(u.iTarget, -1, HITO_MAX - 1)) return fail(i, "target");
        if (!InRange(u.iAttacker, -1, HITO_MAX - 1)) return fail(i, "attacker");
        if (!InRange(u.iMemberNo, -1, TEAM_MEMBER_MAX - 1)) return fail(i, "member number");
        if (!InRange(u.CHN_D, 0, CHARA_STOCK_MAX - 1)) return fail(i, "picture slot");
        const int x = static_cast<int>(u.f_X), y = static_cast<int>(u.f_Y), n = u.iSize;
        // The whole footprint must fit: with MapRight at 64, a unit of size 2 may stand at x = 62
        // but not 63.
        if (x < MapLeft || y < MapTop || x > MapRight - n || y > MapBottom - n)
            return fail(i, "outside the map");
        if (!(u.iHmFlag2 & 0x10) && FootprintBlocked(x, y, n)) return fail(i, "on a blocked cell");
        if (u.HP > u.iMaxHP) return fail(i, "HP above its maximum");
        if ((u.iState & HITO_INACTIVE) == 0 && u.HP < 0) return fail(i, "live with negative HP");
        if (!InRange(u.iFatigue, 0, 1000)) return fail(i, "fatigue");
        // This is the last index, not a length, so the loop below includes it. Both limits are
        // checked before the route arrays are read.
        if (!InRange(u.iIDOROUTEMAX, 0, 249)) return fail(i, "route length");
        if (!InRange(u.iIDOCOUNT, 0, 250)) return fail(i, "route step");
        if (u.bRoute)
            for (int k = 0; k <= u.iIDOROUTEMAX; ++k)
                if (!CellInMap(u.iRoute_X[k], u.iRoute_Y[k])) return fail(i, "route cell outside the map");
        if (u.iState & 0x07) {
            // A unit first seen dying at tick 50 still passes at 450 and fails at 451.
            if (dyingSince_[i] < 0)
                dyingSince_[i] = ticks_;
            else if (ticks_ - dyingSince_[i] > 400)
                return fail(i, "dying for too long");
        } else {
            dyingSince_[i] = -1;
        }
    }
    // Effects name a live unit, one falling this tick, or none; never a freed or reused slot.
    auto named = [](int ref) {
        return ref == -1 ||
               (InRange(ref, 0, HITO_MAX - 1) && !(TeamManeger::GetHitoSlot(ref)->iState & HITO_FREE));
    };
    for (int k = 0; k < MAGIC_MAX; ++k) {
        const Magic& m = MagicPool[k];
        // Spent effects are skipped, so their old owner and target may name freed slots.
        if (m.life <= 0) continue;
        if (m.life > 200 || m.pathLen < 0 || m.pathLen > MAGIC_PATH_MAX)
            return fail(k, "effect life or path");
        if (!named(m.owner)) return fail(k, "effect owner freed");
        if (!named(m.target)) return fail(k, "effect target freed");
    }
    return {};
}
