/*
 * Resets the event script state, then zeroes the pending action, timers and camp flag and sets
 * team numbers to -1.
 */
#include "story/event_script_entry.h"
#include "game/maigo.h"
#include "story/map_trigger_entry.h"

void Story_ResetState() {
    EventScript_ResetState();
    PendingAction = 0;
    TalkTeamDelay = 0;
    TalkTeam = -1;
    EngageTimer = 0;
    ExtraCallTimer = 0;
    CampEnable = 0;
    for (int& h : Map_MaigoTeamhito)
        h = -1;
}
