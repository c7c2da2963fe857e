#pragma once
// Collision grid and route finding.

class MapRoute {
  public:
    MapRoute() = default;
    MapRoute(const MapRoute&) = delete;
    MapRoute& operator=(const MapRoute&) = delete;
};
