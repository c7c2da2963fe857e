// Route planning of a unit: the chosen route of the route finder copied into the unit.
#include "field/hito.h"

#include "field/map_route.h"

#include <cstdlib>

// Plans a walk from (sx, sy) to (gx, gy) by running Route_Find and copying one of its two results
// into iRoute_X and iRoute_Y. The plain route is tried first, the wall route only when the plain
// one has no usable length or slot. Returns the length, or 0 with both counters cleared.
int Hito::SetRoute(int sx, int sy, int gx, int gy) {
    if (iHmFlag2 & ROUTE_FLYING) { // fliers never plan
        iIDOROUTEMAX = 0;
        iIDOCOUNT = 0;
        return 0;
    }
    iRoutePatience = 3 * (std::abs(gx - sx) + std::abs(gy - sy));
    const int found = Route_Find(sx, sy, gx, gy, iSize);
    const int* rx = nullptr;
    const int* ry = nullptr;
    int len = 0;
    if (found > 0) {
        if (g_RouteLen >= 1 && g_RouteLen < ROUTE_LEN_LIMIT && (g_RouteSlot == 0 || g_RouteSlot == 1)) {
            rx = RouteBufX[g_RouteSlot];
            ry = RouteBufY[g_RouteSlot];
            len = g_RouteLen;
        } else if (g_RouteWallLen >= 1 && g_RouteWallLen < ROUTE_LEN_LIMIT &&
                   (g_RouteWallSlot == 0 || g_RouteWallSlot == 1)) {
            rx = RouteWallX[g_RouteWallSlot];
            ry = RouteWallY[g_RouteWallSlot];
            len = g_RouteWallLen;
        }
    }
    if (!rx) {
        iIDOROUTEMAX = 0;
        iIDOCOUNT = 0;
        return 0;
    }
    // The end index is included, so a length of 4 copies five cells, 0 to 4.
    for (int i = 0; i <= len; ++i) {
        iRoute_X[i] = rx[i];
        iRoute_Y[i] = ry[i];
    }
    iIDOROUTEMAX = iIDOCOUNT = len;
    iRouteTime = len + 10;
    iPendDir = -1;
    iWantDir = -1;
    return len;
}
