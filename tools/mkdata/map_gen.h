#pragma once
// Generated map content: a terrain grid laid out from the map's tables, painted into the base picture,
// the upper layer (foreground and gimmick pictures) and the attribute grid.
#include <cstdint>
#include <vector>

enum MapKind : uint8_t { MAPKIND_FIELD, MAPKIND_TOWN, MAPKIND_INTERIOR, MAPKIND_CAVE, MAPKIND_CASTLE };

struct MapCellRect {
    int x, y, w, h;
};

// A picture that the map view lays over the map once its event has run (pixels).
struct MapGimmickArt {
    int dstX, dstY, w, h;
    int srcX, srcY; // srcY -1: the row just below the map picture
    int frame;      // index among the gimmicks sharing this destination
};

struct MapGenSpec {
    int graphic = 0;
    int cellsX = 0, cellsY = 0;
    int kind = MAPKIND_FIELD;
    int style = 0;                  // fields: 0 open, 1 forest, 2 hills, 3 snow, 4 swamp
    std::vector<MapCellRect> exits; // joined by roads
    std::vector<MapCellRect> keep;  // kept free and reachable
    std::vector<MapCellRect> doors; // doors into buildings: a building stands on the rows above
    std::vector<MapGimmickArt> gimmicks;
};

struct MapGenResult {
    int width = 0, height = 0;           // base picture, pixels
    int upperWidth = 0, upperHeight = 0; // upper layer, pixels
    std::vector<uint8_t> base;           // width x height palette indices
    std::vector<uint8_t> upper;          // upperWidth x upperHeight, 0 transparent
    std::vector<uint8_t> atr;            // cellsX x cellsY
    std::vector<uint8_t> terrain;        // cellsX x cellsY
};

MapGenResult GenerateMap(const MapGenSpec& spec);
