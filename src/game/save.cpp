/*
 * Turns the campaign and settings globals into bytes of grbuf and back, and moves save images
 * between files and memory. A write goes from grbuf through the check sum and SaveEncode to
 * SaveFileBuf and the file. A read goes from the file to SaveFileBuf, is decoded into SaveWorkBuf
 * and checked there, and leaves grbuf alone. SysBlock_PackGame must run before Save_WriteGrbuf for
 * the current globals to reach the file, and SysBlock_UnpackGame needs the loaded bytes in grbuf
 * first. The buffers are shared, so a later read or slot preview overwrites an earlier result.
 */
#include "game/save.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/save_codec.h"
#include "game/world_tables.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/whole_file.h"
#include "shell/shell.h"

// Save_ResetState repeats these start values and SysBlock_UnpackGame uses several as fallbacks, so
// a changed default has to be changed there too.
int Points = 0;
int PointsSpent = 0;
int g_NowGroup = 0;
int g_NowMap = 60;
std::uint8_t AppearCountA = 0;
std::uint8_t AppearCountB = 0;
int g_Difficulty = 1;
std::uint8_t TwoTeamMode = 0;
int g_DayCount = 0;
int g_HeroHnum = 0;
// Not packed into a save: SysBlock_UnpackGame works it out from story flags and the difficulty.
int LvMax = 50;

int MarkMode = 1;
std::uint8_t PinchAutoChange = 1;
int AutoMove = 1;
int CampBackAllmap = 0;
int FreeScrollReverse = 0;
std::uint8_t DirectChange = 0;
int SpareSettingFlag = 0;
int GaugeMode = 0;
int StatusField1 = 0;
int StatusField3 = 1;
int StatusField4 = 0;
int StatusField6 = 3;
int StatusSide = 1;
int StatusBottom = 0;
int StatusDetail = 1;
int FollowKeep = 0;
int MouseHold = 0;
int MouseUse = 0;
int FukidashiOff = 0;
int StatusGaugeSet = 1;
int StatusGauge = 1;
int StatusGaugeName = 0;

int g_PlayTimeTotal = 0;
int g_PlayTimeSession = 0;
// Clock reading from which the next pack counts; packing and unpacking both move it to the
// present.
int g_PlayTimeStart = 0;
int g_bGrbufValid = 0;

std::uint8_t SaveFileBuf[SAVE_FILE_SIZE];
std::uint8_t SaveWorkBuf[SAVE_FILE_SIZE];
GrBuf grbufDummy;

std::uint8_t SaveSlotYear[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotMonth[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotDay[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotHour[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotMinute[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotMode[SAVE_SLOT_COUNT];
int SaveSlotPlayTime[SAVE_SLOT_COUNT];
std::uint8_t SaveSlotMap[SAVE_SLOT_COUNT];

// The codec handles SAVE_CODEC_SIZE bytes whatever buffer it is given, so a different buffer size
// would make it overrun or leave bytes uncoded.
static_assert(SAVE_FILE_SIZE == SAVE_CODEC_SIZE);

namespace {

// One byte more than a save, so that an over-long file is seen.
std::uint8_t ReadBuf[SAVE_FILE_SIZE + 1];

int ClockNow() {
    return static_cast<int>(PlatformTimeMs());
}

// Reads a whole save file into SaveFileBuf; false unless it is exactly SAVE_FILE_SIZE bytes.
bool ReadSaveFile(const char* path) {
    const int n = loadfile2(path, ReadBuf, 0, sizeof ReadBuf);
    if (n != SAVE_FILE_SIZE) {
        if (n > 0) DebugPrintf("--- %s is %d bytes, not a save file\n", path, n);
        return false;
    }
    // Copied only after the size check, so a refused file leaves SaveFileBuf as it was.
    std::memcpy(SaveFileBuf, ReadBuf, SAVE_FILE_SIZE);
    return true;
}

// Reads and decodes a save file into SaveWorkBuf; false (after the matching log line) when it cannot
// be read whole or its check sum is wrong.
bool ReadDecoded(const char* path, const char* readError, const char* sumError) {
    if (!ReadSaveFile(path)) {
        // readError is itself the format and must hold exactly one %s, for the path; sumError
        // below is printed as plain text.
        DebugPrintf(readError, path);
        return false;
    }
    if (!SaveDecode(SaveFileBuf, SaveWorkBuf)) {
        DebugPrintf("%s", sumError);
        return false;
    }
    return true;
}

constexpr int kLastMarkMode = 2;    // whole team, my unit, none
constexpr int kLastStatusField = 4; // five status-field options

// A stored status-field option, or the field's default when it names none.
int StatusFieldOr(int v, int fallback) {
    // v is a four-bit value, so a file can hold 5 to 15, which name no option.
    return v <= kLastStatusField ? v : fallback;
}

// A map the game can show: one of the world's maps, drawn with a graphic map that exists.
bool IsShownMap(int m) {
    // The search needs WorldMapList in ascending order; the graphic is looked up only for a listed
    // map.
    if (m < 0 || m >= MAP_COUNT || !std::binary_search(WorldMapList, WorldMapList + WorldMapCount, m))
        return false;
    return World_FindGraphic(World_BaseGraphic(m)) != nullptr;
}

// The numbers of a decoded save that the game takes as map numbers without a further check: the
// map of the current group and of every player group with members. False when one names no map.
bool MapNumbersValid(const std::uint8_t* b, const char* path) {
    // Same fallback as in SysBlock_UnpackGame, so the group checked is the one that will become
    // current.
    const int now = b[SYS_NOWGROUP] < PLAYER_GROUP_COUNT ? b[SYS_NOWGROUP] : 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g) {
        const std::uint8_t* rec = b + GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE;
        // Byte 0 of a record is the map, and byte 1 is above 0 when the group has members. An
        // empty group may hold any map number unless it is the current one.
        if ((g == now || rec[1] > 0) && !IsShownMap(rec[0])) {
            DebugPrintf("--- %s: group %d stands on map %d, which does not exist\n", path, g, rec[0]);
            return false;
        }
    }
    return true;
}

std::uint8_t* Sys() {
    return grbuf.bytes;
}

int Bit(int byte, int bit) {
    return (byte >> bit) & 1;
}

} // namespace

const char* SaveSlotPath(int n) {
    // One static buffer serves every slot, so the returned path lasts only until the next call.
    static char path[sizeof g_szSaveDir + 32];
    std::snprintf(path, sizeof path, "%s/Vlms_data_%d.sav", g_szSaveDir, n);
    return path;
}

const char* SaveAutoPath() {
    static char path[sizeof g_szSaveDir + 32];
    std::snprintf(path, sizeof path, "%s/Vlm_data.sav", g_szSaveDir);
    return path;
}

void SysBlock_PackGame() {
    std::uint8_t* b = Sys();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 2000 + 48 is 2048, a multiple of 256, so the byte holds the years since 2000: 2024 becomes
    // 2072 and is cut to 24.
    b[SYS_DATE_YEAR] = static_cast<std::uint8_t>(local.tm_year + 1900 + 48);
    b[SYS_DATE_MONTH] = static_cast<std::uint8_t>(local.tm_mon + 1);
    b[SYS_DATE_DAY] = static_cast<std::uint8_t>(local.tm_mday);
    b[SYS_DATE_HOUR] = static_cast<std::uint8_t>(local.tm_hour);
    b[SYS_DATE_MINUTE] = static_cast<std::uint8_t>(local.tm_min);
    // Bits 0 to 2 hold the difficulty, bit 4 the two-team mode, bit 5 a g_HeroHnum of 0.
    // Difficulty 2 with both bits set gives 0x32. Unpacking takes the difficulty from here, not
    // from SYS_DIFFICULTY.
    b[SYS_MODE] = static_cast<std::uint8_t>((g_Difficulty & 7) | (TwoTeamMode ? 0x10 : 0) |
                                            (g_HeroHnum == 0 ? 0x20 : 0));

    const int clock = ClockNow();
    const int elapsed = static_cast<int>(static_cast<std::uint32_t>(clock - g_PlayTimeStart) / 1000);
    g_PlayTimeTotal += elapsed;
    g_PlayTimeSession = elapsed;
    // Moving the start forward keeps the next pack from counting the same time twice.
    g_PlayTimeStart = clock;
    PutU32LE(b, SYS_PLAYTIME_TOTAL, static_cast<std::uint32_t>(g_PlayTimeTotal));
    PutU32LE(b, SYS_PLAYTIME_SESSION, static_cast<std::uint32_t>(g_PlayTimeSession));

    b[SYS_NOWGROUP] = static_cast<std::uint8_t>(g_NowGroup);
    b[SYS_NOWMAP] = static_cast<std::uint8_t>(g_NowMap);
    b[SYS_APPEAR_A] = AppearCountA;
    b[SYS_APPEAR_B] = AppearCountB;
    PutU32LE(b, SYS_POINTS, static_cast<std::uint32_t>(Points));
    PutU32LE(b, SYS_POINTS_SPENT, static_cast<std::uint32_t>(PointsSpent));
    b[SYS_DIFFICULTY] = static_cast<std::uint8_t>(g_Difficulty);
    b[SYS_GAUGEMODE] = static_cast<std::uint8_t>(GaugeMode);
    // Two options share a byte, the first in the low half: the start values 0 and 1 give 0x10.
    b[SYS_STATUS_14C] = static_cast<std::uint8_t>((StatusField1 & 15) | ((StatusField3 & 15) << 4));
    b[SYS_STATUS_14D] = static_cast<std::uint8_t>((StatusField4 & 15) | ((StatusField6 & 15) << 4));

    b[SYS_FLAGS_150] =
        static_cast<std::uint8_t>((StatusSide & 7) | (StatusBottom ? 0x08 : 0) | (StatusDetail ? 0x10 : 0));
    // Bits 5 and 6 are stored inverted, so a zero byte means StatusGaugeSet and StatusGauge are
    // on. SysBlock_UnpackGame has to mirror each bit.
    b[SYS_FLAGS_151] = static_cast<std::uint8_t>(
        (AllmapKind ? 0x01 : 0) | (FollowKeep ? 0x02 : 0) | (MouseHold ? 0x04 : 0) | (MouseUse ? 0x08 : 0) |
        (FukidashiOff ? 0x10 : 0) | (StatusGaugeSet == 0 ? 0x20 : 0) | (StatusGauge == 0 ? 0x40 : 0) |
        (StatusGaugeName ? 0x80 : 0));

    // Bits 3 and 6 are the inverted ones here. The start values give 0x01 + 0x04 + 0x40 = 0x45.
    b[SYS_FLAGS_14A] = static_cast<std::uint8_t>(
        (MarkMode & 3) | (PinchAutoChange ? 0x04 : 0) | (AutoMove ? 0 : 0x08) | (CampBackAllmap ? 0x10 : 0) |
        (FreeScrollReverse ? 0x20 : 0) | (DirectChange ? 0 : 0x40) | (SpareSettingFlag ? 0x80 : 0));
}

// Reads the save already in grbuf and may also change it, through the group repair below.
void SysBlock_UnpackGame() {
    const std::uint8_t* b = Sys();
    TwoTeamMode = Bit(b[SYS_MODE], 4);
    g_Difficulty = b[SYS_MODE] & 7;
    if (g_Difficulty < 1 || g_Difficulty > 3) g_Difficulty = 1;

    // Repair of old saves: both groups are led by character 93.
    std::uint8_t* g23 = grbuf.bytes + GRBUF_OFS_GROUPS + 23 * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS;
    std::uint8_t* g53 = grbuf.bytes + GRBUF_OFS_GROUPS + 53 * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS;
    // Each test matches one exact old value in the first member entry, so other leaders are left
    // alone and a second unpack changes nothing more.
    if (GetU16LE(g23, 0) == 1062) PutU16LE(g23, 0, 1094);
    if (GetU16LE(g53, 0) == 1014) PutU16LE(g53, 0, 1094);

    g_HeroHnum = 0;
    LvMax = 50;
    // These are the flags of StoryPair_1868 and StoryPair_1870, and one of the four is enough. The
    // difficulty must be decoded by now: 2 gives 80 and 3 gives 90.
    if (ItemBuffa_Get(1868) || ItemBuffa_Get(1869) || ItemBuffa_Get(1870) || ItemBuffa_Get(1871))
        LvMax = g_Difficulty <= 1 ? 70 : g_Difficulty == 2 ? 80 : 90;

    g_DayCount = GetU16LE(b, SYS_DAYCOUNT);
    if (g_DayCount > 300) g_DayCount = 300;
    // Dropping the top bit keeps the int from turning negative: 0xFFFFFFFF reads as 2147483647.
    g_PlayTimeTotal = static_cast<int>(GetU32LE(b, SYS_PLAYTIME_TOTAL) & 0x7FFFFFFF);
    g_PlayTimeSession = static_cast<int>(GetU32LE(b, SYS_PLAYTIME_SESSION) & 0x7FFFFFFF);
    // Counting starts at the load, so time spent before it is not added to the loaded total.
    g_PlayTimeStart = ClockNow();

    g_NowGroup = b[SYS_NOWGROUP] < PLAYER_GROUP_COUNT ? b[SYS_NOWGROUP] : 0;
    g_NowMap = b[SYS_NOWMAP] < MAP_COUNT ? b[SYS_NOWMAP] : 60;
    AppearCountA = b[SYS_APPEAR_A];
    AppearCountB = b[SYS_APPEAR_B];
    Points = static_cast<int>(GetU32LE(b, SYS_POINTS) & 0x7FFFFFFF);
    PointsSpent = static_cast<int>(GetU32LE(b, SYS_POINTS_SPENT) & 0x7FFFFFFF);
    MarkMode = (b[SYS_FLAGS_14A] & 3) <= kLastMarkMode ? b[SYS_FLAGS_14A] & 3 : 1;
    GaugeMode = b[SYS_GAUGEMODE] <= 3 ? b[SYS_GAUGEMODE] : 0;
    StatusField1 = StatusFieldOr(b[SYS_STATUS_14C] & 15, 0);
    StatusField3 = StatusFieldOr(b[SYS_STATUS_14C] >> 4, 1);
    StatusField4 = StatusFieldOr(b[SYS_STATUS_14D] & 15, 0);
    StatusField6 = StatusFieldOr(b[SYS_STATUS_14D] >> 4, 3);
    StatusSide = b[SYS_FLAGS_150] & 7;
    if (StatusSide < 1 || StatusSide > 3) StatusSide = 1;
    StatusBottom = Bit(b[SYS_FLAGS_150], 3);
    StatusDetail = Bit(b[SYS_FLAGS_150], 4);

    const int f151 = b[SYS_FLAGS_151];
    AllmapKind = Bit(f151, 0);
    FollowKeep = Bit(f151, 1);
    MouseHold = Bit(f151, 2);
    MouseUse = Bit(f151, 3);
    FukidashiOff = Bit(f151, 4);
    // Undoes the inversion made when packing, as do the StatusGauge, AutoMove and DirectChange
    // lines below.
    StatusGaugeSet = !Bit(f151, 5);
    StatusGauge = !Bit(f151, 6);
    StatusGaugeName = Bit(f151, 7);

    const int f14a = b[SYS_FLAGS_14A];
    PinchAutoChange = static_cast<std::uint8_t>(Bit(f14a, 2));
    AutoMove = !Bit(f14a, 3);
    CampBackAllmap = Bit(f14a, 4);
    FreeScrollReverse = Bit(f14a, 5);
    DirectChange = static_cast<std::uint8_t>(!Bit(f14a, 6));
    SpareSettingFlag = Bit(f14a, 7);
}

bool Save_WriteGrbuf(const char* path) {
    // The sum leaves out bytes 0 and 1, so storing it there does not change it; it must be stored
    // before encoding.
    const std::uint16_t sum = SaveCheckSum(grbuf.bytes);
    grbuf.bytes[0] = static_cast<std::uint8_t>(sum);
    grbuf.bytes[1] = static_cast<std::uint8_t>(sum >> 8);
    SaveEncode(grbuf.bytes, SaveFileBuf);
    return save(path, SaveFileBuf, SAVE_FILE_SIZE) == 1;
}

bool Save_ReadChecked(const char* path, const char* readError, const char* sumError) {
    // The map check needs decoded bytes, so it runs only after a good read; when it fails,
    // SaveWorkBuf still holds the refused save.
    return ReadDecoded(path, readError, sumError) && MapNumbersValid(SaveWorkBuf, path);
}

bool ParaLoadDummy(int n) {
    if (n < 0 || n >= SAVE_SLOT_COUNT) return false;
    // The checks of the load itself: a slot the load would refuse is not offered.
    if (!Save_ReadChecked(SaveSlotPath(n), "--- ParaLoadDummy %s load error!--- \n",
                          "ParaLoadDummy Check Sam Error !!! \n"))
        return false;
    // Reached only after the checks pass, so a failed preview leaves grbufDummy as it was.
    std::memcpy(grbufDummy.bytes, SaveWorkBuf, GRBUF_SIZE);
    return true;
}

void GetSaveSlotInfo(int n) {
    if (n < 0 || n >= SAVE_SLOT_COUNT) return;
    if (!ParaLoadDummy(n)) {
        // SysBlock_PackGame writes months from 1, so month 0 marks a slot that could not be read.
        SaveSlotYear[n] = SaveSlotMonth[n] = SaveSlotDay[n] = 0;
        SaveSlotHour[n] = SaveSlotMinute[n] = SaveSlotMode[n] = SaveSlotMap[n] = 0;
        SaveSlotPlayTime[n] = 0;
        return;
    }
    const std::uint8_t* b = grbufDummy.bytes;
    SaveSlotYear[n] = b[SYS_DATE_YEAR];
    SaveSlotMonth[n] = b[SYS_DATE_MONTH];
    SaveSlotDay[n] = b[SYS_DATE_DAY];
    SaveSlotHour[n] = b[SYS_DATE_HOUR];
    SaveSlotMinute[n] = b[SYS_DATE_MINUTE];
    SaveSlotMode[n] = b[SYS_MODE];
    SaveSlotPlayTime[n] = static_cast<int>(GetU32LE(b, SYS_PLAYTIME_TOTAL) & 0x7FFFFFFF);
    SaveSlotMap[n] = b[SYS_NOWMAP];
}

void Save_ResetState() {
    Points = 0;
    PointsSpent = 0;
    g_NowGroup = 0;
    g_NowMap = 60;
    AppearCountA = 0;
    AppearCountB = 0;
    g_Difficulty = 1;
    TwoTeamMode = 0;
    g_DayCount = 0;
    g_HeroHnum = 0;
    LvMax = 50;
    MarkMode = 1;
    PinchAutoChange = 1;
    AutoMove = 1;
    CampBackAllmap = 0;
    FreeScrollReverse = 0;
    DirectChange = 0;
    SpareSettingFlag = 0;
    GaugeMode = 0;
    StatusField1 = 0;
    StatusField3 = 1;
    StatusField4 = 0;
    StatusField6 = 3;
    StatusSide = 1;
    StatusBottom = 0;
    StatusDetail = 1;
    FollowKeep = 0;
    MouseHold = 0;
    MouseUse = 0;
    FukidashiOff = 0;
    StatusGaugeSet = 1;
    StatusGauge = 1;
    StatusGaugeName = 0;
    g_PlayTimeTotal = 0;
    g_PlayTimeSession = 0;
    g_PlayTimeStart = 0;
    // The bytes of grbuf itself stay as they are; clearing this flag is what marks them as
    // unusable.
    g_bGrbufValid = 0;
    for (auto& v : SaveFileBuf)
        v = {};
    for (auto& v : SaveWorkBuf)
        v = {};
    grbufDummy = {};
    for (auto& v : SaveSlotYear)
        v = {};
    for (auto& v : SaveSlotMonth)
        v = {};
    for (auto& v : SaveSlotDay)
        v = {};
    for (auto& v : SaveSlotHour)
        v = {};
    for (auto& v : SaveSlotMinute)
        v = {};
    for (auto& v : SaveSlotMode)
        v = {};
    for (auto& v : SaveSlotPlayTime)
        v = {};
    for (auto& v : SaveSlotMap)
        v = {};
}
