// Least definitions until the real tables and code land.
#include "game/item_table.h"
#include "game/world_tables.h"

const ItemRecord ItemTable[ITEM_MAX] = {};
const char* const ItemNameTable[ITEM_MAX] = {};
const char* const ItemDescTable[ITEM_MAX] = {};
bool Item_IsValid(int) {
    return false;
}
int Item_GetAT(int) {
    return 0;
}
int Item_GetAR(int) {
    return 0;
}
int Item_GetDF(int) {
    return 0;
}
int Item_GetDR(int) {
    return 0;
}
int Item_GetYD(int) {
    return 0;
}
int Item_GetMD(int) {
    return 0;
}
int Item_GetHR(int) {
    return 0;
}
int Item_GetMP(int) {
    return 0;
}
int Item_GetEffect(int) {
    return -1;
}
int Item_GetKind(int) {
    return -1;
}
int Item_IsConsumable(int) {
    return -1;
}
int Item_GetPrice(int) {
    return 0;
}
int Item_GetCell(int, int) {
    return 0;
}
int Item_GetColorClass(int) {
    return -1;
}
uint32_t Item_GetColor(int) {
    return 0xFFFFFFFF;
}
uint32_t Item_GetBlinkColor(int) {
    return 0x19FFFFFF;
}
uint32_t Item_GetBlinkColorAt(int, int) {
    return 0x19FFFFFF;
}
const char* Item_GetName(int) {
    return nullptr;
}
const char* Item_GetDesc(int) {
    return nullptr;
}
bool IsHonpen() {
    return false;
}
bool Group_OwnsItem17OrHero() {
    return false;
}
bool Group_OwnsItem21() {
    return false;
}
bool Group_OwnsItem22() {
    return false;
}
bool Group_HasItem21() {
    return false;
}
bool Group_HasItem22() {
    return false;
}
bool FactionChosen() {
    return false;
}

const CharaDataTable charadata = {};
const uint8_t CharaPara[CHARA_COUNT][18] = {};
const char* const KindName[CHARA_COUNT] = {};
const char* const SoldierName[448] = {};
const uint8_t KindMapAttr[CHARA_COUNT][5] = {};
const int PlaceCoordTable[400] = {};
const uint8_t PlaceLinkTable[PLACE_COUNT][8] = {};
const uint8_t PlaceLinkTablePrologue[PLACE_COUNT][8] = {};
const int MapLinkTable[MAPLINK_ROWS][5] = {};
const int EntryPointTable[ENTRY_CODES][2] = {};
int NeighbourPlace[4] = {-1, -1, -1, -1};
const int MapBgmTable[MAP_COUNT] = {};
const int MapGraphicTable[][2] = {{-1, -1}};
const uint8_t CampMapList[] = {255};
const int RestMapList[] = {-1};
const int GroupLevelBonus1[43] = {};
const int GroupLevelBonus2[43] = {};
const GroupSpawnRecord GroupSpawnTable[GROUP_SPAWN_ROWS] = {};
const int ShopList0[5 + 17] = {0, 1, 2, 3, 4};
const int ShopList1[5 + 17] = {0, 1, 2, 3, 4};
const int ShopList2[5 + 21] = {0, 1, 2, 3, 4};
int MapExitTable[MAP_EXIT_ROWS][8];
int MapEventTable[MAP_EVENT_ROWS][6];
MapItemSpot MAP_ITEM[MAP_ITEM_SPOTS];
static const int EmptyList[] = {-1};
const int* MaigoMapList = EmptyList;
const int (*MapStartCells)[2] = nullptr;
uint8_t MapStartCellsOn;
uint8_t MapCampFlag;

int GetCharaPara(int, int) {
    return 0;
}
int GetHMBUF(int, int) {
    return 0;
}
int GetMapBgm(int) {
    return 0;
}
int GetPlaceCoord(int) {
    return 0;
}
int MapGraphic_Get(int) {
    return 0;
}
int GetGroupLevelBonus(int) {
    return 0;
}
int GetShopItem(int, int) {
    return 0;
}
int GetShopListHead(int, int) {
    return -1;
}
int GetMapLink(int) {
    return 0;
}
int GetPlaceLink(int) {
    return 0;
}
int GetPlaceLinkPrologue(int) {
    return 0;
}
int GetEntryPoint(int) {
    return 0;
}
int KindMapAttr_Get(int) {
    return 0;
}
bool Map_SpawnGroups(int) {
    return false;
}
void MapScenario_Set(int) {}
void MapScenario_CopyExits(const int*) {}
void MapScenario_CopyEvents(const int*) {}
void MapScenario_CopyItems(const int*) {}
void Grand_init() {}
int Place_FindEnemyNear() {
    return -1;
}
int Place_FindAllyNear() {
    return -1;
}
bool Place_HasAllyNear() {
    return false;
}
int GroupSpawn_Choose(int, const SpawnConditions&, bool (*)(int), int*) {
    return -1;
}

const WorldGraphic WorldGraphicTable[] = {{-1, 0, 0, 0}};
const int WorldGraphicCount = 0;
const WorldGraphic* World_FindGraphic(int) {
    return nullptr;
}
const int WorldMapList[] = {-1};
const int WorldMapCount = 0;
int World_BaseGraphic(int map) {
    return map;
}
int World_KeyRects(int, WorldRect*, int) {
    return 0;
}
