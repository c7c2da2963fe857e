#pragma once
// Collision grid and route finding.

#include <cstdint>

// Cell byte of mapatrdata at (x, y); a cell outside the map or the grid reads as blocked (0x80).
int MapAtr_Get(int x, int y);
// Any blocked cell in the w x h block from cell (x, y).
bool IsAreaBlocked(int x, int y, int w, int h);

class MapRoute {
  public:
    MapRoute() = default;
    MapRoute(const MapRoute&) = delete;
    MapRoute& operator=(const MapRoute&) = delete;
};
