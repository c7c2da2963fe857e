// Least definitions until the game-data code lands.
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "game/save_codec.h"

GrBuf grbuf;
int IterGroup, IterMember, StockCount;
std::uint32_t GetU32LE(const std::uint8_t*, int) {
    return 0;
}
void PutU32LE(std::uint8_t*, int, std::uint32_t) {}
std::uint16_t GetU16LE(const std::uint8_t*, int) {
    return 0;
}
void PutU16LE(std::uint8_t*, int, std::uint16_t) {}
bool ItemBuffa_Get(int) {
    return true;
}
void ItemBuffa_Set(int) {}
void ItemBuffa_Clear(int) {}
int GetGroupPara(int, int) {
    return -1;
}
int SetGroupPara(int, int, int) {
    return -1;
}
int GetGroupMember(int, int) {
    return -1;
}
void SetGroupRecord(int, const int[36]) {}
int GetSoldierPara(int, int) {
    return -1;
}
int GetSoldierPara16(int, int) {
    return -1;
}
void SetSoldierPara(int, int, int) {}
void SetSoldierPara16(int, int, int) {}
int IsSoldierAlive(int) {
    return 0;
}
void Hito_WriteBackRemoved(int) {}
int CountPlayerClass(int) {
    return 0;
}
int CountPlayerMembers() {
    return 0;
}
int CountPlayerGroups() {
    return 0;
}
int FindGroupAtEnemy() {
    return -1;
}
bool SelectGroupAtEnemy() {
    return false;
}
int FindPlayerGroupOnMap(int) {
    return -1;
}
int FindEnemyGroupOnMap(int, bool) {
    return -1;
}
int FindGroupOfSoldier(int) {
    return -1;
}
bool NextPlayerMemberSlot() {
    return false;
}
int NextPlayerMember() {
    return -1;
}

int Points, PointsSpent, g_NowGroup, g_NowMap;
std::uint8_t AppearCountA, AppearCountB;
int g_Difficulty = 1;
std::uint8_t TwoTeamMode;
int g_DayCount, g_HeroHnum, LvMax = 50;
int MarkMode, AutoMove = 1, CampBackAllmap, FreeScrollReverse;
std::uint8_t PinchAutoChange, DirectChange = 1;
int SpareSettingFlag, GaugeMode, StatusField1, StatusField3, StatusField4, StatusField6;
int StatusSide = 1, StatusBottom, StatusDetail, FollowKeep, MouseHold, MouseUse;
int FukidashiOff, StatusGaugeSet = 1, StatusGauge = 1, StatusGaugeName;
int g_PlayTimeTotal, g_PlayTimeSession, g_PlayTimeStart;
int g_bGrbufValid;
std::uint8_t SaveFileBuf[SAVE_FILE_SIZE];
std::uint8_t SaveWorkBuf[SAVE_FILE_SIZE];
GrBuf grbufDummy;
std::uint8_t SaveSlotYear[SAVE_SLOT_COUNT], SaveSlotMonth[SAVE_SLOT_COUNT], SaveSlotDay[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotHour[SAVE_SLOT_COUNT], SaveSlotMinute[SAVE_SLOT_COUNT], SaveSlotMode[SAVE_SLOT_COUNT];
int SaveSlotPlayTime[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotMap[SAVE_SLOT_COUNT];
bool ParaSave(const char*) {
    return false;
}
bool ParaSave_Slot(int) {
    return false;
}
bool ParaSave_Auto() {
    return false;
}
bool ParaLoad_sub(const char*) {
    return false;
}
bool ParaLoad_Slot(int) {
    return false;
}
bool ParaLoad_Auto() {
    return false;
}
bool ParaLoadDummy(int) {
    return false;
}
void GetSaveSlotInfo(int) {}
void SysBlock_Pack() {}
void SysBlock_Unpack() {}
bool ParaReLoad_Honpen() {
    return false;
}
void CancelPinchAutoChange(int, int) {}
const char* SaveSlotPath(int) {
    return "";
}
const char* SaveAutoPath() {
    return "";
}

const std::uint8_t SaveScrambleK = 0;
std::uint8_t SaveScrambleTable(int) {
    return 0;
}
std::uint16_t SaveCheckSum(const std::uint8_t*) {
    return 0;
}
void SaveEncode(const std::uint8_t*, std::uint8_t*) {}
bool SaveDecode(const std::uint8_t*, std::uint8_t*) {
    return false;
}

int SwapMemberA, SwapTeamA, SwapMemberB, SwapTeamB;
const int GroupTemplate[GROUP_TEMPLATE_ROWS][36] = {};
const int AppearCandidateGroup[APPEAR_CANDIDATES] = {24, 27, 28, 29, 30, 70, 71, 72, 73, 75, 77, 80, 81};
bool Group_AddMember(int, int) {
    return false;
}
bool Group_RemoveMember(int, int) {
    return false;
}
void Group_Compact(int) {}
void Group_RemoveDead(int) {}
void Group_ClearMembers(int) {}
void Group_Clear(int) {}
void Group_Move(int, int) {}
int Group_CountClass(int, int) {
    return 0;
}
int FindUnitOfGroupSlot(int, int) {
    return -1;
}
bool Group_SplitMember(int, int) {
    return false;
}
bool Group_SwapMembers(int, int, int, int, bool) {
    return false;
}
void Group_Disband60() {}
bool Group_JoinPlayer(int, int) {
    return false;
}
bool Group_Mark(int, int) {
    return false;
}
void Group_AppearRandom() {}
void Group_RestRecover() {}

std::uint8_t DropQueue[DROP_QUEUE_SIZE];
bool ItemStock_Add(int, int, int, bool) {
    return false;
}
int ItemStock_Remove(int, int, int n) {
    return -n;
}
int ItemStock_GetKind(int, int) {
    return -1;
}
int ItemStock_GetCount(int, int) {
    return -1;
}
int ItemStock_Has(int, int) {
    return -1;
}
int ItemStock_Room(int, int) {
    return 0;
}
int ItemStock_CountStock(int, int) {
    return 0;
}
int ItemStock_CountHeld(int, int) {
    return 0;
}
int ItemStock_Count(int, int) {
    return 0;
}
int ItemStock_Total(int) {
    return 0;
}
void ItemStock_Sort(int) {}
void ItemStock_Clear(int) {}
void ItemStock_MoveAll(int, int, bool) {}
bool ItemStock_Give(int, int, int) {
    return false;
}
bool ItemStock_Trade(int, int, int, int) {
    return false;
}
bool ItemStock_AddToGroup0(int, int) {
    return false;
}
bool ItemStock_AddToCurrent(int, int) {
    return false;
}
bool ItemStock_HasRoomCurrent(int, int) {
    return false;
}
int Group_FindItemHolder(int, int) {
    return -1;
}
int Group_TakeHeldItem(int, int) {
    return -1;
}
bool ItemStock_Queue(int) {
    return false;
}
void ItemStock_Flush(int) {}
