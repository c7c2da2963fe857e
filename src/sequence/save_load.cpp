/*
 * Saves and loads the game through the shared buffer grbuf. A save packs the globals into it and
 * writes it out; a load reads a checked file into SaveWorkBuf, copies that over grbuf and unpacks
 * it into the globals. The slot and automatic variants only choose the path. A new game reads a
 * fixed file instead, sets its own start values and writes the automatic save at once.
 */
#include "sequence/save_load.h"

#include <cstdint>
#include <cstring>

#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "story/map_trigger_entry.h"

namespace {

const char kHonpenFile[] = "Vlm_data_hon.sav";
constexpr int kDefaultLogicInterval = 14;
constexpr int kTeamOrders = 4;

// These are the tick lengths a save may bring back; another byte, such as 0 or 15, becomes 14 on
// loading.
bool ValidLogicInterval(int v) {
    return v == 32 || v == 22 || v == 14 || v == 6 || v == 2;
}

// Control_Team can lie outside the table, for example below 0; team 0 then stands in, so the index
// stays in bounds.
int ControlTeamOrZero() {
    return Control_Team >= 0 && Control_Team < TEAM_MAX ? Control_Team : 0;
}

} // namespace

void SysBlock_Pack() {
    // The pending setting is taken over before the game data is packed, so saving also makes it
    // current.
    if (PinchAutoChangePending) {
        PinchAutoChange = 1;
        PinchAutoChangePending = 0;
    }
    SysBlock_PackGame();
    std::uint8_t* b = grbuf.bytes;
    b[SYS_TEAM_ORDER] = static_cast<std::uint8_t>(Team_Order[ControlTeamOrZero()]);
    b[SYS_LOGIC_INTERVAL] = static_cast<std::uint8_t>(g_LogicInterval);
}

void SysBlock_Unpack() {
    SysBlock_UnpackGame();
    const std::uint8_t* b = grbuf.bytes;
    Team_Order[ControlTeamOrZero()] = b[SYS_TEAM_ORDER] < kTeamOrders ? b[SYS_TEAM_ORDER] : 0;
    g_LogicInterval =
        ValidLogicInterval(b[SYS_LOGIC_INTERVAL]) ? b[SYS_LOGIC_INTERVAL] : kDefaultLogicInterval;
    ToolbarOn = 1;
    SetLayout(true);
}

bool ParaSave(const char* path) {
    SysBlock_Pack();
    return Save_WriteGrbuf(path);
}

bool ParaSave_Slot(int n) {
    if (n < 0 || n >= SAVE_SLOT_COUNT) return false;
    return ParaSave(SaveSlotPath(n));
}

bool ParaSave_Auto() {
    return ParaSave(SaveAutoPath());
}

bool ParaLoad_sub(const char* path) {
    if (!Save_ReadChecked(path, "--- ParaLoad_sub_r %s load grbufdata_ango1 load error!--- \n",
                          "ParaLoad_sub Check Sam Error !!! \n"))
        return false;
    std::memcpy(grbuf.bytes, SaveWorkBuf, GRBUF_SIZE);
    SysBlock_Unpack();
    g_bGrbufValid = 1;
    return true;
}

bool ParaLoad_Slot(int n) {
    if (n < 0 || n >= SAVE_SLOT_COUNT) return false;
    return ParaLoad_sub(SaveSlotPath(n));
}

bool ParaLoad_Auto() {
    return ParaLoad_sub(SaveAutoPath());
}

bool ParaReLoad_Honpen() {
    if (!Save_ReadChecked(kHonpenFile, "--- %s load error!!!!!!!!!!!!!!!!!!!!!!--- \n",
                          "ParaReLoad_Honpen Check Sam Error !!! \n")) {
        // The new-game file is part of the game data: without it no new game can start.
        PlatformMessageBox(true, "新しいゲームのデータ（Vlm_data_hon.sav）が読めません。", kAppName,
                           MSGBOX_OK | MSGBOX_ICON_ERROR);
        return false;
    }
    std::memcpy(grbuf.bytes, SaveWorkBuf, GRBUF_SIZE);

    g_PlayTimeTotal = 0;
    g_PlayTimeStart = static_cast<int>(PlatformTimeMs());
    g_NowGroup = 0;
    g_NowMap = 60;
    AppearCountA = AppearCountB = 0;
    for (int flag : {2000, 2003, 2010, 1930, 1931})
        ItemBuffa_Set(flag);
    Honpen_GroupSetup();
    // Spent points are paid back before PointsSpent is cleared below: 30 left and 20 spent give
    // 50. Clearing first would lose the 20.
    Points += PointsSpent;
    g_DayCount = 0;
    g_HeroHnum = 0;
    LvMax = 50;
    g_LogicInterval = kDefaultLogicInterval;
    PointsSpent = 0;
    // Runs after the start values are set, so the file holds them. A failed write is only logged,
    // and the new game still starts.
    if (!ParaSave_Auto()) DebugPrintf("--- ParaReLoad_Honpen: the automatic save could not be written\n");
    g_bGrbufValid = 1;
    return true;
}
