/*
 * Both lookups scan a table up to its negative map entry and return the first row matching map and
 * variant; messages are counted by their empty opening lines.
 */
#include "game/world_residents.h"

const int* World_ResidentTable(int map, int variant) {
    for (const MapResidentEntry* e = MapResidentTables; e->map >= 0; ++e)
        if (e->map == map && e->variant == variant) return e->table;
    return nullptr;
}

const char* const* World_TalkList(int map, int variant) {
    for (const MapTalkEntry* e = MapTalkLists; e->map >= 0; ++e)
        if (e->map == map && e->variant == variant) return e->list;
    return nullptr;
}

int TalkList_MessageCount(const char* const* list) {
    int n = 0;
    // A null list counts as zero.
    for (int i = 0; list && list[i]; ++i)
        if (list[i][0] == '\0') ++n;
    return n;
}
