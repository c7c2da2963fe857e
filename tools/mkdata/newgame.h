#pragma once
// The new-game file: the world's groups and soldiers at the start of the main chapter.
#include <cstdint>

// One group of the world at the start: members are character templates unless `soldiers` is set.
struct NewGameGroup {
    int group;
    int map;
    int state;      // record byte 13: 3 active on its map, 0 standing there without fighting
    int invasion;   // record byte 8
    int kind;       // record byte 9
    int formation;  // record byte 10
    int readiness;  // record byte 11
    int leader;     // character number of the leader (templates) or first soldier number (soldiers)
    int count;      // members with the leader
    int memberKind; // character number of the others (templates), or -1: soldiers in a row
};

extern const NewGameGroup NewGameGroups[];
extern const int NewGameGroupCount;

// Fills grbuf with the new game (flags, system block, stock, groups, soldiers).
void NewGame_Fill();
