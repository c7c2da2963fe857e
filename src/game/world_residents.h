#pragma once
// Residents and talk lists of the maps: world data looked up by map and situation variant.

// A resident table: {0, rows, flag word}, then rows of {character or soldier, movement, talk kind, talk
// number, cell x, cell y}. A flag word of 1800 and above is a story flag that suppresses the table.
constexpr int RESIDENT_ROWS_MAX = 20;
struct MapResidentEntry {
    int map;
    int variant; // 0 the usual situation, 1 the other
    const int* table;
};
extern const MapResidentEntry MapResidentTables[]; // ended by map -1

// Talk lists: lines ended by a null pointer; an empty line opens a message, "1" and "2" change the
// speaker.
struct MapTalkEntry {
    int map;
    int variant;
    const char* const* list;
};
extern const MapTalkEntry MapTalkLists[]; // ended by map -1
extern const char* const TalkList_Common[];

// The table or list of a map's variant, nullptr when there is none.
const int* World_ResidentTable(int map, int variant);
const char* const* World_TalkList(int map, int variant);
// Number of messages in a talk list.
int TalkList_MessageCount(const char* const* list);
