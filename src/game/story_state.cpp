/*
 * Defines the shared story and sky variables and reads two-way story decisions out of pairs of
 * neighbouring flags.
 */
#include "game/story_state.h"

#include "game/grbuf.h"

int PendingAction = 0;
int TalkTeamDelay = 0;
int TalkTeam = -1;
int EngageTimer = 0;
int ExtraCallTimer = 0;
uint8_t CampEnable = 0;
uint8_t g_bEventRun = 0;
uint8_t g_bEventRun145 = 0;
int i_EventCameraNum = -1;

static int StoryPair(int first) {
    // The first flag wins if both are set; StoryPair(1860) looks at 1861 only when 1860 is clear.
    if (ItemBuffa_Get(first)) return 1;
    return ItemBuffa_Get(first + 1) ? -1 : 0;
}

int StoryPair_1860() {
    return StoryPair(1860);
}

int StoryPair_1862() {
    return StoryPair(1862);
}

int StoryPair_1864() {
    return StoryPair(1864);
}

int StoryPair_1866() {
    return StoryPair(1866);
}

int StoryPair_1868() {
    return StoryPair(1868);
}

int StoryPair_1870() {
    return StoryPair(1870);
}
int WeatherMode = 0;
int WeatherFade = 0;
float WindX = 0.0f;
float WindY = 0.0f;
