#pragma once
// State of the story that the field reads and writes: the talk that engages a team, the battle of the
// map, the camp command, the running event script; and the story pairs of flags.

#include <cstdint>

extern int PendingAction;      // talk kind whose recruit question is open, 0 none
extern int TalkTeamDelay;      // ticks before TalkTeam engages
extern int TalkTeam;           // team of the unit that last talked, engaged when the delay runs out
extern int EngageTimer;        // above 0 once the battle of the map has begun
extern int ExtraCallTimer;     // ticks before a near enemy group is called in, 0 none
extern uint8_t CampEnable;     // the camp command is open on this map
extern uint8_t g_bEventRun;    // 1 while a script runs
extern uint8_t g_bEventRun145; // the same for the ambient scripts of map 145 once flag 1856 is set
extern int i_EventCameraNum;   // unit the camera keeps in view, -1 none

// Story pairs: 1 when the first flag is set, -1 when the second is, 0 undecided.
int StoryPair_1860();
int StoryPair_1862();
int StoryPair_1864();
int StoryPair_1866();
int StoryPair_1868();
int StoryPair_1870();
// Sky layer set by script commands: mode 0 off, its fade, and the wind drift.
extern int WeatherMode;
extern int WeatherFade;
extern float WindX;
extern float WindY;
