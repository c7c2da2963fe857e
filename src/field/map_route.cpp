// Collision grid queries, step tests with sliding, direction helpers and the route finder.
#include "field/map_route.h"

#include "game/map.h"
#include "platform/rand.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Answers collision questions on the map's cell grid and builds cell routes between two points.
// The grid queries feed the step tests, which allow a step, name a side to slide to, or refuse.
// Route_Find tries a straight line, then two greedy walks built on the step tests, then two wall
// followers, and stops at the first stage that reaches the goal. Results come back through shared
// globals, so a caller must read them before the next search or step test overwrites them.
// Direction codes are 0 up, 1 left, 2 down, 3 right, except inside the wall follower.
int RouteBufX[2][ROUTE_BUF_MAX];
int RouteBufY[2][ROUTE_BUF_MAX];
int RouteBufLen[2];
int RouteWallX[2][ROUTE_BUF_MAX];
int RouteWallY[2][ROUTE_BUF_MAX];
int RouteWallBufLen[2];
// Exactly one of g_RouteSlot and g_RouteWallSlot is 0 or 1 after a successful Route_Find, and it
// tells which buffer family and which slot hold the route. The other one stays -1.
int g_RouteLen = -1;
int g_RouteSlot = -1;
int g_RouteWallLen = -1;
int g_RouteWallSlot = -1;
// Written by Route_PullBackGoal: the goal itself, or the nearest free cell found on the way back
// to the start.
int g_RouteFreeGoalX;
int g_RouteFreeGoalY;
// Outcome of the last step test: 0 for a straight step, k > 0 for the cells to slide before the
// way opens, -1 when refused. Route_Greedy runs step tests too, so a route search can overwrite
// it.
int g_RouteSlide;

void MapRoute_Reset() {
    std::memset(RouteBufX, 0, sizeof RouteBufX);
    std::memset(RouteBufY, 0, sizeof RouteBufY);
    std::memset(RouteWallX, 0, sizeof RouteWallX);
    std::memset(RouteWallY, 0, sizeof RouteWallY);
    RouteBufLen[0] = RouteBufLen[1] = 0;
    RouteWallBufLen[0] = RouteWallBufLen[1] = 0;
    g_RouteLen = g_RouteSlot = -1;
    g_RouteWallLen = g_RouteWallSlot = -1;
    g_RouteFreeGoalX = g_RouteFreeGoalY = 0;
    g_RouteSlide = 0;
}

// ---- Grid queries ----

namespace {

bool Blocked(int x, int y) {
    return (MapAtr_Get(x, y) & ATR_BLOCKED) != 0;
}

bool InsideMap(int x, int y) {
    return x >= MapLeft && y >= MapTop && x < MapRight && y < MapBottom;
}

} // namespace

// A cell outside the map counts as free here, while IsCellBlockedRaw reports it as blocked.
// Swapping the two changes what happens at the map edge.
bool IsCellBlocked(int x, int y) {
    return InsideMap(x, y) && Blocked(x, y);
}

bool IsCellBlockedRaw(int x, int y) {
    return Blocked(x, y);
}

bool IsCellBlocked1x2(int x, int y) {
    return Blocked(x, y) || Blocked(x, y + 1);
}

bool IsCellBlocked2x1(int x, int y) {
    return Blocked(x, y) || Blocked(x + 1, y);
}

// A count of zero or less tests nothing and returns false, so callers with a size of 1 must not
// pass n - 1 here.
bool IsColumnBlocked(int x, int y, int n) {
    // A cell past the map reads as blocked, so the walk ends at the map edge.
    for (int k = 0; k < n; ++k)
        if (Blocked(x, y + k)) return true;
    return false;
}

bool IsRowBlocked(int x, int y, int n) {
    for (int k = 0; k < n; ++k)
        if (Blocked(x + k, y)) return true;
    return false;
}

// Walks a linear cell index, so a row that runs past the right edge continues at column 0 of the
// next row. With 20 columns, a 2 by 1 area at (19, 4) reads (19, 4) and then (0, 5). Indexes
// outside the map's range count as free.
bool IsAreaBlocked(int x, int y, int w, int h) {
    const int W = g_MapCellsX;
    if (W <= 0) return false;
    const long limit = long(MapRight) * MapBottom;
    const long start = long(x) + long(y) * W;
    if (start < 0 || start >= limit) return false;
    // The cell of the first index; the walk below keeps the cell in step with the index.
    int cx = x, cy = y;
    // A column outside the grid is folded into the cell its index names: with 20 columns, (-1, 3)
    // has index 59 and becomes (19, 2).
    if (x < 0 || x >= W) {
        cx = int(start % W);
        cy = int(start / W);
    }
    // Must come before the empty-size test: TrialBlocked passes height 0 for size 1 and still
    // needs its one cell read. Width 1 reads one cell whatever the height is.
    if (w == 1) return Blocked(cx, cy);
    if (w == 2 && h == 1) {
        if (Blocked(cx, cy)) return true;
        if (start + 1 >= limit) return false;
        return cx + 1 < W ? Blocked(cx + 1, cy) : Blocked(0, cy + 1);
    }
    if (w <= 0 || h <= 0) return false;
    for (int r = 0; r < h; ++r) {
        const long rowStart = start + long(r) * W;
        int px = cx, py = cy + r;
        for (int c = 0; c < w; ++c) {
            if (rowStart + c >= limit) return false;
            if (Blocked(px, py)) return true;
            if (++px == W) {
                px = 0;
                ++py;
            }
        }
    }
    return false;
}

// From size 2 up, the top row of the square does not collide: a unit of size 3 at (4, 4) tests
// columns 4 to 6 of rows 5 and 6 only. Cells outside the map are skipped, so this alone does not
// keep a unit on the map.
bool IsFootprintBlocked(int x, int y, int n) {
    if (n < 2) return IsCellBlocked(x, y);
    // Only the cells inside the map count, so the loops run over the map's part of the footprint.
    const long x0 = x > MapLeft ? x : MapLeft;
    const long y0 = long(y) + 1 > MapTop ? long(y) + 1 : MapTop;
    const long x1 = long(x) + n < MapRight ? long(x) + n : MapRight;
    const long y1 = long(y) + n < MapBottom ? long(y) + n : MapBottom;
    for (long cy = y0; cy < y1; ++cy)
        for (long cx = x0; cx < x1; ++cx)
            if (Blocked(int(cx), int(cy))) return true;
    return false;
}

namespace {

// Tests the whole n by n square, including the top row that IsFootprintBlocked leaves out.
bool SquareLeavesMap(int x, int y, int n) {
    return x < MapLeft || x > MapRight - n || y < MapTop || y > MapBottom - n;
}

} // namespace

bool IsFootprintBlockedOrOut(int x, int y, int n) {
    return SquareLeavesMap(x, y, n) || IsFootprintBlocked(x, y, n);
}

// Flying lifts the blocked-cell test but not the map-edge test.
bool IsPlaceBlocked(int x, int y, int n, bool flying) {
    if (SquareLeavesMap(x, y, n)) return true;
    return !flying && IsFootprintBlocked(x, y, n);
}

// Columns are tested before rows, so a corner reports 1 or 3. With MapRight 40 and size 2, x = 38
// is the last place that fits and already reports 3.
int NearMapEdge(int x, int y, int n) {
    if (x < MapLeft + 1) return 1;
    if (x >= MapRight - n) return 3;
    if (y < MapTop + 1) return 0;
    if (y >= MapBottom - n) return 2;
    return -1;
}

// Only up and down steps are looked at; another d gives -1. The moved square can still report a
// left or right edge, because NearMapEdge tests those first.
int NearMapEdgeAfterStep(int d, int x, int y, int n) {
    if (d == 0) return NearMapEdge(x, y - 1, n);
    if (d == 2) return NearMapEdge(x, y + 1, n);
    return -1;
}

// ---- Step tests ----

namespace {

// First colliding row of a footprint: y for size 1, else y + 1, matching IsFootprintBlocked.
int FirstFootRow(int y, int n) {
    return n == 1 ? y : y + 1;
}

// Trial footprint of the slide search: IsAreaBlocked over n columns by n - 1 rows (one cell for size 1).
// The searches keep it inside the map, where the index walk reads the plain rectangle.
bool TrialBlocked(int x, int y, int n) {
    const int rows = n > 1 ? n - 1 : 1;
    // The plain loop equals the index walk only while the rectangle lies inside the map and the
    // grid is as wide as the map. Otherwise IsAreaBlocked decides, with its wrap at the row end.
    if (x < 0 || y < 0 || x + n > MapRight || y + rows > MapBottom || MapRight != g_MapCellsX)
        return IsAreaBlocked(x, y, n, n - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < n; ++c)
            if (MapAtr_Get(x + c, y + r) & ATR_BLOCKED) return true;
    return false;
}

// The winner of two side counts (k >= 0 a slide of k, negative no way); ties go to the first.
int SlideDecide(int countA, int dirA, int countB, int dirB) {
    // g_RouteSlide is left alone here, so it keeps the -1 the step test set on entry. With counts
    // 3 and 2 the second side wins with a slide of 2; with -1 and 4 it wins with 4.
    if (countA < 0 && countB < 0) return -2;
    int dir = dirA, k = countA;
    if (countA < 0 || (countB >= 0 && countB < countA)) {
        dir = dirB;
        k = countB;
    }
    g_RouteSlide = k;
    return dir;
}

// Slide search along the columns for a vertical step: rowA is the footprint's first row now, rowB after.
// The right side wins ties, so the left search stops once it cannot be shorter.
int SlideColumns(int x, int rowA, int rowB, int n) {
    const int bound = MapLeft + MapTilesW - n;
    // -2 means the search ran out of map, -1 that a wall on the current row stopped it.
    // SlideDecide treats both as no way.
    int right = -2;
    if (x < bound) {
        for (int k = 1;; ++k) {
            const int c = x + k;
            if (c >= bound) break;
            // The current row is tested first, since the unit has to travel along it to reach the
            // opening. An opening behind a wall on that row does not count.
            if (TrialBlocked(c, rowA, n)) {
                right = -1;
                break;
            }
            if (!TrialBlocked(c, rowB, n)) {
                right = k;
                break;
            }
        }
    }
    int left = -2;
    if (x > MapLeft) {
        // After a right slide of 3 only k = 1 and 2 are tried here. Without a right slide the
        // search runs until the wall, the edge or an opening ends it.
        for (int k = 1; right < 0 || k < right; ++k) {
            const int c = x - k;
            if (c <= MapLeft) break;
            if (TrialBlocked(c, rowA, n)) {
                left = -1;
                break;
            }
            if (!TrialBlocked(c, rowB, n)) {
                left = k;
                break;
            }
        }
    }
    return SlideDecide(right, 3, left, 1);
}

// Slide search along the rows for a horizontal step into column colB. The upward search stops where the
// trial square would leave the top of the map, and once it cannot be shorter than the downward one,
// which wins ties.
int SlideRows(int x, int y, int colB, int n) {
    // Rows are counted from the first colliding row, while the upward limit below uses y, because
    // the square's top row must stay on the map too.
    const int f0 = FirstFootRow(y, n);
    int down = -2;
    const int bound = MapTop + MapTilesH - n;
    if (f0 < bound) {
        for (int k = 1;; ++k) {
            const int r = f0 + k;
            if (r >= bound) break;
            if (TrialBlocked(x, r, n)) {
                down = -1;
                break;
            }
            if (!TrialBlocked(colB, r, n)) {
                down = k;
                break;
            }
        }
    }
    int up = -2;
    for (int k = 1; down < 0 || k < down; ++k) {
        const int r = f0 - k;
        if (y - k < MapTop) break;
        if (TrialBlocked(x, r, n)) {
            up = -1;
            break;
        }
        if (!TrialBlocked(colB, r, n)) {
            up = k;
            break;
        }
    }
    return SlideDecide(down, 2, up, 0);
}

// Rows f0 .. f0 + n - 2 of column c (row y alone for size 1).
bool EnteredColumnBlocked(int c, int y, int n) {
    // Size 1 needs its own test because n - 1 would be 0 rows and the column would read as free.
    if (n == 1) return IsCellBlockedRaw(c, y);
    return IsColumnBlocked(c, FirstFootRow(y, n), n - 1);
}

} // namespace

// Returns 0 when the row above is free, 3 or 1 for a slide right or left, -2 when neither side
// opens, and -10 at the map edge. The other three tests follow the same scheme, with edge code -10
// - d: left -11, down -12, right -13.
int Route_TestUp(int x, int y, int n) {
    g_RouteSlide = -1;
    if (y <= MapTop) return -10;
    const int f0 = FirstFootRow(y, n);
    if (!IsRowBlocked(x, f0 - 1, n)) {
        g_RouteSlide = 0;
        return 0;
    }
    return SlideColumns(x, f0, f0 - 1, n);
}

int Route_TestDown(int x, int y, int n) {
    g_RouteSlide = -1;
    if (y >= MapTop + MapTilesH - n) return -12;
    const int f0 = FirstFootRow(y, n);
    // The row newly entered is y + n for size 2 and up. The common formula would give the unit's
    // own row for size 1, hence the separate case.
    const int entered = n == 1 ? y + 1 : f0 + n - 1;
    if (!IsRowBlocked(x, entered, n)) {
        g_RouteSlide = 0;
        return 2;
    }
    return SlideColumns(x, f0, f0 + 1, n);
}

int Route_TestLeft(int x, int y, int n) {
    g_RouteSlide = -1;
    if (x <= MapLeft) return -11;
    if (!EnteredColumnBlocked(x - 1, y, n)) {
        g_RouteSlide = 0;
        return 1;
    }
    return SlideRows(x, y, x - 1, n);
}

int Route_TestRight(int x, int y, int n) {
    g_RouteSlide = -1;
    if (x >= MapLeft + MapTilesW - n) return -13;
    if (!EnteredColumnBlocked(n == 1 ? x + 1 : x + n, y, n)) {
        g_RouteSlide = 0;
        return 3;
    }
    return SlideRows(x, y, x + 1, n);
}

namespace {

int TestStep(int d, int x, int y, int n) {
    switch (d) {
    case 0:
        return Route_TestUp(x, y, n);
    case 1:
        return Route_TestLeft(x, y, n);
    case 2:
        return Route_TestDown(x, y, n);
    case 3:
        return Route_TestRight(x, y, n);
    default:
        g_RouteSlide = -1;
        return -1;
    }
}

} // namespace

// A flying unit gets its direction back with no test at all, not even for the map edge, so a
// caller must check that itself.
int Route_TestDir(int d, int x, int y, uint32_t unitFlags, int n) {
    g_RouteSlide = -1;
    if (d < 0 || d > 3) return -1;
    if (unitFlags & ROUTE_FLYING) {
        g_RouteSlide = 0;
        return d;
    }
    return TestStep(d, x, y, n);
}

int Route_TestDirF(int d, float x, float y, uint32_t unitFlags, int n) {
    return Route_TestDir(d, int(x), int(y), unitFlags, n);
}

// Tests just the cells a size 2 unit newly enters. Its colliding row is y + 1, so up enters both
// cells of row y, down both of row y + 2, and a sideways step one cell of row y + 1.
bool IsStepBlocked2(int d, int x, int y) {
    if (AtrCheckMode == 2) return false; // the 2-wide step test is switched off
    switch (d) {
    case 0:
        return IsCellBlocked2x1(x, y);
    case 1:
        return IsCellBlockedRaw(x - 1, y + 1);
    case 2:
        return IsCellBlocked2x1(x, y + 2);
    case 3:
        return IsCellBlockedRaw(x + 2, y + 1);
    default:
        return false;
    }
}

// Tries the wanted direction, then one turn chosen by turnFlag, then the way back. The opposite
// turn is not tried, so -1 can come back while that side is free.
int NextStepDirection(int d, int x, int y, int turnFlag, uint32_t unitFlags) {
    d = DirWrap(d);
    if (AtrCheckMode == 2) return d;
    if ((unitFlags & ROUTE_FLYING) || !IsStepBlocked2(d, x, y)) return d;
    const int turn = turnFlag == 0 ? DirTurnLeft(d) : DirTurnRight(d);
    if (!IsStepBlocked2(turn, x, y)) return turn;
    const int back = DirReverse(d);
    if (!IsStepBlocked2(back, x, y)) return back;
    return -1;
}

// ---- Direction helpers ----

namespace {

template <typename T> T Abs(T v) {
    return v < 0 ? -v : v;
}

// Without flag the longer axis wins and ties go vertical; with it the shorter axis that is not
// zero wins. For dx 5, dy -2 the answer is 3 (right) without flag and 0 (up) with it.
template <typename T> int DirTo(T dx, T dy, int flag) {
    if (dx == 0 && dy == 0) return -1;
    bool horizontal;
    if (!flag)
        horizontal = Abs(dx) > Abs(dy);
    else if (dx == 0)
        horizontal = false;
    else if (dy == 0)
        horizontal = true;
    else
        horizontal = !(Abs(dx) > Abs(dy)); // the shorter axis; ties horizontal
    if (horizontal) return dx >= 0 ? 3 : 1;
    return dy < 0 ? 0 : 2;
}

// The flag works the other way round from DirTo: set, it flees along the longer axis, clear, along
// the shorter one. For dx 5, dy -2 that is 1 (left) with flag and 2 (down) without. Equal points
// still give a direction, 1 or 0, and not -1.
template <typename T> int DirAway(T dx, T dy, int flag) {
    const bool horizontal = flag ? Abs(dy) < Abs(dx) : Abs(dy) >= Abs(dx);
    if (horizontal) return dx < 0 ? 3 : 1;
    return dy < 0 ? 2 : 0;
}

} // namespace

int DirectionTo(int x1, int y1, int x2, int y2, int flag) {
    return DirTo(x2 - x1, y2 - y1, flag);
}

int DirectionToF(float x1, float y1, float x2, float y2, int flag) {
    return DirTo(x2 - x1, y2 - y1, flag);
}

// Keeps pref as long as it still closes some distance, which stops a unit from switching axis at
// each cell. For dx 1, dy -6 and pref 3 the answer stays 3; otherwise the longer axis is taken,
// ties vertical.
int DirectionToKeep(int x1, int y1, int x2, int y2, int pref) {
    const int dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return -1;
    if ((pref == 0 && dy < 0) || (pref == 1 && dx < 0) || (pref == 2 && dy > 0) || (pref == 3 && dx > 0))
        return pref;
    if (Abs(dy) >= Abs(dx)) return dy < 0 ? 0 : 2;
    return dx < 0 ? 1 : 3;
}

// Positions are cut to whole cells first, so two points in the same cell give -1 even when their
// fractions differ.
int DirectionToKeepF(float x1, float y1, float x2, float y2, int pref) {
    return DirectionToKeep(int(x1), int(y1), int(x2), int(y2), pref);
}

// Closes the gap of one axis down to a single cell before turning to the other: columns first
// without flag, rows first with it. For dx 1, dy 3 without flag it goes down, and the last
// sideways step is left until dy is 1 or less.
int DirectionToNear(int x1, int y1, int x2, int y2, int flag) {
    const int dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return -1;
    if (!flag) {
        if (dx < -1) return 1;
        if (dx > 1) return 3;
        if (dy < -1) return 0;
        if (dy > 1) return 2;
        if (dx < 0) return 1;
        if (dx > 0) return 3;
        return dy < 0 ? 0 : 2;
    }
    if (dy < -1) return 0;
    if (dy > 1) return 2;
    if (dx < -1) return 1;
    if (dx > 1) return 3;
    if (dy < 0) return 0;
    if (dy > 0) return 2;
    return dx < 0 ? 1 : 3;
}

int DirectionToNearF(float x1, float y1, float x2, float y2, int flag) {
    return DirectionToNear(int(x1), int(y1), int(x2), int(y2), flag);
}

int DirectionAway(int x1, int y1, int x2, int y2, int flag) {
    return DirAway(x2 - x1, y2 - y1, flag);
}

int DirectionAwayF(float x1, float y1, float x2, float y2, int flag) {
    return DirAway(x2 - x1, y2 - y1, flag);
}

// ---- Route builders ----

namespace {

int Sign(int v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Cell steps of the shared direction codes.
constexpr int kDirDx[4] = {0, -1, 0, 1};
constexpr int kDirDy[4] = {-1, 0, 1, 0};

// Entry len of a route buffer is the goal.
bool EndsAt(const int* bx, const int* by, int len, int x2, int y2) {
    // The length must be checked before it is used as an index: -1 marks a failed builder and
    // ROUTE_LEN_LIMIT a walk that was cut off.
    return len >= 1 && len < ROUTE_LEN_LIMIT && bx[len] == x2 && by[len] == y2;
}

} // namespace

// A line walk that writes each sideways move as its own cell, so routes hold no diagonal steps.
// From (0, 0) to (4, 2) it writes (1,0) (1,1) (2,1) (3,1) (3,2) (4,2) and returns 6, the sum of
// both distances. Entry 0 is the first step, not the start.
int Route_Line(int x1, int y1, int x2, int y2, int n) {
    const int adx = std::abs(x2 - x1), ady = std::abs(y2 - y1);
    const bool majorX = adx >= ady;
    const int major = majorX ? adx : ady, minor = majorX ? ady : adx;
    const int sx = Sign(x2 - x1), sy = Sign(y2 - y1);
    int* bx = RouteBufX[0];
    int* by = RouteBufY[0];
    int x = x1, y = y1, k = 0;
    long err = -major;
    for (int s = 0; s < major; ++s) {
        if (majorX)
            x += sx;
        else
            y += sy;
        if (k >= ROUTE_LEN_LIMIT) return -1;
        bx[k] = x;
        by[k] = y;
        ++k;
        err += 2L * minor;
        if (err >= 0) {
            if (majorX)
                y += sy;
            else
                x += sx;
            if (k >= ROUTE_LEN_LIMIT) return -1;
            bx[k] = x;
            by[k] = y;
            ++k;
            err -= 2L * major;
        }
        // A square that leaves the map stops the line as a blocked cell does.
        if (SquareLeavesMap(x, y, n) || IsFootprintBlocked(x, y, n)) return -1;
    }
    // The goal is written once more after the last step, so that entry k is the goal as in the
    // other builders. k can equal ROUTE_LEN_LIMIT here, so the buffers need at least one entry
    // more than that.
    bx[k] = x2;
    by[k] = y2;
    RouteBufLen[0] = k;
    return k;
}

// Entry 0 is the start and entry steps the goal, unlike Route_Line. The slot doubles as the axis
// flag of DirectionToNear, so slot 0 closes the columns first and slot 1 the rows, giving two
// different tries.
int Route_Greedy(int x1, int y1, int x2, int y2, int slot, int n) {
    if (slot < 0 || slot > 1) return -1;
    int* bx = RouteBufX[slot];
    int* by = RouteBufY[slot];
    int x = x1, y = y1, steps = 0;
    bx[0] = x;
    by[0] = y;
    while (x != x2 || y != y2) {
        // A slide answer moves just one cell to the side, and the test is then repeated from
        // there. The walk can therefore swing back and forth before a wall.
        int d = TestStep(DirectionToNear(x, y, x2, y2, slot), x, y, n);
        if (d < 0 || d > 3) return -1;
        x += kDirDx[d];
        y += kDirDy[d];
        ++steps;
        bx[steps] = x;
        by[steps] = y;
        // Ends walks that never arrive. The return value equals the limit, which EndsAt rejects.
        if (steps >= ROUTE_LEN_LIMIT) return ROUTE_LEN_LIMIT;
    }
    RouteBufLen[slot] = steps;
    return steps;
}

namespace {

// Clockwise order of the wall follower: up, right, down, left.
constexpr int kQx[4] = {0, 1, 0, -1};
constexpr int kQy[4] = {-1, 0, 1, 0};

// Hand's preference of a relative turn (0 straight, 1 right, 2 back, 3 left); lower is preferred.
constexpr int kHandPref[2][4] = {{1, 2, 3, 0}, {1, 0, 3, 2}};

// Turn from heading from to q in the clockwise codes: from right (1) to down (2) is 1, a right
// turn.
int RelTurn(int q, int from) {
    return (q - from + 4) & 3;
}

} // namespace

// Heads for the goal until the best direction is blocked, then follows the wall with the given
// hand. turnSum counts right turns as plus and left turns as minus, and the wall is left when the
// best direction is free and the sum is between -1 and 1. Its direction codes run clockwise and
// must not be mixed with the shared ones.
int Route_WallFollow(int x1, int y1, int x2, int y2, int hand, int n) {
    if (hand < 0 || hand > 1) return -1;
    int* bx = RouteWallX[hand];
    int* by = RouteWallY[hand];
    int x = x1, y = y1, q = -1, i = 0, turnSum = 0, alt = 0;
    bool following = false;
    while (x != x2 || y != y2) {
        bool blocked[4];
        int score[4];
        int best = 0;
        for (int d = 0; d < 4; ++d) {
            const int cx = x + kQx[d], cy = y + kQy[d];
            blocked[d] = SquareLeavesMap(cx, cy, n) || IsFootprintBlocked(cx, cy, n);
            // Barring the way back keeps the walk from bouncing between two cells, but it also
            // makes a dead end one cell wide fail with -1.
            if (q >= 0 && d == ((q + 2) & 3)) blocked[d] = true; // no way back
            // Lower is closer to the goal: 5 cells left of it and 2 below it, the scores are up
            // -2, right -5, down 2, left 5. best is picked here, blocked or not, before the hand
            // preference overwrites the scores.
            score[d] = kQx[d] * (x - x2) + kQy[d] * (y - y2);
            if (score[d] < score[best]) best = d;
        }
        const bool wasFollowing = following;
        if (following)
            for (int d = 0; d < 4; ++d)
                score[d] = 10 * kHandPref[hand][RelTurn(d, q)];
        // Stable order by score; the first unblocked direction.
        int order[4] = {0, 1, 2, 3};
        // The strict comparison keeps equal scores in clockwise order, so the same map gives the
        // same walk.
        for (int a = 1; a < 4; ++a)
            for (int b = a; b > 0 && score[order[b]] < score[order[b - 1]]; --b) {
                const int t = order[b];
                order[b] = order[b - 1];
                order[b - 1] = t;
            }
        int chosen = -1;
        for (int a = 0; a < 4 && chosen < 0; ++a)
            if (!blocked[order[a]]) chosen = order[a];
        if (chosen < 0) return -1;
        if (wasFollowing) {
            if (!blocked[best] && std::abs(turnSum) < 2) {
                following = false;
                chosen = best;
            } else {
                const int t = RelTurn(chosen, q);
                if (t == 1) {
                    turnSum += 1;
                    alt = 0;
                } else if (t == 3) {
                    turnSum -= 1;
                    alt = 0;
                } else if (t == 2) {
                    if (alt == 0) alt = hand == 0 ? 2 : -2;
                    turnSum += alt;
                    alt = -alt;
                } else {
                    alt = 0;
                }
            }
        }
        // True when the next step returns to the cell of four steps before, closing a 2 by 2
        // square. The turn below then goes the other way round to break out.
        const bool loopMark = i >= 5 && x + kQx[chosen] == bx[i - 4] && y + kQy[chosen] == by[i - 4];
        if (!following && blocked[best]) {
            // Turn from the best direction, away from the wall hand (the other way on a loop).
            const int step = (hand == 0) != loopMark ? 1 : 3;
            int d = best;
            for (int a = 0; a < 4 && blocked[d]; ++a)
                d = (d + step) & 3;
            chosen = d;
            following = true;
            const int t = RelTurn(d, best);
            // Starts the count with the turn away from the best direction, dropping the sum of any
            // earlier wall. With hand 0, best right and down free, the sum starts at 1, so the
            // wall can be left as soon as right opens.
            turnSum = t == 1 ? 1 : t == 3 ? -1 : t == 2 ? (hand == 0 ? 2 : -2) : 0;
            alt = 0;
        }
        x += kQx[chosen];
        y += kQy[chosen];
        q = chosen;
        bx[i] = x;
        by[i] = y;
        ++i;
        if (i >= ROUTE_LEN_LIMIT) return ROUTE_LEN_LIMIT;
    }
    // i counts the cells written and the goal is the last one, so i - 1 is its index, the form
    // EndsAt expects.
    return i - 1;
}

// Returns the route length or -1. The slot globals tell where the cells are; since the builders
// store the start differently, a reader must not assume entry 0 is the start. Flying is not
// considered here.
int Route_Find(int x1, int y1, int x2, int y2, int n) {
    g_RouteWallLen = 0;
    if (x1 == x2 && y1 == y2) {
        // No route: a caller must not copy the previous search's cells.
        g_RouteLen = -1;
        g_RouteSlot = -1;
        return -1;
    }
    std::memset(RouteWallX, 0, sizeof RouteWallX);
    std::memset(RouteWallY, 0, sizeof RouteWallY);
    g_RouteWallSlot = -1;
    g_RouteWallLen = -1;
    g_RouteSlot = 0;
    g_RouteLen = Route_Line(x1, y1, x2, y2, n);
    if (g_RouteLen >= 1 && g_RouteLen < ROUTE_LEN_LIMIT) return g_RouteLen;

    for (int s = 0; s < 2; ++s)
        RouteBufLen[s] = Route_Greedy(x1, y1, x2, y2, s, n);
    // Clears what the failed line left behind, so that a slot is set only by a walk that reached
    // the goal.
    g_RouteSlot = g_RouteLen = g_RouteWallSlot = g_RouteWallLen = -1;
    int best = ROUTE_LEN_LIMIT;
    const int g0 = RouteBufLen[0], g1 = RouteBufLen[1];
    const bool ok0 = EndsAt(RouteBufX[0], RouteBufY[0], g0, x2, y2);
    const bool ok1 = EndsAt(RouteBufX[1], RouteBufY[1], g1, x2, y2);
    if (ok0) {
        g_RouteSlot = 0;
        best = g0;
    }
    if (ok1 && g1 < best) {
        g_RouteSlot = 1;
        best = g1;
    }
    // Both walks reached the goal in equal length, so chance picks one and best holds for either.
    // The random generator is used only in this case.
    if (ok0 && ok1 && g0 == g1) g_RouteSlot = RandN(10) & 1;
    if (g_RouteSlot >= 0) {
        g_RouteLen = best;
        return g_RouteLen;
    }

    for (int h = 0; h < 2; ++h)
        RouteWallBufLen[h] = Route_WallFollow(x1, y1, x2, y2, h, n);
    const int w0 = RouteWallBufLen[0], w1 = RouteWallBufLen[1];
    const bool wok0 = EndsAt(RouteWallX[0], RouteWallY[0], w0, x2, y2);
    const bool wok1 = EndsAt(RouteWallX[1], RouteWallY[1], w1, x2, y2);
    best = ROUTE_LEN_LIMIT;
    if (wok0) {
        g_RouteWallSlot = 0;
        best = w0;
    }
    // The strict comparison leaves a tie with hand 0; no random pick is made here.
    if (wok1 && w1 < best) {
        g_RouteWallSlot = 1;
        best = w1;
    }
    if (g_RouteWallSlot < 0) return -1;
    g_RouteWallLen = best;
    return g_RouteWallLen;
}

// Walks from a blocked goal toward the start and takes the first free footprint. With start (0,
// 0), goal (4, 0) and cells 3 and 4 blocked, size 1 ends at (2, 0). If nothing on the way is free,
// the goal stays as given, so the result can still be blocked.
void Route_PullBackGoal(int sx, int sy, int gx, int gy, uint32_t unitFlags, int n) {
    g_RouteFreeGoalX = gx;
    g_RouteFreeGoalY = gy;
    if ((unitFlags & ROUTE_FLYING) || !IsFootprintBlocked(gx, gy, n)) return;
    const int adx = std::abs(sx - gx), ady = std::abs(sy - gy);
    const bool majorX = adx >= ady;
    const int major = majorX ? adx : ady, minor = majorX ? ady : adx;
    const int stx = Sign(sx - gx), sty = Sign(sy - gy);
    int x = gx, y = gy;
    long err = -major;
    for (int s = 0; s < major; ++s) {
        if (majorX)
            x += stx;
        else
            y += sty;
        err += 2L * minor;
        if (err >= 0) {
            if (majorX)
                y += sty;
            else
                x += stx;
            err -= 2L * major;
        }
        if (!IsFootprintBlocked(x, y, n)) {
            g_RouteFreeGoalX = x;
            g_RouteFreeGoalY = y;
            return;
        }
    }
}

void Route_PullBackGoalF(float sx, float sy, int gx, int gy, uint32_t unitFlags, int n) {
    Route_PullBackGoal(int(sx), int(sy), gx, gy, unitFlags, n);
}

void Route_PullBackGoalFF(float sx, float sy, float gx, float gy, uint32_t unitFlags, int n) {
    Route_PullBackGoal(int(sx), int(sy), int(gx), int(gy), unitFlags, n);
}

// ---- Geometry helpers ----

int ContactDir(float x1, float y1, float x2, float y2, int s1, int s2) {
    // Sides touch when the gap is zero and the squares share at least one row. Two squares of size
    // 2 at (4, 5) and (6, 5) give 3; at (6, 7) they meet only at a corner and give -1. The result
    // points from the first to the second, and overlapping squares report a sideways direction
    // first.
    if (x1 <= x2 + s2 && x2 <= x1 + s1 && y1 <= y2 + s2 - 1 && y2 <= y1 + s1 - 1) return x1 > x2 ? 1 : 3;
    if (x1 <= x2 + s2 - 1 && x2 <= x1 + s1 - 1 && y1 <= y2 + s2 && y2 <= y1 + s1) return y1 > y2 ? 0 : 2;
    return -1;
}

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    return float(std::sqrt(double(dx * dx + dy * dy)));
}

// The limit is strict: a point exactly r away is outside, and a radius of 0 contains nothing.
bool IsInRadius(float x, float y, float px, float py, float r) {
    return Distance(x, y, px, py) < r;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so adjoining
// rectangles do not both claim a point.
bool IsPointInRect(float x, float y, float rx, float ry, float rw, float rh) {
    return rx <= x && x < rx + rw && ry <= y && y < ry + rh;
}

// Sizes from 2 up all test the same four points, from (x, y) to (x + 1, y + 1).
bool IsFootInRect(float x, float y, float rx, float ry, int n, float rw, float rh) {
    if (IsPointInRect(x, y, rx, ry, rw, rh)) return true;
    if (n < 2) return false;
    return IsPointInRect(x + 1, y, rx, ry, rw, rh) || IsPointInRect(x, y + 1, rx, ry, rw, rh) ||
           IsPointInRect(x + 1, y + 1, rx, ry, rw, rh);
}

bool IsFootInRectF(float x, float y, float rx, float ry, float n, float rw, float rh) {
    // A size of 1.5 counts as 2 here, where a plain cast to int would make it 1.
    return IsFootInRect(x, y, rx, ry, n > 1 ? 2 : 1, rw, rh);
}

// Tests the two cells on side d of the unit's own 2 by 2 square, not the cells a step would enter.
bool IsFootEdgeInRect(float x, float y, float rx, float ry, int d, float rw, float rh) {
    switch (d) {
    case 0:
        return IsPointInRect(x, y, rx, ry, rw, rh) || IsPointInRect(x + 1, y, rx, ry, rw, rh);
    case 1:
        return IsPointInRect(x, y, rx, ry, rw, rh) || IsPointInRect(x, y + 1, rx, ry, rw, rh);
    case 2:
        return IsPointInRect(x, y + 1, rx, ry, rw, rh) || IsPointInRect(x + 1, y + 1, rx, ry, rw, rh);
    case 3:
        return IsPointInRect(x + 1, y, rx, ry, rw, rh) || IsPointInRect(x + 1, y + 1, rx, ry, rw, rh);
    default:
        return false;
    }
}
