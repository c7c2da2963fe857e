#pragma once
// Collision grid and route finding: cell, area and footprint tests of mapatrdata, the one-step test of a
// unit with sliding round obstacles, direction helpers, the route finder and small geometry helpers.
//
// Cells are (column, row) in 16 x 16 pixel cells. A unit of size n has its square's top-left cell at
// (x, y); its footprint is (x, y) alone for size 1, else the n columns by the n - 1 rows below the
// square's top row. Directions: 0 up, 1 left, 2 down, 3 right, -1 none.

#include "game/map.h" // mapatrdata and its checked read MapAtr_Get

#include <cstdint>

// Module marker created at game start; it holds nothing.
class MapRoute {
  public:
    MapRoute() = default;
    MapRoute(const MapRoute&) = delete;
    MapRoute& operator=(const MapRoute&) = delete;
};

constexpr uint32_t ROUTE_FLYING = 0x10; // bit of the unit's first character flag word: ignores terrain
constexpr int ROUTE_BUF_MAX = 255;      // entries of one route buffer
constexpr int ROUTE_LEN_LIMIT = 250;    // a builder gives up at this many steps; accepted lengths are 1..249

// Cell byte fields.
constexpr uint8_t ATR_BLOCKED = 0x80; // no unit footprint may cover the cell
constexpr uint8_t ATR_COVER = 0x03;   // non-zero: foreground cell; 2: cover
constexpr uint8_t ATR_ARROW = 0x70;   // arrow stop field 0..7

// Route buffers: the result of the last search only.
extern int RouteBufX[2][ROUTE_BUF_MAX];  // straight route (slot 0) and the two greedy routes, x
extern int RouteBufY[2][ROUTE_BUF_MAX];  // the same, y
extern int RouteBufLen[2];               // length given by each greedy builder
extern int RouteWallX[2][ROUTE_BUF_MAX]; // wall-following routes of hand 0 and hand 1, x
extern int RouteWallY[2][ROUTE_BUF_MAX]; // the same, y
extern int RouteWallBufLen[2];           // length given by each wall-following builder
extern int g_RouteLen;                   // length of the chosen straight or greedy route, -1 none
extern int g_RouteSlot;                  // its slot, -1 none
extern int g_RouteWallLen;               // length of the chosen wall route, -1 none
extern int g_RouteWallSlot;              // its hand, -1 none
extern int g_RouteFreeGoalX;             // goal cell after Route_PullBackGoal
extern int g_RouteFreeGoalY;
extern int g_RouteSlide; // side steps of the last step test: 0 free, the slide count, -1 failed

// Puts the route buffers and the results back to their start values.
void MapRoute_Reset();

// Grid queries: true when blocked.
bool IsCellBlocked(int x, int y);    // bit 7; false outside the map
bool IsCellBlockedRaw(int x, int y); // bit 7 without the map test (outside reads as blocked)
bool IsCellBlocked1x2(int x, int y); // (x, y) or (x, y + 1)
bool IsCellBlocked2x1(int x, int y); // (x, y) or (x + 1, y)
bool IsColumnBlocked(int x, int y, int n);
bool IsRowBlocked(int x, int y, int n);
// Any blocked cell of the w x h block walked by linear cell index; an index off the grid ends the test
// as free. w = 1 tests the one cell (x, y) whatever h is.
bool IsAreaBlocked(int x, int y, int w, int h);
// A blocked cell inside the map under the footprint of size n; cells outside count as free.
bool IsFootprintBlocked(int x, int y, int n);
// The square leaves the map, or IsFootprintBlocked.
bool IsFootprintBlockedOrOut(int x, int y, int n);
// As IsFootprintBlockedOrOut, but a flying unit inside the map is never blocked.
bool IsPlaceBlocked(int x, int y, int n, bool flying);
// The map edge the square is next to: 1, 3, 0, 2 (tested in this order), else -1.
int NearMapEdge(int x, int y, int n);
// NearMapEdge one row up (d = 0) or down (d = 2); -1 for other directions.
int NearMapEdgeAfterStep(int d, int x, int y, int n);

// One-step tests of a unit of size n: the direction to take (d itself, or the slide direction with its
// count in g_RouteSlide), -2 boxed in, -1 bad direction, -10 - d at the map bound.
int Route_TestDir(int d, int x, int y, uint32_t unitFlags, int n);
int Route_TestDirF(int d, float x, float y, uint32_t unitFlags, int n);
int Route_TestUp(int x, int y, int n);
int Route_TestLeft(int x, int y, int n);
int Route_TestDown(int x, int y, int n);
int Route_TestRight(int x, int y, int n);
// Step test of a 2-wide footprint; free for every step while AtrCheckMode is 2.
bool IsStepBlocked2(int d, int x, int y);
// Step direction of a 2-wide unit: d, else the turn (d + 1, or d + 3 with the turn flag), else back, else -1.
int NextStepDirection(int d, int x, int y, int turnFlag, uint32_t unitFlags);

// Direction helpers; the arithmetic wraps modulo 4.
constexpr int DirWrap(int d) {
    return ((d % 4) + 4) % 4;
}
constexpr int DirTurnLeft(int d) {
    return ((d % 4) + 5) % 4; // d + 1 modulo 4
}
constexpr int DirTurnRight(int d) {
    return ((d % 4) + 7) % 4; // d - 1 modulo 4
}
constexpr int DirReverse(int d) {
    return ((d % 4) + 6) % 4; // d + 2 modulo 4
}
int DirectionTo(int x1, int y1, int x2, int y2, int flag);
int DirectionToF(float x1, float y1, float x2, float y2, int flag);
int DirectionToKeep(int x1, int y1, int x2, int y2, int pref);
int DirectionToKeepF(float x1, float y1, float x2, float y2, int pref);
int DirectionToNear(int x1, int y1, int x2, int y2, int flag);
int DirectionToNearF(float x1, float y1, float x2, float y2, int flag);
int DirectionAway(int x1, int y1, int x2, int y2, int flag);
int DirectionAwayF(float x1, float y1, float x2, float y2, int flag);

// Route finder: the length of the chosen route (1..249) or -1; the choice is in g_RouteLen / g_RouteSlot
// or g_RouteWallLen / g_RouteWallSlot. Allocates nothing.
int Route_Find(int x1, int y1, int x2, int y2, int n);
int Route_Line(int x1, int y1, int x2, int y2, int n);
int Route_Greedy(int x1, int y1, int x2, int y2, int slot, int n);
int Route_WallFollow(int x1, int y1, int x2, int y2, int hand, int n);
// Pulls a blocked goal back toward the start onto the first free cell: g_RouteFreeGoalX / Y.
void Route_PullBackGoal(int sx, int sy, int gx, int gy, uint32_t unitFlags, int n);
void Route_PullBackGoalF(float sx, float sy, int gx, int gy, uint32_t unitFlags, int n);
void Route_PullBackGoalFF(float sx, float sy, float gx, float gy, uint32_t unitFlags, int n);

// Geometry helpers.
// Side on which square 2 touches square 1 (0 above, 1 left, 2 below, 3 right), -1 none.
int ContactDir(float x1, float y1, float x2, float y2, int s1, int s2);
bool IsInRadius(float x, float y, float px, float py, float r);
float Distance(float x1, float y1, float x2, float y2);
bool IsPointInRect(float x, float y, float rx, float ry, float rw, float rh);
// The point, or for n >= 2 any cell of the 2 x 2 body from it, in the rectangle.
bool IsFootInRect(float x, float y, float rx, float ry, int n, float rw, float rh);
bool IsFootInRectF(float x, float y, float rx, float ry, float n, float rw, float rh);
// One edge (d) of a 2 x 2 body in the rectangle.
bool IsFootEdgeInRect(float x, float y, float rx, float ry, int d, float rw, float rh);
