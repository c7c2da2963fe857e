#pragma once
// Consistency check of the world tables against each other and against the maps' attribute grids.
#include <string>
#include <vector>

#include "game/world_internal.h"

// The tables the check reads; a test can point any of them at a broken copy.
struct WorldView {
    const WorldGraphic* graphics;
    int graphicCount;
    const int* maps; // every map of the world
    int mapCount;
    const int (*mapGraphic)[2]; // (map, graphic) pairs ended by a negative map
    const int (*overrides)[2];  // (map, graphic) story overrides ended by a negative map
    const uint8_t (*placeLinks)[8];
    const int (*mapLinks)[5];
    const int (*entryPoints)[2];
    const MapScenarioEntry* scenario; // maps 0 .. scenarioCount - 1
    int scenarioCount;
    const GroupSpawnRecord* spawns;
    const int* spawnMaps; // map of each spawn record
    int spawnCount;
    int startMap;
    const int* storyPath; // maps the story passes in order, ended by -1
};

WorldView World_DefaultView();

// Attribute grid of a graphic map: its bytes and size, or nullptr when there is none.
using WorldGridFn = const uint8_t* (*)(int graphic, int* size, void* ctx);

// Rectangles of map m that must be free and reachable (see WorldRect in world_tables.h).
void World_MapRects(const WorldView& v, int m, std::vector<WorldRect>* out);

// Appends one line per fault; grid may be nullptr (the table rules only).
void World_Check(const WorldView& v, WorldGridFn grid, void* ctx, std::vector<std::string>* faults);
