// Least definitions for the map input until the map-screen commands, the tool bar and
// the status panels land; each owner drops its part here.
#include "audio/audio.h"
#include "field/field_input.h"
#include "field/map_view.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "game/save.h"
#include "game/screen_layout.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/map_command_entry.h"
#include "ui/screen_text.h"

// Tool bar and status panels.
int ToolbarLayout[TOOLBAR_LAYOUT_MAX] = {};
uint8_t SwapButtonDown = 0;
float MemberCardPos[40][2] = {};
int StatusSlotMember[20] = {};
int MemberCardX = 0, MemberCardY = 0, MemberCardW = 128, MemberCardH = 240;
void MemberCard_Place() {
    MemberCardX = g_iLogicalW - SidePanelRightW - MemberCardW - 24;
    MemberCardY = g_iLogicalH - MemberCardH - BottomPanelH - 24;
}

// Map-screen commands: the window toggles of the map screen and the camp.
namespace {

bool ToggleWindow(UiStateValue own, UiStateValue other) {
    if (InputUsed) return false;
    if (SceneMode == SCENE_CAMP) {
        if (own != UI_DISPLAYMENU) return false;
        MenuFocus = 0;
        if (CampStep == CAMP_MENU) {
            CampStep = CAMP_SETTINGS;
            PlaySe_Decide();
        } else if (CampStep == CAMP_SETTINGS) {
            NavCode = 99;
            PlaySe_Cancel();
        } else {
            return false;
        }
        InputUsed = 1;
        return true;
    }
    if (SceneMode != SCENE_MAPPLAY) return false;
    MenuFocus = 0;
    if (UiState == UI_NONE || UiState == other || (UiState == UI_MANUAL && ManualPage < 0)) {
        UiState = own;
        PlaySe_Decide();
    } else if (UiState == own) {
        UiState = UI_NONE;
        PlaySe_Cancel();
    } else {
        return false;
    }
    InputUsed = 1;
    return true;
}
} // namespace

bool Cmd_DisplaySettings() {
    return ToggleWindow(UI_DISPLAYMENU, UI_SYSTEMMENU);
}
bool Cmd_SystemSettings() {
    return ToggleWindow(UI_SYSTEMMENU, UI_DISPLAYMENU);
}
bool Cmd_Manual() {
    if (InputUsed) return false;
    if (SceneMode == SCENE_CAMP) {
        if (CampStep == CAMP_MENU) {
            CampStep = CAMP_MANUAL;
            ManualPage = -1;
            PlaySe_Decide();
        } else if (CampStep == CAMP_MANUAL) {
            NavCode = 99;
        } else {
            return false;
        }
        InputUsed = 1;
        return true;
    }
    if (SceneMode != SCENE_MAPPLAY) return false;
    MenuFocus = 0;
    if (UiState == UI_NONE || UiState == UI_DISPLAYMENU || UiState == UI_SYSTEMMENU) {
        UiState = UI_MANUAL;
        ManualPage = -1;
        PlaySe_Decide();
    } else if (UiState == UI_MANUAL) {
        UiState = UI_NONE;
        ManualPage = -1;
        PlaySe_Cancel();
    } else {
        return false;
    }
    InputUsed = 1;
    return true;
}
bool Cmd_ReinforceCall() {
    if (!TwoTeamMode || SubTeam >= 0) return false;
    if (UiState == UI_REINFORCECALL) {
        UiState = UI_NONE;
    } else if (UiState == UI_NONE && ReinforceReady) {
        UiState = UI_REINFORCECALL;
    } else {
        return false;
    }
    InputUsed = 1;
    return true;
}
bool Cmd_MemberCommand() {
    if (SceneMode != SCENE_MAPPLAY || InputUsed) return false;
    const Hito* h = TeamManeger::GetHito(Control_Hito);
    if (h == nullptr || !(h->iHmFlag2 & 0x1000)) return false;
    if (UiState == UI_NONE) {
        UiState = UI_MEMBERCOMMAND;
        PlaySe_Decide();
    } else if (UiState == UI_MEMBERCOMMAND) {
        UiState = UI_NONE;
        PlaySe_Cancel();
    } else {
        return false;
    }
    InputUsed = 1;
    return true;
}
void Cmd_Allmap() {
    UiState = UiState == UI_ALLMAP ? UI_NONE : UI_ALLMAP;
    InputUsed = 1;
}
void Cmd_SelectLeader() {
    TeamManeger::SelectMember(0);
    CenterViewOnUnit(Control_Hito);
    InputUsed = 1;
    PlaySe_Decide();
}
void Cmd_NextMember(int dir) {
    if (ItemNoticeTimer != 0 || UiState > UI_MEMBERCARD || SceneMode != SCENE_MAPPLAY) return;
    if (Control_Hito < 0) Cmd_SelectLeader();
    TeamManeger::SelectNextMember(dir);
    CenterViewOnUnit(Control_Hito);
    UiState = UI_MEMBERCARD;
}
