#pragma once
// Save files: ten slots, the automatic save and the new-game file; the system block.
#include <cstdint>
#include "game/grbuf.h"
#include "game/map.h" // AllmapKind

constexpr int SAVE_SLOT_COUNT = 10;
constexpr int SAVE_FILE_SIZE = GRBUF_SIZE;

// Campaign globals kept in the system block.
extern int Points;
extern int PointsSpent;
extern int g_NowGroup;
extern int g_NowMap;
extern std::uint8_t AppearCountA;
extern std::uint8_t AppearCountB;
extern int g_Difficulty;
extern std::uint8_t TwoTeamMode;
extern int g_DayCount;
extern int g_HeroHnum;
extern int LvMax;

// Settings kept in the system block (their screens are elsewhere).
extern int MarkMode;
extern std::uint8_t PinchAutoChange;
extern int AutoMove;
extern int CampBackAllmap;
extern int FreeScrollReverse;
extern std::uint8_t DirectChange;
extern int SpareSettingFlag;
extern int GaugeMode;
extern int StatusField1;
extern int StatusField3;
extern int StatusField4;
extern int StatusField6;
extern int StatusSide;
extern int StatusBottom;
extern int StatusDetail;
extern int FollowKeep;
extern int MouseHold;
extern int MouseUse;
extern int FukidashiOff;
extern int StatusGaugeSet;
extern int StatusGauge;
extern int StatusGaugeName;

// Play time.
extern int g_PlayTimeTotal;
extern int g_PlayTimeSession;
extern int g_PlayTimeStart;

// 1 once grbuf holds a loaded or new game.
extern int g_bGrbufValid;

// Work buffers and the slot preview buffer.
extern std::uint8_t SaveFileBuf[SAVE_FILE_SIZE];
extern std::uint8_t SaveWorkBuf[SAVE_FILE_SIZE];
extern GrBuf grbufDummy;

// Slot summaries (all 0 for a slot that cannot be read).
extern std::uint8_t SaveSlotYear[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotMonth[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotDay[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotHour[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotMinute[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotMode[SAVE_SLOT_COUNT];
extern int SaveSlotPlayTime[SAVE_SLOT_COUNT];
extern std::uint8_t SaveSlotMap[SAVE_SLOT_COUNT];

// Writes grbuf, its check sum set, scrambled to path; true when every byte reached the file (written
// through a temporary file and renamed). Whole-game saves are in sequence/save_load.h.
bool Save_WriteGrbuf(const char* path);
// Reads and decodes a save file into SaveWorkBuf: true when it was read whole, its check sum is right and
// every group the game will place (the current one and each player group with members) stands on a map
// that exists; else false after the matching log line (readError takes the path).
bool Save_ReadChecked(const char* path, const char* readError, const char* sumError);

// Decodes slot n into grbufDummy; true only when read and its check sum is right.
bool ParaLoadDummy(int n);
void GetSaveSlotInfo(int n);

// The game-data part of the system block from the globals and back (the play state is packed by
// SysBlock_Pack in sequence/save_load.h).
void SysBlock_PackGame();
void SysBlock_UnpackGame();

// Paths of the save files in g_szSaveDir.
const char* SaveSlotPath(int n);
const char* SaveAutoPath();

// Puts the campaign globals, the settings, the play time, the buffers and the slot summaries back to
// their start values; grbuf is not valid afterwards.
void Save_ResetState();
