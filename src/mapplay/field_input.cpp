// Map input dispatch: the key dispatch over the action table, the K-key window cycle, the key
// release and the latches every screen reads.
#include "mapplay/field_input.h"

#include "audio/audio.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "platform/rand.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "input/input.h"
#include "render/movie.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "shell/shell.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/camp_menu.h"
#include "game/dialog_state.h"
#include "mapplay/map_command_entry.h"

namespace {

// Actions of the table that the dispatch reads.
enum Action : int {
    ACT_RETURN = 7,
    ACT_SPACE = 8,
    ACT_TAB = 9,
    ACT_U = 10,
    ACT_Q = 11,
    ACT_A = 12,
    ACT_W = 13,
    ACT_S = 14,
    ACT_D = 15,
    ACT_F = 16,
    ACT_R = 18,
    ACT_P = 19,
    ACT_Y = 20,
    ACT_N = 21,
    ACT_M = 22,
    ACT_G = 23,
    ACT_H = 24,
    ACT_L = 25,
    ACT_K = 26,
    ACT_C = 27,
    ACT_V = 28,
    ACT_Z = 29,
    ACT_X = 30,
    ACT_LEFT = 31,
    ACT_RIGHT = 32,
    ACT_UP = 33,
    ACT_DOWN = 34,
    ACT_F1 = 35,
    ACT_F5 = 39,
    ACT_F9 = 43,
    ACT_BACKSPACE = 44,
    ACT_CTRL = 45,
};

constexpr int GROUP_FOLLOW = 10; // group record byte of the formation and its +100 follow mark

// A dispatch or release asked for inside the team step, run once the step is over.
enum class Deferred { None, Command, Release };
bool s_inTeamStep = false;
Deferred s_deferred = Deferred::None;

bool Held(int action) {
    return g_InputAction[action] != 0;
}

bool MapPlay() {
    return SceneMode == SCENE_MAPPLAY;
}

bool Camp() {
    return SceneMode == SCENE_CAMP;
}

// Zoom keys and the wheel work in map play without a script, and on the camp's map and manual steps.
bool ZoomAllowed() {
    if (InputLock) return false;
    if (MapPlay()) return !g_bEventRun;
    return Camp() && (CampStep == CAMP_SWITCHGROUP_LIST || CampStep == CAMP_MANUAL);
}

void StickNavCode() {
    if (!g_bJoyStick) return;
    const int x = g_JoyStickX, y = g_JoyStickY;
    KeyNavMode = 1;
    if (x == 0 && y == 0) {
        NavCode = -1;
    } else if ((x < 0 ? -x : x) > (y < 0 ? -y : y)) {
        NavCode = x < 0 ? 1 : 3;
    } else {
        NavCode = y < 0 ? 0 : 2;
    }
}

// The K key: member commands, the reinforcement call, then the windows in turn.
void KeyWindowCycleStep() {
    if (UiState == UI_MEMBERCOMMAND) {
        UiState = UI_NONE;
        InputUsed = 1;
        Cmd_ReinforceCall();
        return;
    }
    if (Cmd_MemberCommand()) return;
    if (UiState == UI_REINFORCECALL) {
        UiState = UI_NONE;
        InputUsed = 1;
        return;
    }
    if (Cmd_ReinforceCall()) return;
    auto overviewOrManual = [] {
        if (MapPlay() && UiState == UI_ALLMAP) {
            if (!InputUsed) Cmd_Allmap();
        } else {
            Cmd_Manual();
        }
    };
    switch (++KeyWindowCycle) {
    case 1:
        if (UiState == UI_SYSTEMMENU)
            Cmd_DisplaySettings();
        else
            Cmd_SystemSettings();
        if (UiState == UI_DISPLAYMENU)
            Cmd_Manual();
        else
            Cmd_DisplaySettings();
        overviewOrManual();
        break;
    case 2:
        if (UiState == UI_DISPLAYMENU)
            Cmd_Manual();
        else
            Cmd_DisplaySettings();
        if (UiState == UI_MANUAL)
            Cmd_Manual();
        else if (UiState == UI_SYSTEMMENU)
            Cmd_DisplaySettings();
        else
            Cmd_SystemSettings();
        break;
    case 3:
        overviewOrManual();
        break;
    default:
        KeyWindowCycle = 0;
        if (UiState == UI_DISPLAYMENU || UiState == UI_SYSTEMMENU || UiState == UI_MANUAL) {
            UiState = UI_NONE;
            InputUsed = 1;
        }
        break;
    }
}

// Gives up control of the unit: the camera stays where it followed it last.
void ReleaseControl() {
    ScrollSaveX = FollowScrX;
    ScrollSaveY = FollowScrY;
    Control_Hito = -1;
    InputUsed = 1;
    PlaySe_Decide();
}

bool FastForwardAllowed() {
    if (!MapPlay() || UiState != UI_NONE) return false;
    return !RosterPause && TalkTimer == 0 && ItemNoticeTimer == 0 && PointNoticeTimer == 0 && GiftItem == 0 &&
           GiftDelay == 0 && NoticeTimer == 0;
}

void SetOrders(int team, int firstAction) {
    if (team < 0 || team >= TEAM_MAX) return;
    for (int k = 0; k < 4; ++k) {
        if (!Held(firstAction + k)) continue;
        Team_Order[team] = k;
        TeamManeger::Team_SetOrder(team, k);
        PlaySe_Decide();
    }
}

} // namespace

void FieldInput_Reset() {
    FieldInput_ClickReset();
    InputLatches_Reset();
    s_inTeamStep = false;
    s_deferred = Deferred::None;
}

void FieldInput_TeamStepBegin() {
    s_inTeamStep = true;
}

void FieldInput_TeamStepEnd() {
    s_inTeamStep = false;
    const Deferred d = s_deferred;
    s_deferred = Deferred::None;
    if (d == Deferred::Command) FieldInput_KeyCommand();
    if (d == Deferred::Release) FieldInput_KeyRelease();
}

int FieldInput_KeyCommand() {
    if (s_inTeamStep) {
        s_deferred = Deferred::Command;
        return 0;
    }
    // 1. Event scenes: only the decide key. It also closes a member card that a change of control in a
    // pinch opened as the scene began: the card pauses the tick, so the scene could never go on.
    if (InputLock) {
        if (Held(ACT_RETURN)) {
            NavCode = 98;
            KeyNavMode = 1;
            KeyPolled = 1;
            if (g_MoviePlaying >= 0) g_bMovieGoOn = 0;
            if (UiState == UI_MEMBERCARD) UiState = UI_NONE;
            EventResult_Do(false);
        }
        return 0;
    }
    // 2. Arrows, the last held wins.
    NavCode = -1;
    static const int kArrows[][2] = {{ACT_DOWN, 2}, {ACT_UP, 0}, {ACT_RIGHT, 3}, {ACT_LEFT, 1}};
    for (const auto& a : kArrows) {
        if (!Held(a[0])) continue;
        NavCode = a[1];
        KeyNavMode = 1;
        if (UiState <= UI_MEMBERCARD && (!MapPlay() || Control_Hito >= 0)) UiState = UI_NONE;
    }
    // 3. The stick.
    StickNavCode();
    const UiStateValue u = UiState;
    const bool joypadWindow = u == UI_JOYPAD;
    // 4. Paused without a unit: the arrows scroll.
    if (u == UI_PAUSE && NavCode >= 0 && NavCode <= 3 && MapPlay() && Control_Hito < 0) {
        SetFreeScrollDir();
        return 0;
    }
    // 5. Attack.
    if (Held(ACT_SPACE) && MapPlay() && !joypadWindow && AttackReady) AttackRequest = 1;
    // 6. Decide.
    if (Held(ACT_RETURN) && !joypadWindow) {
        InputDecide = 1;
        NavCode = 98;
        KeyNavMode = 1;
        KeyPolled = 1;
        // The opening and event movies can be skipped; the ending cannot.
        if (g_MoviePlaying >= 0 && (g_MovieNo == 1 || g_MovieNo == 2)) g_bMovieGoOn = 0;
        if (UiState == UI_MEMBERCARD) UiState = UI_NONE;
        EventResult_Do(false);
        if (TravelView && TravelCount > 10) TravelCount = 10;
        return 0;
    }
    // 7. Cancel.
    if (Held(ACT_BACKSPACE) && !InputUsed && !joypadWindow) {
        Cmd_Cancel();
        InputUsed = 1;
        PlaySe_Decide();
        return 0;
    }
    // 8. Camp keys.
    if (Camp() && !InputUsed) {
        if (Held(ACT_W)) {
            CampBackAllmap = CampBackAllmap ? 0 : 1;
            InputUsed = 1;
            PlaySe_Decide();
            return 0;
        }
        if (Held(ACT_K)) {
            bool acted;
            if (UiState == UI_DISPLAYMENU) {
                UiState = UI_NONE;
                acted = Cmd_Manual();
            } else {
                acted = Cmd_DisplaySettings();
            }
            if (acted) return 0;
        }
    }
    if (MapPlay()) {
        // 9. First match ends the dispatch.
        if (Held(ACT_U)) {
            if (ItemReady) ItemRequest = 1;
            return 0;
        }
        if (Held(ACT_Q) || Held(ACT_A)) {
            if (!InputUsed) {
                Cmd_NextMember(Held(ACT_Q) ? -1 : 1);
                InputUsed = 1;
            }
            return 0;
        }
        if (Held(ACT_S)) {
            if (!InputUsed) {
                FreeScrollReverse = FreeScrollReverse ? 0 : 1;
                InputUsed = 1;
                PlaySe_Decide();
            }
            return 0;
        }
        if (Held(ACT_D) && !InputUsed && Cmd_ReinforceCall()) return 0;
        if (Held(ACT_K)) {
            if (!InputUsed && !joypadWindow) KeyWindowCycleStep();
            return 0;
        }
        // 10. Automatic moves and holding back.
        if (Held(ACT_C)) {
            if (!InputUsed) {
                AutoMove = AutoMove ? 0 : 1;
                InputUsed = 1;
                PlaySe_Decide();
            }
            return 0;
        }
        if (Held(ACT_V) && !joypadWindow) {
            NavCode = 9;
            ForceHold = 1;
            return 0;
        }
    }
    // 11. Zoom.
    if ((Held(ACT_Z) || Held(ACT_X)) && !joypadWindow) {
        if (ZoomAllowed()) {
            if (Held(ACT_Z)) Zoom_Out();
            if (Held(ACT_X)) Zoom_In();
        }
        NavCode = -1;
        return 0;
    }
    // 12. Team swap and member commands.
    if (MapPlay()) {
        if (Held(ACT_P) && !InputUsed && UiState == UI_NONE && SubTeam >= 0) {
            TeamManeger::Team_SwapMyTeam(0);
            PlaySe_Decide();
            InputUsed = 1;
            return 0;
        }
        if (Held(ACT_R)) {
            Cmd_MemberCommand();
            return 0;
        }
    }
    // 13. Dialog answers and windows.
    if ((Held(ACT_Y) || Held(ACT_N)) && DialogOpen) {
        DialogAnswer = Held(ACT_Y) ? 1 : -1;
        return 0;
    }
    if (Held(ACT_M)) {
        if (MapPlay() && UiState == UI_ALLMAP) {
            if (!InputUsed) Cmd_Allmap();
        } else if (MapPlay() || Camp()) {
            Cmd_Manual();
        }
        return 0;
    }
    if (Held(ACT_G)) {
        Cmd_SystemSettings();
        return 0;
    }
    if (Held(ACT_H)) {
        Cmd_DisplaySettings();
        return 0;
    }
    // 14. Leader and control.
    if (MapPlay() && ItemNoticeTimer == 0 && UiState <= UI_MEMBERCARD) {
        if (Held(ACT_L)) {
            const int leader = MyTeam >= 0 && MyTeam < TEAM_MAX ? Team_Leader[MyTeam] : -1;
            if (!InputUsed && Control_Hito != leader) Cmd_SelectLeader();
            return 0;
        }
        if (Held(ACT_F)) {
            if (!InputUsed && Control_Hito >= 0) ReleaseControl();
            return 0;
        }
    }
    // 15. Fast-forward while Ctrl is held.
    FastForward = Held(ACT_CTRL) && FastForwardAllowed() ? 1 : 0;
    if (MapPlay()) {
        // 16. Following the leader on or off.
        if (Held(ACT_TAB) && !InputUsed && UiState == UI_NONE) {
            const int f = GetGroupPara(g_NowGroup, GROUP_FOLLOW);
            if (f > 20)
                SetGroupPara(g_NowGroup, GROUP_FOLLOW, f - 100);
            else if (f >= 0 && f < 20)
                SetGroupPara(g_NowGroup, GROUP_FOLLOW, f + 100);
            PlaySe_Decide();
            InputUsed = 1;
            return 0;
        }
        // 17. Team orders, every dispatch while held.
        SetOrders(Control_Team, ACT_F1);
        if (SubTeam >= 0) SetOrders(SubTeam, ACT_F5);
    }
    // 18. Camp.
    if (Held(ACT_F9) && !joypadWindow && MapPlay() && UiState == UI_NONE) {
        Cmd_Camp();
        PlaySe_Decide();
    }
    // 19. Free scroll without a unit.
    if (MapPlay() && Control_Hito < 0 && NavCode >= 0 && NavCode <= 3) SetFreeScrollDir();
    return 0;
}

void FieldInput_KeyRelease() {
    if (s_inTeamStep) {
        s_deferred = Deferred::Release;
        return;
    }
    NavCode = -1;
    KeyNavMode = 0;
    FastForward = 0;
    ForceHold = 0;
    InputUsed = 0;
    InputDecide = 0;
    if (KeyPolled) {
        KeyPolled = 0;
        EventResult_Do(true);
    }
    if (!EventMode) {
        ScrollDirX = 0;
        ScrollDirY = 0;
    }
}

void FieldInput_MouseWheel(uint32_t wParam) {
    const int delta = static_cast<int16_t>(static_cast<uint16_t>(wParam >> 16));
    if (delta == 0 || !ZoomAllowed()) return; // a wheel turned sideways has no vertical delta
    if (delta > 0)
        Zoom_In();
    else
        Zoom_Out();
}
