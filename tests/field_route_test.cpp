// Collision grid queries, step tests with sliding, direction helpers, the route finder and unit routes.
#include "field/hito.h"
#include "field/map_route.h"
#include "game/map.h"
#include "platform/rand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

// Allocation counter: the route finder must not allocate.
static std::atomic<int> g_allocs{0};
static std::atomic<bool> g_countAllocs{false};

void* operator new(std::size_t n) {
    if (g_countAllocs) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined delete with the library's new and warns falsely.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Route : public ::testing::Test {
  protected:
    void SetUp() override {
        MapRoute_Reset();
        RandSeed(1);
    }
    void TearDown() override {
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        SetMapSize(0, 0);
        MapRoute_Reset();
        RandSeed(1);
    }
    // An open map of w x h cells.
    static void Open(int w, int h) {
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        SetMapSize(w * 16, h * 16);
    }
    // A map drawn by rows: '#' blocked, anything else free.
    static void Draw(std::initializer_list<const char*> rows) {
        const int w = int(std::strlen(*rows.begin()));
        Open(w, int(rows.size()));
        int y = 0;
        for (const char* r : rows) {
            for (int x = 0; x < w; ++x)
                if (r[x] == '#') Block(x, y);
            ++y;
        }
    }
    static void Block(int x, int y) { mapatrdata[y * g_MapCellsX + x] |= 0x80; }
    static void BlockRect(int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Block(i, j);
    }
};

// ---- Grid queries ----

TEST_F(Route, AccessorAndCellTestsOutsideTheMap) {
    Open(10, 8);
    Block(0, 0);
    Block(9, 7);
    mapatrdata[8 * 10] = 0x80; // first byte past the map
    EXPECT_EQ(MapAtr_Get(0, 0), 0x80);
    EXPECT_EQ(MapAtr_Get(1, 0), 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 8}, {-100000, 3}, {3, 1 << 30}}) {
        EXPECT_EQ(MapAtr_Get(x, y), 0x80) << x << "," << y;
        EXPECT_FALSE(IsCellBlocked(x, y)) << x << "," << y;
        EXPECT_TRUE(IsCellBlockedRaw(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(IsCellBlocked(9, 7));
    EXPECT_FALSE(IsCellBlocked(8, 7));
    EXPECT_TRUE(IsCellBlocked1x2(9, 6));
    EXPECT_FALSE(IsCellBlocked1x2(8, 6));
    EXPECT_TRUE(IsCellBlocked2x1(8, 7));
    EXPECT_TRUE(IsColumnBlocked(9, 0, 8));
    EXPECT_FALSE(IsColumnBlocked(9, 0, 7));
    EXPECT_FALSE(IsColumnBlocked(9, 7, 0));
    EXPECT_TRUE(IsRowBlocked(1, 0, 10)); // runs past the right edge
    EXPECT_FALSE(IsRowBlocked(1, 0, 9));
    EXPECT_FALSE(IsRowBlocked(0, 0, -3));
}

TEST_F(Route, AreaWalksByCellIndex) {
    Open(10, 8);
    Block(0, 3);
    EXPECT_TRUE(IsAreaBlocked(9, 2, 2, 2));  // (10, 2) is (0, 3) by index
    EXPECT_FALSE(IsAreaBlocked(0, 2, 1, 5)); // w = 1: the one cell
    EXPECT_TRUE(IsAreaBlocked(0, 3, 1, 0));
    EXPECT_TRUE(IsAreaBlocked(9, 2, 2, 1)); // the 2 x 1 form
    EXPECT_FALSE(IsAreaBlocked(8, 2, 2, 1));
    Block(5, 7);
    EXPECT_TRUE(IsAreaBlocked(4, 6, 3, 5)); // the last row counts, the rows past it are free
    EXPECT_FALSE(IsAreaBlocked(4, 8, 3, 5));
    EXPECT_FALSE(IsAreaBlocked(5, 8, 1, 1));
    Block(9, 1);
    EXPECT_TRUE(IsAreaBlocked(-1, 2, 1, 1));   // index 19 is (9, 1)
    EXPECT_FALSE(IsAreaBlocked(0, -1, 10, 9)); // an index below 0 ends the test
    EXPECT_FALSE(IsAreaBlocked(0, 0, 0, 5));
}

// Footprint and bound tests of sizes 1..6 at the four map edges.
TEST_F(Route, FootprintsAtTheMapEdges) {
    const int W = 12, H = 10;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Open(W, H);
        const int mx = W - n, my = H - n; // the last square positions inside
        for (auto [x, y] : {std::pair{0, 0}, {mx, 0}, {0, my}, {mx, my}}) {
            EXPECT_FALSE(IsFootprintBlockedOrOut(x, y, n)) << x << "," << y;
            EXPECT_FALSE(IsPlaceBlocked(x, y, n, false));
        }
        for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {mx + 1, 0}, {0, my + 1}}) {
            EXPECT_TRUE(IsFootprintBlockedOrOut(x, y, n)) << x << "," << y;
            EXPECT_TRUE(IsPlaceBlocked(x, y, n, true));
            EXPECT_FALSE(IsFootprintBlocked(x, y, n)); // the cells outside are free
        }
        // The square's top row blocks only for size 1; every other footprint cell blocks.
        Block(mx, my);
        EXPECT_EQ(IsFootprintBlocked(mx, my, n), n == 1);
        Block(W - 1, H - 1);
        EXPECT_TRUE(IsFootprintBlocked(mx, my, n));
        EXPECT_EQ(IsFootprintBlocked(W - 2, H - 2, n), n >= 2); // partly outside
        EXPECT_FALSE(IsPlaceBlocked(mx, my, n, true));          // fliers ignore terrain
        EXPECT_TRUE(IsPlaceBlocked(mx, my, n, false));
        // Edges in the order left, right, top, bottom.
        EXPECT_EQ(NearMapEdge(0, 0, n), 1);
        EXPECT_EQ(NearMapEdge(mx, 0, n), 3);
        EXPECT_EQ(NearMapEdge(1, 0, n), mx > 1 ? 0 : 3);
        EXPECT_EQ(NearMapEdge(1, my, n), mx > 1 ? 2 : 3);
        if (mx > 2 && my > 2) {
            EXPECT_EQ(NearMapEdge(1, 1, n), -1);
            EXPECT_EQ(NearMapEdgeAfterStep(0, 1, 1, n), 0);
            EXPECT_EQ(NearMapEdgeAfterStep(2, 1, my - 1, n), 2);
            EXPECT_EQ(NearMapEdgeAfterStep(1, 1, 1, n), -1);
        }
    }
}

// ---- Step tests ----

TEST_F(Route, StepSlidesToTheNearerSide) {
    // Size 2 at (4, 3): footprint row 4, entering row 3 upward. With the two entered cells blocked the
    // nearest free trial columns are two to each side, and the right wins the tie.
    Open(14, 10);
    BlockRect(4, 3, 2, 1);
    EXPECT_EQ(Route_TestUp(4, 3, 2), 3);
    EXPECT_EQ(g_RouteSlide, 2);
    // Nearer on the left.
    Block(7, 3);
    EXPECT_EQ(Route_TestUp(4, 3, 2), 1);
    EXPECT_EQ(g_RouteSlide, 2);
    // The left side path blocked: the right, however far.
    Block(2, 4);
    EXPECT_EQ(Route_TestUp(4, 3, 2), 3);
    EXPECT_EQ(g_RouteSlide, 4);
    // Both side paths blocked: boxed in.
    Block(7, 4);
    EXPECT_EQ(Route_TestUp(4, 3, 2), -2);
    EXPECT_EQ(g_RouteSlide, -1);

    // Downward: footprint row 4, entering row 5.
    Open(14, 10);
    BlockRect(4, 5, 2, 1);
    EXPECT_EQ(Route_TestDown(4, 3, 2), 3);
    EXPECT_EQ(g_RouteSlide, 2);
    // Left: entering column 3 at row 4; equal room above and below goes down.
    Open(14, 10);
    BlockRect(3, 3, 1, 3);
    EXPECT_EQ(Route_TestLeft(4, 3, 2), 2);
    EXPECT_EQ(g_RouteSlide, 2);
    Block(3, 2);
    Block(3, 1);
    EXPECT_EQ(Route_TestLeft(4, 4, 2), 2);
    EXPECT_EQ(g_RouteSlide, 1);
    // Right: entering column 6.
    Open(14, 10);
    BlockRect(6, 5, 1, 3);
    EXPECT_EQ(Route_TestRight(4, 4, 2), 0);
    EXPECT_EQ(g_RouteSlide, 1);
    // A free step.
    EXPECT_EQ(Route_TestRight(4, 0, 2), 3);
    EXPECT_EQ(g_RouteSlide, 0);

    // Size 1 and size 3.
    Open(14, 10);
    Block(5, 4);
    EXPECT_EQ(Route_TestDir(0, 5, 5, 0, 1), 3);
    EXPECT_EQ(g_RouteSlide, 1);
    BlockRect(4, 6, 2, 1);
    EXPECT_EQ(Route_TestDir(2, 3, 3, 0, 3), 1);
    EXPECT_EQ(g_RouteSlide, 2);
}

TEST_F(Route, StepBoundsFlyersAndBadDirections) {
    Open(12, 10);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Route_TestDir(0, 3, 0, 0, n), -10);
        EXPECT_EQ(Route_TestDir(1, 0, 3, 0, n), -11);
        EXPECT_EQ(Route_TestDir(2, 3, 10 - n, 0, n), -12);
        EXPECT_EQ(Route_TestDir(3, 12 - n, 3, 0, n), -13);
        EXPECT_EQ(Route_TestDir(2, 3, 9 - n, 0, n), 2);
        EXPECT_EQ(Route_TestDirF(3, 10.0f - n + 0.5f, 3.0f, 0, n), 3);
        EXPECT_EQ(g_RouteSlide, 0);
    }
    BlockRect(0, 0, 12, 10);
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(Route_TestDir(d, 0, 0, ROUTE_FLYING, 2), d);
        EXPECT_EQ(g_RouteSlide, 0);
    }
    EXPECT_EQ(Route_TestDir(4, 3, 3, ROUTE_FLYING, 2), -1);
    EXPECT_EQ(Route_TestDir(-1, 3, 3, 0, 2), -1);
    EXPECT_EQ(g_RouteSlide, -1);
}

TEST_F(Route, SlideNeverLeavesTheTopOfTheMap) {
    // Size 2 at the top row walking left into a wall: the only room is above the map.
    Draw({"..........", //
          "...#......", //
          "...#......", //
          "...#......", //
          ".........."});
    EXPECT_EQ(Route_TestLeft(4, 0, 2), -2);
    EXPECT_EQ(Route_Greedy(4, 0, 0, 0, 0, 2), -1);
}

TEST_F(Route, TwoWideStepTestIsOff) {
    Open(8, 8);
    BlockRect(0, 0, 8, 8);
    for (int d = -5; d < 9; ++d) {
        EXPECT_FALSE(IsStepBlocked2(d, 3, 3));
        EXPECT_EQ(NextStepDirection(d, 3, 3, 0, 0), DirWrap(d)) << d;
        EXPECT_EQ(NextStepDirection(d, 3, 3, 1, ROUTE_FLYING), DirWrap(d)) << d;
    }
}

// ---- Direction helpers ----

TEST_F(Route, DirectionArithmeticWraps) {
    const int left[] = {1, 2, 3, 0}, right[] = {3, 0, 1, 2}, back[] = {2, 3, 0, 1};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(DirTurnLeft(d), left[d]);
        EXPECT_EQ(DirTurnRight(d), right[d]);
        EXPECT_EQ(DirReverse(d), back[d]);
        EXPECT_EQ(DirWrap(d + 4), d);
        EXPECT_EQ(DirWrap(d - 4), d);
    }
    EXPECT_EQ(DirTurnRight(0), 3);
    EXPECT_EQ(DirTurnLeft(3), 0);
    EXPECT_EQ(DirWrap(-1), 3);
}

TEST_F(Route, DirectionRules) {
    struct Case {
        int dx, dy, to, toFlag, keep0, keep3, nearNo, nearYes, away, awayFlag;
    };
    // keep0 / keep3: DirectionToKeep with the preferred direction 0 / 3.
    const Case cases[] = {
        {0, 0, -1, -1, -1, -1, -1, -1, 1, 0}, {3, 0, 3, 3, 3, 3, 3, 3, 0, 1},
        {-3, 0, 1, 1, 1, 1, 1, 1, 0, 3},      {0, -3, 0, 0, 0, 0, 0, 0, 1, 2},
        {0, 3, 2, 2, 2, 2, 2, 2, 1, 0},       {3, 3, 2, 3, 2, 3, 3, 2, 1, 0},
        {-2, -2, 0, 1, 0, 0, 1, 0, 3, 2},     {4, -1, 3, 0, 0, 3, 3, 3, 2, 1},
        {1, -4, 0, 3, 0, 3, 0, 0, 1, 2},      {1, 1, 2, 3, 2, 3, 3, 2, 1, 0},
        {-1, 2, 2, 1, 2, 2, 2, 2, 3, 0},      {-1, 1, 2, 1, 2, 2, 1, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const int x = 10, y = 10;
        EXPECT_EQ(DirectionTo(x, y, x + c.dx, y + c.dy, 0), c.to);
        EXPECT_EQ(DirectionTo(x, y, x + c.dx, y + c.dy, 1), c.toFlag);
        EXPECT_EQ(DirectionToF(x + 0.0f, y + 0.0f, x + c.dx + 0.0f, y + c.dy + 0.0f, 1), c.toFlag);
        EXPECT_EQ(DirectionToKeep(x, y, x + c.dx, y + c.dy, 0), c.keep0);
        EXPECT_EQ(DirectionToKeepF(x + 0.5f, y + 0.5f, x + c.dx + 0.5f, y + c.dy + 0.5f, 3), c.keep3);
        EXPECT_EQ(DirectionToNear(x, y, x + c.dx, y + c.dy, 0), c.nearNo);
        EXPECT_EQ(DirectionToNearF(x + 0.0f, y + 0.0f, x + c.dx + 0.0f, y + c.dy + 0.0f, 1), c.nearYes);
        EXPECT_EQ(DirectionAway(x, y, x + c.dx, y + c.dy, 0), c.away);
        EXPECT_EQ(DirectionAwayF(x + 0.0f, y + 0.0f, x + c.dx + 0.0f, y + c.dy + 0.0f, 1), c.awayFlag);
    }
    EXPECT_EQ(DirectionToKeep(0, 0, 5, 1, 9), 3); // an unknown preference: the longer axis
}

// ---- Geometry ----

TEST_F(Route, GeometryHelpers) {
    EXPECT_EQ(ContactDir(0, 0, 2, 1, 2, 2), 3);
    EXPECT_EQ(ContactDir(0, 0, 1, 2, 2, 2), 2);
    EXPECT_EQ(ContactDir(0, 0, 3, 0, 2, 2), -1);
    EXPECT_EQ(ContactDir(2, 1, 0, 0, 2, 2), 1);
    EXPECT_EQ(ContactDir(1, 2, 0, 0, 2, 2), 0);
    EXPECT_EQ(ContactDir(0, 0, 2, 2, 2, 2), -1); // corners do not touch
    EXPECT_EQ(ContactDir(0, 0, 1, 1, 2, 2), 3);  // overlapping squares answer too
    EXPECT_FLOAT_EQ(Distance(1, 1, 4, 5), 5.0f);
    EXPECT_TRUE(IsInRadius(0, 0, 3, 3.9f, 5));
    EXPECT_FALSE(IsInRadius(0, 0, 3, 4, 5));
    EXPECT_TRUE(IsPointInRect(2, 3, 2, 3, 1, 1));
    EXPECT_FALSE(IsPointInRect(3, 3, 2, 3, 1, 1));
    EXPECT_TRUE(IsFootInRect(1, 2, 2, 3, 2, 1, 1)); // (x + 1, y + 1)
    EXPECT_FALSE(IsFootInRect(1, 2, 2, 3, 1, 1, 1));
    EXPECT_TRUE(IsFootInRectF(1, 2, 2, 3, 1.5f, 1, 1));
    EXPECT_FALSE(IsFootInRectF(1, 2, 2, 3, 1.0f, 1, 1));
    // Edges of a 2 x 2 body at (0, 0) against the single cell (1, 1): right and bottom edges.
    const bool edge[] = {false, false, true, true};
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(IsFootEdgeInRect(0, 0, 1, 1, d, 1, 1), edge[d]) << d;
    EXPECT_FALSE(IsFootEdgeInRect(0, 0, 0, 0, 4, 5, 5));
}

// ---- Route builders ----

// A route as the unit copies it: entries 0 .. len.
struct Path {
    std::vector<std::pair<int, int>> cells;
};

Path Chosen() {
    Path p;
    if (g_RouteLen >= 1 && g_RouteSlot >= 0)
        for (int i = 0; i <= g_RouteLen; ++i)
            p.cells.push_back({RouteBufX[g_RouteSlot][i], RouteBufY[g_RouteSlot][i]});
    else if (g_RouteWallLen >= 1 && g_RouteWallSlot >= 0)
        for (int i = 0; i <= g_RouteWallLen; ++i)
            p.cells.push_back({RouteWallX[g_RouteWallSlot][i], RouteWallY[g_RouteWallSlot][i]});
    return p;
}

// The chosen route reaches the goal in 4-connected steps inside the map; greedy and wall routes also
// keep the body on free cells. Returns a description of the first fault, empty when sound.
std::string CheckChosen(int x1, int y1, int x2, int y2, int n, int len) {
    const Path p = Chosen();
    if (len < 1 || len > 249) return "length " + std::to_string(len);
    if (int(p.cells.size()) != len + 1) return "no chosen route";
    // A wall route stores only the cells stepped into; a greedy route starts on the start cell; the
    // straight route repeats its goal.
    const bool wall = g_RouteWallLen >= 1;
    const bool greedy = !wall && p.cells[0] == std::pair{x1, y1};
    int px = x1, py = y1;
    for (int i = greedy ? 1 : 0; i <= len; ++i) {
        auto [x, y] = p.cells[i];
        const bool repeat = !wall && !greedy && i == len; // the line repeats its goal
        if (repeat) {
            if (p.cells[i] != p.cells[i - 1]) return "no repeated goal";
            continue;
        }
        if (std::abs(x - px) + std::abs(y - py) != 1) return "jump at " + std::to_string(i);
        if (x < 0 || y < 0 || x > MapRight - n || y > MapBottom - n) return "outside at " + std::to_string(i);
        if ((wall || greedy) && IsFootprintBlocked(x, y, n)) return "blocked at " + std::to_string(i);
        px = x;
        py = y;
    }
    if (p.cells[len] != std::pair{x2, y2}) return "does not end at the goal";
    return "";
}

TEST_F(Route, StraightAndGreedyLayouts) {
    Open(20, 12);
    EXPECT_EQ(Route_Line(3, 4, 5, 4, 2), 2);
    EXPECT_EQ(RouteBufLen[0], 2);
    const int lx[] = {4, 5, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RouteBufX[0][i], lx[i]);
        EXPECT_EQ(RouteBufY[0][i], 4);
    }
    EXPECT_EQ(Route_Greedy(3, 4, 5, 4, 1, 2), 2);
    EXPECT_EQ(RouteBufLen[1], 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RouteBufX[1][i], 3 + i);
        EXPECT_EQ(RouteBufY[1][i], 4);
    }
    // A diagonal: both cells of each diagonal move, the major axis first; the corner cell between
    // them is not tested.
    BlockRect(4, 4, 2, 1); // the footprint of the corner cell (4, 3)
    EXPECT_EQ(Route_Line(3, 3, 5, 5, 2), 4);
    const int dx[] = {4, 4, 5, 5, 5}, dy[] = {3, 4, 4, 5, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RouteBufX[0][i], dx[i]) << i;
        EXPECT_EQ(RouteBufY[0][i], dy[i]) << i;
    }
    // A blocked cell reached stops the line; a line out of the map fails.
    Block(8, 5);
    EXPECT_EQ(Route_Line(3, 4, 10, 4, 2), -1);
    EXPECT_EQ(Route_Line(3, 8, 19, 8, 2), -1); // the goal's square leaves the map
}

TEST_F(Route, LengthCapOfTheStraightLine) {
    Open(260, 4);
    EXPECT_EQ(Route_Find(0, 1, 249, 1, 2), 249);
    EXPECT_EQ(g_RouteSlot, 0);
    EXPECT_EQ(CheckChosen(0, 1, 249, 1, 2, 249), "");
    EXPECT_EQ(Route_Line(0, 1, 250, 1, 2), 250);
    EXPECT_EQ(Route_Line(0, 1, 251, 1, 2), -1);
    // 250 steps: the line and both greedy routes are rejected, and the wall routes too.
    EXPECT_EQ(Route_Find(0, 1, 250, 1, 2), -1);
    EXPECT_EQ(RouteBufLen[0], 250);
    EXPECT_EQ(RouteBufLen[1], 250);
    EXPECT_EQ(RouteWallBufLen[0], 250);
    EXPECT_EQ(g_RouteLen, -1);
    EXPECT_EQ(g_RouteWallLen, -1);
}

TEST_F(Route, StartEqualsGoalLeavesNoRoute) {
    Open(20, 12);
    ASSERT_EQ(Route_Find(2, 2, 8, 2, 2), 6);
    EXPECT_EQ(Route_Find(5, 5, 5, 5, 2), -1);
    EXPECT_EQ(g_RouteWallLen, 0);
    EXPECT_EQ(g_RouteLen, -1);

    // A unit must not take the previous unit's route.
    Hito u;
    u.iSize = 2;
    ASSERT_EQ(Route_Find(2, 2, 8, 2, 2), 6);
    u.iIDOCOUNT = 7;
    EXPECT_EQ(u.SetRoute(5, 5, 5, 5), 0);
    EXPECT_EQ(u.iIDOROUTEMAX, 0);
    EXPECT_EQ(u.iIDOCOUNT, 0);
}

TEST_F(Route, GreedyWhenTheLineIsBlocked) {
    // A wall between start and goal that the greedy walk slides round.
    Draw({"....................", //
          "....................", //
          "....................", //
          ".........#..........", //
          ".........#..........", //
          ".........#..........", //
          "....................", //
          "....................", //
          "....................", //
          "...................."});
    const int len = Route_Find(4, 3, 14, 3, 2);
    ASSERT_GT(len, 0);
    EXPECT_EQ(g_RouteWallLen, -1);
    ASSERT_GE(g_RouteSlot, 0);
    EXPECT_EQ(CheckChosen(4, 3, 14, 3, 2, len), "");
    EXPECT_EQ(RouteBufX[g_RouteSlot][0], 4); // greedy routes start on the start cell
}

TEST_F(Route, EqualGreedyRoutesTakeEitherSlot) {
    // The straight line's first diagonal move ends on a blocked cell; the greedy routes round it
    // (x first on the right, y first below) both take 4 steps.
    Open(12, 12);
    Block(4, 5);
    int seen[2] = {0, 0};
    for (uint32_t seed = 1; seed < 40; ++seed) {
        RandSeed(seed);
        ASSERT_EQ(Route_Find(3, 4, 5, 6, 1), 4) << seed;
        ASSERT_TRUE(g_RouteSlot == 0 || g_RouteSlot == 1);
        ++seen[g_RouteSlot];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(Route, ShorterGreedyRouteWins) {
    // The y-first route passes left of the obstacle in 5 steps; the x-first one needs 7.
    Open(20, 8);
    BlockRect(3, 3, 2, 1);
    for (uint32_t seed = 1; seed < 10; ++seed) {
        RandSeed(seed);
        EXPECT_EQ(Route_Find(1, 1, 4, 3, 2), 5);
        EXPECT_EQ(RouteBufLen[0], 7);
        EXPECT_EQ(RouteBufLen[1], 5);
        EXPECT_EQ(g_RouteSlot, 1);
        EXPECT_EQ(CheckChosen(1, 1, 4, 3, 2, 5), "");
    }
}

TEST_F(Route, WallFollowingRoundAUShapedWall) {
    // A cup open away from the goal: line and greedy walks run into its bottom.
    Draw({"........................", //
          "........................", //
          "........................", //
          "......#######...........", //
          "............#...........", //
          "............#...........", //
          "............#...........", //
          "............#...........", //
          "............#...........", //
          "......#######...........", //
          "........................", //
          "........................", //
          "........................"});
    // Start rows: the hand whose side of the cup is nearer wins; hand 0 on ties.
    struct Case {
        int y, len0, len1, slot;
    };
    for (const Case& c : {Case{4, 31, 27, 1}, Case{5, 29, 29, 0}, Case{6, 27, 31, 0}}) {
        SCOPED_TRACE(c.y);
        const int len = Route_Find(8, c.y, 18, c.y, 2);
        EXPECT_EQ(RouteBufLen[0], -1);
        EXPECT_EQ(RouteBufLen[1], -1);
        EXPECT_EQ(g_RouteLen, -1);
        EXPECT_EQ(RouteWallBufLen[0], c.len0);
        EXPECT_EQ(RouteWallBufLen[1], c.len1);
        EXPECT_EQ(g_RouteWallSlot, c.slot);
        EXPECT_EQ(len, c.slot ? c.len1 : c.len0);
        EXPECT_EQ(g_RouteWallLen, len);
        EXPECT_EQ(CheckChosen(8, c.y, 18, c.y, 2, len), "");
    }
}

// A wall drawn as a square spiral from (cx, cy): arms of gap, gap, 2 gap, 2 gap, ... cells.
void DrawSpiral(int cx, int cy, int gap, int arms) {
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    int x = cx, y = cy;
    for (int a = 0; a < arms; ++a)
        for (int k = 0; k < gap * (a / 2 + 1); ++k) {
            mapatrdata[y * g_MapCellsX + x] |= 0x80;
            x += dx[a & 3];
            y += dy[a & 3];
        }
    mapatrdata[y * g_MapCellsX + x] |= 0x80;
}

TEST_F(Route, WallFollowingIntoASpiral) {
    // From outside on the left into the centre of the spiral; corridors one cell wider than the body.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        Open(40, 40);
        DrawSpiral(20, 20, n + 1, 12 - 2 * n);
        const int gx = n == 1 ? 21 : 20, gy = n == 1 ? 21 : 20;
        ASSERT_FALSE(IsFootprintBlocked(gx, gy, n));
        const int len = Route_Find(2, 20, gx, gy, n);
        ASSERT_GT(len, 0);
        EXPECT_EQ(g_RouteLen, -1);
        EXPECT_EQ(g_RouteWallLen, len);
        EXPECT_EQ(CheckChosen(2, 20, gx, gy, n, len), "");
    }
}

TEST_F(Route, UnreachableGoal) {
    Draw({"..................", //
          "..................", //
          "...........#####..", //
          "...........#...#..", //
          "...........#...#..", //
          "...........#...#..", //
          "...........#####..", //
          "..................", //
          ".................."});
    EXPECT_EQ(Route_Find(2, 3, 13, 3, 1), -1);
    EXPECT_EQ(g_RouteLen, -1);
    EXPECT_EQ(g_RouteWallLen, -1);
    Hito u;
    u.iSize = 1;
    EXPECT_EQ(u.SetRoute(2, 3, 13, 3), 0);
    EXPECT_EQ(u.iIDOCOUNT, 0);
}

TEST_F(Route, PullBackGoal) {
    Open(20, 12);
    BlockRect(10, 3, 4, 4);
    Route_PullBackGoal(2, 1, 12, 5, 0, 1); // diagonal steps toward the start
    EXPECT_EQ(g_RouteFreeGoalX, 9);
    EXPECT_EQ(g_RouteFreeGoalY, 4);
    Route_PullBackGoalFF(12.7f, 8.2f, 12.5f, 5.5f, 0, 1);
    EXPECT_EQ(g_RouteFreeGoalX, 12);
    EXPECT_EQ(g_RouteFreeGoalY, 7);
    Route_PullBackGoalF(2.0f, 1.0f, 12, 5, ROUTE_FLYING, 1);
    EXPECT_EQ(g_RouteFreeGoalX, 12);
    EXPECT_EQ(g_RouteFreeGoalY, 5);
    Route_PullBackGoal(11, 4, 12, 5, 0, 1); // no free cell on the way: the goal stays
    EXPECT_EQ(g_RouteFreeGoalX, 12);
    EXPECT_EQ(g_RouteFreeGoalY, 5);
}

TEST_F(Route, SetRouteCopiesTheChosenRoute) {
    Open(20, 12);
    Hito u;
    u.iSize = 2;
    u.iPendDir = 5;
    u.iWantDir = 2;
    EXPECT_EQ(u.SetRoute(3, 4, 5, 4), 2);
    EXPECT_EQ(u.iIDOROUTEMAX, 2);
    EXPECT_EQ(u.iIDOCOUNT, 2);
    EXPECT_EQ(u.iRouteTime, 12);
    EXPECT_EQ(u.iRoutePatience, 6);
    EXPECT_EQ(u.iPendDir, -1);
    EXPECT_EQ(u.iWantDir, -1);
    const int lx[] = {4, 5, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(u.iRoute_X[i], lx[i]);
        EXPECT_EQ(u.iRoute_Y[i], 4);
    }
    Hito f;
    f.iHmFlag2 = ROUTE_FLYING;
    f.iIDOROUTEMAX = 9;
    EXPECT_EQ(f.SetRoute(3, 4, 5, 4), 0);
    EXPECT_EQ(f.iIDOROUTEMAX, 0);
}

// Many searches over seeded random grids: every chosen route is sound and nothing is allocated.
TEST_F(Route, RandomGridsGiveSoundRoutes) {
    uint32_t s = 12345;
    auto next = [&s](int m) {
        s = s * 1103515245u + 12345u;
        return int((s >> 16) % uint32_t(m));
    };
    int found = 0, tried = 0;
    for (int map = 0; map < 8; ++map) {
        const int W = 30 + next(20), H = 20 + next(15);
        Open(W, H);
        for (int i = 0; i < W * H / 6; ++i)
            Block(next(W), next(H));
        for (int i = 0; i < 6; ++i) { // walls
            const int x = next(W), y = next(H), len = 3 + next(15);
            for (int k = 0; k < len; ++k)
                if (i & 1 ? x + k < W : y + k < H) Block(i & 1 ? x + k : x, i & 1 ? y : y + k);
        }
        for (int q = 0; q < 80; ++q) {
            const int n = 1 + next(3);
            const int x1 = next(W - n + 1), y1 = next(H - n + 1), x2 = next(W - n + 1), y2 = next(H - n + 1);
            if (IsFootprintBlocked(x1, y1, n) || IsFootprintBlocked(x2, y2, n)) continue;
            ++tried;
            g_allocs = 0;
            g_countAllocs = true;
            const int len = Route_Find(x1, y1, x2, y2, n);
            g_countAllocs = false;
            ASSERT_EQ(g_allocs.load(), 0);
            if (len == -1) continue;
            ++found;
            ASSERT_EQ(CheckChosen(x1, y1, x2, y2, n, len), "")
                << "map " << map << " size " << n << " (" << x1 << "," << y1 << ")->(" << x2 << "," << y2
                << ")";
            Hito u;
            u.iSize = n;
            ASSERT_EQ(u.SetRoute(x1, y1, x2, y2), len);
            ASSERT_EQ(u.iRoute_X[len], x2);
            ASSERT_EQ(u.iRoute_Y[len], y2);
        }
    }
    EXPECT_GT(tried, 200);
    EXPECT_GT(found, tried / 2);
}

} // namespace
