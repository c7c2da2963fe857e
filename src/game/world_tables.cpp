// Accessors of the world tables, the scenario copy on map entry, the spawn choice and the place queries.
#include "game/world_tables.h"

#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/save.h"
#include "game/world_internal.h"

// Refilled from the current map by FillNeighbours at the start of the place queries; -1 marks an
// absent link.
int NeighbourPlace[4] = {-1, -1, -1, -1};

int MapExitTable[MAP_EXIT_ROWS][8];
int MapEventTable[MAP_EVENT_ROWS][6];
MapItemSpot MAP_ITEM[MAP_ITEM_SPOTS];

// A list holding just its terminator, so a reader can walk MaigoMapList without a null check.
static const int NoMaigoMaps[] = {-1};
const int* MaigoMapList = NoMaigoMaps;
// Until a map names its own list, the start cells of map 0 stand in, so the pointer is never empty.
const int (*MapStartCells)[2] = MapScenarioTable[0].startCells;
// Zero after MapScenario_Set means MapStartCells may still point at the cells of an earlier map.
uint8_t MapStartCellsOn;
uint8_t MapCampFlag;

int GetCharaPara(int chn, int i) {
    if (chn < 0 || chn >= CHARA_COUNT || i < 0 || i >= 18) return 0;
    return CharaPara[chn][i];
}

int GetHMBUF(int chn, int i) {
    if (chn < 0 || chn >= CHARA_COUNT || i < 0 || i >= 8) return 0;
    return charadata.HMBUF[chn][i];
}

int GetMapBgm(int map) {
    return (map >= 0 && map < MAP_COUNT) ? MapBgmTable[map] : 0;
}
int GetPlaceCoord(int i) {
    return (i >= 0 && i < 400) ? PlaceCoordTable[i] : 0;
}

// The index is flat over rows of two: i = 5 reads row 2, column 1.
int MapGraphic_Get(int i) {
    return (i >= 0 && i < MAP_GRAPHIC_PAIRS * 2) ? MapGraphicTable[i / 2][i % 2] : 0;
}

// The bonus tables begin at group 16, so group 20 reads index 4. Difficulties above 2 share the
// second table and add 8 to its value.
int GetGroupLevelBonus(int g) {
    if (g < 16 || g > 58) return 0;
    if (g_Difficulty < 2) return GroupLevelBonus1[g - 16];
    if (g_Difficulty == 2) return GroupLevelBonus2[g - 16];
    return GroupLevelBonus2[g - 16] + 8;
}

// The first five ints of a list are its head, so item 0 sits at index 5. The limits 17, 17 and 21
// count items after that head.
int GetShopItem(int list, int i) {
    if (i < 0) return 0;
    switch (list) {
    case 0:
        return i < 17 ? ShopList0[5 + i] : 0;
    case 1:
        return i < 17 ? ShopList1[5 + i] : 0;
    case 2:
        return i < 21 ? ShopList2[5 + i] : 0;
    default:
        return 0;
    }
}

// Failure gives -1 here, while GetShopItem answers 0 for a bad list or index.
int GetShopListHead(int list, int i) {
    if (i < 0 || i > 4) return -1;
    switch (list) {
    case 0:
        return ShopList0[i];
    case 1:
        return ShopList1[i];
    case 2:
        return ShopList2[i];
    default:
        return -1;
    }
}

// Flat index over rows of five: i = 12 reads row 2, column 2. The place link getters below do the
// same with rows of eight.
int GetMapLink(int i) {
    return (i >= 0 && i < MAPLINK_ROWS * 5) ? MapLinkTable[i / 5][i % 5] : 0;
}
int GetPlaceLink(int i) {
    return (i >= 0 && i < PLACE_COUNT * 8) ? PlaceLinkTable[i / 8][i % 8] : 0;
}
int GetPlaceLinkPrologue(int i) {
    return (i >= 0 && i < PLACE_COUNT * 8) ? PlaceLinkTablePrologue[i / 8][i % 8] : 0;
}
int GetEntryPoint(int i) {
    return (i >= 0 && i < ENTRY_CODES * 2) ? EntryPointTable[i / 2][i % 2] : 0;
}
int KindMapAttr_Get(int i) {
    return (i >= 0 && i < CHARA_COUNT * 5) ? KindMapAttr[i / 5][i % 5] : 0;
}

// Recomputes the flag from g_NowMap, so it has to run after the current map changes. The list ends
// at 255, which therefore cannot be a camp map.
void Grand_init() {
    MapCampFlag = 0;
    for (int i = 0; CampMapList[i] != 255; i++) {
        if (CampMapList[i] == g_NowMap) {
            MapCampFlag = 1;
            break;
        }
    }
}

// Copies ints row by row until the first negative int; the rest keeps its content.
static void CopyRows(int* dst, int rows, int cols, const int* src) {
    if (!src) return;
    for (int i = 0; i < rows * cols; i++) {
        // A negative int ends the copy even in the middle of a row, so source rows cannot carry
        // negative values. A source shorter than the table needs this terminator, or the loop
        // would read past its end.
        if (src[i] < 0) return;
        dst[i] = src[i];
    }
}

void MapScenario_CopyExits(const int* src) {
    CopyRows(&MapExitTable[0][0], MAP_EXIT_ROWS, 8, src);
}
void MapScenario_CopyEvents(const int* src) {
    CopyRows(&MapEventTable[0][0], MAP_EVENT_ROWS, 6, src);
}

// Clears every spot before copying, so a null source simply empties the table. A negative value
// stops the copy at once but keeps the fields already written: a row 5, 7, -1 leaves x = 5 and y =
// 7 with the default kind and flag.
void MapScenario_CopyItems(const int* src) {
    for (MapItemSpot& s : MAP_ITEM)
        s = MapItemSpot{};
    if (!src) return;
    for (int i = 0; i < MAP_ITEM_SPOTS; i++) {
        const int* r = src + i * 4;
        if (r[0] < 0) return;
        MAP_ITEM[i].x = static_cast<uint16_t>(r[0]);
        if (r[1] < 0) return;
        MAP_ITEM[i].y = static_cast<uint16_t>(r[1]);
        if (r[2] < 0) return;
        MAP_ITEM[i].kind = static_cast<uint8_t>(r[2]);
        if (r[3] < 0) return;
        MAP_ITEM[i].flag = static_cast<uint16_t>(r[3]);
    }
}

int MapScenario_EventFlag(int map) {
    switch (map) {
    case 104:
        return 1811;
    case 39:
        return 1802;
    case 42:
        return 1803;
    case 46:
        return 1812;
    case 50:
        return 1813;
    case 51:
        return 1814;
    default:
        return 0;
    }
}

void MapScenario_Set(int map) {
    // The resets come before the range check, so a map outside the table still ends up with no
    // event zones, items or lost-soldier maps.
    MapStartCellsOn = 0;
    MaigoMapList = NoMaigoMaps;
    // The zones and item spots of the map left behind do not stay.
    for (auto& row : MapEventTable)
        for (int& v : row)
            v = -1;
    MapScenario_CopyItems(nullptr);
    if (map < 0 || map >= SCENARIO_MAPS) return;
    // With this flag set, map 33 gets none of its scenario data, exits included.
    if (map == 33 && ItemBuffa_Get(1811)) return;
    const MapScenarioEntry& e = MapScenarioTable[map];
    const bool honpen = IsHonpen();
    // Exits are not reset above: a map without an exit list leaves MapExitTable as it was.
    if (e.exits) MapScenario_CopyExits(e.exits);
    const int* events = honpen ? e.events : e.eventsPrologue;
    int flag = MapScenario_EventFlag(map);
    // A flag number of 0 means no condition, and ItemBuffa_Get is then not asked.
    if (events && !(flag && ItemBuffa_Get(flag))) MapScenario_CopyEvents(events);
    const int* items = honpen ? e.items : e.itemsPrologue;
    if (items) MapScenario_CopyItems(items);
    if (e.maigo) MaigoMapList = e.maigo;
    if (e.startCells) {
        MapStartCells = e.startCells;
        MapStartCellsOn = e.startOn;
    }
}

// Returns a row of GroupSpawnTable, or -1 when the map spawns no group under these conditions. The
// flag callback must be valid, since several maps call it unconditionally; flags may be null and
// is written only when a row is chosen.
int GroupSpawn_Choose(int map, const SpawnConditions& c, bool (*flag)(int), int* flags) {
    int r = -1;
    int extra = 0;
    switch (map) {
    case 1:
        r = c.otherTeam ? 0 : -1;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        // Maps 3 to 7 take rows 1 to 5.
        r = map - 2;
        break;
    case 9:
        if (!flag(1896)) {
            r = 8;
            // The extra bit is merged into the row's own flags at the end.
            if (c.storyPair1862 == -1) extra = 1;
        }
        break;
    case 10:
    case 17:
    case 18:
    case 19:
        // Map 10 takes row 9 and maps 17 to 19 take rows 12 to 14. Outside the main chapter, the
        // presence of the other team cancels the group.
        if (c.honpen || !c.otherTeam) r = map == 10 ? 9 : map - 5;
        break;
    case 12:
        r = 7;
        break;
    case 15:
        r = 10;
        break;
    case 16:
        r = 11;
        break;
    case 21:
        if (!flag(1892)) {
            r = 15;
            if (c.storyPair1870 == -1) extra = 1;
        }
        break;
    case 23:
        r = (c.honpen && !c.otherTeam) ? 16 : -1;
        break;
    case 26:
        if (c.honpen)
            r = flag(1895) ? -1 : 18;
        else
            r = flag(1894) ? -1 : 17;
        break;
    case 27:
        r = (c.storyPair1868 == -1 && !flag(1891)) ? 19 : -1;
        break;
    case 28:
        r = 20;
        break;
    case 29:
        r = c.otherTeam ? -1 : 21;
        break;
    case 30:
        r = 22;
        break;
    case 31:
        r = 23;
        break;
    case 36:
        r = 24;
        break;
    case 38:
        r = 27;
        break;
    case 40:
        r = 28;
        break;
    case 41:
        r = 29;
        break;
    case 43:
        r = 30;
        break;
    case 44:
        r = 31;
        break;
    case 45:
        r = 32;
        break;
    case 48:
        r = 35;
        break;
    case 49:
        r = 36;
        break;
    case 50:
        r = 38;
        break;
    case 51:
        r = flag(1814) ? -1 : 39;
        break;
    case 53:
        r = flag(1893) ? -1 : 43;
        break;
    case 54:
        r = 42;
        break;
    case 56:
        r = 40;
        break;
    case 57:
        r = flag(1889) ? -1 : 33;
        break;
    case 58:
        r = 34;
        break;
    case 75:
        r = (c.honpen && !flag(1898)) ? 6 : -1;
        break;
    case 109:
        r = 25;
        break;
    case 129:
        r = flag(1890) ? -1 : 37;
        break;
    case 135:
        // random3 is tested first, so random2 matters only when random3 is not 0: values 1 and 0
        // give row 45.
        r = c.random3 == 0 ? 44 : (c.random2 == 0 ? 45 : 46);
        break;
    case 144:
        r = 26;
        break;
    case 152:
        r = 41;
        break;
    default:
        break;
    }
    if (r >= 0 && flags) *flags = GroupSpawnTable[r].flags | extra;
    return r;
}

// Returns false when no row applies or the first build fails.
bool GroupSpawn_Build(int map, const SpawnConditions& c, bool (*flag)(int), int team, SpawnBuildFn build) {
    int flags = 0;
    int r = GroupSpawn_Choose(map, c, flag, &flags);
    if (r < 0) return false;
    const GroupSpawnRecord& s = GroupSpawnTable[r];
    // A negative level base reports success without building anything.
    if (s.levelBase < 0) return true;
    // Only the last two decimal digits are the level: 215 gives 15.
    int level = s.levelBase % 100;
    // A count below 1 is replaced by 20.
    if (!build(s.kind1, s.count1 < 1 ? 20 : s.count1, -1, s.area1[0], s.area1[1], s.area1[2], s.area1[3],
               level, team, flags))
        return false;
    // The second kind shares level, team and flags with the first, and its result does not affect
    // the return value.
    if (s.kinds == 2)
        build(s.kind2, s.count2 < 1 ? 20 : s.count2, -1, s.area2[0], s.area2[1], s.area2[2], s.area2[3],
              level, team, flags);
    return true;
}

// The places linked to the current place (below 60), -1 where a link is absent.
static void FillNeighbours() {
    // Each link is a byte pair of place and presence: k = 3 reads bytes 6 and 7 of the row.
    // g_NowMap indexes the table unchecked, so callers test its range first.
    for (int k = 0; k < 4; k++) {
        const uint8_t* l = PlaceLinkTable[g_NowMap] + k * 2;
        NeighbourPlace[k] = l[1] ? l[0] : -1;
    }
}

int Place_FindEnemyNear() {
    if (g_NowMap < 0 || g_NowMap >= PLACE_COUNT) return -1;
    FillNeighbours();
    for (int k = 0; k < 4; k++) {
        if (NeighbourPlace[k] < 0) continue;
        int g = FindEnemyGroupOnMap(NeighbourPlace[k], true);
        // A group found through links 0 or 1 is returned with 1000 added, which tells the caller
        // the side: group 7 comes back as 1007 from link 1 but as 7 from link 2.
        if (g >= 0) return k < 2 ? g + 1000 : g;
    }
    return -1;
}

int Place_FindAllyNearSide(int exitSide, int enemies) {
    if (g_NowMap < 0 || g_NowMap >= PLACE_COUNT) return -1;
    FillNeighbours();
    if (!TwoTeamMode || enemies <= 0) return -1;
    // Side 0 searches links 0 and 1, side 2 searches links 2 and 3, and other sides find nothing.
    int first = exitSide == 0 ? 0 : (exitSide == 2 ? 2 : -1);
    if (first < 0) return -1;
    for (int k = first; k < first + 2; k++) {
        int g = FindPlayerGroupOnMap(NeighbourPlace[k]); // another group than g_NowGroup, -1 for none
        if (g >= 0) return g;
    }
    return -1;
}

bool Place_HasAllyNear() {
    if (g_NowMap < 0 || g_NowMap >= PLACE_COUNT) return false;
    FillNeighbours();
    // This test follows FillNeighbours, so NeighbourPlace is refreshed even when the answer is
    // false.
    if (!TwoTeamMode || g_NowMap == 53 || g_NowMap == 59) return false;
    // Another group on the current map itself also counts as near.
    if (FindPlayerGroupOnMap(g_NowMap) >= 0) return true;
    for (int k = 0; k < 4; k++) {
        if (FindPlayerGroupOnMap(NeighbourPlace[k]) >= 0) return true;
    }
    return false;
}

// The list ends at -1, so asking for map -1 gives false.
bool IsRestMap(int map) {
    for (int i = 0; RestMapList[i] != -1; ++i)
        if (RestMapList[i] == map) return true;
    return false;
}

// Unlike MapScenario_Set, this also empties the exits.
void MapTables_Clear() {
    for (auto& row : MapExitTable)
        for (int& v : row)
            v = -1;
    for (auto& row : MapEventTable)
        for (int& v : row)
            v = -1;
    for (auto& spot : MAP_ITEM)
        spot = MapItemSpot{};
}

void World_ResetState() {
    for (int& p : NeighbourPlace)
        p = -1;
    MapTables_Clear();
    MaigoMapList = NoMaigoMaps;
    // Restores the map 0 fallback, keeping the pointer usable before a map sets its own cells.
    MapStartCells = MapScenarioTable[0].startCells;
    MapStartCellsOn = 0;
    MapCampFlag = 0;
}

// Start values before any reset runs.
static const bool g_WorldReady = (World_ResetState(), true);
