// The event-script interpreter: the runner, the preamble, the common end and the command set.
#include "game/input_latches.h"
#include "field/map_view.h"
#include "field/talk_lists.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "platform/log.h"
#include "platform/up_calls.h"
#include "render/draw.h"
#include "render/movie.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

#include <algorithm>

// Null means that no script is set; EventScript_Command tests for it before it indexes the list.
const EventCmd* g_pEventCmd = nullptr;
int g_EventLen = 0;
int g_EventWait = 0;
int g_EventMsgTimer = 0;
int g_EventTalkLinger = 0;
float g_EventZoomTarget = 1.0f;
float g_EventZoomStep = 0.0f;
int g_EventZoomFrames = 0;
int g_EventKeyFrames = 0;
int g_EventKeyDir = 0;
// -1 stands for no unit, and the unit commands then do nothing but move the script on.
int i_EventTooshiNum = -1;
int i_EventTeamNum = 0;
uint8_t g_bEventPlaceTitle = 0;
uint8_t SceneNoSkip = 0;
int ToolbarGuide = 0;

// Goes further than EventScript_Reset: it also drops the script itself, both run bytes, the
// selected units and the talk linger, so a window left over from a script is no longer counted
// down.
void EventScript_ResetState() {
    g_pEventCmd = nullptr;
    g_EventLen = 0;
    g_EventPos = 0;
    g_bEventRun = 0;
    g_bEventRun145 = 0;
    g_EventWait = 0;
    g_EventMsgTimer = 0;
    g_EventTalkLinger = 0;
    g_EventZoomTarget = 1.0f;
    g_EventZoomStep = 0.0f;
    g_EventZoomFrames = 0;
    g_EventKeyFrames = 0;
    g_EventKeyDir = 0;
    i_EventTooshiNum = -1;
    i_EventTeamNum = 0;
    i_EventCameraNum = -1;
    g_bEventPlaceTitle = 0;
    SceneNoSkip = 0;
    ToolbarGuide = 0;
    EventScript_ResetWeather();
}

void EventScript_ResetWeather() {
    WeatherMode = 0;
    WeatherFade = 0;
    WindX = 0.0f;
    WindY = 0.0f;
}

namespace {

// Upper bound on the commands run in one tick, so a long run of commands that do not stop cannot
// hold up the tick. Forty such commands in a row take two ticks: 32, then 8.
constexpr int kCallsPerTick = 32;
constexpr int kTalkTimeMax = 60000; // ticks a script may keep its talk window up (about 14 minutes)

// Guards the indexing of Team_Order and the team number that EV_TEAM stores.
bool ValidTeamSlot(int t) {
    return t >= 0 && t < TEAM_MAX;
}

// The unit the unit commands act on, nullptr when there is none.
Hito* EventUnit() {
    return TeamManeger::GetHito(i_EventTooshiNum);
}

// Ends the script; full also lets go of the simulated key.
bool CommonEnd(bool full) {
    if (full) {
        KeyNavMode = 0;
        NavCode = -1;
    }
    ForceHold = 0;
    // Both run bytes are cleared, whichever of the two the script was running under.
    g_bEventRun145 = 0;
    g_bEventRun = 0;
    g_bEventFreeze = 0; // an ended script leaves no frozen field behind
    InputLock = 0;
    EventMode = 0;
    // Hands a talk window that is still counting over to the linger counter, so ending a script
    // does not cut its last message short.
    EventScript_Reset();
    ResetPlayFlags();
    return true;
}

// A command whose argument cannot be used: the script ends there.
bool BadCommand(const char* what, const EventCmd& c) {
    DebugPrintf("- event script: %s (command %d, b %d, position %d), script ended\n", what, c.op, c.b,
                static_cast<int>(g_EventPos));
    StatusShow = 1;
    return CommonEnd(true);
}

// The result tells the runner whether to end this tick's work. A command that returns without
// calling Next keeps its position and is met again on the next call.
bool Next(bool stop) {
    ++g_EventPos;
    return stop;
}

// Countdown by number of lines: 80 for none or one, 140 for two, 220 for three and 300 for more.
int TalkTime(int lines) {
    if (lines <= 1) return 80;
    if (lines == 2) return 140;
    if (lines == 3) return 220;
    return 300;
}

// Runs once per command call, not once per tick, so a tick that executes five commands in a row
// takes five off the talk timer and moves a running zoom by five steps.
void Preamble() {
    // Closes the window only on the step from 1 to 0; a timer already at 0 leaves the window as it
    // is.
    if (g_EventMsgTimer > 0 && --g_EventMsgTimer == 0) TalkWindowIndex = 0;
    if (g_EventZoomFrames > 0) {
        --g_EventZoomFrames;
        g_fMapZoom += g_EventZoomStep;
        // Clamping after each step keeps rounding in the added steps from carrying the zoom out of
        // its range.
        ClampMapZoom();
    }
}

// True holds the script and ends the tick, so a wait goes down by one per tick. With 3 set, three
// calls are held and the fourth executes the next command.
bool WaitStep() {
    if (g_EventWait <= 0) return false;
    // Preamble has already run in this call and goes on lowering the talk timer, so this hold ends
    // by itself.
    if (g_EventWait == 1 && g_EventMsgTimer > 0) return true; // the last tick lasts until the talk closes
    // The place title goes away together with the wait that EV_PLACE_TITLE started, or with a
    // later wait if that one was not positive.
    if (--g_EventWait == 0) g_bEventPlaceTitle = 0;
    return true;
}

// Reached only when no wait is running, so a wait also pauses this count and leaves the key in its
// present state. A count of 3 holds the key for two calls and lets go on the third; a count of 1
// only lets go.
void KeyStep() {
    if (g_EventKeyFrames <= 0) return;
    if (--g_EventKeyFrames == 0) {
        KeyNavMode = 0;
        NavCode = NavHeld = -1;
    } else {
        KeyNavMode = 1;
        // The mask keeps the direction within 0..3 whatever number the script gave; 5 becomes 1.
        NavCode = NavHeld = g_EventKeyDir & 3;
    }
}

void EventModeOn(uint8_t status) {
    FastForward = 0;
    StatusShow = status;
    EventMode = 1;
    InputLock = 1;
}

void Flash(uint32_t colour) {
    FlashOutLevel = 255;
    FlashInLevel = 0;
    FlashOutStep = 8;
    FlashInStep = 8;
    FlashColor = colour;
}

void Scroll(int x, int y) {
    ScrollDirX = x;
    ScrollDirY = y;
}

// Carries out one command and returns true when the tick's work should end. Most cases leave
// through Next; those that do not either end the script, change the game step or stay on the
// command to try it again.
bool Execute(const EventCmd& c) {
    const int b = c.b;
    Hito* u = nullptr;
    switch (c.op) {
    // An end with argument 0 or 1 is handled in EventScript_Command and does not get here. Any
    // other argument just uses up the tick and moves on.
    case EV_END:
        return Next(true);
    case EV_PLACE_TITLE:
        // The tick is not ended here, so the wait begins with the next call, normally still in
        // this tick.
        g_EventWait = b;
        g_bEventPlaceTitle = 1;
        return Next(false);
    case EV_TALK: {
        const int first = Message_FirstLine(TalkBuf_Map, b);
        if (first <= 0) return BadCommand("no such message", c);
        UseTalkBufMap = 1;
        TalkWindowIndex = first;
        // A linger left by an earlier script would otherwise run out and close this new window too
        // early.
        g_EventTalkLinger = 0;
        g_EventMsgTimer = TalkTime(Message_LineCount(TalkBuf_Map, first));
        return Next(true);
    }
    case EV_TEXT: {
        const int first = Message_FirstLine(TalkBuf_Map, b);
        if (first <= 0) return BadCommand("no such message", c);
        UseTalkBufMap = 1;
        TalkIndex = first;
        TalkTimer = 3;
        return Next(true);
    }
    case EV_TALK_TIME:
        // The limit also keeps the multiplication below from overflowing: 60000 gives 90000, and
        // an odd 5 gives 7 because the half is dropped. With 0 the countdown is off and the window
        // stays until something else closes it.
        if (b < 0 || b > kTalkTimeMax) return BadCommand("talk time out of range", c);
        g_EventMsgTimer = b * 3 / 2;
        return Next(true);
    case EV_TALK_CENTRE:
        TalkAnchorX = TalkAnchorY = -1;
        return Next(false);
    case EV_TALK_X:
        TalkAnchorX = b;
        return Next(false);
    case EV_TALK_Y:
        TalkAnchorY = b;
        return Next(false);
    case EV_TALK_LOW:
        TalkAnchorX = -1;
        TalkAnchorY = -2;
        return Next(false);
    case EV_TALK_UNIT:
        TalkAnchorX = -1;
        TalkAnchorY = -3;
        return Next(false);
    case EV_UNIT_ZAKO:
        i_EventTooshiNum = TeamManeger::Zako_sarch(b);
        // A failed search is only logged. The script goes on with no unit selected, and the unit
        // commands that follow are skipped.
        if (i_EventTooshiNum < 0) OutputDebugString("- command 10 Zako_sarch error!!! \n");
        return Next(false);
    case EV_CONTROL_EVENTUNIT:
        Control_Hito = i_EventTooshiNum;
        return Next(false);
    case EV_UNIT:
        // Only the upper end is refused. A negative number is accepted and deselects the unit.
        if (b >= HITO_MAX) return BadCommand("unit index out of range", c);
        i_EventTooshiNum = b;
        if (b < 0) OutputDebugString("- command 12  i_EventTooshiNum set error!!! \n");
        return Next(false);
    case EV_UNIT_X:
        if (EventUnit()) TeamManeger::Hito_SetX(i_EventTooshiNum, b);
        return Next(false);
    case EV_UNIT_Y:
        if (EventUnit()) TeamManeger::Hito_SetY(i_EventTooshiNum, b);
        return Next(false);
    case EV_UNIT_FACING:
        if (EventUnit()) TeamManeger::Hito_SetFacing(i_EventTooshiNum, b);
        return Next(false);
    case EV_UNIT_FORCEMOVE:
        if (EventUnit()) TeamManeger::Hito_SetForcedMove(i_EventTooshiNum);
        return Next(false);
    case EV_CONTROL:
        if (b >= HITO_MAX) return BadCommand("unit index out of range", c);
        Control_Hito = b;
        // A negative number takes control away from every unit, so the follow position is saved
        // and scrolling starts from a standstill.
        if (b < 0) {
            ScrollSaveX = FollowScrX;
            ScrollSaveY = FollowScrY;
            Scroll(0, 0);
        }
        return Next(false);
    case EV_AUTOMOVE:
        // The sign is the switch, not the value: 0 and above turn it on, a negative argument turns
        // it off. The camera switches further down read their argument the same way.
        AutoMove = b >= 0 ? 1 : 0;
        return Next(true);
    case EV_FORCE_HOLD:
        ForceHold = 1;
        return Next(true);
    case EV_UNIT_STEPS:
        if (EventUnit()) TeamManeger::Hito_SetForcedSteps(i_EventTooshiNum, b);
        return Next(false);
    case EV_UNIT_MOVEDIR:
        if (EventUnit()) TeamManeger::Hito_SetMoveDir(i_EventTooshiNum, b);
        return Next(false);
    case EV_KEY_FRAMES:
        g_EventKeyFrames = b;
        return Next(false);
    case EV_KEY_DIR:
        g_EventKeyDir = b;
        return Next(false);
    case EV_UNIT_SPEED:
        if (EventUnit()) TeamManeger::Hito_SetSpeed(i_EventTooshiNum, b);
        return Next(false);
    case EV_ORDER_CONTROL:
        if (b < TEAM_ORDER_FORMATION || b > TEAM_ORDER_STOP) return BadCommand("no such order", c);
        // A bad order ends the script, but a missing controlled team only skips the order.
        if (ValidTeamSlot(Control_Team)) Team_Order[Control_Team] = b;
        return Next(false);
    case EV_ORDER_TEAM:
        if (b < TEAM_ORDER_FORMATION || b > TEAM_ORDER_STOP) return BadCommand("no such order", c);
        if (ValidTeamSlot(i_EventTeamNum)) Team_Order[i_EventTeamNum] = b;
        return Next(false);
    case EV_UNIT_BOSS:
        if (!ValidTeamSlot(b)) return BadCommand("team slot out of range", c);
        i_EventTooshiNum = TeamManeger::GetBoss(b);
        if (i_EventTooshiNum < 0) OutputDebugString("- command 27 GetBoss error!!! \n");
        return Next(false);
    case EV_AUTOMOVE_DEFAULT:
        AutoMove = 1;
        return Next(true);
    case EV_UNIT_TURN:
        if (EventUnit()) TeamManeger::Hito_SetForcedTurn(i_EventTooshiNum, b);
        return Next(false);
    case EV_TEAM:
        if (!ValidTeamSlot(b)) return BadCommand("team slot out of range", c);
        i_EventTeamNum = b;
        return Next(true);
    case EV_TEAM_LOOK:
        TeamManeger::Team_SetLook(i_EventTeamNum, b);
        return Next(false);
    case EV_UNIT_LOOK:
        if (EventUnit()) TeamManeger::Hito_SetLook(i_EventTooshiNum, b);
        return Next(false);
    case EV_UNIT_SCRIPTFLAG:
        if (EventUnit()) TeamManeger::Hito_SetScriptFlag(i_EventTooshiNum, b);
        return Next(false);
    case EV_TEAM_LOOKPOSE:
        TeamManeger::Team_SetLookPose(i_EventTeamNum, b);
        return Next(false);
    case EV_FREEZE:
        g_bEventFreeze = 1;
        return Next(false);
    case EV_UNFREEZE:
        g_bEventFreeze = 0;
        return Next(false);
    case EV_CAMERA_UNIT:
        // Stores the unit selected at this moment; selecting another unit later does not change
        // the camera unit.
        i_EventCameraNum = b < 0 ? -1 : i_EventTooshiNum;
        return Next(false);
    case EV_CAMERA_TO_UNIT:
        CameraLock = 0;
        // Unit positions are in cells and the view wants 16 per cell. The fraction is cut off
        // first, so the view lines up with whole cells: 12.7 becomes 12 and then 192.
        if (const Hito* h = TeamManeger::GetHito(i_EventCameraNum))
            MapView_Follow(static_cast<float>(static_cast<int>(h->f_X) * 16),
                           static_cast<float>(static_cast<int>(h->f_Y) * 16), false);
        return Next(false);
    case EV_CAMERA_TO_ROW:
        if (b < 0 || b > MapBottom) return BadCommand("row outside the map", c);
        CameraLock = 0;
        // Half the map width at 16 per cell, hence the factor 8: a difference of 40 columns gives
        // 320, the middle. Only the row comes from the script.
        MapView_Follow(static_cast<float>((MapRight - MapLeft) * 8), static_cast<float>(b * 16), false);
        return Next(false);
    case EV_CAM_CENTRE:
        CameraScrollMode = b >= 0 ? 1 : 0;
        return Next(false);
    case EV_CAM_MARGIN:
        CameraScrollOn = b >= 0 ? 1 : 0;
        return Next(false);
    case EV_CAMERA_DOUBLESTEP:
        CameraDoubleStep = b >= 0 ? 1 : 0;
        return Next(false);
    case EV_EVENT_SPEED:
        // Arguments 1 and 2 choose 6 and 22; every other value, 0 and negatives included, gives
        // the normal 14.
        g_EventInterval = b == 1 ? 6 : b == 2 ? 22 : 14;
        return Next(false);
    case EV_UNIT_ATTR:
        if (EventUnit()) TeamManeger::Hito_SetAttrFlags(i_EventTooshiNum, b);
        return Next(false);
    case EV_ZAKO_ACTIVE:
        TeamManeger::Zako_Active(b);
        return Next(true);
    case EV_ZAKO_PASSIVE:
        TeamManeger::Zako_Passive(b);
        return Next(true);
    case EV_TALK_AT_UNIT:
        // The position is read once, so the window does not follow a unit that moves afterwards.
        // Without a unit the earlier anchor stays.
        if ((u = EventUnit()) != nullptr) {
            TalkAnchorX = u->iDispX + TalkOffsetX;
            TalkAnchorY = u->iDispY + TalkOffsetY;
        }
        return Next(false);
    case EV_MAP_PICTURE:
        EventPicture = b;
        return Next(true);
    case EV_MAP_RELOAD:
        GameSubStep = SUB_WHITERELOAD;
        return Next(true);
    case EV_HERO_CLASS:
        if (b < 0 || b > 99) return BadCommand("character number out of range", c);
        // Unit 0 is the hero here, whatever unit the script has selected.
        if ((u = TeamManeger::GetHito(0)) != nullptr) u->TakeChara(b); // as the class-change screen does
        return Next(true);
    case EV_HERO_MARK:
        if ((u = TeamManeger::GetHito(0)) != nullptr) u->iMarkTime = 128;
        return Next(true);
    case EV_SCROLL_DOWN:
        Scroll(0, 1);
        return Next(true);
    case EV_SCROLL_RIGHT:
        Scroll(1, 0);
        return Next(true);
    case EV_SCROLL_UP:
        Scroll(0, -1);
        return Next(true);
    case EV_SCROLL_LEFT:
        Scroll(-1, 0);
        return Next(true);
    case EV_SCROLL_STOP:
        Scroll(0, 0);
        return Next(true);
    case EV_CAMERA_LOCK:
        CameraLock = b >= 0 ? 1 : 0;
        return Next(true);
    case EV_ZAKO_STOP:
        TeamManeger::Zako_ClearMove(b);
        return Next(false);
    case EV_ZAKO_DELETE:
        TeamManeger::Zako_Delete(b);
        return Next(false);
    case EV_ZAKO_RESET:
        TeamManeger::Zako_Reset(b);
        return Next(false);
    case EV_ZAKO_RESET_FEARLESS:
        TeamManeger::Zako_ResetFearless(b);
        return Next(false);
    case EV_TEAM_RELEASE:
        TeamManeger::ControlTeam_Release();
        return Next(false);
    case EV_SPAWN_ROW:
        TeamManeger::EventTeam_MakeRow();
        return Next(false);
    case EV_SPAWN_TRIO:
        TeamManeger::EventTeam_MakeBoss();
        return Next(false);
    case EV_EVENTMODE:
        EventModeOn(1);
        return Next(false);
    case EV_EVENTMODE_NOSTATUS:
        EventModeOn(0);
        return Next(false);
    case EV_INPUT_LOCK:
        InputLock = 1;
        NavCode = -1;
        KeyNavMode = 0;
        InputUsed = 0;
        InputDecide = 0;
        ClickHold = 0;
        MouseSteer = 0;
        return Next(false);
    case EV_FLASH_RED:
        Flash(0xFF0000);
        return Next(false);
    case EV_FLASH_YELLOW:
        Flash(0xFFFF00);
        return Next(false);
    case EV_GIFT_ITEM:
        if (b <= 0 || b >= ITEM_MAX) return BadCommand("no such item", c);
        // Returning without Next keeps the position, so this command is tried again each tick
        // until the earlier gift has been cleared.
        if (GiftItem != 0) return true; // the earlier gift is shown first
        GiftItem = b;
        return Next(true);
    case EV_ONCE:
        if (b < FLAG_FIRST || b > FLAG_LAST) return BadCommand("flag out of range", c);
        // The first run sets the flag and goes on; later runs find it set and end here. As the
        // flag is set before the rest of the script runs, a scene broken off halfway still counts
        // as seen.
        if (ItemBuffa_Get(b)) {
            StatusShow = 1;
            return CommonEnd(true);
        }
        ItemBuffa_Set(b);
        return Next(false);
    case EV_FLAG_SET:
        if (b < FLAG_FIRST || b > FLAG_LAST) return BadCommand("flag out of range", c);
        ItemBuffa_Set(b);
        return Next(false);
    case EV_ENDING_ROLL:
        g_UpCalls.EventModeEnd();
        GameStep = STEP_ENDING;
        return true;
    case EV_END_LAYOUT:
        StatusShow = 1;
        StatusBottom = 1;
        g_UpCalls.SetLayout(true);
        return CommonEnd(true);
    case EV_STOP:
        return CommonEnd(true);
    case EV_PLAY_GROUP:
        if (b < 0 || b >= PLAYER_GROUP_COUNT) return BadCommand("group out of range", c);
        // The scene closes here so that the next map does not start in it.
        CommonEnd(true);
        // Set after CommonEnd, so the clean-up is finished before the group and the restart step
        // are chosen.
        g_NowGroup = b;
        GameStep = STEP_RESTARTMAP;
        return true;
    case EV_EVENTMODE_END:
        g_UpCalls.EventModeEnd();
        return true;
    case EV_WAIT:
        // Ends the tick as well, so counting starts on the next one; an argument of 0 still costs
        // the rest of this tick.
        g_EventWait = b;
        return Next(true);
    case EV_TALK_FONT:
        TalkFont = b;
        return Next(false);
    case EV_TALK_RISE:
        TalkRise = b;
        TalkRiseStep = 0;
        return Next(false);
    case EV_TALK_SHAKE:
        TalkShake = b;
        return Next(false);
    case EV_TALK_COLOUR:
        TalkColor = b;
        return Next(false);
    case EV_ZOOM:
        // Zoom arguments are in tenths: 15 means 1.5, while 25 means 2.5 and is clamped to 2.0.
        g_fMapZoom = static_cast<float>(b) / 10.0f;
        ClampMapZoom();
        return Next(false);
    case EV_ZOOM_TARGET:
        g_EventZoomTarget = std::clamp(static_cast<float>(b) / 10.0f, 1.0f, 2.0f);
        // Holds the whole distance for now and moves nothing by itself. EV_ZOOM_FRAMES has to
        // follow, since it divides the distance and starts the count.
        g_EventZoomStep = g_EventZoomTarget - g_fMapZoom;
        return Next(false);
    case EV_ZOOM_FRAMES:
        if (b <= 0) {
            g_EventZoomFrames = 0;
            return Next(false);
        }
        g_EventZoomFrames = b;
        // Measured from the present zoom: from 1.0 to a target of 2.0 with 20 frames, each call
        // adds 0.05. A zero or negative count was turned away above, so there is no division by
        // zero.
        g_EventZoomStep = (g_EventZoomTarget - g_fMapZoom) / static_cast<float>(b);
        return Next(false);
    case EV_ZOOM_FIT:
        // The sign picks the side to fit, height for a negative argument and width otherwise. The
        // size test avoids dividing by zero when no map size is set. A logical width of 640 over a
        // map width of 400 gives 1.6.
        if (b < 0 ? g_fMapHeight > 0.0f : g_fMapWidth > 0.0f) {
            g_fMapZoom = b < 0 ? g_fLogicalH / g_fMapHeight : g_fLogicalW / g_fMapWidth;
            ClampMapZoom();
        }
        return Next(false);
    case EV_FADE_TO_BLACK:
        FadeToBlackLevel = b;
        return Next(false);
    case EV_FADE_FROM_BLACK:
        // The black that a fade to black holds gives way to the fade from black.
        if (b > 0) FadeToBlackLevel = 0;
        FadeFromBlackLevel = b;
        return Next(false);
    case EV_FADE_SPEED:
        // Only a negative argument selects the default of 4; 0 is stored as given.
        FadeSpeed = b < 0 ? 4 : b;
        return Next(false);
    case EV_SHAKE:
        if (b < 0)
            g_ShakeCount = 0;
        else
            g_ShakeLen = g_ShakeCount = b;
        return Next(false);
    case EV_SHAKE_AMP:
        g_ShakeAmp = b;
        return Next(false);
    case EV_WIND_X:
        // Wind is given in hundredths, so 50 means 0.5 and a negative argument reverses the
        // direction.
        WindX = static_cast<float>(b) / 100.0f;
        return Next(false);
    case EV_WIND_Y:
        WindY = static_cast<float>(b) / 100.0f;
        return Next(false);
    case EV_SKY_MODE:
        WeatherMode = b;
        return Next(false);
    case EV_SKY_FADE:
        WeatherFade = b;
        return Next(false);
    case EV_TOOLBAR_HINT:
        ToolbarGuide = b;
        return Next(false);
    case EV_REWARD_POINTS:
        PointGain = b;
        PointNoticeTimer = 8;
        return Next(false);
    case EV_ACT_BLAST:
        EventAct_RandomBlast();
        return Next(false);
    case EV_ACT_PUSH_B:
        EventAct_PushRowsB();
        return Next(false);
    case EV_ACT_PUSH_A:
        EventAct_PushRowsA();
        return Next(false);
    case EV_ACT_KILL_CELL:
        EventAct_KillAtCell();
        return Next(false);
    case EV_ACT_EFFECT30:
        EventAct_Effect30();
        return Next(false);
    case EV_MOVIE:
        // Map play neither draws nor ends a movie, so none is started here: it would hold the ending's.
        OutputDebugString("- command 160: no movie in map play \n");
        return Next(false);
    case EV_MOVIE_WAIT:
        if (g_MoviePlaying >= 0 && g_bMovieGoOn) return false;
        return Next(false);
    case EV_ASK_MOUSEUSE:
        UiState = UI_MOUSEUSE;
        DialogOpen = 1;
        DialogCursor = 1;
        InputUsed = 1;
        return Next(false);
    default:
        return true; // no effect: the script stays on it
    }
}

} // namespace

void EventScript_Reset() {
    // A talk window still counting shows out its time after the script, then closes.
    if (g_EventMsgTimer > 0) g_EventTalkLinger = g_EventMsgTimer;
    // The talk timer must be cleared only after the linger has taken its value; the other way
    // round the window would lose its remaining time. A linger already running is kept when the
    // timer is 0.
    g_EventWait = 0;
    g_EventMsgTimer = 0;
    g_EventKeyFrames = 0;
    g_EventZoomStep = 0.0f;
    g_EventZoomFrames = 0;
    g_EventZoomTarget = 1.0f;
}

// The order of the steps matters: the bounds test comes before the read, a plain end before the
// timers, and the wait before the key and the command. While a wait runs, the talk timer and zoom
// therefore still move.
bool EventScript_Command() {
    if (g_pEventCmd == nullptr || g_EventPos >= g_EventLen) {
        OutputDebugString("- event script ran past its end, script ended \n");
        StatusShow = 1;
        return CommonEnd(true);
    }
    const EventCmd c = g_pEventCmd[g_EventPos];
    // Taken ahead of WaitStep, so a wait placed directly before this end is not waited out.
    if (c.op == EV_END && (c.b == 0 || c.b == 1)) {
        StatusShow = 1;
        // Argument 0 also lets go of the simulated key; argument 1 leaves the key state as it is.
        return CommonEnd(c.b == 0);
    }
    Preamble();
    if (WaitStep()) return true;
    KeyStep();
    return Execute(c);
}

void EventScript_Run() {
    // Counted once per tick, ahead of the commands and even when no script is running, which lets
    // the window outlive its script.
    if (g_EventTalkLinger > 0 && --g_EventTalkLinger == 0) TalkWindowIndex = 0;
    const bool ambient = g_NowMap == 145 && ItemBuffa_Get(1856);
    // A reference, not a copy, so the loop sees the byte change as soon as a command ends the
    // script. While the ambient condition holds, a set g_bEventRun alone does not run anything
    // here.
    const uint8_t& run = ambient ? g_bEventRun145 : g_bEventRun;
    for (int i = 0; i < kCallsPerTick && run; ++i)
        if (EventScript_Command()) break;
}

// The zoom commands and the steps in Preamble go through here after changing the zoom, so a script
// value such as 0.4 ends up as 1.0.
void ClampMapZoom() {
    g_fMapZoom = std::clamp(g_fMapZoom, 1.0f, 2.0f);
    g_fMapZoomLast = g_fMapZoom;
    MapCenter();
}
