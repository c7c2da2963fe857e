// Least map triggers: the tables exist; no trigger fires yet.
#include "game/map_trigger_entry.h"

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
