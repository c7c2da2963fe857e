// Unit queries and target searches: occupancy, blocking, counts, nearest and first-found searches,
// partners, guards and approach cells. Each is one pass over the slots below HitoNum.
#include "field/map_route.h"
#include "field/team_maneger.h"
#include "game/item_table.h"

// Answers questions about the units in the slots below HitoNum: who covers a cell, who blocks a
// move, how many there are, and whom a unit should pursue. The searches pass a condition to
// FindNearest or FindFirst, or run their own loop where the choice needs more than one test.
// Several also write their result into the asking unit through Hito_SetTarget, so calling them
// changes its target, goal and distance. Hito_CanApproach and Hito_ApproachSide turn a target into
// a goal cell beside it with the help of a spiral search. Spiral searches hand back their cell
// through the shared FreePointX and FreePointY, which must be read before the next search
// overwrites them.
int FreePointX = 0;
int FreePointY = 0;

namespace {

constexpr uint32_t MOVE_ASLEEP = 0x10;
constexpr uint32_t MOVE_PASSIVE = 0x20;
constexpr uint32_t MOVE_CLOAKED = 0x4000;

bool Freed(const Hito& h) {
    return (h.iState & HITO_FREE) != 0;
}
bool OnScreen(const Hito& h) {
    return (h.iState & HITO_ONSCREEN) != 0;
}
bool Asleep(const Hito& h) {
    return (h.iMove & MOVE_ASLEEP) != 0;
}
bool Passive(const Hito& h) {
    return (h.iMove & MOVE_PASSIVE) != 0;
}
bool Cloaked(const Hito& h) {
    return (h.iMove & MOVE_CLOAKED) != 0;
}
// k is hostile to i.
bool Hostile(const Hito& k, const Hito& i) {
    // The test is one-directional: it reads the foe side of k and the own side of i, so swapping
    // the arguments can change the answer.
    return k.iFoeSide == i.iSide;
}
float Size(const Hito& h) {
    return static_cast<float>(h.iSize);
}
bool Contains(const Hito& h, float x, float y) {
    return IsPointInRect(x, y, h.f_X, h.f_Y, Size(h), Size(h));
}
float DistanceTo(const Hito& h, float x, float y) {
    return Distance(x, y, h.f_X, h.f_Y);
}
// Cheap test before Distance: true when the unit's cell lies surely at r or beyond.
bool SurelyBeyond(const Hito& h, float x, float y, float r) {
    // Squares are compared to avoid a root, and the extra 1 keeps borderline units for the exact
    // test. With r = 5, an offset of 6 gives 36 against 36 and is still measured, while 7 gives 49
    // and is dropped.
    const float dx = h.f_X - x, dy = h.f_Y - y, bound = r + 1;
    return dx * dx + dy * dy > bound * bound;
}
// Cheap test before IsFootInRect: true when no cell of a 2 x 2 body at (x, y) can lie in the unit's square.
bool SurelyApart(const Hito& h, float x, float y) {
    // For a unit at 10 with size 2, x = 8 is rejected because 9 < 10, x = 9 goes on to the exact
    // test, and x = 12 is rejected because it reaches the far edge.
    return x + 1 < h.f_X || x >= h.f_X + Size(h) || y + 1 < h.f_Y || y >= h.f_Y + Size(h);
}
int HpShare(const Hito& h) {
    // Integer division rounds down, so 179 of 200 gives 89. A unit without a positive iMaxHP
    // yields 0 instead of dividing by zero, and therefore passes any "below a limit" test.
    return h.iMaxHP > 0 ? h.HP * 100 / h.iMaxHP : 0;
}
Hito& Slot(int k) {
    // There is no null check here, so k must be a valid slot index, as in the loops bounded by
    // HitoNum.
    return *TeamManeger::GetHitoSlot(k);
}

// Nearest unit within r passing `keep`; the lowest index wins ties.
template <typename Keep> int FindNearest(float x, float y, float r, Keep keep) {
    int best = -1;
    // Starting at r with a strict comparison below makes r exclusive: a unit exactly r away is not
    // found.
    float bestDist = r;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        // The cheap test uses the best distance so far, so it rejects more units as closer ones
        // turn up. It runs before keep, which may be costlier.
        if (SurelyBeyond(h, x, y, bestDist) || !keep(k, h)) continue;
        const float d = DistanceTo(h, x, y);
        if (d < bestDist) {
            bestDist = d;
            best = k;
        }
    }
    return best;
}

// The first unit passing `keep`.
template <typename Keep> int FindFirst(Keep keep) {
    for (int k = 0; k < HitoNum; ++k)
        if (keep(k, Slot(k))) return k;
    return -1;
}

bool IsNurse(const Hito& h) {
    // The nearest-foe searches that check this send such a unit to Hito_FindWoundedAlly instead of
    // looking for an opponent.
    return h.iGroup >= 0 && h.iGroup <= 15 && h.CHN == 71;
}

} // namespace

// Occupancy and blocking.

int TeamManeger::Hito_FindAt(float x, float y, int side) {
    return FindFirst(
        [&](int k, const Hito& h) { return GetHito(k) && h.iSide == side && Contains(h, x, y); });
}

int TeamManeger::Hito_FindOverlapBelow(int i, float x, float y, int s) {
    // Only slots below i are tested, so units placed in index order give way to those placed
    // before them. Slot 0 finds no overlap at all.
    for (int k = 0; k < i && k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        if (!Freed(h) && !SurelyApart(h, x, y) && IsFootInRect(x, y, h.f_X, h.f_Y, s, Size(h), Size(h)))
            return k;
    }
    return -1;
}

int TeamManeger::Hito_FindOverlap(int i, float x, float y) {
    const Hito* own = GetHitoSlot(i);
    if (!own) return -1;
    const int s = own->iSize;
    return FindFirst([&](int k, const Hito& h) {
        // Passive units count as obstacles here, unlike in Hito_FindOverlapOther.
        return k != i && !Freed(h) && !SurelyApart(h, x, y) &&
               IsFootInRect(x, y, h.f_X, h.f_Y, s, Size(h), Size(h));
    });
}

int TeamManeger::Hito_FindOverlapOther(int i, float x, float y, int s, bool skipOwnSide) {
    const Hito* own = GetHitoSlot(i);
    if (!own) return -1;
    // The footprint size s comes from the caller, not from the unit; the unit itself supplies just
    // its side for skipOwnSide.
    return FindFirst([&](int k, const Hito& h) {
        if (k == i || Freed(h) || Passive(h) || (skipOwnSide && h.iSide == own->iSide) ||
            SurelyApart(h, x, y))
            return false;
        return IsFootInRect(x, y, h.f_X, h.f_Y, s, Size(h), Size(h));
    });
}

bool TeamManeger::Hito_PlaceCheck(float x, float y, int i) {
    const Hito* own = GetHitoSlot(i);
    // A missing unit reports the place as blocked, whereas Hito_FindOverlap answers -1, meaning no
    // overlap, for the same case.
    if (!own) return true;
    return IsAreaBlocked(static_cast<int>(x), static_cast<int>(y), own->iSize, own->iSize - 1) ||
           Hito_FindOverlap(i, x, y) >= 0;
}

// The two cells ahead of a 2 x 2 body at (x, y) in direction d; false for a bad direction.
static bool CellsAhead(float x, float y, int d, float c[2][2]) {
    // Indexed by direction, then by cell. The body's origin is its top-left cell and y grows
    // downward, so up is one cell away but down and right are two. A body at (10, 10) facing 2
    // looks at (10, 12) and (11, 12).
    static const float ahead[4][2][2] = {
        {{0, -1}, {1, -1}}, // up
        {{-1, 0}, {-1, 1}}, // left
        {{0, 2}, {1, 2}},   // down
        {{2, 0}, {2, 1}},   // right
    };
    if (d < 0 || d > 3) return false;
    for (int n = 0; n < 2; ++n) {
        c[n][0] = x + ahead[d][n][0];
        c[n][1] = y + ahead[d][n][1];
    }
    return true;
}

template <typename Keep> static int BlockAheadBy(int i, float x, float y, int d, Keep keep) {
    const Hito* own = TeamManeger::GetHito(i);
    float c[2][2];
    // The cells in c are filled only when CellsAhead succeeds, so this exit must come before the
    // search reads them. The caller sees the same -1 for bad input as for a clear way.
    if (!own || !CellsAhead(x, y, d, c)) return -1;
    return FindFirst([&](int k, const Hito& h) {
        if (k == i || Freed(h) || Passive(h) || !keep(h, *own)) return false;
        return Contains(h, c[0][0], c[0][1]) || Contains(h, c[1][0], c[1][1]);
    });
}

int TeamManeger::Hito_BlockAhead(int i, float x, float y, int d, bool skipOwnSide) {
    return BlockAheadBy(i, x, y, d,
                        [&](const Hito& h, const Hito& own) { return !skipOwnSide || h.iSide != own.iSide; });
}

int TeamManeger::Hito_BlockAheadFoe(int i, float x, float y, int d, bool foesOnly) {
    return BlockAheadBy(i, x, y, d, [&](const Hito& h, const Hito& own) {
        // Neutral units still block when foesOnly is set; what gets ignored is a unit that is
        // neither neutral nor hostile to the mover.
        return !foesOnly || Hostile(h, own) || h.iSide == SIDE_NEUTRAL;
    });
}

int TeamManeger::Hito_FindSameGoal(int i, int x, int y) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    // Goals are truncated to whole cells before comparing, so 12.7 matches x = 12. Units of other
    // sides may share the goal without being reported.
    return FindFirst([&](int k, const Hito& h) {
        return k != i && GetHito(k) && h.iSide == own->iSide && static_cast<int>(h.fGoalX) == x &&
               static_cast<int>(h.fGoalY) == y;
    });
}

// Counts.

int TeamManeger::Hito_CountSide(int side) {
    int n = 0;
    for (int k = 0; k < HitoNum; ++k)
        if (GetHito(k) && Slot(k).iSide == side) ++n;
    return n;
}

int TeamManeger::Hito_CountSideOnScreen(int side) {
    int n = 0;
    for (int k = 0; k < HitoNum; ++k)
        if (GetHito(k) && Slot(k).iSide == side && OnScreen(Slot(k))) ++n;
    return n;
}

int TeamManeger::Hito_CountVisibleFoes(bool playerSide) {
    int n = 0;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        // The flag chooses which field is compared with 0: the unit's own side when true, its foe
        // side when false.
        if (!Freed(h) && OnScreen(h) && (playerSide ? h.iSide : h.iFoeSide) == 0) ++n;
    }
    return n;
}

int TeamManeger::Hito_CountEnemies() {
    int n = 0;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        if (!Freed(h) && h.iGroup >= 16 && h.iGroup <= 81 && h.iFoeSide == 0) ++n;
    }
    return n;
}

int TeamManeger::Hito_CountSameTarget(int i) {
    const Hito* own = GetHito(i);
    if (!own) return 0;
    int n = 0;
    // The raw iTarget values are compared without checking that they name a live unit, so units
    // holding the same stale or unset value count as well.
    for (int k = 0; k < HitoNum; ++k)
        if (k != i && GetHito(k) && Slot(k).iTarget == own->iTarget) ++n;
    return n;
}

bool TeamManeger::Hito_PairPresent(int a, int b) {
    bool hasA = false, hasB = false;
    for (int k = 0; k < HitoNum; ++k) {
        if (!GetHito(k)) continue;
        // Both flags can be set by one unit, so a pair with a == b needs just a single match.
        hasA = hasA || Slot(k).h_num == a;
        hasB = hasB || Slot(k).h_num == b;
    }
    return hasA && hasB;
}

// Targets and directions.

void TeamManeger::Hito_SetTargetDist(int i, int j, int d) {
    Hito* own = GetHito(i);
    const Hito* t = GetHito(j);
    if (!own || !t) return;
    // The goal is a snapshot of the target's position at this moment and does not follow it
    // afterwards. If either unit is missing, all four fields keep their old values.
    own->iTarget = j;
    own->fGoalX = t->f_X;
    own->fGoalY = t->f_Y;
    own->iTargetDist = d;
}

void TeamManeger::Hito_SetTarget(int i, int j, float d) {
    // The fraction is dropped, so a distance of 0.8 is stored as 0, which Hito_FindSoldier does
    // not read as having a target at a distance.
    Hito_SetTargetDist(i, j, static_cast<int>(d));
}

int TeamManeger::Hito_DirTo(int i, int j) {
    const Hito* a = GetHito(i);
    const Hito* b = GetHito(j);
    if (!a || !b) return 0;
    const float dx = b->f_X - a->f_X;
    const float dy = b->f_Y - a->f_Y;
    // The longer axis decides, and a tie goes to the vertical one: dx = 3, dy = -3 gives 0, up.
    // Direction 0 is also the answer for coinciding or missing units.
    if ((dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy)) return dx > 0 ? 3 : 1;
    return dy > 0 ? 2 : 0;
}

int TeamManeger::Hito_TargetInRange(int i, int j, int r) {
    const Hito* a = GetHito(i);
    const Hito* b = GetHito(j);
    if (!a || !b) return -1;
    // Truncating first widens the range by up to one: a distance of 5.9 becomes 5 and passes r =
    // 5. Success also retargets unit i.
    const int d = static_cast<int>(Distance(a->f_X, a->f_Y, b->f_X, b->f_Y));
    if (d > r) return -1;
    Hito_SetTargetDist(i, j, d);
    return d;
}

int TeamManeger::Hito_FollowTarget(int i, int h) {
    if (!GetHito(i)) return -1;
    // The first live unit with this h_num settles the matter; if it has no usable target, later
    // units with the same number are not tried.
    const int k = FindFirst([&](int, const Hito& u) { return !Freed(u) && u.h_num == h; });
    if (k < 0) return -1;
    const Hito& u = Slot(k);
    const Hito* t = GetHitoSlot(u.iTarget);
    if (!(u.iAct & 0x04) || !t || Freed(*t)) return -1;
    // The stored distance is a fixed 1, not a measurement.
    Hito_SetTarget(i, u.iTarget, 1);
    return u.iTarget;
}

// Nearest searches.

// Candidates of the three crowding-limited searches besides their side rule.
static bool Engageable(const Hito& h, bool onScreen, int crowd) {
    // iMeleePrev is held against the crowding limit inclusively, so a unit whose value equals
    // crowd is still accepted.
    return h.iMeleePrev <= crowd && (!onScreen || OnScreen(h));
}

int TeamManeger::Hito_FindNearestFoe(int i, float x, float y, int r, bool onScreen, int crowd) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    // On this path the result is an ally's index, and onScreen and crowd are not used: the wounded
    // search requires candidates on screen in any case.
    if (IsNurse(*own)) return Hito_FindWoundedAlly(i, static_cast<int>(x), static_cast<int>(y), r);
    const int k = FindNearest(x, y, static_cast<float>(r), [&](int n, const Hito& h) {
        return n != i && GetHito(n) && h.iSide != own->iSide && h.iSide != SIDE_NEUTRAL && !Asleep(h) &&
               !Cloaked(h) && Engageable(h, onScreen, crowd);
    });
    // The distance stored is measured from (x, y), which the caller may choose apart from the
    // unit's own position.
    if (k >= 0) Hito_SetTarget(i, k, DistanceTo(Slot(k), x, y));
    return k;
}

int TeamManeger::Hito_FindNearestHostile(int i, float x, float y, int r, bool onScreen, int crowd) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    if (IsNurse(*own)) return Hito_FindWoundedAlly(i, static_cast<int>(x), static_cast<int>(y), r);
    // Candidates are chosen by Hostile, that is by their foe side, where Hito_FindNearestFoe
    // accepts any other side except the neutral one.
    const int k = FindNearest(x, y, static_cast<float>(r), [&](int n, const Hito& h) {
        return n != i && GetHito(n) && Hostile(h, *own) && !Asleep(h) && !Cloaked(h) &&
               Engageable(h, onScreen, crowd);
    });
    if (k >= 0) Hito_SetTarget(i, k, DistanceTo(Slot(k), x, y));
    return k;
}

int TeamManeger::Hito_FindNearestActive(int i, float x, float y, float r, bool onScreen, int crowd) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    if (IsNurse(*own))
        return Hito_FindWoundedAlly(i, static_cast<int>(x), static_cast<int>(y), static_cast<int>(r));
    const int k = FindNearest(x, y, r, [&](int n, const Hito& h) {
        // Being hit or having one of these act bits set is what qualifies a unit. Sleeping,
        // cloaked and neutral units are not filtered out here.
        const bool busy = (h.iState & HITO_HITFLASH) || (h.iAct & 0x05);
        return n != i && GetHito(n) && h.iSide != own->iSide && busy && Engageable(h, onScreen, crowd);
    });
    if (k >= 0) Hito_SetTarget(i, k, DistanceTo(Slot(k), x, y));
    return k;
}

int TeamManeger::Hito_FindNearestHostileAny(int i, float x, float y, float r) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    // This variant leaves unit i untouched: the caller gets the index and must set the target
    // itself if it wants one.
    return FindNearest(x, y, r, [&](int n, const Hito& h) {
        return n != i && GetHito(n) && Hostile(h, *own) && !Asleep(h) && !Cloaked(h);
    });
}

int TeamManeger::Hito_FindWoundedAlly(int i, int x, int y, int r) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const int k = FindNearest(fx, fy, static_cast<float>(r), [&](int n, const Hito& h) {
        // The share is rounded down before the comparison, so 179 of 200 HP counts as wounded and
        // 180 of 200 does not.
        return n != i && GetHito(n) && h.iSide == own->iSide && OnScreen(h) && HpShare(h) < 90;
    });
    if (k >= 0) Hito_SetTarget(i, k, DistanceTo(Slot(k), fx, fy));
    return k;
}

int TeamManeger::Hito_FindShotTarget(int i, float x, float y, float r) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    int best = -1;
    int bestDist = 0;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        if (k == i || !GetHito(k) || !Hostile(h, *own) || !OnScreen(h) || Asleep(h) || Cloaked(h) ||
            Passive(h) || h.iSize > 4)
            continue;
        const int dx = static_cast<int>(h.f_X - x);
        const int dy = static_cast<int>(h.f_Y - y);
        // Distance is the sum of both axis offsets, each truncated toward zero: offsets of 2.9 and
        // -1.9 give 2 + 1 = 3. Diagonal targets therefore seem farther than in the other searches.
        const int d = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
        // The range is exclusive, and the strict comparison between candidates keeps the lower
        // slot on a tie. No target is written.
        if (static_cast<float>(d) < r && (best < 0 || d < bestDist)) {
            best = k;
            bestDist = d;
        }
    }
    return best;
}

// First-found searches.

int TeamManeger::Hito_FindTouchingFoe(int i) {
    const Hito* own = GetHito(i);
    if (!own || Passive(*own) || own->iSide == SIDE_NEUTRAL) return -1;
    return FindFirst([&](int k, const Hito& h) {
        return k != i && GetHito(k) && Hostile(h, *own) && !Passive(h) &&
               ContactDir(own->f_X, own->f_Y, h.f_X, h.f_Y, own->iSize, h.iSize) >= 0;
    });
}

int TeamManeger::Hito_FindHostile(int i) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    return FindFirst([&](int k, const Hito& h) {
        // An off-screen unit is still accepted unless its 0x40 flag is set.
        return k != i && !Freed(h) && Hostile(h, *own) && (OnScreen(h) || !(h.iHmFlag3 & 0x40));
    });
}

int TeamManeger::Hito_FindOtherSide(int i) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    return FindFirst([&](int k, const Hito& h) {
        // Any differing side qualifies, neutral included, because Hostile is not consulted.
        return k != i && !Freed(h) && !Asleep(h) && !Passive(h) && h.iSide != own->iSide;
    });
}

int TeamManeger::Hito_FindHostileInRange(int i, int x, int y, int r) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fr = static_cast<float>(r);
    // The result is the lowest slot inside the range, not the closest unit.
    return FindFirst([&](int k, const Hito& h) {
        return k != i && !Freed(h) && !Asleep(h) && !Passive(h) && Hostile(h, *own) &&
               DistanceTo(h, fx, fy) < fr;
    });
}

int TeamManeger::Hito_FindEnemyGroupUnit(int i) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    return FindFirst([&](int k, const Hito& h) {
        return k != i && !Freed(h) && h.iGroup >= 16 && h.iSide != own->iSide && h.iSide != SIDE_NEUTRAL;
    });
}

int TeamManeger::Hito_FindAdjacentFoe(int i, int x, int y, int c, bool onScreen) {
    Hito* own = GetHito(i);
    if (!own) return -1;
    int best = c;
    int found = -1;
    int dir = -1;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& h = Slot(k);
        if (k == i || !GetHito(k) || Asleep(h) || Cloaked(h) || !Hostile(h, *own) ||
            (onScreen && !OnScreen(h)))
            continue;
        const int dx = static_cast<int>(h.f_X) - x;
        const int dy = static_cast<int>(h.f_Y) - y;
        // The window for lining up widens with the unit's size: size 2 accepts offsets 0 to 1,
        // size 4 accepts -2 to 1.
        const int lo = 2 - h.iSize;
        const bool xIn = lo <= dx && dx <= 1;
        const bool yIn = lo <= dy && dy <= 1;
        // Each row holds a match flag and a distance between origins, in the order up, left, down,
        // right. For a size 2 unit at dx = 1, dy = -3, only the up row matches, with distance 3. A
        // unit at the very same cell matches none.
        const int cases[4][2] = {
            {dy < 0 && xIn, -dy}, {dx < 0 && yIn, -dx}, {dy > 0 && xIn, dy}, {dx > 0 && yIn, dx}};
        for (int d = 0; d < 4; ++d)
            if (cases[d][0] && cases[d][1] < c && cases[d][1] < best) {
                best = cases[d][1];
                found = k;
                dir = d;
            }
    }
    if (found < 0) return -1;
    // The slot goes into iTarget and the return value is a direction, not an index. The goal and
    // iTargetDist are left as they were.
    own->iTarget = found;
    return dir;
}

// Partner and guard searches.

int TeamManeger::Hito_FindSoldier(int i, int h, float x, float y, float r, bool any, float nearest,
                                  int cond) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    // The limit is an exclusive HP percentage, applied only when any is false. Even the default of
    // 99 leaves out units at full health.
    const int limit = cond == 1 ? 75 : cond == 2 ? 50 : cond == 3 ? 25 : 99;
    for (int k = 0; k < HitoNum; ++k) {
        const Hito& u = Slot(k);
        if (k == i || !GetHito(k) || u.iSide != own->iSide || !OnScreen(u) || u.h_num != h) continue;
        if (!any) {
            const bool engaged = (u.iAct & 0x05) || u.iTargetDist > 0;
            if (!engaged || HpShare(u) >= limit) continue;
        }
        const float d = DistanceTo(u, x, y);
        // Candidates at or inside nearest are passed over, but the first one beyond it ends the
        // search: either it lies within r and becomes the target, or the result is -1.
        if (d <= nearest) continue;
        if (d >= r) return -1;
        Hito_SetTarget(i, k, d);
        return k;
    }
    return -1;
}

int TeamManeger::Hito_FindPartner(int i, float x, float y, float r) {
    const Hito* own = GetHito(i);
    if (!own) return -1;
    // Keeping the upper four bits gives multiples of 16 from 0 to 240, the scale for the
    // thresholds below.
    const int t = own->iTemper & 0xF0;
    int partner = -1;
    float nearest = 3;
    int cond = 0;
    switch (own->h_num) {
    case 4:
        partner = 5;
        break;
    case 10:
    case 11:
        partner = 9;
        break;
    case 383:
        partner = 437;
        break;
    case 436:
        partner = 437;
        nearest = 4;
        // A lower t demands a more badly hurt partner: t = 48 gives cond 3 and a limit of 25
        // percent, t = 96 gives 2 and 50 percent, and t = 208 gives 0 and 99 percent.
        if (!IsHonpen()) cond = t < 64 ? 3 : t < 112 ? 2 : t <= 192 ? 1 : 0;
        break;
    case 437:
        partner = 436;
        if (!IsHonpen()) cond = t < 48 ? 3 : t < 80 ? 2 : t <= 128 ? 1 : 0;
        break;
    default:
        return -1;
    }
    return Hito_FindSoldier(i, partner, x, y, r, false, nearest, cond);
}

// The leader of unit i when it flees on screen within r of (x, y) and i can reach its side.
static int FleeingLeader(int i, float x, float y, float r) {
    // Slot does not check for null, so callers must have confirmed unit i first, as both guard
    // methods do.
    const Hito& own = Slot(i);
    const int l = own.iLeader;
    const Hito* lead = TeamManeger::GetHito(l);
    if (l == i || !lead || !OnScreen(*lead) || !(lead->iAct & 0x100) || DistanceTo(*lead, x, y) >= r)
        return -1;
    // A successful approach has already written the leader as target and a cell beside it as goal.
    return TeamManeger::Hito_CanApproach(i, l) ? l : -1;
}

int TeamManeger::Hito_GuardLeader(int i, float x, float y, float r) {
    const Hito* own = GetHito(i);
    if (!own || !(own->iHmFlag4 & 0x80)) return -1;
    return FleeingLeader(i, x, y, r);
}

int TeamManeger::Hito_GuardLeaderByTemper(int i, float x, float y, float r) {
    const Hito* own = GetHito(i);
    if (!own || !(own->iTemper & 0x08)) return -1;
    const Hito* lead = GetHito(own->iLeader);
    // Either the leader or the unit itself must have a low temper nibble of 15, each with its own
    // flag on the unit. An own nibble of 8 therefore passes the gate above but needs a leader at
    // 15 and flag 0x40.
    const bool byLeader = lead && (lead->iTemper & 0x0F) == 15 && (own->iHmFlag4 & 0x40);
    const bool byOwn = (own->iTemper & 0x0F) == 15 && (own->iHmFlag4 & 0x80);
    if (!byLeader && !byOwn) return -1;
    return FleeingLeader(i, x, y, r);
}

// Approach.

bool TeamManeger::Hito_CanApproach(int i, int j) {
    const Hito* a = GetHito(i);
    const Hito* b = GetHito(j);
    if (!a || !b) return false;
    const float dx = a->f_X - b->f_X;
    const float dy = a->f_Y - b->f_Y;
    // The first side tried follows from where i stands relative to j: 0 is right, 1 above, 2 left,
    // 3 below. A unit up and to the right starts with the right side.
    int side = 3;
    if (dx >= 0 && dy < 0)
        side = 0;
    else if (dx < 0 && dy < 0)
        side = 1;
    else if (dx < 0 && dy >= 0)
        side = 2;
    // The remaining sides follow cyclically, so a start at 2 tries 2, 3, 0, 1. The loop stops at
    // the first success, since that call has already set the goal.
    for (int n = 0; n < 4; ++n)
        if (Hito_ApproachSide(i, j, (side + n) % 4)) return true;
    return false;
}

bool TeamManeger::Hito_ApproachSide(int i, int j, int side) {
    Hito* a = GetHito(i);
    const Hito* b = GetHito(j);
    if (!a || !b || side < 0 || side > 3) return false;
    int x = static_cast<int>(b->f_X), y = static_cast<int>(b->f_Y);
    // These side numbers differ from the movement directions. Above and left step back by the size
    // of a, right and below step on by the size of b. With b at (10, 10) of size 2 and a of size
    // 4, the sides give (12, 10), (10, 6), (6, 10) and (10, 12).
    switch (side) {
    case 0:
        x += b->iSize;
        break;
    case 1:
        y -= a->iSize;
        break;
    case 2:
        x -= a->iSize;
        break;
    case 3:
        y += b->iSize;
        break;
    }
    Team_FindPassablePoint(x, y, i);
    // Copied at once because FreePointX and FreePointY are shared by all spiral searches.
    const int px = FreePointX, py = FreePointY;
    // Refusing a cell that an ally is already heading for comes before any write, so a failed side
    // leaves unit a unchanged and the next can be tried.
    if (Hito_FindSameGoal(i, px, py) >= 0) return false;
    a->iTarget = j;
    a->fGoalX = static_cast<float>(px);
    a->fGoalY = static_cast<float>(py);
    // This is the distance to the chosen cell, not to the target itself.
    a->iTargetDist = static_cast<int>(Distance(a->f_X, a->f_Y, a->fGoalX, a->fGoalY));
    return true;
}

// Spiral searches for a cell.

template <typename Free> static int SpiralSearch(int x, int y, Free free) {
    auto take = [&](int cx, int cy) {
        if (!free(cx, cy)) return false;
        FreePointX = cx;
        FreePointY = cy;
        return true;
    };
    if (take(x, y)) return 0;
    // Rings grow outward to 19 cells, each walked along its right, bottom, left and top edge, so a
    // hit on a nearer ring wins over a farther one.
    for (int r = 1; r <= 19; ++r) {
        for (int cy = y - r; cy < y + r; ++cy)
            if (take(x + r, cy)) return 0;
        for (int cx = x - r; cx < x + r; ++cx)
            if (take(cx, y + r)) return 0;
        for (int cy = y - r; cy < y + r; ++cy)
            if (take(x - r, cy)) return 0;
        for (int cx = x - r; cx < x + r; ++cx)
            if (take(cx, y - r)) return 0;
    }
    // On failure the shared point falls back to the starting cell, so the return value is the sole
    // sign that nothing was found: 0 means success, not a slot.
    FreePointX = x;
    FreePointY = y;
    return -1;
}

int TeamManeger::Team_FindFreePoint(int x, int y, int u) {
    const Hito* h = GetHitoSlot(u);
    // Without a unit in slot u, the search assumes the normal size and a unit that does not fly.
    const int s = h ? h->iSize : HITO_SIZE_NORMAL;
    const bool flying = h && (h->iHmFlag2 & 0x10);
    return SpiralSearch(x, y, [&](int cx, int cy) {
        // The place test comes first, so units are scanned only for cells that pass it. Because
        // units in higher slots are ignored, the cell found may still be covered by one of them.
        return !IsPlaceBlocked(cx, cy, s, flying) &&
               Hito_FindOverlapBelow(u, static_cast<float>(cx), static_cast<float>(cy), s) < 0;
    });
}

int TeamManeger::Team_FindPassablePoint(int x, int y, int u) {
    const Hito* h = GetHitoSlot(u);
    const int s = h ? h->iSize : HITO_SIZE_NORMAL;
    const bool flying = h && (h->iHmFlag2 & 0x10);
    // Other units are not considered at all, which is why Hito_ApproachSide checks for a shared
    // goal afterwards.
    return SpiralSearch(x, y, [&](int cx, int cy) { return !IsPlaceBlocked(cx, cy, s, flying); });
}
