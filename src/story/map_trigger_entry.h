#pragma once
// Map triggers and story events entry points.

#include <cstdint>

#include "game/story_state.h" // the talk, battle and camp state; the story pairs

// The per-map trigger tables MAP_ITEM, MapExitTable and MapEventTable are in game/world_tables.h.

// Story state (the saved part is in game/save.h).

// Battle state of the current map.

// Puts the event script, the trigger timers and the lost-soldier list back to their start values.
void Story_ResetState();

// Story events, each once: the faction choices and their consequences.
void StoryEvent_1864();
void StoryEvent_1866();
void StoryEvent_1868();
void StoryEvent_1869();
void StoryEvent_1870();
void StoryEvent_1871();
// The message a resident of talk kind `kind` shows in place of `message`, or -1.
int GetTalkVariant(int kind, int message);
// Flags a resident's talk sets on maps 21, 98 and 82.
void Talk_SetMapFlags();
// 0 while flag 1890 is clear; 1 when the revival stone is owned; else -1.
int ReviveStone_State();
// Level and character of the first unit of soldier 438 (or 7); unchanged when there is none.
void GetUnitOfSoldier438(int* level, int* chn);
void GetUnitOfSoldier7(int* level, int* chn);
// The game-over picture "endgrph" (0) or "endgrph2" (other) into UI slot 17.
void EndPicture_Load(int which);
// Scripted event actions of commands 150..154.
void EventAct_RandomBlast();
void EventAct_PushRowsA();
void EventAct_PushRowsB();
void EventAct_KillAtCell();
void EventAct_Effect30();
// Item spots, exits and event zones, once per logic tick.
void MapTrigger_Check();
// On a map change; true when it is a move between places of the world map.
bool MapChange_DayCount();
// Invasion check of group g; the group when it moves to attack, else -1.
int Group_InvadeCheck(int g, bool activeOnly);
// A random appearance of an enemy group, or else a try at an invasion (run by MapChange_DayCount).
void Group_AppearRandom();
// The map's spawn groups built on map entry from the world tables, with the conditions read from the
// story and the team manager; false when refused or a build failed.
bool Map_SpawnGroups(int map);
// Place_FindAllyNearSide with the exit side of the map entry and the enemies on the map.
int Place_FindAllyNear();
// The current group holds item 21 or 22 in its stock or on a live member.
bool Group_HasItem21();
bool Group_HasItem22();
// The party of a new main-chapter game, after the new-game file is loaded.
void Honpen_GroupSetup();
// Acknowledges a popup; true when something was acknowledged.
bool EventResult_Do(bool keyRelease);
