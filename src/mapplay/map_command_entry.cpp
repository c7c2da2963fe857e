// Map-screen commands: cancel and pause, the whole-map view, the windows of the tool bar, making camp,
// the member card, the leader and the next member, and free scrolling by keys.
#include "mapplay/map_command_entry.h"

#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/map_view.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/map_trigger_entry.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"

// Turns key and button commands into changes of shared screen state: on the map the window
// commands move UiState, while in camp they move CampStep or leave a code in NavCode. InputUsed
// ties them together: cancel, the settings windows, the manual and the member command refuse while
// it is set, and nothing here clears it. Cancel consults the list of states first, so a new
// UiState that it should close needs its own case, or the default makes cancel ignore it. Leaving
// the whole-map view always runs through Cmd_Allmap, which undoes its own layout changes.
bool UiState_IsCancelable() {
    switch (UiState) {
    case UI_NONE:
    case UI_PAUSE:
    case UI_MEMBERCARD:
    case UI_LEAVEPLACE:
    case UI_DISPLAYMENU:
    case UI_MEMBERCOMMAND:
    case UI_ROUTE:
    case UI_NEXTGROUP:
    case UI_REINFORCECALL:
    case UI_SYSTEMMENU:
    case UI_MANUAL:
    case UI_USEITEM:
    case UI_RELOAD:
    case UI_ALLMAP:
    case UI_SOUNDSCREEN:
    case UI_ITEMHOLDER:
    case UI_JOYPAD:
        return true;
    default:
        return false;
    }
}

void Cmd_Cancel() {
    if (InputUsed) return;
    if (GameSubStep == SUB_SOUNDSCREEN) {
        GameSubStep = SUB_TITLEMENU;
        return;
    }
    if (!UiState_IsCancelable()) return;
    // In camp the cancel is only passed on as NavCode 99; UiState and InputUsed stay as they are.
    if (SceneMode == SCENE_CAMP) {
        NavCode = 99;
        return;
    }
    // An open manual page is left through NavCode. With ManualPage at -1 the manual falls through
    // to Dialog_Close below.
    if ((UiState == UI_MANUAL && ManualPage >= 0) || UiState == UI_ITEMHOLDER || UiState == UI_NEXTGROUP) {
        NavCode = 99;
        return;
    }
    if (UiState == UI_ALLMAP) {
        Cmd_Allmap();
        return;
    }
    if (UiState == UI_NONE) {
        // Pause opens only when all three timers are at zero. Otherwise the press is still marked
        // used, so it does nothing.
        if (PointNoticeTimer == 0 && ItemNoticeTimer == 0 && TalkTimer == 0) {
            UiState = UI_PAUSE;
            PlaySe_Decide();
        }
        InputUsed = 1;
        return;
    }
    // A question closes with clean answer latches.
    Dialog_Close();
    PlaySe_Cancel();
    InputUsed = 1;
}

void Cmd_Allmap() {
    if (UiState != UI_ALLMAP) {
        SetAllmapPara();
        // The view takes the full width and all height below the top bar: a 1280 by 720 screen
        // with a 40 high bar gives 1280 by 680. The size is set before Zoom_Fit, and the centring
        // follows the zoom.
        PlayAreaW = g_iLogicalW;
        PlayAreaH = g_iLogicalH - TopBarHeight;
        UiState = UI_ALLMAP;
        SidePanelLeftW = SidePanelRightW = 0;
        Zoom_Fit();
        Allmap_CentreOnPlace(g_NowMap);
        PlaySe_Decide();
    } else {
        AllmapView_Leave();
        UiState = UI_NONE;
        // Opening zeroed both side widths and the sums below read them, so the panel space is
        // reset first. With sides of 200 and 0 and a bottom panel of 100, the example above comes
        // back to 1080 by 580.
        StatusPanel_ResetSpace();
        PlayAreaW = g_iLogicalW - SidePanelLeftW - SidePanelRightW;
        PlayAreaH = g_iLogicalH - BottomPanelH - TopBarHeight;
        Zoom_Fit();
        if (Control_Hito >= 0) CenterViewOnUnit(Control_Hito);
        PlaySe_Cancel();
    }
    InputUsed = 1;
}

namespace {

// The twin windows 8 and 15.
bool SettingsWindow(UiStateValue own, UiStateValue other) {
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
    // The manual gives way only while no page is open; with ManualPage at 0 or above the command
    // is refused.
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
    return SettingsWindow(UI_DISPLAYMENU, UI_SYSTEMMENU);
}

bool Cmd_SystemSettings() {
    return SettingsWindow(UI_SYSTEMMENU, UI_DISPLAYMENU);
}

bool Cmd_Manual() {
    if (InputUsed) return false;
    if (SceneMode == SCENE_CAMP) {
        if (CampStep == CAMP_MENU) {
            CampStep = CAMP_MANUAL;
            ManualPage = -1;
            PlaySe_Decide();
        } else if (CampStep == CAMP_MANUAL) {
            // Camp does not close the manual here: CampStep and ManualPage stay, and NavCode
            // carries the request.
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
        ReleaseTextureSlot(&g_lpUiTex[20]);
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
        InputUsed = 1;
        return true;
    }
    // Only opening needs ReinforceReady; an open window can be closed after it has dropped.
    if (UiState == UI_NONE && ReinforceReady) {
        UiState = UI_REINFORCECALL;
        InputUsed = 1;
        return true;
    }
    return false;
}

bool Cmd_MemberCommand() {
    if (SceneMode != SCENE_MAPPLAY || InputUsed) return false;
    if (UiState != UI_NONE && UiState != UI_MEMBERCOMMAND) return false;
    const Hito* h = TeamManeger::GetHito(Control_Hito);
    // The flag bit is tested before closing as well as before opening, and without a controlled
    // unit nothing happens.
    if (!h || !(h->iHmFlag2 & 0x1000)) return false;
    if (UiState == UI_NONE) {
        UiState = UI_MEMBERCOMMAND;
        PlaySe_Decide();
    } else {
        UiState = UI_NONE;
        PlaySe_Cancel();
    }
    InputUsed = 1;
    return true;
}

void Cmd_Camp() {
    if (SceneMode != SCENE_MAPPLAY || !CampEnable) return;
    if (Control_Team >= 0 && Control_Team < TEAM_MAX) {
        for (int i = 0; i < HITO_MAX; ++i) {
            const Hito* h = TeamManeger::GetHito(i);
            // Only member 0 of the controlled team gives the position to keep.
            if (!h || h->iTeam != Control_Team || h->iMemberNo != 0) continue;
            const int cx = int(h->f_X), cy = int(h->f_Y);
            if (cx >= 0) {
                SetGroupPara(g_NowGroup, 0, g_NowMap);
                // Each coordinate is split into a low and a high byte: X 700 is stored as 188 in
                // slot 2 and 2 in slot 3, since 2 * 256 + 188 = 700. A reader must join them in
                // the same order.
                SetGroupPara(g_NowGroup, 2, cx & 0xFF);
                SetGroupPara(g_NowGroup, 3, (cx >> 8) & 0xFF);
                SetGroupPara(g_NowGroup, 4, cy & 0xFF);
                SetGroupPara(g_NowGroup, 5, (cy >> 8) & 0xFF);
            }
            break;
        }
    }
    if (g_pTeamManeger) {
        g_pTeamManeger->Team_Back(g_NowGroup, MyTeam);
        g_pTeamManeger->Team_Back(SubGroup, SubTeam);
        g_pTeamManeger->Team_Back(OtherGroup, OtherTeam);
        g_pTeamManeger->Team_Back(ExtraGroup, ExtraTeam);
    }
    TeamManeger::Hito_WriteBack(MyTeam);
    TeamManeger::Hito_WriteBack(SubTeam);
    Group_Clear(60);
    FastForward = 0;
    CampStep = CAMP_IDLE;
    GameStep = STEP_CAMP;
    Group_RestRecover();
    SetLayout(false);
    MapView_Clamp();
}

// Checks neither scene nor state and leaves InputUsed alone; that is up to the caller.
void OpenMemberCard(bool sound) {
    UiState = UI_MEMBERCARD;
    if (sound) PlaySe_Decide();
}

void Cmd_SelectLeader() {
    // Leaving a member in a pinch for the leader turns the pinch change off.
    const int leader = MyTeam >= 0 && MyTeam < TEAM_MAX ? Team_Leader[MyTeam] : -1;
    if (Control_Hito >= 0 && Control_Hito != leader) CancelPinchAutoChange(Control_Hito, leader);
    TeamManeger::SelectMember(0);
    if (Control_Hito >= 0) CenterViewOnUnit(Control_Hito);
    InputUsed = 1;
    PlaySe_Decide();
}

void Cmd_NextMember(int dir) {
    // The test relies on the order of the UiState values: everything after UI_MEMBERCARD refuses,
    // so moving an enumerator changes when this works.
    if (ItemNoticeTimer != 0 || UiState > UI_MEMBERCARD || SceneMode != SCENE_MAPPLAY) return;
    // With nobody controlled, the leader is taken first and the step is made from there.
    if (Control_Hito < 0) Cmd_SelectLeader();
    TeamManeger::SelectNextMember(dir);
    CenterViewOnUnit(Control_Hito);
    UiState = UI_MEMBERCARD;
}

// At most one axis ends up non-zero, and both are 0 without a direction. NavCode 1 gives X +1, or
// -1 with FreeScrollReverse.
void SetFreeScrollDir() {
    ScrollDirX = 0;
    ScrollDirY = 0;
    int code = NavCode, s = FreeScrollReverse ? -1 : 1;
    if (code < 0 || code > 3) {
        // Not a direction key: the pointer's direction, never reversed.
        code = FieldInput_PointerDir(false);
        s = 1;
    }
    switch (code) {
    case 0:
        ScrollDirY = s;
        break;
    case 1:
        ScrollDirX = s;
        break;
    case 2:
        ScrollDirY = -s;
        break;
    case 3:
        ScrollDirX = -s;
        break;
    default:
        break;
    }
}
