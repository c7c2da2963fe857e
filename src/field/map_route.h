#pragma once
// Collision grid and route finding.

#include <cstdint>

// Cell byte of mapatrdata at (x, y); a cell outside the map or the grid reads as blocked (0x80).
int MapAtr_Get(int x, int y);
// Any blocked cell in the w x h block from cell (x, y).
bool IsAreaBlocked(int x, int y, int w, int h);
// A blocked cell inside the map under the footprint of size n.
bool IsFootprintBlocked(int x, int y, int n);

class MapRoute {
  public:
    MapRoute() = default;
    MapRoute(const MapRoute&) = delete;
    MapRoute& operator=(const MapRoute&) = delete;
};

// Footprint test for placement: true when blocked.
bool IsPlaceBlocked(int x, int y, int n, bool flying);

// Geometry helpers.
// Side on which square 2 touches square 1 (0 above, 1 left, 2 below, 3 right), -1 none.
int ContactDir(float x1, float y1, float x2, float y2, int s1, int s2);
float Distance(float x1, float y1, float x2, float y2);
bool IsPointInRect(float x, float y, float rx, float ry, float rw, float rh);
// The point, or for n >= 2 any cell of the 2 x 2 body from it, in the rectangle.
bool IsFootInRect(float x, float y, float rx, float ry, int n, float rw, float rh);
