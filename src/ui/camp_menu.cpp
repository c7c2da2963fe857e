// The camp: its frame and state machine, the command menu, the save/load panel, the camp questions,
// saving, loading and restarting from the camp, the group switch and the camp bars.
#include "ui/camp_menu.h"

#include <algorithm>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "ui/screen_layout.h"
#include "game/world_tables.h"
#include "platform/window.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/camp_groups.h"
#include "ui/camp_settings.h"
#include "ui/game_ui.h"
#include "ui/point_exchange.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"
#include "ui/title_menu.h"

// Drives the camp as a state machine on CampStep, one pass per frame from Camp_Paint. Camp_Step
// paints the screen of the current step or moves on to the next, then Camp_Confirm handles the
// steps that show a question or a slot list, and the hint left by either is painted after them.
// Input comes through shared latches: code that acts on a decide sets InputUsed, so later tests in
// the frame see it as spent. The pick and scroll registers defined here are shared with the member
// panels, and Camp_ResetPicks empties them before such screens open.
int CampChosenSlot = 1;
int CampMenuRow = 0;
int CampPickGroupA = -1;
int CampPickGroupB = -1;
// -1 means no pick; the soldier and his group are set and cleared together, as a swap needs both.
int CampPickSoldier = -1;
int CampPickSoldierGroup = -1;
int CampPickItem = -1;
int CampPickItemGroup = -1;
int GridFirstColumn[2] = {};
// Positions in pixels along the scroll bars, not row numbers; the member panels use entries 0 and
// 1 and work out their first row from them on each paint.
int CampScroll[4] = {};
int GridScroll[2] = {};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Up and down keys move a row.
void KeyRow(int* row) {
    // Does not limit the row, so callers clamp it afterwards. Clearing NavCode makes one press
    // move one row.
    if (!KeyNavMode) return;
    if (NavCode == 2) {
        ++*row;
        NavCode = -1;
    } else if (NavCode == 0) {
        --*row;
        NavCode = -1;
    }
}

// Opens a camp question.
void Ask() {
    // An answer left from an earlier question would settle the new one at once, so it is cleared
    // first. 0 is undecided, 1 yes and -1 no.
    DialogAnswer = 0;
    DialogOpen = 1;
    DialogCursor = 1;
}

void ToStep(int step) {
    CampStep = static_cast<CampStepValue>(step);
    DialogAnswer = 0;
    DialogOpen = 0;
}

void Relayout() {
    SetLayout(true);
    MapView_Clamp();
}

// Goes from the overview map to the group list and back to the map of the group then current. Both
// map changes get a waiting step that polls g_bMapReady, so frames keep being painted meanwhile.
void SwitchGroup() {
    switch (CampStep) {
    case CAMP_SWITCHGROUP:
        Camp_ResetPicks();
        Control_Hito = -1;
        AllmapView = 1;
        MenuFocus = 0;
        SetAllmapPara();
        CampStep = CAMP_SWITCHGROUP_WAIT;
        break;
    case CAMP_SWITCHGROUP_WAIT:
        if (!g_bMapReady) {
            // Passes a phase from 0 to 3 that changes every 32 frames: frame 100 gives 3, frame
            // 128 gives 0 again.
            Camp_StepHook(g_FrameCount / 32 % 4);
            break;
        }
        Zoom_Fit();
        Allmap_CentreOnPlace(GetGroupPara(g_NowGroup, 0));
        CampStep = CAMP_SWITCHGROUP_LIST;
        break;
    case CAMP_SWITCHGROUP_LIST:
        // The list is painted after this test, so MouseOnList still holds its value from before
        // this frame's paint.
        if (!MouseOnList) Allmap_ScrollByKeys();
        CampGroupList_Paint();
        if (NavCode == 99) {
            NavCode = -1;
            CampStep = CAMP_SWITCHGROUP_LOAD;
        }
        break;
    case CAMP_SWITCHGROUP_LOAD:
        // The list may have changed g_NowGroup, so the place is read afresh, and before MapLoad is
        // called.
        g_NowMap = GetGroupPara(g_NowGroup, 0);
        MapLoad(true);
        CampStep = CAMP_SWITCHGROUP_PLACE;
        break;
    case CAMP_SWITCHGROUP_PLACE:
        if (!g_bMapReady) {
            Camp_StepHook(g_FrameCount / 32 % 4);
            break;
        }
        AllmapView = 0;
        Grand_init();
        Zoom_Fit();
        if (g_pTeamManeger != nullptr) g_pTeamManeger->SyutugenPoint_FromGroup(g_NowGroup);
        CampStep = CAMP_IDLE;
        break;
    default:
        break;
    }
}

} // namespace

// The caller has to set MouseOnList for its own list first: without key navigation, a press beside
// the list is not a decide. The first caller to get true spends it for the rest of the frame.
bool CampDecide() {
    if (!(MouseOnList || KeyNavMode) || !InputDecide || InputUsed) return false;
    InputUsed = 1;
    NavCode = -1;
    PlaySe_Decide();
    return true;
}

// Clears the scroll positions along with the picks, so the next screen starts at the top of its
// lists.
void Camp_ResetPicks() {
    CampPickGroupA = CampPickGroupB = CampPickSoldier = CampPickSoldierGroup = -1;
    CampPickItem = CampPickItemGroup = -1;
    for (int& v : GridFirstColumn)
        v = 0;
    for (int& v : CampScroll)
        v = 0;
    for (int& v : GridScroll)
        v = 0;
}

void CampMenu_ResetState() {
    CampChosenSlot = 1;
    CampMenuRow = 0;
    Camp_ResetPicks();
    CampSettings_ResetState();
    CampGroups_ResetState();
    PointExchange_ResetState();
}

void Camp_Paint() {
    // An open manual page replaces the rest of the camp: the early return keeps the step and its
    // questions from running underneath. Cancel frees the page's texture and leaves CampStep
    // alone, which brings the manual list back.
    if (CampStep == CAMP_MANUAL && ManualPage >= 0) {
        Camp_PaintStatusBar();
        Pait_manual();
        Camp_PaintHook();
        if (NavCode == 99) {
            ReleaseTextureSlot(&g_lpUiTex[20]);
            ManualPage = -1;
            PlaySe_Cancel();
            NavCode = -1;
        }
        return;
    }
    Camp_PaintStatusBar();
    Camp_PaintBottomBar();
    Camp_Step();
    Camp_Confirm();
    // The hint lasts one frame, so a screen has to set it again on each paint.
    if (HintText != nullptr) {
        HintLine_Paint();
        HintText = nullptr;
    }
    Camp_PaintHook();
}

void Camp_Step() {
    switch (CampStep) {
    case CAMP_IDLE:
        // Drops a key left from the screen just closed, so that it does not act on the menu.
        NavCode = -1;
        // While soldiers are still in the put-aside group, the question about dismissing them
        // comes before the menu.
        if (GetGroupPara(GROUP_PUTASIDE, 1) > 0) {
            DialogCursor = 1;
            CampStep = CAMP_DISMISS;
        } else {
            CampStep = CAMP_MENU;
        }
        break;
    case CAMP_MENU:
        // With the selected group at an enemy the menu is not offered; the camp goes on to the
        // deploy screen with a notice.
        if (SelectGroupAtEnemy()) {
            NoticeCode = NOTICE_INBATTLE;
            NoticeCode2 = -1;
            NoticeTimer = 32;
            CampStep = CAMP_DEPLOY;
            break;
        }
        CampMenu_Paint();
        InfoLine_Paint(true);
        break;
    case CAMP_DEPLOY:
    case CAMP_EXCHANGE:
    case CAMP_NEWLEADER:
    case CAMP_ITEMEXCHANGE:
        Camp_ResetPicks();
        // Relies on the enum: the running step has to be the value right after its opening step.
        // The opening step lasts one frame and empties the picks.
        CampStep = static_cast<CampStepValue>(CampStep + 1);
        break;
    case CAMP_DEPLOY_RUN:
        CampDeploy_Step();
        break;
    case CAMP_EXCHANGE_RUN:
        CampExchange_Step();
        break;
    case CAMP_NEWLEADER_RUN:
        CampNewLeader_Step();
        break;
    case CAMP_ITEMEXCHANGE_RUN:
        CampItemExchange_Step();
        break;
    case CAMP_SWITCHGROUP:
    case CAMP_SWITCHGROUP_WAIT:
    case CAMP_SWITCHGROUP_LIST:
    case CAMP_SWITCHGROUP_LOAD:
    case CAMP_SWITCHGROUP_PLACE:
        SwitchGroup();
        break;
    case CAMP_SAVELOAD:
        CampPickRow = 0;
        CampStep = CAMP_SAVELOAD_PANEL;
        break;
    case CAMP_SAVELOAD_PANEL:
        CampSaveLoad_Paint();
        break;
    // Camp_Confirm paints the list or question of these steps; here they get just the info line.
    case CAMP_LOADLIST:
    case CAMP_SAVELIST:
    case CAMP_SAVE_ASK:
    case CAMP_RESTART_ASK:
    case CAMP_POINTQUESTION:
        InfoLine_Paint(true);
        break;
    case CAMP_SETTINGS:
        CampSettings_Paint();
        break;
    case CAMP_MANUAL:
        CampManualList_Paint();
        break;
    case CAMP_SOUNDSCREEN:
        if (SoundScreenMenu_Paint() != 0) CampStep = CAMP_IDLE;
        break;
    case CAMP_POINTEXCHANGE:
        // The list is built once on entry, and the running step then works on it frame after
        // frame.
        PointExchange_Build();
        Camp_ResetPicks();
        CampStep = CAMP_POINTEXCHANGE_RUN;
        break;
    case CAMP_POINTEXCHANGE_RUN:
        PointExchange_Step();
        break;
    default:
        break;
    }
}

void CampMenu_Paint() {
    const int x = DialogCenterX - 114;
    const int y = std::max(DialogCenterY - 180, TopBarHeight);
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, y, 228, 360);
    }
    if (g_lpUiTex[7] != nullptr) {
        int w = 0, h = 0;
        GfxGetTextureSize(g_lpUiTex[7], &w, &h);
        DrawUiTexture(7, x, y, w, h, kWhite, true);
    }
    MouseOnList = 0;
    if (CursorX > x && CursorX < DialogCenterX + 114 && CursorY > y + 6 && CursorY < y + 396) {
        MouseOnList = 1;
        CampMenuRow = (CursorY - y - 6) / 48;
    }
    KeyRow(&CampMenuRow);
    // The pointer area reaches below the last row, where the division gives 7 or 8, and the keys
    // can step past either end.
    CampMenuRow = std::clamp(CampMenuRow, 0, 6);
    DrawFrameRect(static_cast<float>(DialogCenterX - 106), static_cast<float>(y + 14 + 48 * CampMenuRow), 210,
                  42, kWhite);
    // The row is turned into a step number: row 0 gives 10, row 5 gives 60, and the last row gives
    // 95. The enum values have to keep to this.
    if (CampDecide()) CampStep = static_cast<CampStepValue>(CampMenuRow < 6 ? CampMenuRow * 10 + 10 : 95);
}

bool CampPanel_Paint(int x, int y, int w, int h) {
    // The picture is loaded on first use; that frame paints nothing, and false tells the caller to
    // skip its own content.
    if (g_lpUiTex[10] == nullptr) {
        LoadSysBmp_save_load();
        return false;
    }
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, y, w, h);
    }
    DrawUiTexture(10, x, y, w, h, kWhite, true);
    return true;
}

int CampSaveLoadPanel_Paint() {
    const int cx = DialogCenterX, cy = DialogCenterY;
    if (!CampPanel_Paint(cx - 128, cy - 140, 256, 280)) return -1;
    MouseOnList = 0;
    if (CursorX > cx - 128 && CursorX < cx + 128 && CursorY > cy - 132 && CursorY < cy + 164) {
        MouseOnList = 1;
        CampPickRow = (CursorY - (cy - 112)) / 60;
    }
    KeyRow(&CampPickRow);
    // The pointer area is larger than the rows: 163 px below the centre gives 275 / 60 = 4, which
    // is cut to the last row, 3.
    CampPickRow = std::clamp(CampPickRow, 0, 3);
    DrawFrameRect(static_cast<float>(cx - 120), static_cast<float>(cy - 111 + 60 * CampPickRow), 242, 46,
                  kWhite);
    return CampDecide() ? CampPickRow : -1;
}

void CampSaveLoad_Paint() {
    const int row = CampSaveLoadPanel_Paint();
    if (row == 0 || row == 1) {
        // The slots are read once as the list opens, not on each frame it is shown.
        SaveSlot_ReadAll();
        CampStep = row == 0 ? CAMP_SAVELIST : CAMP_LOADLIST;
    } else if (row == 2) {
        Ask();
        CampStep = CAMP_RESTART_ASK;
    } else if (row == 3 || NavCode == 99) {
        NavCode = -1;
        CampStep = CAMP_IDLE;
    }
}

void Camp_Confirm() {
    Notice_Paint();
    switch (CampStep) {
    case CAMP_DISMISS:
        Dialog_YesNo(DLG_DISMISS);
        if (DialogAnswer == 1) {
            Group_Disband60();
            UiState = UI_NONE;
            ToStep(CAMP_MENU);
        } else if (DialogAnswer == -1) {
            UiState = UI_NONE;
            // A refusal leads to the exchange screen, where the soldiers can still be placed in
            // other groups.
            ToStep(CAMP_EXCHANGE_RUN);
        }
        break;
    case CAMP_RESTART_ASK2:
        DialogOpen = 1;
        Dialog_YesNo(DLG_RESTART);
        if (DialogAnswer == 1) {
            Camp_RestartGame();
            DialogOpen = 0;
            DialogAnswer = 0;
        } else if (DialogAnswer == -1) {
            ToStep(CAMP_IDLE);
        }
        break;
    case CAMP_LOADLIST: {
        const int slot = SaveSlot_List(2);
        if (slot >= 1 && slot <= 9) {
            // A slot without play time is taken as empty; choosing it does nothing and the list
            // stays open.
            if (SaveSlotPlayTime[slot] >= 1) Camp_LoadGame(slot);
        } else if (slot == 0 || NavCode == 99) {
            NavCode = -1;
            ToStep(CAMP_SAVELOAD);
        }
        break;
    }
    case CAMP_SAVELIST: {
        const int slot = SaveSlot_List(1);
        if (slot >= 1 && slot <= 9) {
            // The slot is kept because the answer comes in a later frame. InputUsed is set so that
            // the press that chose it does not answer the question too.
            CampChosenSlot = slot;
            CampStep = CAMP_SAVE_ASK;
            NavCode = -1;
            InputUsed = 1;
            Ask();
        } else if (slot == 0 || NavCode == 99) {
            NavCode = -1;
            ToStep(CAMP_SAVELOAD);
        }
        break;
    }
    case CAMP_SAVE_ASK:
        if (CampChosenSlot < 1 || CampChosenSlot > 9) {
            ToStep(CAMP_SAVELOAD);
            break;
        }
        SaveSlot_List(3);
        Dialog_YesNo(SaveSlotPlayTime[CampChosenSlot] > 0 ? DLG_OVERWRITE : DLG_SAVE);
        // The save has to come before ToStep, which clears the answer it depends on.
        if (DialogAnswer == 1) Camp_SaveGame(CampChosenSlot);
        if (DialogAnswer != 0 || NavCode == 99) {
            NavCode = -1;
            InputUsed = 1;
            ToStep(CAMP_SAVELOAD);
        }
        break;
    case CAMP_RESTART_ASK:
        Dialog_YesNo(DLG_RESTART);
        RestartWarning_Paint();
        if (DialogAnswer == 1) {
            // Restarting takes a second yes. ToStep clears the first answer, so it cannot count
            // for both, but it also closes the dialog, which is why that is opened again.
            ToStep(CAMP_RESTART_ASK2);
            DialogOpen = 1;
        } else if (DialogAnswer == -1) {
            ToStep(CAMP_IDLE);
        }
        break;
    case CAMP_EXCHANGE_REDUCE:
        Dialog_YesNo(DLG_REDUCEGROUP);
        if (DialogAnswer == 1) {
            UiState = UI_NONE;
            // Carries out the swap that was held back for this question. If team A was the current
            // group, team B takes its place.
            Group_SwapMembers(SwapMemberA, SwapTeamA, SwapMemberB, SwapTeamB, true);
            if (g_NowGroup == SwapTeamA) g_NowGroup = SwapTeamB;
            // Yes goes through the opening step, which empties the picks; no returns to the
            // running step and keeps them.
            ToStep(CAMP_EXCHANGE);
        } else if (DialogAnswer == -1) {
            UiState = UI_NONE;
            ToStep(CAMP_EXCHANGE_RUN);
        }
        break;
    case CAMP_QUIT:
        Dialog_YesNo(DLG_QUIT);
        if (DialogAnswer == 1) {
            // Quitting is only requested through a close event; the camp goes back to idle and
            // keeps running until that is handled.
            WinEvent close;
            close.msg = WinMsg::Close;
            PlatformPostEvent(close);
        }
        if (DialogAnswer != 0) {
            UiState = UI_NONE;
            ToStep(CAMP_IDLE);
        }
        break;
    case CAMP_POINTQUESTION:
        PointExchange_Confirm();
        break;
    default:
        break;
    }
}

void Camp_PaintConfirm() {
    Camp_Confirm();
    Camp_PaintHook();
}

void Camp_SaveGame(int slot) {
    // Slot 0 is written first, and if that fails the chosen slot is not touched.
    const bool ok = ParaSave_Slot(0) && ParaSave_Slot(slot);
    NoticeCode = ok ? NOTICE_SAVED : NOTICE_SAVEFAILED;
    NoticeCode2 = -1;
    NoticeTimer = 16;
    NoticeY = DialogCenterY + 188;
}

void Camp_LoadGame(int slot) {
    Relayout();
    // Cleared around the load and set again on failure, because the running game's data then stays
    // in use.
    g_bGrbufValid = 0;
    if (!ParaLoad_Slot(slot)) {
        // The slot cannot be read: the game that is played stays, and the player is told.
        g_bGrbufValid = 1;
        NoticeCode = NOTICE_LOADFAILED;
        NoticeCode2 = -1;
        NoticeTimer = 16;
        NoticeY = DialogCenterY + 188;
        return;
    }
    // Reached only after a successful load; the game step takes over from here, with the camp left
    // idle.
    GameStep = STEP_RELOAD;
    CampStep = CAMP_IDLE;
}

void Camp_RestartGame() {
    Relayout();
    g_Difficulty = 1;
    GameStep = STEP_CAMPNEWGAME;
}

void Camp_PaintStatusBar() {
    if (TopBarHeight < 1) return;
    Camp_PaintTopBar();
    const int top = ToolbarLayout[2];
    if (CampStep == CAMP_MENU || CampStep == CAMP_SETTINGS) {
        ToolBar_PaintButton(ToolbarLayout[17], top, CampStep == CAMP_MENU ? 5 : 4);
        DrawUiAtlas(ToolbarLayout[17], top, 48, 48, 240, 400, 48, 48, kWhite, true);
    }
    if (CampStep != CAMP_DISMISS && CampStep != CAMP_MENU && !DialogOpen) {
        ToolBar_PaintButton(ToolbarLayout[20], top, 6);
        DrawUiAtlas(ToolbarLayout[20], top, 48, 48, 288, 400, 48, 48, kWhite, true);
    }
    if (CampStep == CAMP_MANUAL || CampStep == CAMP_MENU) {
        ToolBar_PaintButton(ToolbarLayout[15], top, CampStep == CAMP_MANUAL ? 4 : 5);
        DrawUiAtlas(ToolbarLayout[15], top, 48, 48, 240, 352, 48, 48, kWhite, true);
    }
    // The leader's name is left out while the manual is shown.
    if (CampStep != CAMP_MANUAL)
        DrawSoldierNameCentred(GetGroupMember(g_NowGroup, 0), 0, g_iLogicalW / 2 - 12, top + 16, 8, 24);
}

void Camp_PaintTopBar() {
    if (TopBarHeight < 1 || g_lpUiTex[1] == nullptr) return;
    // The source slice ends at row 80 of the texture whatever the height: a bar of 48 shows rows
    // 32 to 80, so a lower bar loses its upper part.
    DrawUiTextureRect(1, 0, 0, g_iLogicalW, TopBarHeight, 0, 80 - TopBarHeight, 512, TopBarHeight, kWhite,
                      true);
    DrawUiTextureRect(1, g_iLogicalW > 1900 ? 50 : 20, ToolbarLogoY - 4, 180, 40, 2, 82, 178, 38, kWhite,
                      true);
}

void Camp_PaintBottomBar() {
    // The overview map uses the full height, so the bar is not painted over it.
    if (AllmapView || g_lpUiTex[1] == nullptr) return;
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(0, g_iLogicalH - 56, g_iLogicalW, 56);
    }
    DrawUiTextureRect(1, 0, g_iLogicalH - 56, g_iLogicalW, 56, 0, 256, 512, 56, kWhite, true);
}
