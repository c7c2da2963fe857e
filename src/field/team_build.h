#pragma once
// Team building, placement, map exits and the special teams: their work variables and templates.

#include <cstdint>

// A built-in team (`TeamTemplate`): the 16 bytes of a group record widened to ints, then its 20
// member values; passed as a pointer to its 36 ints.
constexpr int TEMPLATE_INTS = 36;
constexpr int TEMPLATE_MEMBERS = 16; // first member value

// Appearance point.
extern int SyutugenPoint_X;
extern int SyutugenPoint_Y;
extern int SyutugenPoint_DIR; // map side 0..3 of the point, 2 when none
// Map entry of my team.
extern int LeaderHnum;     // soldier number of my team's leader, 0 when none
extern int ExtraUnitCount; // units added by kind replenishment on this map
extern int RecruitFlag;    // story flag set when recruits join, 0 none
extern int ReinforceReady; // a reinforcement group can be called onto this map
extern int EnemyGroupHit;  // an enemy of a group took damage on this map
extern int EntryX;         // arrival cell on this or the next map, -1 none
extern int EntryY;
// Map exits and links.
extern int NextPlace; // map to go to; -1 while a choice between two links is open
extern int NextEntry; // link code of the arrival (0 none, -1 for maps from 60 on)
extern int ChoicePlaceL, ChoiceEntryL, ChoicePlaceR, ChoiceEntryR; // the two links of the route choice
// Arrival of a moving enemy group (its source and destination places are in sequence/vl_web.h).
extern int EnemyDestX, EnemyDestY, EnemyDestEntry;
extern int LinkX; // arrival cell of the link found by Map_LinkEdge, -1 none
extern int LinkY;
// Kinds on the map: {character, count} x 6; character 0 marks an empty entry.
constexpr int KIND_TALLY_MAX = 6;
extern int KindTally[KIND_TALLY_MAX][2];
extern int KindTallyRef[KIND_TALLY_MAX][2];

// Puts the team-building state back to its start values.
void TeamBuild_ResetState();

// The two event templates of story flags 1932 and 1933.
extern const int EventTeamTemplates[2][TEMPLATE_INTS];

// Picture cell of a look code 0..35, 0 for any other.
int LookCode_ToCell(int b);
