// The map input dispatch driven through the platform layer: keys into the action table and the
// dispatch, mouse events into the click handlers, and the latches each input leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/hito_bits.h"
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "input/input.h"
#include "platform/app.h"
#include "platform/window.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "story/event_script_entry.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/status_panel.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kLeader = 3;
constexpr int kMember = 4;

class FieldInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppOptions options;
        options.headless = true;
        AppSetOptions(options);
        ASSERT_TRUE(PlatformInit());
        PlatformInputTestKeyboard(true);
        PlatformInputTestClearKeys();
        ASSERT_EQ(InitDirectInput(), 0);
        ResetState();
        SetMapSize(1024, 1024);
        PlayAreaW = 640;
        PlayAreaH = 480;
        g_iLogicalW = 640;
        g_iLogicalH = 480;
        g_fDrawScale = 1.0f;
        TopBarHeight = 0;
        g_iMapViewX = g_iMapViewY = 0;
        MapCenter();
        // My team: a leader and one member, the leader controlled.
        for (int i : {kLeader, kMember}) {
            Hito* h = TeamManeger::GetHitoSlot(i);
            h->iState = 0;
            h->iTeam = 0;
            h->iMemberNo = i == kLeader ? 0 : 1;
            h->f_X = 10;
            h->f_Y = 10;
            h->iSize = 2;
            h->iHmFlag2 = 0;
            h->bRoute = 0;
        }
        HitoNum = kMember + 1;
        Team_Member[0][0] = kLeader;
        Team_Member[0][1] = kMember;
        Team_Leader[0] = kLeader;
        Control_Hito = kLeader;
    }
    void TearDown() override {
        for (int i : {kLeader, kMember})
            TeamManeger::GetHitoSlot(i)->iState = HITO_FREE;
        ResetState();
        ReleaseDirectInput();
        PlatformInputTestKeyboard(false);
        PlatformShutdown();
    }
    static void ResetState() {
        TeamManeger_ResetState();
        States_ResetState();
        FieldInput_Reset();
        MapView_Reset();
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        std::memset(g_InputAction, 0, sizeof g_InputAction);
        std::memset(ToolbarLayout, 0, sizeof ToolbarLayout);
        std::memset(Team_Member, 0xFF, sizeof Team_Member);
        std::memset(Team_Order, 0, sizeof Team_Order);
        for (int& l : Team_Leader)
            l = -1;
        UiState = UI_NONE;
        SceneMode = SCENE_MAPPLAY;
        CampStep = CAMP_IDLE;
        Control_Team = 0;
        MyTeam = 0;
        SubTeam = -1;
        Control_Hito = -1;
        TwoTeamMode = 0;
        ReinforceReady = 0;
        g_bEventRun = 0;
        g_bJoyStick = 0;
        g_JoyStickX = g_JoyStickY = 0;
        g_SOUNDVOL = 0;
        FreeScrollReverse = 0;
        MouseUse = MouseHold = 0;
        StatusBottom = 0;
        BottomPanelH = BottomPanel2H = 0;
        SidePanelLeftW = SidePanelRightW = 0;
        ToolbarOn = 0;
        FastForward = 0;
        g_fMapZoom = g_fMapZoomLast = 1.0f;
    }
    // Holds exactly these keys and polls, as the window timer does.
    static void Hold(const std::vector<int>& keys) {
        PlatformInputTestClearKeys();
        for (int k : keys)
            PlatformInputTestSetKey(k, true);
        PollInput();
    }
    static void Press(int key) {
        Hold({key});
        Hold({});
    }
};

TEST_F(FieldInputTest, ArrowsAndTheStickGiveTheNavigationCode) {
    struct Case {
        std::vector<int> keys;
        int stickX, stickY; // the stick is held when either is non-zero
        int nav;
    };
    const Case cases[] = {
        {{PKEY_UP, PKEY_LEFT}, 0, 0, 1}, // left is tested last
        {{PKEY_DOWN, PKEY_RIGHT}, 0, 0, 3}, {{PKEY_UP}, 0, 0, 0},
        {{PKEY_SPACE}, 300, -300, 0}, // ties go to the vertical
        {{PKEY_SPACE}, 400, -300, 3},       {{PKEY_SPACE}, -20, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nav);
        g_bJoyStick = (c.stickX || c.stickY) ? 1 : 0;
        g_JoyStickX = c.stickX;
        g_JoyStickY = c.stickY;
        UiState = UI_PAUSE;
        Hold(c.keys);
        EXPECT_EQ(NavCode, c.nav);
        EXPECT_EQ(KeyNavMode, 1);
        Hold({});
        EXPECT_EQ(NavCode, -1);
        EXPECT_EQ(KeyNavMode, 0);
    }
    // An arrow closes the pause while a unit is controlled.
    Control_Hito = kLeader;
    UiState = UI_PAUSE;
    Hold({PKEY_LEFT});
    EXPECT_EQ(UiState, UI_NONE);
}

TEST_F(FieldInputTest, TheJoypadWindowTakesNoKeys) {
    AttackReady = 1;
    for (int key : {PKEY_RETURN, PKEY_SPACE, PKEY_BACKSPACE, PKEY_V, PKEY_F9}) {
        SCOPED_TRACE(key);
        UiState = UI_JOYPAD;
        Hold({key});
        EXPECT_EQ(UiState, UI_JOYPAD);
        EXPECT_EQ(InputDecide, 0);
        EXPECT_EQ(InputUsed, 0);
        EXPECT_EQ(AttackRequest, 0);
        EXPECT_EQ(ForceHold, 0);
        EXPECT_NE(NavCode, 98);
        Hold({});
    }
    // Outside it, Return decides and V holds back until released.
    UiState = UI_NONE;
    Hold({PKEY_RETURN});
    EXPECT_EQ(InputDecide, 1);
    EXPECT_EQ(NavCode, 98);
    Hold({PKEY_V});
    EXPECT_EQ(NavCode, 9);
    EXPECT_EQ(ForceHold, 1);
    Hold({});
    EXPECT_EQ(ForceHold, 0);
    EXPECT_EQ(InputDecide, 0);
}

TEST_F(FieldInputTest, InAnEventSceneOnlyReturnCountsAndItClosesAMemberCard) {
    // A member card opened as the scene began pauses the tick: Return must close it.
    InputLock = 1;
    for (int key : {PKEY_BACKSPACE, PKEY_LEFT, PKEY_K}) {
        SCOPED_TRACE(key);
        UiState = UI_MEMBERCARD;
        Press(key);
        EXPECT_EQ(UiState, UI_MEMBERCARD);
    }
    Hold({PKEY_RETURN});
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(NavCode, 98);
    Hold({});
    // Other windows stay for the scene to close.
    UiState = UI_PAUSE;
    Press(PKEY_RETURN);
    EXPECT_EQ(UiState, UI_PAUSE);
    InputLock = 0;
}

TEST_F(FieldInputTest, KCyclesTheWindowsAndClosesThem) {
    Control_Hito = kLeader; // no member commands, no reinforcement
    const UiStateValue expected[] = {UI_SYSTEMMENU, UI_DISPLAYMENU, UI_MANUAL, UI_NONE};
    for (UiStateValue u : expected) {
        Press(PKEY_K);
        EXPECT_EQ(UiState, u);
    }
    EXPECT_EQ(KeyWindowCycle, 0);
}

TEST_F(FieldInputTest, OneCommandPerPressWhileOrdersRepeat) {
    // Held over several dispatches, S toggles once; the release frees the next press.
    Hold({PKEY_S});
    FieldInput_KeyCommand();
    FieldInput_KeyCommand();
    EXPECT_EQ(FreeScrollReverse, 1);
    EXPECT_EQ(InputUsed, 1);
    Hold({});
    EXPECT_EQ(InputUsed, 0);
    Press(PKEY_S);
    EXPECT_EQ(FreeScrollReverse, 0);
    // F3 sets my team's order; F7 the second team's only when it exists.
    Hold({PKEY_F1 + 2, PKEY_F1 + 6});
    EXPECT_EQ(Team_Order[0], 2);
    EXPECT_EQ(Team_Order[1], 0);
    SubTeam = 1;
    FieldInput_KeyCommand();
    EXPECT_EQ(Team_Order[1], 2);
    Hold({});
}

TEST_F(FieldInputTest, ControlChangesWaitForTheEndOfTheTeamStep) {
    Control_Hito = kMember;
    // A poll inside the team step (the controlled unit's own poll) leaves control as it is.
    FieldInput_TeamStepBegin();
    Hold({PKEY_L});
    EXPECT_EQ(Control_Hito, kMember);
    FieldInput_TeamStepEnd();
    EXPECT_EQ(Control_Hito, kLeader);
    EXPECT_EQ(InputUsed, 1);
    // The release polled inside the step is applied after it too.
    FieldInput_TeamStepBegin();
    Hold({});
    EXPECT_EQ(InputUsed, 1);
    FieldInput_TeamStepEnd();
    EXPECT_EQ(InputUsed, 0);
    // F releases control; the camera stays where it followed.
    FollowScrX = 123;
    Press(PKEY_F);
    EXPECT_EQ(Control_Hito, -1);
    EXPECT_EQ(ScrollSaveX, 123);
}

TEST_F(FieldInputTest, MapClicksRouteTheUnitExceptOnTheIgnoredStrips) {
    MouseUse = MouseHold = 1;
    Control_Hito = kLeader;
    BottomPanelH = 56;
    StatusLeftW = 40;
    struct Case {
        int x, y;
        bool routed;
    };
    const Case cases[] = {
        {200, 100, true},  // the map
        {20, 30, false},   // top-left corner
        {320, 430, false}, // middle of the bottom strip
        {600, 428, false}, // right end of the bottom strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        Hito* h = TeamManeger::GetHito(kLeader);
        h->bRoute = 0;
        PlatformWindowTestMouseButton(true, true, c.x, c.y);
        PlatformWindowTestMouseButton(true, false, c.x, c.y);
        WinEvent ev;
        ASSERT_TRUE(PlatformPeekEvent(&ev));
        ASSERT_EQ(ev.msg, WinMsg::LButtonDown);
        FieldInput_MouseClick(ev.x, ev.y);
        EXPECT_EQ(MouseSteer, 1);
        EXPECT_EQ(InputDecide, 1);
        EXPECT_EQ(h->bRoute, c.routed ? 1 : 0);
        if (c.routed) {
            EXPECT_EQ(h->fClickX, float(c.x / 16));
            EXPECT_EQ(h->fClickY, float(c.y / 16));
        }
        EXPECT_EQ(ClickIgnore, 0);
        ASSERT_TRUE(PlatformPeekEvent(&ev));
        ASSERT_EQ(ev.msg, WinMsg::LButtonUp);
        FieldInput_MouseRelease(ev.x, ev.y);
        // Released before a frame ran with the press: the click holds until the frame's end.
        EXPECT_EQ(InputDecide, 1);
        FieldInput_FrameEnd();
        EXPECT_EQ(MouseSteer, 0);
        EXPECT_EQ(InputDecide, 0);
        EXPECT_EQ(ClickUnit, -1);
    }
    // A press a frame has seen is let go at once.
    FieldInput_MouseClick(200, 100);
    FieldInput_FrameEnd();
    EXPECT_EQ(InputDecide, 1);
    FieldInput_MouseRelease(200, 100);
    EXPECT_EQ(InputDecide, 0);
}

TEST_F(FieldInputTest, LayoutCornerAndToolbarButtons) {
    // The corner above the second strip switches to the side columns.
    StatusBottom = 1;
    FieldInput_MouseClick(10, 470);
    EXPECT_EQ(StatusBottom, 0);
    EXPECT_EQ(InputUsed, 1);
    FieldInput_MouseRelease(10, 470);
    // Tool bar: the order buttons act, the window buttons once per click.
    ToolbarOn = 1;
    ToolbarLayout[0] = 48;
    ToolbarLayout[2] = 6;
    for (int e = 14; e < TOOLBAR_LAYOUT_MAX; ++e)
        ToolbarLayout[e] = 1000; // off screen
    ToolbarLayout[22] = 100;     // order 1 of my team
    ToolbarLayout[30] = 200;     // system settings
    FieldInput_MouseClick(120, 20);
    EXPECT_EQ(Team_Order[0], 1);
    FieldInput_MouseRelease(120, 20);
    FieldInput_MouseClick(200, 53);
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
    FieldInput_MouseClick(200, 53); // same click, input used
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
    FieldInput_MouseRelease(200, 53);
    FieldInput_MouseClick(248, 20); // just beside the button
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
}

TEST_F(FieldInputTest, WheelZoomsOncePerNotchAndIgnoresSidewaysTurns) {
    struct Case {
        int dx, dy;
        bool flipped;
        int zoomSign; // 1 in, -1 out, 0 no event
    };
    const Case cases[] = {{0, 1, false, 1}, {0, -1, false, -1}, {0, 1, true, -1}, {3, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 10 + c.dy);
        g_fMapZoom = g_fMapZoomLast = 1.5f;
        PlatformWindowTestMouseWheel(c.dx, c.dy, c.flipped);
        WinEvent ev;
        const bool got = PlatformPeekEvent(&ev) && ev.msg == WinMsg::MouseWheel;
        EXPECT_EQ(got, c.zoomSign != 0);
        if (!got) continue;
        EXPECT_EQ(ev.wheel, 120 * c.zoomSign);
        FieldInput_MouseWheel(uint32_t(uint16_t(ev.wheel)) << 16);
        EXPECT_NEAR(g_fMapZoom, 1.5f + 0.05f * float(c.zoomSign), 1e-4f);
    }
    // A delta of 0, a lock or a running script change nothing.
    g_fMapZoom = 1.5f;
    FieldInput_MouseWheel(0);
    g_bEventRun = 1;
    FieldInput_MouseWheel(uint32_t(120) << 16);
    g_bEventRun = 0;
    InputLock = 1;
    FieldInput_MouseWheel(uint32_t(120) << 16);
    EXPECT_EQ(g_fMapZoom, 1.5f);
}

TEST_F(FieldInputTest, PointerDirectionFromTheScreenCentre) {
    struct Case {
        int x, y;
        bool vertical;
        int dir;
    };
    const Case cases[] = {
        {320, 100, false, 0}, {100, 240, false, 1},  {320, 400, false, 2},
        {600, 240, false, 3}, {420, 340, false, -1}, // on the diagonal
        {600, 200, true, 0},  {0, 300, true, 2},     {10, 240, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        FieldInput_MouseMove(c.x, c.y);
        InputDecide = 1;
        EXPECT_EQ(FieldInput_PointerDir(c.vertical), c.dir);
    }
    InputDecide = 0;
    EXPECT_EQ(FieldInput_PointerDir(false), -1);
}

TEST_F(FieldInputTest, PointerInBackBufferPixelsAndLogicalCoordinates) {
    struct Case {
        int v, window, buffer, expected;
    };
    const Case cases[] = {
        {640, 1280, 2560, 1280}, // high density or a smaller window
        {900, 1920, 1280, 600},  // full screen over a smaller back buffer
        {37, 800, 800, 37},
        {37, 0, 800, 37}, // no window size known
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformScaleToBuffer(c.v, c.window, c.buffer), c.expected);
    g_fDrawScale = 1.5f;
    FieldInput_MouseMove(301, 151);
    EXPECT_EQ(g_iMouseDevX, 301);
    EXPECT_EQ(CursorX, 200);
    EXPECT_EQ(CursorY, 100);
    FieldInput_MouseMove(0, 0); // ignored
    EXPECT_EQ(CursorX, 200);
}

TEST_F(FieldInputTest, ChanceSoundRejectsCuesOutsideItsRange) {
    g_SOUNDVOL = 50;
    RandSeed(7);
    for (int cue : {-1, -100, 10})
        EXPECT_EQ(Sound_PlayChance(cue, 3), 1);
    EXPECT_EQ(RandState(), 7u); // no draw spent on a refused cue
    FastForward = 1;
    EXPECT_EQ(Sound_PlayChance(2, 0), 1);
    FastForward = 0;
    Sound_PlayChance(2, 3);
    EXPECT_NE(RandState(), 7u);
}

TEST_F(FieldInputTest, DragOnABottomStripWithoutColumnsIsHarmless) {
    StatusBottom = 1;
    BottomPanelH = 56;
    MemberColWidth = 0;
    DragMember = kMember;
    DragSlot = 1;
    FieldInput_MouseRelease(300, 450);
    EXPECT_EQ(DragMember, -1);
    EXPECT_EQ(DragSlot, -1);
}

// Dropping a dragged member on another member's card or column: the two change places, the group's
// formation is set again and the new place is selected; in the side columns a press on a card starts the
// drag and selects the member, a press on the other team's card hands control to that team.
class MemberDrop : public FieldInputTest {
  protected:
    static constexpr int kThird = 5;
    void SetUp() override {
        FieldInputTest::SetUp();
        for (int i : {kLeader, kMember, kThird}) {
            Hito* h = TeamManeger::GetHitoSlot(i);
            h->iState = 0;
            h->iTeam = 0;
            h->iGroup = 0;
            h->iMemberNo = i - kLeader;
            h->f_X = float(10 + 3 * (i - kLeader));
            h->f_Y = 10;
            h->iSize = 2;
            h->HP = h->iMaxHP = 100;
            h->iMove = MOVE_REST | MOVE_PASSIVE;
        }
        HitoNum = kThird + 1;
        Team_NINZU[0] = 3;
        g_NowGroup = 0;
        SetGroupPara(0, 10, 4); // formation 4
        TeamManeger::Member_seiri();
        Control_Hito = kLeader;
        g_SOUNDVOL = 0;
    }
    void TearDown() override {
        TeamManeger::GetHitoSlot(kThird)->iState = HITO_FREE;
        DragMember = DragSlot = -1;
        StatusPanel_ResetState();
        ScreenLayout_ResetState();
        FieldInputTest::TearDown();
    }
    // The swap of members 1 and 2 and what comes with it.
    void ExpectSwapped() {
        const Hito* moved = TeamManeger::GetHitoSlot(kMember);
        const Hito* other = TeamManeger::GetHitoSlot(kThird);
        EXPECT_EQ(moved->iMemberNo, 2);
        EXPECT_EQ(other->iMemberNo, 1);
        EXPECT_EQ(moved->iFormX, TeamManeger::Formation_GetX(4, 1));
        EXPECT_EQ(moved->iFormY, TeamManeger::Formation_GetY(4, 1));
        EXPECT_EQ(other->iFormX, TeamManeger::Formation_GetX(4, 0));
        EXPECT_EQ(moved->iMove & (MOVE_REST | MOVE_PASSIVE), 0u);
        EXPECT_EQ(other->iMove & (MOVE_REST | MOVE_PASSIVE), 0u);
        EXPECT_EQ(Control_Hito, kMember);
        EXPECT_EQ(DragMember, -1);
        EXPECT_EQ(DragSlot, -1);
    }
};

TEST_F(MemberDrop, SideColumnsPressDragsAndSelectsThenTheDropSwaps) {
    SidePanelLeftW = 100;
    MemberCardPos[0][0] = MemberCardPos[1][0] = MemberCardPos[2][0] = 0;
    MemberCardPos[0][1] = 40;
    MemberCardPos[1][1] = 100;
    MemberCardPos[2][1] = 160;
    FieldInput_MouseClick(30, 130);
    EXPECT_EQ(DragMember, kMember);
    EXPECT_EQ(DragSlot, 1);
    EXPECT_EQ(Control_Hito, kMember);
    EXPECT_EQ(UiState, UI_MEMBERCARD);
    EXPECT_EQ(InputUsed, 1);
    FieldInput_FrameEnd();
    Control_Hito = kLeader;
    FieldInput_MouseRelease(30, 190);
    ExpectSwapped();
}

TEST_F(MemberDrop, SideColumnsDropOutsideTheCardsChangesNothing) {
    SidePanelLeftW = 100;
    MemberCardPos[1][1] = 100;
    MemberCardPos[2][1] = 160;
    DragMember = kMember;
    DragSlot = 1;
    FieldInput_MouseRelease(30, 300);
    EXPECT_EQ(TeamManeger::GetHitoSlot(kMember)->iMemberNo, 1);
    EXPECT_EQ(DragMember, -1);
}

TEST_F(MemberDrop, BottomStripDropOnAColumnSwapsButNotInItsFirstQuarter) {
    StatusBottom = 1;
    BottomPanelH = 56;
    StatusLeftW = 100;
    MemberColWidth = 80;
    StatusSlotMember[0] = kLeader;
    StatusSlotMember[1] = kMember;
    StatusSlotMember[2] = kThird;
    DragMember = kMember;
    DragSlot = 1;
    FieldInput_MouseRelease(100 + 160 + 10, 450); // first quarter of column 2
    EXPECT_EQ(TeamManeger::GetHitoSlot(kMember)->iMemberNo, 1);
    DragMember = kMember;
    DragSlot = 1;
    FieldInput_MouseRelease(100 + 160 + 40, 450);
    ExpectSwapped();
}

TEST_F(MemberDrop, APressOnTheOtherTeamsCardHandsControlToIt) {
    SidePanelLeftW = 100;
    SubTeam = 1;
    SubGroup = 1;
    Hito* h = TeamManeger::GetHitoSlot(8);
    h->iState = 0;
    h->iTeam = 1;
    h->iGroup = 1;
    h->iMemberNo = 0;
    h->HP = h->iMaxHP = 100;
    HitoNum = 9;
    Team_Leader[1] = 8;
    MemberCardPos[20][0] = 0;
    MemberCardPos[20][1] = 300;
    MemberCardPos[0][1] = MemberCardPos[1][1] = MemberCardPos[2][1] = 0;
    MemberCardPos[0][0] = MemberCardPos[1][0] = MemberCardPos[2][0] = 600;
    FieldInput_MouseClick(30, 330);
    EXPECT_EQ(Control_Hito, 8);
    EXPECT_EQ(g_NowGroup, 1);
    EXPECT_EQ(TeamManeger::GetHitoSlot(8)->iTeam, MyTeam);
    EXPECT_EQ(InputUsed, 1);
    h->iState = HITO_FREE;
}

} // namespace
