#pragma once
// The constant world tables: character templates, places and links, entry cells, music per map,
// camp lists, fixed enemy spawns, group level bonuses, point-exchange lists and the per-map scenario
// tables that are copied into the trigger tables on map entry.
#include <cstdint>

// Module object of the tables; it has no data of its own.
class GameTables {
  public:
    GameTables() {}
    ~GameTables() {}
};

constexpr int CHARA_COUNT = 100;
constexpr int PLACE_COUNT = 60;   // maps 0..59 are places of the overview map
constexpr int MAP_COUNT = 204;    // map numbers 0..203
constexpr int MAPLINK_FIRST = 60; // MapLinkTable covers maps 60..169
constexpr int MAPLINK_ROWS = 110;
constexpr int ENTRY_CODES = 32;
constexpr int GROUP_SPAWN_ROWS = 47;
constexpr int SCENARIO_MAPS = 154; // MapScenario_Set handles maps 0..153

// Character templates, indexed by character number.
struct CharaDataTable {
    uint8_t HMBUF[CHARA_COUNT][8]; // [0] number, [1] size code, [2..7] character flag bytes
};
extern const CharaDataTable charadata;
extern const uint8_t CharaPara[CHARA_COUNT][18];  // soldier-record bytes 0..17 of each character
extern const char* const KindName[CHARA_COUNT];   // class names, 8 half-width katakana, blank padded
extern const char* const SoldierName[448];        // soldier names, same form
extern const uint8_t KindMapAttr[CHARA_COUNT][5]; // five bit sets per kind and map environment

// Places and links.
extern const int PlaceCoordTable[400];
extern const uint8_t PlaceLinkTable[PLACE_COUNT][8];
extern const uint8_t PlaceLinkTablePrologue[PLACE_COUNT][8];
extern const int MapLinkTable[MAPLINK_ROWS][5]; // {map, cell x, 0, cell y, 0}
extern const int EntryPointTable[ENTRY_CODES][2];
extern int NeighbourPlace[4];

// Per map.
extern const int MapBgmTable[MAP_COUNT];
constexpr int MAP_GRAPHIC_PAIRS = 52;
extern const int MapGraphicTable[MAP_GRAPHIC_PAIRS][2]; // (map, graphic) pairs ended by (-1, -1)
extern const uint8_t CampMapList[];                     // ended by 255
extern const int RestMapList[];                         // ended by -1
bool IsRestMap(int map);                                // one of RestMapList

// Other groups.
extern const int GroupLevelBonus1[43];
extern const int GroupLevelBonus2[43];

struct GroupSpawnRecord {
    int flags;     // placement flags for MakeTeamFromKind
    int kinds;     // 1 or 2
    int levelBase; // modulo 100; negative spawns nothing
    int kind1, count1, area1[4];
    int kind2, count2, area2[4];
    int spare;
};
extern const GroupSpawnRecord GroupSpawnTable[GROUP_SPAWN_ROWS];

// Point-exchange lists, each a five-entry head {0, 1, 2, 3, 4} and its kinds.
extern const int ShopList0[5 + 17];
extern const int ShopList1[5 + 17];
extern const int ShopList2[5 + 21];

// Trigger tables of the current map, filled by MapScenario_Set.
constexpr int MAP_EXIT_ROWS = 11;
constexpr int MAP_EVENT_ROWS = 8;
constexpr int MAP_ITEM_SPOTS = 8;
struct MapExitRow {
    int x, y, w, h, map, entry, entryX, entryY;
};
struct MapEventRow {
    int x, y, w, h, type, number;
};
// Cells are 16 bits wide so that spots below row 255 can be stored.
struct MapItemSpot {
    uint16_t x, y;
    uint8_t kind; // 0 = none or taken
    uint16_t flag;
};
extern int MapExitTable[MAP_EXIT_ROWS][8];
extern int MapEventTable[MAP_EVENT_ROWS][6];
extern MapItemSpot MAP_ITEM[MAP_ITEM_SPOTS];

// Scenario selections of the current map.
extern const int* MaigoMapList;       // ended by -1
extern const int (*MapStartCells)[2]; // 20 cells
extern uint8_t MapStartCellsOn;
extern uint8_t MapCampFlag; // camping allowed on the current map (Grand_init)

// The current map's exits and events to none and its item spots to empty.
void MapTables_Clear();
// Puts the current map's tables, lists and places back to their start values.
void World_ResetState();

// Accessors; an index outside its table reads 0.
int GetCharaPara(int chn, int i);
int GetHMBUF(int chn, int i);
int GetMapBgm(int map);
int GetPlaceCoord(int i);
int MapGraphic_Get(int i);
int GetGroupLevelBonus(int g);
int GetShopItem(int list, int i);
int GetShopListHead(int list, int i);
int GetMapLink(int i);
int GetPlaceLink(int i);
int GetPlaceLinkPrologue(int i);
int GetEntryPoint(int i);
int KindMapAttr_Get(int i);

void MapScenario_Set(int map);
void MapScenario_CopyExits(const int* src);
void MapScenario_CopyEvents(const int* src);
void MapScenario_CopyItems(const int* src);
void Grand_init();
int Place_FindEnemyNear();
bool Place_HasAllyNear();

// The record Map_SpawnGroups (story/map_trigger_entry.h) takes for a map, with the flags it passes on,
// or -1 when refused. The conditions are read from the game state by Map_SpawnGroups.
struct SpawnConditions {
    bool honpen;
    bool otherTeam;
    int storyPair1862, storyPair1868, storyPair1870;
    int random3, random2; // RandN (3) and RandN (2) for map 135
};
int GroupSpawn_Choose(int map, const SpawnConditions& c, bool (*flag)(int), int* flags);

// The team builder Map_SpawnGroups hands each kind to (the team manager's MakeTeamFromKind):
// character, count, placement, four placement values, level, team, flags; false when it failed.
using SpawnBuildFn = bool (*)(int chn, int n, int placement, int x0, int y0, int x1, int y1, int level,
                              int team, int flags);
// Map_SpawnGroups with the conditions given and the builder named: false when refused or a build failed.
bool GroupSpawn_Build(int map, const SpawnConditions& c, bool (*flag)(int), int team, SpawnBuildFn build);

// Place_FindAllyNear with the exit side and the enemy count given.
int Place_FindAllyNearSide(int exitSide, int enemies);

// World catalogue read by the content generator and the world check.
enum WorldTerrain {
    TERRAIN_FIELD = 0, // grass, roads, trees
    TERRAIN_FOREST,    // dense wood with paths
    TERRAIN_HILLS,     // rocks and cliffs
    TERRAIN_SNOW,      // snowfield
    TERRAIN_SWAMP,     // marsh and water
    TERRAIN_TOWN,      // streets and houses
    TERRAIN_CASTLE,    // walls, courtyards
    TERRAIN_INTERIOR,  // rooms, wooden floors
    TERRAIN_CAVE,      // cave or dungeon
    TERRAIN_FINAL,     // the last stronghold
};
struct WorldGraphic {
    int graphic;
    int cellsW, cellsH;
    int terrain;
};
extern const WorldGraphic WorldGraphicTable[];
extern const int WorldGraphicCount;
const WorldGraphic* World_FindGraphic(int graphic);
extern const int WorldMapList[]; // every map number of the world, ascending
extern const int WorldMapCount;
int World_BaseGraphic(int map); // graphic map from MapGraphicTable (no story override)

// Rectangles of a map that must stay free and reachable from its arrivals (cells, a 2 x 2 body
// standing with its top-left in the rectangle).
enum WorldRectKind {
    WRECT_ARRIVAL = 0, // arrival cell (link, entry code or map-side rule)
    WRECT_START,       // start cell of the map's start list
    WRECT_SPOT,        // item spot
    WRECT_EXIT,        // exit rectangle
    WRECT_ZONE,        // event zone
    WRECT_EDGE_TOP,    // the map is left upward here (row 0)
    WRECT_EDGE_BOTTOM, // the map is left downward here (last row)
    WRECT_SPAWN,       // fixed spawn cell
    WRECT_STORY,       // cells named by the story code (scripted positions)
};
struct WorldRect {
    int map;
    int kind;
    int x, y, w, h;
};
// Fills up to max rectangles for every map drawn with the graphic map; returns how many there are.
int World_KeyRects(int graphic, WorldRect* out, int max);
