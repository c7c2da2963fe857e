#pragma once
// Map triggers and story events entry points.

#include <cstdint>

// Per-map trigger tables, reset with every map load.
struct MapItemSpot {
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t kind = 0; // 0 none or taken
    uint16_t flag = 0;
};
constexpr int MAP_ITEM_MAX = 8;
constexpr int MAP_TABLE_ROWS = 20;
extern MapItemSpot MAP_ITEM[MAP_ITEM_MAX];
extern int MapExitTable[MAP_TABLE_ROWS][8];  // x, y, w, h, map, entry code, entry x, entry y
extern int MapEventTable[MAP_TABLE_ROWS][6]; // x, y, w, h, type, number

// Story state (the saved part is in game/save.h).
extern int PendingAction;
extern int TalkTeamDelay;

// Battle state of the current map.
extern int EngageTimer;
extern int ExtraCallTimer;
extern uint8_t CampEnable;

// Item spots, exits and event zones, once per logic tick.
void MapTrigger_Check();
// On a map change; true when it is a move between places of the world map.
bool MapChange_DayCount();
// Acknowledges a popup; true when something was acknowledged.
bool EventResult_Do(bool keyRelease);
