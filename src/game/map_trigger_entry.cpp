// Least map triggers: the tables exist; no trigger fires yet.
#include "game/map_trigger_entry.h"

MapItemSpot MAP_ITEM[MAP_ITEM_MAX];
int MapExitTable[MAP_TABLE_ROWS][8] = {};
int MapEventTable[MAP_TABLE_ROWS][6] = {};
int PendingAction = 0;
int TalkTeamDelay = 0;
int EngageTimer = 0;
int ExtraCallTimer = 0;
uint8_t CampEnable = 0;

void MapTrigger_Check() {}
bool MapChange_DayCount() {
    return false;
}
bool EventResult_Do(bool) {
    return false;
}
