// The event-script interpreter: single commands, the runner's timing, the data checks and the starts.
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "platform/rand.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/movie.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"
#include "ui/game_ui.h"
#include "sequence/test_hooks.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>

namespace {

// The runner reads commands through g_pEventCmd after Load has returned, so they need storage that
// outlives the call. It holds at most 64 commands.
std::array<EventCmd, 64> Buf;

// Makes cmds the running script.
void Load(std::initializer_list<EventCmd> cmds) {
    // The braced list is a temporary that ends with the caller's statement, so its commands are
    // copied into Buf before g_pEventCmd points there.
    int n = 0;
    for (const EventCmd& c : cmds)
        Buf[static_cast<std::size_t>(n++)] = c;
    g_pEventCmd = Buf.data();
    // Commands of a longer, earlier script may still lie in Buf behind these; the length keeps the
    // runner from reading them.
    g_EventLen = n;
    // Waits, timers and keys of an earlier script are not reset here. A test that loads a second
    // script on a fresh state calls Clear first.
    g_EventPos = 0;
    g_bEventRun = 1;
}

// Fixture for the interpreter tests. Clear gives the script, input, camera and notice globals
// known values, and the tests call it again between cases. Several of those values are
// deliberately not the idle ones, so that a command which resets them can be told from one that
// leaves them alone.
class Script : public FieldTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the two clears run while it is
        // in place.
        FieldTest::SetUp();
        GdClear();
        Clear();
    }
    void TearDown() override {
        Clear();
        GdClear();
        FieldTest::TearDown();
    }
    // Flags are not among the values set here; GdClear drops them, so a case that depends on a
    // clear flag calls both.
    static void Clear() {
        EventScript_ResetState();
        Dialog_ResetState();
        TalkBuf_ResetState();
        // Takes back the scripted draws that AmbientScriptsOfMap145 installs from an array local
        // to that test.
        RandScript(nullptr, 0);
        for (auto& r : MapExitTable)
            for (int& v : r)
                v = -1;
        for (auto& r : MapEventTable)
            for (int& v : r)
                v = -1;
        for (MapItemSpot& s : MAP_ITEM)
            s = MapItemSpot{0, 0, 0, 0};
        // Both status values start hidden, so that the ends which show them can be told from
        // EV_STOP, which does not.
        StatusShow = 0;
        StatusBottom = 0;
        // Key navigation starts on with code 2. An end with argument 0 turns this into 0 and -1,
        // and an end with argument 1 leaves it, which the Ends test tells apart by these values.
        KeyNavMode = 1;
        NavCode = 2;
        InputLock = InputUsed = InputDecide = 0;
        EventMode = FastForward = 0;
        ForceHold = 0;
        AutoMove = 0;
        g_bEventFreeze = 0;
        GameStep = STEP_MAPPLAY;
        GameSubStep = SUB_NONE;
        g_NowMap = 14;
        g_NowGroup = 0;
        // Not 0, because the 1001 rows of TriggerSelection that expect script 8 or 9 set it to 0
        // themselves.
        g_HeroHnum = 1;
        LeaderHnum = 0;
        g_Difficulty = 1;
        CampEnable = 0;
        TalkAnchorX = TalkAnchorY = 0;
        UseTalkBufMap = 0;
        GiftItem = 0;
        PointGain = PointNoticeTimer = 0;
        ItemNoticeTimer = 0;
        // 14 is the normal interval: EV_EVENT_SPEED gives 6 for 1, 22 for 2 and 14 for the other
        // value tried, and the start of a script by trigger returns to it.
        g_EventInterval = 14;
        g_LogicTimeAcc = 0;
        g_FrameTime = 0;
        MsgTickPhase = 0;
        TalkFont = TalkRise = TalkShake = TalkColor = 0;
        CameraScrollMode = 0;
        CameraScrollOn = 1;
        CameraDoubleStep = 0;
        CameraLock = 0;
        g_fMapZoom = g_fMapZoomLast = 1.0f;
        FadeSpeed = 4;
        FadeToBlackLevel = FadeFromBlackLevel = 0;
        FlashColor = 0;
        g_ShakeCount = g_ShakeLen = g_ShakeAmp = 0;
        UiState = UI_NONE;
        DialogOpen = 0;
        DialogCursor = 0;
        // Marker values: releasing control must copy them into ScrollSaveX and ScrollSaveY, which
        // start at 0.
        FollowScrX = 33;
        FollowScrY = 44;
        ScrollDirX = 1;
        ScrollDirY = 1;
        ScrollSaveX = ScrollSaveY = 0;
        // -1 means that no movie is playing, so EV_MOVIE_WAIT passes at once unless a test sets it
        // otherwise.
        g_MoviePlaying = -1;
        g_bMovieGoOn = 0;
        EventPicture = -1;
    }
    // A talk list: message 1 of one line, message 2 of three lines.
    static void Talk() {
        // Message 1 starts at entry 1 and message 2 at entry 3. Those entry numbers, not the
        // message numbers, are what TalkWindowIndex holds while the talk is open. The null ends
        // the copy and is not stored itself.
        static const char* const lines[] = {"", "ab", "", "abcd", "abc", "abc", nullptr};
        for (int i = 0; lines[i]; ++i)
            TalkBuf_Map[i] = lines[i];
    }
};

// One command with the state expected after it. SingleCommands compares all of the fields, while
// BadArgumentsEndTheScript expects each row to end both the tick and the run and takes the rest
// from check.
struct CommandCase {
    const char* name;
    EventCmd c;
    int pos;   // position after the call
    bool stop; // the call ends the tick
    // A plain function pointer, so the lambdas in the tables cannot capture and judge the result
    // from globals alone.
    bool (*check)();
};

// Runs each command through EventScript_Command directly, without the runner around it, so
// counters are seen as the command set them and not already counted down. An op without effect
// keeps position 0 and leaves the script running, which stalls it; the other rows advance to 1.
TEST_F(Script, SingleCommands) {
    // Several arguments are scaled or bounded. Zoom is in tenths and kept within 1.0 to 2.0, so 25
    // gives 2.0 and 5 gives 1.0. Wind is in hundredths, so 50 gives 0.5. A talk time of 5 becomes
    // a timer of 7. Zero zoom frames must still leave a finite step, since a division by the frame
    // count would not.
    const CommandCase cases[] = {
        {"end with another b", {EV_END, 5}, 1, true, [] { return g_bEventRun == 1; }},
        {"place title", {EV_PLACE_TITLE, 7}, 1, false, [] { return g_EventWait == 7 && g_bEventPlaceTitle; }},
        {"talk time", {EV_TALK_TIME, 5}, 1, true, [] { return g_EventMsgTimer == 7; }},
        {"talk centre", {EV_TALK_CENTRE, 0}, 1, false, [] { return TalkAnchorX == -1 && TalkAnchorY == -1; }},
        {"talk low", {EV_TALK_LOW, 0}, 1, false, [] { return TalkAnchorX == -1 && TalkAnchorY == -2; }},
        {"talk over unit",
         {EV_TALK_UNIT, 0},
         1,
         false,
         [] { return TalkAnchorX == -1 && TalkAnchorY == -3; }},
        {"talk x", {EV_TALK_X, 120}, 1, false, [] { return TalkAnchorX == 120; }},
        {"control none",
         {EV_CONTROL, -1},
         1,
         false,
         [] {
             // The saved scroll must be the 33 and 44 that Clear put into FollowScrX and
             // FollowScrY, and both directions must drop from 1 to 0.
             return Control_Hito == -1 && ScrollSaveX == 33 && ScrollSaveY == 44 && ScrollDirX == 0 &&
                    ScrollDirY == 0;
         }},
        {"auto move off", {EV_AUTOMOVE, -1}, 1, true, [] { return AutoMove == 0; }},
        {"auto move on", {EV_AUTOMOVE, 0}, 1, true, [] { return AutoMove == 1; }},
        {"auto move default", {EV_AUTOMOVE_DEFAULT, 0}, 1, true, [] { return AutoMove == 1; }},
        {"force hold", {EV_FORCE_HOLD, 0}, 1, true, [] { return ForceHold == 1; }},
        {"event speed 1", {EV_EVENT_SPEED, 1}, 1, false, [] { return g_EventInterval == 6; }},
        {"event speed 2", {EV_EVENT_SPEED, 2}, 1, false, [] { return g_EventInterval == 22; }},
        {"event speed other", {EV_EVENT_SPEED, 7}, 1, false, [] { return g_EventInterval == 14; }},
        {"event mode",
         {EV_EVENTMODE, 0},
         1,
         false,
         [] { return StatusShow == 1 && EventMode == 1 && InputLock == 1 && FastForward == 0; }},
        {"event mode without status", {EV_EVENTMODE_NOSTATUS, 0}, 1, false, [] { return StatusShow == 0; }},
        {"input lock",
         {EV_INPUT_LOCK, 0},
         1,
         false,
         [] { return InputLock && NavCode == -1 && !KeyNavMode; }},
        {"flag", {EV_FLAG_SET, 1900}, 1, false, [] { return ItemBuffa_Get(1900); }},
        {"wait", {EV_WAIT, 4}, 1, true, [] { return g_EventWait == 4; }},
        {"zoom above", {EV_ZOOM, 25}, 1, false, [] { return g_fMapZoom == 2.0f && g_fMapZoomLast == 2.0f; }},
        {"zoom below", {EV_ZOOM, 5}, 1, false, [] { return g_fMapZoom == 1.0f; }},
        {"zoom frames 0",
         {EV_ZOOM_FRAMES, 0},
         1,
         false,
         [] { return g_EventZoomFrames == 0 && std::isfinite(g_EventZoomStep); }},
        {"fade speed default", {EV_FADE_SPEED, -1}, 1, false, [] { return FadeSpeed == 4; }},
        {"fade speed", {EV_FADE_SPEED, 9}, 1, false, [] { return FadeSpeed == 9; }},
        {"shake", {EV_SHAKE, 12}, 1, false, [] { return g_ShakeCount == 12 && g_ShakeLen == 12; }},
        {"wind", {EV_WIND_X, 50}, 1, false, [] { return WindX == 0.5f; }},
        {"points",
         {EV_REWARD_POINTS, 300},
         1,
         false,
         [] { return PointGain == 300 && PointNoticeTimer == 8; }},
        {"map reload", {EV_MAP_RELOAD, 0}, 1, true, [] { return GameSubStep == SUB_WHITERELOAD; }},
        {"map picture", {EV_MAP_PICTURE, 3}, 1, true, [] { return EventPicture == 3; }},
        {"flash red",
         {EV_FLASH_RED, 0},
         1,
         false,
         [] { return FlashColor == 0xFF0000 && FlashOutLevel == 255; }},
        {"scroll left", {EV_SCROLL_LEFT, 0}, 1, true, [] { return ScrollDirX == -1 && ScrollDirY == 0; }},
        {"camera lock", {EV_CAMERA_LOCK, 0}, 1, true, [] { return CameraLock == 1; }},
        {"gift", {EV_GIFT_ITEM, 54}, 1, true, [] { return GiftItem == 54; }},
        {"toolbar hint", {EV_TOOLBAR_HINT, 2}, 1, false, [] { return ToolbarGuide == 2; }},
        {"mouse question",
         {EV_ASK_MOUSEUSE, 0},
         1,
         false,
         [] { return UiState == UI_MOUSEUSE && DialogOpen == 1 && DialogCursor == 1 && InputUsed == 1; }},
        {"unit command without a unit", {EV_UNIT_X, 5}, 1, false, [] { return true; }},
        {"camera to a missing unit", {EV_CAMERA_TO_UNIT, 0}, 1, false, [] { return true; }},
        {"no movie in map play", {EV_MOVIE, 0}, 1, false, [] { return g_MoviePlaying == -1; }},
        {"movie wait passes", {EV_MOVIE_WAIT, 0}, 1, false, [] { return true; }},
        {"team", {EV_TEAM, 3}, 1, true, [] { return i_EventTeamNum == 3; }},
        {"unit index", {EV_UNIT, -1}, 1, false, [] { return i_EventTooshiNum == -1; }},
        {"no effect 28", {static_cast<EventOp>(28), 0}, 0, true, [] { return g_bEventRun == 1; }},
        {"no effect 200", {static_cast<EventOp>(200), 0}, 0, true, [] { return g_bEventRun == 1; }},
        {"no effect below 0", {static_cast<EventOp>(-3), 0}, 0, true, [] { return g_bEventRun == 1; }},
    };
    for (const CommandCase& k : cases) {
        Clear();
        // The unit commands in the table must pass over a missing unit and still advance. The rows
        // that choose a team or a unit replace this index or do not need it.
        i_EventTooshiNum = 50; // no unit there
        // The end behind the command keeps position 1 inside the script, so a row that advances is
        // not mistaken for one that ran off its commands.
        Load({k.c, {EV_END, 0}});
        const bool stop = EventScript_Command();
        EXPECT_EQ(stop, k.stop) << k.name;
        EXPECT_EQ(g_EventPos, k.pos) << k.name;
        EXPECT_TRUE(k.check()) << k.name;
    }
}

// An argument outside its range must end the script before anything is written with it. The check
// of a row looks, where it can, at the value the command would have changed. The largest talk time
// is among the rows because the command adds 2 to its argument, which would overflow an int.
TEST_F(Script, BadArgumentsEndTheScript) {
    Talk();
    const CommandCase cases[] = {
        {"flag out of range", {EV_FLAG_SET, 5000}, 0, true, [] { return !ItemBuffa_Get(2047); }},
        {"once out of range", {EV_ONCE, 3}, 0, true, [] { return true; }},
        {"team slot", {EV_TEAM, 9}, 0, true, [] { return i_EventTeamNum == 0; }},
        {"boss of team slot", {EV_UNIT_BOSS, -2}, 0, true, [] { return true; }},
        {"unit index", {EV_UNIT, 100}, 0, true, [] { return i_EventTooshiNum == -1; }},
        {"control index", {EV_CONTROL, 140}, 0, true, [] { return true; }},
        {"character", {EV_HERO_CLASS, 100}, 0, true, [] { return true; }},
        {"missing message", {EV_TALK, 9}, 0, true, [] { return TalkWindowIndex == 0; }},
        {"missing text", {EV_TEXT, 0}, 0, true, [] { return TalkIndex == 0; }},
        {"group", {EV_PLAY_GROUP, 20}, 0, true, [] { return GameStep == STEP_MAPPLAY && g_NowGroup == 0; }},
        {"order", {EV_ORDER_TEAM, 7}, 0, true, [] { return true; }},
        {"item", {EV_GIFT_ITEM, 0}, 0, true, [] { return GiftItem == 0; }},
        {"talk time too long", {EV_TALK_TIME, 0x7FFFFFFF}, 0, true, [] { return g_EventMsgTimer == 0; }},
        {"negative talk time", {EV_TALK_TIME, -4}, 0, true, [] { return g_EventMsgTimer == 0; }},
        {"row below the map", {EV_CAMERA_TO_ROW, 0x10000000}, 0, true, [] { return true; }},
        {"row above the map", {EV_CAMERA_TO_ROW, -1}, 0, true, [] { return true; }},
    };
    for (const CommandCase& k : cases) {
        Clear();
        Talk();
        // Set as if a scene were open: a script that breaks off must release the event mode and
        // the input lock, or the player would stay locked out.
        EventMode = InputLock = 1;
        Load({k.c, {EV_END, 0}});
        EXPECT_TRUE(EventScript_Command()) << k.name;
        EXPECT_EQ(g_bEventRun, 0) << k.name;
        EXPECT_EQ(EventMode, 0) << k.name;
        EXPECT_EQ(InputLock, 0) << k.name;
        EXPECT_TRUE(k.check()) << k.name;
    }
    // A script without its end stops at the end of its commands.
    Clear();
    // Running past g_EventLen ends the script in the same tick and shows the status line, as an
    // end with argument 0 does.
    Load({{EV_TALK_CENTRE, 0}});
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
    EXPECT_EQ(StatusShow, 1);
}

// The argument of EV_END chooses the kind of end: 0 also resets key navigation, 1 leaves it as it
// was, and 5 is no end at all.
TEST_F(Script, Ends) {
    Load({{EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(StatusShow, 1);
    EXPECT_EQ(KeyNavMode, 0);
    EXPECT_EQ(NavCode, -1);
    EXPECT_EQ(g_bEventRun, 0);

    Clear();
    // Leftovers of a scene. The end has to put each of them back, the zoom target to 1.0 and the
    // others to 0, so that they do not reach the play that follows.
    ForceHold = 1;
    EventMode = 1;
    CameraDoubleStep = 1;
    TalkColor = 0xFF;
    g_EventZoomTarget = 1.7f;
    Load({{EV_END, 1}});
    EventScript_Run();
    EXPECT_EQ(KeyNavMode, 1);
    EXPECT_EQ(NavCode, 2);
    EXPECT_EQ(g_bEventRun, 0);
    EXPECT_EQ(ForceHold, 0);
    EXPECT_EQ(EventMode, 0);
    EXPECT_EQ(CameraDoubleStep, 0);
    EXPECT_EQ(TalkColor, 0);
    EXPECT_EQ(g_EventZoomTarget, 1.0f);

    // {0, 5} only advances.
    Clear();
    // Position 1 is already the real end, yet the script still runs, because the {EV_END, 5} row
    // ends the tick.
    Load({{EV_END, 5}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(g_EventPos, 1);
    EXPECT_EQ(g_bEventRun, 1);

    // An end is read before the preamble: a wait right before it does not hold it.
    Clear();
    Load({{EV_WAIT, 5}, {EV_END, 0}});
    EventScript_Run();
    // The wait is still 5 when this call begins. The call ends the script anyway, without counting
    // it down.
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);

    // Stop ends without touching the status line; the layout end shows it and the bottom panel.
    Clear();
    Load({{EV_STOP, 0}});
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
    EXPECT_EQ(StatusShow, 0);
    Clear();
    Load({{EV_END_LAYOUT, 0}});
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
    EXPECT_EQ(StatusShow, 1);
    EXPECT_EQ(StatusBottom, 1);
}

// EV_TALK_CENTRE does not end the tick, so the cap of 32 is what stops the first call. The second
// call takes the remaining 8 commands and the end.
TEST_F(Script, AtMost32CommandsATick) {
    std::array<EventCmd, 41> s{};
    for (int i = 0; i < 40; ++i)
        s[static_cast<std::size_t>(i)] = {EV_TALK_CENTRE, 0};
    s[40] = {EV_END, 0};
    // Set up by hand from an array local to the test, so the script has to be over before the test
    // returns. The position is not set here and relies on the 0 left by the reset in SetUp.
    g_pEventCmd = s.data();
    g_EventLen = 41;
    g_bEventRun = 1;
    EventScript_Run();
    EXPECT_EQ(g_EventPos, 32);
    EXPECT_EQ(g_bEventRun, 1);
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
}

// A wait counts down to 1 and then stays there for as long as a talk window is open, so the next
// command cannot run under an unread talk. The tick that closes the window also ends the wait, and
// the command after it runs one tick later.
TEST_F(Script, WaitHoldsItsLastTickUntilTheTalkCloses) {
    Talk();
    Load({{EV_TALK, 1}, {EV_WAIT, 3}, {EV_FLAG_SET, 1900}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(TalkWindowIndex, 1);
    EXPECT_EQ(g_EventMsgTimer, 80);
    // The text is taken from TalkBuf_Map, the list that Talk fills.
    EXPECT_EQ(UseTalkBufMap, 1);
    // EV_TALK ended the first tick, so the wait is read here and stands at its full 3; the two
    // calls after it count 3 to 2 and 2 to 1.
    EventScript_Run();
    EXPECT_EQ(g_EventWait, 3);
    EventScript_Run();
    EXPECT_EQ(g_EventWait, 2);
    EventScript_Run();
    EXPECT_EQ(g_EventWait, 1);
    int ticks = 0;
    // The talk of 80 ticks closes well within the limit of 200, which keeps a window that never
    // closes from hanging the test.
    while (g_EventWait == 1 && ticks < 200) {
        EXPECT_NE(TalkWindowIndex, 0);
        EventScript_Run();
        ++ticks;
    }
    EXPECT_EQ(TalkWindowIndex, 0);
    EXPECT_EQ(g_EventMsgTimer, 0);
    // The wait is over, but its last tick runs no further command.
    EXPECT_FALSE(ItemBuffa_Get(1900));
    EventScript_Run();
    EXPECT_TRUE(ItemBuffa_Get(1900));
    EXPECT_EQ(g_bEventRun, 0);

    // Three lines give 220 ticks; a talk window still counting at the end shows out its time, then closes.
    Clear();
    Talk();
    Load({{EV_TALK, 2}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(TalkWindowIndex, 3);
    EXPECT_EQ(g_EventMsgTimer, 220);
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
    // The talk timer runs in EventScript_Run even with no script running. The call that ended the
    // script did not count it, so the window takes the full 220 further calls to close.
    for (int i = 0; i < 220; ++i) {
        EXPECT_EQ(TalkWindowIndex, 3) << i;
        EventScript_Run();
    }
    EXPECT_EQ(TalkWindowIndex, 0);
    EventScript_SelectMap(3); // and a map entry closes it at once
    EXPECT_EQ(TalkWindowIndex, 0);
}

// The title sets a wait without ending the tick, so the same tick already counts it from 2 to 1.
// The second tick brings it to 0 and takes the title away, and the third runs the flag command.
TEST_F(Script, PlaceTitleClearsWhenItsWaitRunsOut) {
    Load({{EV_PLACE_TITLE, 2}, {EV_FLAG_SET, 1900}, {EV_END, 0}});
    EventScript_Run(); // the title, then the next call waits
    EXPECT_EQ(g_bEventPlaceTitle, 1);
    EXPECT_EQ(g_EventWait, 1);
    EXPECT_FALSE(ItemBuffa_Get(1900));
    EventScript_Run();
    EXPECT_EQ(g_bEventPlaceTitle, 0);
    EventScript_Run();
    EXPECT_TRUE(ItemBuffa_Get(1900));
}

// EV_ONCE with its flag already set ends the script as an end with argument 0 does. With the flag
// clear it sets the flag and goes on.
TEST_F(Script, Once) {
    ItemBuffa_Set(1900);
    Load({{EV_ONCE, 1900}, {EV_FLAG_SET, 1901}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(g_bEventRun, 0);
    EXPECT_EQ(StatusShow, 1);
    EXPECT_EQ(NavCode, -1);
    EXPECT_FALSE(ItemBuffa_Get(1901));

    Clear();
    // Drops flag 1900, which the first half of the test set.
    GdClear();
    // The wait keeps the script running after the two flags, so that going on can be told from
    // ending.
    Load({{EV_ONCE, 1900}, {EV_FLAG_SET, 1901}, {EV_WAIT, 5}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_TRUE(ItemBuffa_Get(1900));
    EXPECT_TRUE(ItemBuffa_Get(1901)); // in the same tick
    EXPECT_EQ(g_bEventRun, 1);
}

// The target comes before the frame count because the step is worked out when the frames are
// given: (1.5 - 1.0) / 10 = 0.05. The wait of 30 keeps the script alive while the ten steps are
// taken.
TEST_F(Script, ZoomAnimation) {
    Load({{EV_ZOOM_TARGET, 15}, {EV_ZOOM_FRAMES, 10}, {EV_WAIT, 30}, {EV_TALK_CENTRE, 0}, {EV_END, 0}});
    EventScript_Run(); // the third call's preamble takes the first step
    EXPECT_NEAR(g_fMapZoom, 1.05f, 1e-4);
    for (int i = 0; i < 9; ++i)
        EventScript_Run();
    EXPECT_NEAR(g_fMapZoom, 1.5f, 1e-4);
    EXPECT_EQ(g_EventZoomFrames, 0);
    // One call after the last step must not carry the zoom past its target.
    EventScript_Run();
    EXPECT_NEAR(g_fMapZoom, 1.5f, 1e-4);
    EXPECT_EQ(g_fMapZoomLast, g_fMapZoom);
}

// The simulated key is counted per command call and not per tick, so three calls within a single
// tick can hold it and let it go again.
TEST_F(Script, SimulatedKey) {
    Load({{EV_KEY_DIR, 5}, {EV_KEY_FRAMES, 3}, {EV_TALK_CENTRE, 0}, {EV_TALK_CENTRE, 0}, {EV_WAIT, 9}});
    // The released state, in place of the 1 and 2 from Clear, so that a key let go and one still
    // held leave different values.
    KeyNavMode = 0;
    NavCode = -1;
    EventScript_Run();
    // Calls 3 and 4 hold the key (3 -> 2 -> 1); the wait's call releases it.
    EXPECT_EQ(g_EventKeyFrames, 0);
    EXPECT_EQ(KeyNavMode, 0);
    EXPECT_EQ(NavCode, -1);
    Clear();
    KeyNavMode = 0;
    // Here the wait is the first call after the key is set, and it ends the tick with the key
    // still held. Direction 5 gives code 5 & 3 = 1.
    Load({{EV_KEY_DIR, 5}, {EV_KEY_FRAMES, 3}, {EV_WAIT, 9}});
    EventScript_Run();
    EXPECT_EQ(KeyNavMode, 1);
    EXPECT_EQ(NavCode, 1); // direction & 3
}

TEST_F(Script, StallsAndMovieWait) {
    Load({{static_cast<EventOp>(28), 0}, {EV_END, 0}});
    // Timer and window are set by hand, so no talk command is needed in front of the stalled one.
    // Counting 3 down to 0 fits into the four calls.
    g_EventMsgTimer = 3;
    TalkWindowIndex = 5;
    for (int i = 0; i < 4; ++i)
        EventScript_Run();
    EXPECT_EQ(g_EventPos, 0);
    EXPECT_EQ(g_bEventRun, 1);
    EXPECT_EQ(TalkWindowIndex, 0); // the timers still run

    Clear();
    g_MoviePlaying = 1;
    // The wait holds while a movie plays with this mark set. Clearing the mark is enough to pass,
    // even with g_MoviePlaying still at 1, and the flag behind it is set in the same tick.
    g_bMovieGoOn = 1;
    Load({{EV_MOVIE_WAIT, 0}, {EV_FLAG_SET, 1900}, {EV_WAIT, 5}});
    EventScript_Run();
    EXPECT_EQ(g_EventPos, 0);
    g_bMovieGoOn = 0;
    EventScript_Run();
    EXPECT_TRUE(ItemBuffa_Get(1900));
    g_MoviePlaying = -1;
}

// GiftItem has room for one item. The command therefore neither overwrites a pending gift nor
// advances, and is tried again each tick until the place is free.
TEST_F(Script, GiftWaitsForTheOneNotShown) {
    GiftItem = 55;
    Load({{EV_GIFT_ITEM, 54}, {EV_END, 0}});
    EventScript_Run();
    EXPECT_EQ(GiftItem, 55);
    EXPECT_EQ(g_EventPos, 0);
    GiftItem = 0; // shown by the notice code
    EventScript_Run();
    EXPECT_EQ(GiftItem, 54);
    EXPECT_EQ(g_EventPos, 1);
}

// A command that moves the game to another step must be the last thing that happens in the tick.
// If the rest of map play still ran, the unit would pick up the item on its way out of the map.
TEST_F(Script, HandOversEndTheTick) {
    // The leader stands on an item spot that the trigger check would take in the same tick.
    MyTeam = 0;
    Team_Leader[0] = 0;
    Control_Hito = 0;
    Hito& h = FieldUnit(0, 10, 10, SIDE_PLAYER, 0);
    h.iMemberNo = 0;
    const struct {
        EventCmd c;
        GameStepValue step;
        int group;
    } cases[] = {{{EV_PLAY_GROUP, 2}, STEP_RESTARTMAP, 2},
                 {{EV_EVENTMODE_END, 0}, STEP_RESTARTMAP, 0},
                 {{EV_ENDING_ROLL, 0}, STEP_ENDING, 0}};
    for (const auto& k : cases) {
        GameStep = STEP_MAPPLAY;
        g_NowMap = 14;
        g_NowGroup = 0;
        // The spot lies exactly where the unit stands. Its kind of 5 still being there after the
        // tick shows that nothing took it.
        MAP_ITEM[0] = MapItemSpot{10, 10, 5, 120};
        // The scene is opened, frozen and released again before the hand-over, so the freeze is
        // not what leaves the spot untouched.
        Load({{EV_EVENTMODE, 0}, {EV_FREEZE, 0}, {EV_UNFREEZE, 0}, k.c});
        // Enough elapsed time for MapPlay_Tick to run a logic tick, without which the script would
        // not move.
        g_FrameTime = 1000;
        MapPlay_Tick();
        EXPECT_EQ(GameStep, k.step) << k.c.op;
        EXPECT_EQ(g_NowGroup, k.group) << k.c.op;
        EXPECT_EQ(MAP_ITEM[0].kind, 5) << k.c.op;
        EXPECT_EQ(EventMode, 0) << k.c.op; // the scene is closed
        EXPECT_EQ(InputLock, 0) << k.c.op;
        EXPECT_EQ(g_bEventRun, 0) << k.c.op;
        // Clears flag 120, the last number of the spot, so that each row starts alike.
        ItemBuffa_Clear(120);
    }
}

TEST_F(Script, Messages) {
    static const char* const five[] = {"", "a", "a", "", "a", nullptr};
    // The result is an index into the list. 0 stands for no such message, just as a
    // TalkWindowIndex of 0 stands for no window.
    EXPECT_EQ(Message_FirstLine(five, 2), 4);
    EXPECT_EQ(Message_FirstLine(five, 3), 0);
    EXPECT_EQ(Message_FirstLine(five, 1), 1);
    EXPECT_EQ(Message_FirstLine(five, 0), 0);
    EXPECT_EQ(Message_FirstLine(five, -1), 0);
    static const char* const counts[] = {"", "abcd", "abc", "abc", "a", "abcd", nullptr};
    // The entries 1 to 3 count. The line of a single character at entry 4 ends the count, and
    // starting on that line gives 0.
    EXPECT_EQ(Message_LineCount(counts, 1), 3);
    EXPECT_EQ(Message_LineCount(counts, 4), 0);
    EXPECT_EQ(Message_LineCount(counts, 0), 0);
    EXPECT_EQ(Message_LineCount(counts, 9), 0); // past the list's end
    static const char* const six[] = {"", "ab", "ab", "ab", "ab", "ab", "ab", nullptr};
    // Six lines are counted as five.
    EXPECT_EQ(Message_LineCount(six, 1), 5);
}

// One trigger with the flags and state it meets, and the script it should start.
struct TriggerCase {
    const char* name;
    int trigger;
    // An initializer_list does not own its values. They last here because the rows are initialised
    // in place in the table; a row assigned from a temporary would be left pointing at ended
    // storage.
    std::initializer_list<int> flags;
    int script; // started script, 0 used, -1 re-armed
    // May be null, and runs after the flags are set.
    void (*setup)();
};

// Used and re-armed differ in what happens later. A used trigger keeps the mark 2000 and is spent,
// while a re-armed one gets its number back in the row and can fire once its condition holds.
// Trigger 1006 shows all three outcomes: re-armed with no flag, script 25 with flag 1806, and used
// when 1804 is set as well.
TEST_F(Script, TriggerSelection) {
    const TriggerCase cases[] = {
        {"1000 without camp", 1000, {}, -1, nullptr},
        {"1000 camp", 1000, {}, 5, [] { CampEnable = 1; }},
        {"1000 camp again", 1000, {1882}, 6, [] { CampEnable = 1; }},
        {"1001 prologue", 1001, {}, 7, nullptr},
        {"1001 main", 1001, {1899}, 8, [] { g_HeroHnum = 0; }},
        {"1001 leader 9", 1001, {1899}, 9, [] { g_HeroHnum = 0, LeaderHnum = 9; }},
        {"1001 done", 1001, {1800}, 0, nullptr},
        {"1002 early", 1002, {}, 0, nullptr},
        {"1002", 1002, {1801}, 11, nullptr},
        {"1003", 1003, {}, 12, nullptr},
        {"1006 not ready", 1006, {}, -1, nullptr},
        {"1006", 1006, {1806}, 25, nullptr},
        {"1006 done", 1006, {1806, 1804}, 0, nullptr},
        {"1011 after", 1011, {1805}, -1, nullptr},
        {"1013 not ready", 1013, {}, -1, nullptr},
        {"1013", 1013, {1805}, 24, nullptr},
        {"1014", 1014, {}, 0, nullptr},
        {"1016 without the item", 1016, {}, 26, nullptr},
        {"1016 with the item", 1016, {}, 27, [] { ItemStock_Add(0, 22, 1, false); }},
        {"1019 without the item", 1019, {}, 0, nullptr},
        {"1019 with the item", 1019, {}, 3, [] { ItemStock_Add(0, 21, 1, false); }},
        {"1020 before 1821", 1020, {}, -1, nullptr},
        {"1020", 1020, {1821}, 29, nullptr},
        {"1021", 1021, {1822}, 30, nullptr},
        {"1022", 1022, {}, 31, nullptr},
        {"1022 done", 1022, {1822}, -1, nullptr},
        {"1025 easy", 1025, {}, 37, nullptr},
        {"1025 hard", 1025, {}, 38, [] { g_Difficulty = 2; }},
        {"1025 done", 1025, {1852}, 0, nullptr},
        {"1030", 1030, {}, 39, nullptr},
        {"1030 done", 1030, {1856}, 0, nullptr},
        {"1045 flag 170", 1045, {170}, 33, nullptr},
        {"1045", 1045, {}, 34, nullptr},
        {"1045 no hero", 1045, {}, 0, [] { LeaderHnum = 4; }},
        {"1999", 1999, {}, 0, nullptr},
    };
    for (const TriggerCase& k : cases) {
        Clear();
        GdClear();
        for (int f : k.flags)
            ItemBuffa_Set(f);
        if (k.setup) k.setup();
        MapEventTable[3][5] = 2000; // marked used by the trigger check
        // Neither is the normal value, so a start is seen to reset them to 0 and 14, and a trigger
        // that starts nothing is seen to leave them alone.
        TalkFont = 2;
        g_EventInterval = 6;
        EventScript_SelectTrigger(k.trigger, 3);
        EXPECT_EQ(MapEventTable[3][5], k.script < 0 ? k.trigger : 2000) << k.name;
        if (k.script > 0) {
            EXPECT_EQ(g_bEventRun, 1) << k.name;
            EXPECT_EQ(g_pEventCmd, EventScript_Get(k.script)) << k.name;
            EXPECT_EQ(g_EventLen, EventScript_Length(k.script)) << k.name;
            EXPECT_EQ(TalkFont, 0) << k.name;
            EXPECT_EQ(g_EventInterval, 14) << k.name;
        } else {
            EXPECT_EQ(g_bEventRun, 0) << k.name;
            EXPECT_EQ(TalkFont, 2) << k.name;
        }
    }
    // The item given up for 1016 is gone; without it flag 1813 stays clear.
    Clear();
    GdClear();
    ItemStock_Add(0, 22, 1, false);
    EventScript_SelectTrigger(1016, 0);
    // A negative result means that the item is not in the stock.
    EXPECT_LT(ItemStock_Has(0, 22), 0);
    EXPECT_FALSE(ItemBuffa_Get(1813));
}

// Trigger 1008 needs both character 3 and a team of one. Flag 1959 then chooses 15 over 14, and a
// class 0 soldier in the player groups gives 16.
TEST_F(Script, TriggerOfTheTraveller) {
    // Unit 0 a traveller (character 3) alone in my team; class 0 in the player groups or not.
    const struct {
        const char* name;
        int chn;
        int members;
        bool hero;
        bool met; // flag 1959
        int script;
    } cases[] = {
        {"alone", 3, 1, false, false, 14},
        {"alone, spirit met", 3, 1, false, true, 15},
        {"a hero in the groups", 3, 1, true, false, 16},
        {"not a traveller", 0, 1, false, false, 0},
        {"not alone", 3, 2, false, false, 0},
    };
    for (const auto& k : cases) {
        Clear();
        GdClear();
        // Removes the unit of the row before, since each row places unit 0 anew.
        FieldReset();
        Hito& h = FieldUnit(0, 10, 10, SIDE_PLAYER, 0);
        h.CHN = k.chn;
        MyTeam = 0;
        // The head count is written directly, so the row with two members needs no second unit on
        // the field.
        Team_NINZU[0] = k.members;
        if (k.hero) {
            // Puts soldier 7 into group 2 and then makes it class 0.
            GdSetMembers(2, {7});
            GdSoldierSet(7, 0);
        }
        if (k.met) ItemBuffa_Set(1959);
        EventScript_SelectTrigger(1008, 0);
        EXPECT_EQ(g_bEventRun, k.script ? 1 : 0) << k.name;
        if (k.script) {
            EXPECT_EQ(g_pEventCmd, EventScript_Get(k.script)) << k.name;
        }
    }
}

// Both ways of starting nothing are tried, 1014 as used and 1006 as re-armed. Neither may disturb
// a script in progress, here held in its wait at position 2.
TEST_F(Script, RefusedTriggerLeavesTheRunningScript) {
    Load({{EV_TALK_CENTRE, 0}, {EV_WAIT, 50}, {EV_END, 0}});
    EventScript_Run();
    EventScript_SelectTrigger(1014, 0);
    EventScript_SelectTrigger(1006, 1);
    EXPECT_EQ(g_pEventCmd, Buf.data());
    EXPECT_EQ(g_EventPos, 2);
    EXPECT_EQ(g_bEventRun, 1);
}

TEST_F(Script, MapEntryAndOtherStarts) {
    g_bEventRun145 = 1;
    g_bEventFreeze = 1;
    EventScript_SelectMap(60);
    EXPECT_EQ(g_bEventRun, 1);
    EXPECT_EQ(g_pEventCmd, EventScript_Get(45));
    EXPECT_EQ(g_bEventRun145, 0);
    EXPECT_EQ(g_bEventFreeze, 0);
    ItemBuffa_Set(2000);
    // With flag 2000 set the map has no scene to start, and the entry also stops the script 45
    // still running from the call before.
    EventScript_SelectMap(60);
    EXPECT_EQ(g_bEventRun, 0);
    EventScript_SelectMap(3);
    EXPECT_EQ(g_bEventRun, 0);

    StartEventScript1925();
    EXPECT_EQ(g_pEventCmd, EventScript_Get(1));
    EXPECT_EQ(g_bEventRun, 1);
    // Dropped by hand, so that a run mark seen after the next call could only come from a new
    // start.
    g_bEventRun = 0;
    ItemBuffa_Set(1925);
    StartEventScript1925();
    EXPECT_EQ(g_bEventRun, 0);
    StartEventScript1812();
    EXPECT_EQ(g_pEventCmd, EventScript_Get(19));
    g_bEventRun = 0;
    ItemBuffa_Set(1812);
    StartEventScript1812();
    EXPECT_EQ(g_bEventRun, 0);
    EventScript_StartMapReward();
    EXPECT_EQ(g_pEventCmd, EventScript_Get(4));
}

// On map 145, once flag 1856 is set, a draw out of 12 picks the ambient script. The draws 0 and 1
// give 43, 2 and 3 give 44, 4 and 5 give 42, 6 and 7 give 41, and 8 and 11 both give 40.
TEST_F(Script, AmbientScriptsOfMap145) {
    g_NowMap = 145;
    EventScript_Ambient145();
    EXPECT_EQ(g_bEventRun145, 0); // not before flag 1856
    ItemBuffa_Set(1856);
    const int draws[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
    const int expected[] = {43, 43, 44, 44, 42, 42, 41, 41, 40, 40};
    for (int i = 0; i < 10; ++i) {
        RandScript(&draws[i], 1);
        // While this is set no new ambient script starts, so it is dropped before each draw.
        g_bEventRun145 = 0;
        EventScript_Ambient145();
        EXPECT_EQ(RandScriptRange(0), 12);
        EXPECT_EQ(g_bEventRun145, 1);
        EXPECT_EQ(g_pEventCmd, EventScript_Get(expected[i])) << draws[i];
        EXPECT_EQ(g_EventPos, 0);
    }
    // One runs at a time; the run byte there is the ambient one.
    const EventCmd* running = g_pEventCmd;
    EventScript_Ambient145();
    EXPECT_EQ(g_pEventCmd, running);
    // With the ordinary run mark off, any progress of the position must come from g_bEventRun145.
    g_bEventRun = 0;
    EventScript_Run();
    EXPECT_GT(g_EventPos, 0);
    g_NowMap = 14;
}

} // namespace
