#pragma once
// The assignment of scenario tables to maps, shared by the scenario code and the world check.
#include "game/world_tables.h"

struct MapScenarioEntry {
    const int* exits;          // rows of 8 ints, ended by a negative int
    const int* events;         // rows of 6 ints (main chapter)
    const int* eventsPrologue; // rows of 6 ints (prologue)
    const int* items;          // rows of 4 ints (main chapter)
    const int* itemsPrologue;  // rows of 4 ints (prologue)
    const int* maigo;          // lost-soldier maps, ended by -1
    const int (*startCells)[2];
    uint8_t startOn;
};
extern const MapScenarioEntry MapScenarioTable[SCENARIO_MAPS];

// Story flag that stops a map's event zones from being copied (0 none).
int MapScenario_EventFlag(int map);
