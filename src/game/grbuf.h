#pragma once
// The persistent game data: one 0x6000-byte buffer, saved and loaded whole, with its accessors.
#include <cstdint>

constexpr int GRBUF_SIZE = 0x6000;

// Layout of the buffer (byte offsets, all multi-byte values little-endian).
constexpr int GRBUF_OFS_SUM = 0x0000;   // u16 check sum over bytes 2..0x5FFF
constexpr int GRBUF_OFS_FLAGS = 0x0000; // flag bits 0..2047
constexpr int GRBUF_FLAGS_SIZE = 0x100;
constexpr int GRBUF_OFS_SYSTEM = 0x0100; // system block
constexpr int GRBUF_SYSTEM_SIZE = 0x90;
constexpr int GRBUF_OFS_STOCK = 0x0300;    // item stock
constexpr int GRBUF_OFS_GROUPS = 0x0A00;   // group records
constexpr int GRBUF_OFS_SOLDIERS = 0x1D00; // soldier records

constexpr int FLAG_FIRST = 16;
constexpr int FLAG_LAST = 2047;

constexpr int STOCK_ENTRIES = 256;
constexpr int STOCK_ENTRY_SIZE = 4;
constexpr int STOCK_MAX_COUNT = 99;

constexpr int GROUP_COUNT = 82;
constexpr int PLAYER_GROUP_COUNT = 16;
constexpr int GROUP_RECORD_SIZE = 56;
constexpr int GROUP_MEMBER_SLOTS = 20;
constexpr int GROUP_OFS_MEMBERS = 16;
constexpr int GROUP_PUTASIDE = 60; // soldiers put aside on the current map

constexpr int SOLDIER_COUNT = 536;
constexpr int SOLDIER_RECORD_SIZE = 32;
constexpr int NAMED_HNUM_BASE = 1000; // h_num of a named character is 1000 + its row
constexpr int NAMED_VALUE_MIN = 1002; // member values from here are named characters
constexpr int NAMED_ROW_COUNT = 100;  // rows of the character templates
constexpr int NAMED_PARA_BYTES = 18;  // template bytes that stand for bytes 0..17 of a record

// System block offsets.
constexpr int SYS_POINTS = 0x100;
constexpr int SYS_POINTS_SPENT = 0x104;
constexpr int SYS_NOWGROUP = 0x144;
constexpr int SYS_NOWMAP = 0x145;
constexpr int SYS_APPEAR_A = 0x146;
constexpr int SYS_APPEAR_B = 0x147;
constexpr int SYS_DIFFICULTY = 0x148;
constexpr int SYS_TEAM_ORDER = 0x149;
constexpr int SYS_FLAGS_14A = 0x14A;
constexpr int SYS_GAUGEMODE = 0x14B;
constexpr int SYS_STATUS_14C = 0x14C;
constexpr int SYS_STATUS_14D = 0x14D;
constexpr int SYS_LOGIC_INTERVAL = 0x14E;
constexpr int SYS_FLAGS_150 = 0x150;
constexpr int SYS_FLAGS_151 = 0x151;
constexpr int SYS_DAYCOUNT = 0x15C;
constexpr int SYS_DATE_YEAR = 0x180;
constexpr int SYS_DATE_MONTH = 0x181;
constexpr int SYS_DATE_DAY = 0x182;
constexpr int SYS_DATE_HOUR = 0x183;
constexpr int SYS_DATE_MINUTE = 0x184;
constexpr int SYS_MODE = 0x185;
constexpr int SYS_PLAYTIME_TOTAL = 0x188;
constexpr int SYS_PLAYTIME_SESSION = 0x18C;

// Soldier record bytes.
constexpr int SOLDIER_STATUS = 0;
constexpr int SOLDIER_FATIGUE = 3;
constexpr int SOLDIER_ITEM = 5;
constexpr int SOLDIER_FELL_PLAYER = 6;
constexpr int SOLDIER_MAP = 7;
constexpr int SOLDIER_CLASS = 8;
constexpr int SOLDIER_KILLER = 19;

// Soldier status bits.
constexpr int STATUS_LOST = 0x10;
constexpr int STATUS_CAPTURED = 0x20;
constexpr int STATUS_FALLEN = 0x40;
constexpr int STATUS_AWAY = 0x80;

struct GrBuf {
    std::uint8_t bytes[GRBUF_SIZE];
};

extern GrBuf grbuf;

// Member iterator over the player groups, and the count of the last stock entry found by kind.
extern int IterGroup;
extern int IterMember;
extern int StockCount;

// Little-endian reads and writes at a byte offset of any buffer.
std::uint32_t GetU32LE(const std::uint8_t* buffer, int offset);
void PutU32LE(std::uint8_t* buffer, int offset, std::uint32_t value);
std::uint16_t GetU16LE(const std::uint8_t* buffer, int offset);
void PutU16LE(std::uint8_t* buffer, int offset, std::uint16_t value);

// Flags 16..2047; others read as set and are never written.
bool ItemBuffa_Get(int n);
void ItemBuffa_Set(int n);
void ItemBuffa_Clear(int n);

// Group records (g 0..81).
int GetGroupPara(int g, int f);
int SetGroupPara(int g, int f, int v);
int GetGroupMember(int g, int s);
void SetGroupRecord(int g, const int rec[36]);

// Soldier records (h = h_num: 0..535 soldiers, above 1000 named characters).
int GetSoldierPara(int h, int f);
int GetSoldierPara16(int h, int f);
void SetSoldierPara(int h, int f, int v);
void SetSoldierPara16(int h, int f, int v);
int IsSoldierAlive(int h);
void Hito_WriteBackRemoved(int i);

// Scans over the groups.
int CountPlayerClass(int c);
int CountPlayerMembers();
int CountPlayerGroups();
int FindGroupAtEnemy();
bool SelectGroupAtEnemy();
int FindPlayerGroupOnMap(int m);
int FindEnemyGroupOnMap(int m, bool skipType1);
int FindGroupOfSoldier(int h);
bool NextPlayerMemberSlot();
int NextPlayerMember();

// A cleared game-data buffer and iterators.
void GrBuf_ResetState();
