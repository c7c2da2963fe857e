// The group list window driven through the input latches: the places of each mode, the window size,
// keys, scrolling on a short screen, the world-map choice and the reinforcement call's effect on the teams.
#include <gtest/gtest.h>

#include <vector>

#include "mapplay/field_input.h"
#include "field/team_maneger.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/texture.h"
#include "sequence/vl_web.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"
#include "support/render_recorder.h"
#include "ui/game_ui.h"
#include "ui/group_list.h"
#include "mapplay/map_command_entry.h"
#include "ui/screen_text.h"

namespace {

constexpr int kX0 = 600; // the reinforcement button's x
constexpr int kTop = 60; // the top bar
constexpr int kY0 = kTop + 32;

class GroupListTest : public ::testing::Test {
  protected:
    RecordingDevice rec;
    void SetUp() override {
        Reset();
        g_lpUiTex[9] = GfxCreateTexture(64, 64); // the "team" plate
    }
    void TearDown() override {
        ReleaseAllTextures();
        Reset();
    }
    static void Reset() {
        FieldReset();
        ScreenLayout_ResetState();
        GameUi_ResetState();
        GdClear();
        GroupList_ResetState();
        ScreenText_ResetState();
        States_ResetState();
        for (int& p : NeighbourPlace)
            p = -1;
        for (int& v : ToolbarLayout)
            v = 0;
        ToolbarLayout[TB_REINFORCE] = kX0;
        TopBarHeight = kTop;
        g_iLogicalH = 960;
        g_NowMap = 14;
        g_NowGroup = 0;
        g_bMapAtrReady = 0;
        GameStep = STEP_RESET;
        Frame();
    }
    static void Frame() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 1;
    }
    // Player group g on place m, led by soldier `leader`, with n members.
    static void Group(int g, int m, int leader, int n = 3) {
        std::uint8_t* r = GdGroup(g);
        r[0] = std::uint8_t(m);
        r[10] = 2; // formation
        for (int s = 0; s < n; ++s) {
            GdSoldierSet(leader + s, 1);
            GdSoldier(leader + s)[9] = 5; // level
            PutU16LE(r, GROUP_OFS_MEMBERS + 2 * s, std::uint16_t(leader + s + 1));
        }
        r[1] = std::uint8_t(n);
    }
    // A click on row r of the window.
    static int ClickRow(int mode, int r) {
        Frame();
        CursorX = kX0 + 100;
        CursorY = kY0 + 32 * r + 10;
        InputDecide = 1;
        return GroupList_Choose(mode);
    }
    // A key press (NavCode) then, with decide, the choice.
    static int Key(int mode, int nav, bool decide = false) {
        Frame();
        KeyNavMode = 1;
        NavCode = nav;
        InputDecide = decide ? 1 : 0;
        return GroupList_Choose(mode);
    }
    // The height of the window plate drawn in the last frame, in logical pixels.
    float PlateHeight() const {
        float h = -1;
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == g_lpUiTex[9]) h = (q.y1 - q.y0) / g_fDrawScale;
        return h;
    }
};

TEST_F(GroupListTest, EachModeListsItsPlaces) {
    // Group 0 (current) here, 1..4 on the four linked places, 5 elsewhere, 6 here but empty.
    NeighbourPlace[0] = 15;
    NeighbourPlace[1] = 16;
    NeighbourPlace[2] = 17;
    NeighbourPlace[3] = 18;
    Group(0, 14, 10);
    Group(1, 15, 20);
    Group(2, 16, 30);
    Group(3, 17, 40);
    Group(4, 18, 50);
    Group(5, 20, 60);
    Group(6, 14, 70, 0);
    struct Case {
        int mode;
        std::vector<int> rows; // what a click on rows 0..5 returns
    } cases[] = {
        {-1, {-1, 1, 2, 3, 4, -1}}, // the current group is listed but not chosen
        {0, {-1, 1, 2, -1, -1, -1}}, {2, {-1, 3, 4, -1, -1, -1}},  {7, {-1, 3, 4, -1, -1, -1}},
        {1, {-1, 1, 2, 3, 4, -1}},   {5, {0, -1, -1, -1, -1, -1}}, // world map: the current group is chosen
    };
    for (const Case& c : cases) {
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(ClickRow(c.mode, r), c.rows[r]) << "mode " << c.mode << " row " << r;
            EXPECT_EQ(InputUsed, c.rows[r] >= 0 ? 1 : 0) << "mode " << c.mode << " row " << r;
        }
    }
}

TEST_F(GroupListTest, ThreeGroupsInAFiveRowWindow) {
    Group(0, 14, 10);
    Group(1, 14, 20);
    Group(2, 14, 30);
    rec.Clear();
    EXPECT_EQ(ClickRow(5, 2), 2);
    EXPECT_FLOAT_EQ(PlateHeight(), 196.0f);
    // Below the third row the window is empty: nothing is hovered or chosen.
    EXPECT_EQ(ClickRow(5, 3), -1);
    EXPECT_EQ(MouseOnList, 0);
    EXPECT_EQ(InputUsed, 0);
    // A click off the window with the pointer chooses nothing, even with a row highlighted.
    Frame();
    InputDecide = 1;
    EXPECT_EQ(GroupList_Choose(5), -1);
    EXPECT_EQ(InputUsed, 0);
    // Input another screen used this frame is not taken again.
    Frame();
    CursorX = kX0 + 100;
    CursorY = kY0 + 10;
    InputDecide = InputUsed = 1;
    EXPECT_EQ(GroupList_Choose(5), -1);
}

TEST_F(GroupListTest, KeysMoveWithinTheListAndSetTheFocus) {
    Group(0, 14, 10);
    Group(1, 14, 20);
    Group(2, 14, 30);
    EXPECT_EQ(Key(-1, 0), -1); // up at the top stays
    EXPECT_EQ(GroupListRow, 0);
    EXPECT_EQ(NavCode, -1);
    for (int i = 0; i < 5; ++i)
        Key(-1, 2);
    EXPECT_EQ(GroupListRow, 2); // past the last group the highlight stays on the last
    EXPECT_EQ(NavCode, -1);
    Key(-1, 1);
    EXPECT_EQ(MenuFocus, 0);
    EXPECT_EQ(NavCode, 1); // left and right are left for others
    Key(-1, 3);
    EXPECT_EQ(MenuFocus, 1);
    EXPECT_EQ(Key(-1, -1, true), 2);
    // The current group cannot be called in.
    Key(-1, 0);
    Key(-1, 0);
    EXPECT_EQ(Key(-1, -1, true), -1);
    EXPECT_EQ(InputUsed, 0);
}

TEST_F(GroupListTest, ShortScreenScrollsAndRowsWithoutALeaderStayEmpty) {
    for (int g = 0; g < 6; ++g)
        Group(g, 14, 10 + 10 * g);
    PutU16LE(GdGroup(3), GROUP_OFS_MEMBERS, 0); // group 3 has no valid leader
    g_iLogicalH = kTop + 64 + 3 * 32;           // three rows fit
    rec.Clear();
    EXPECT_EQ(ClickRow(5, 0), 0);
    EXPECT_FLOAT_EQ(PlateHeight(), 3 * 32 + 36.0f);
    // A click on the bar scrolls to the end and chooses nothing.
    Frame();
    CursorX = kX0 + GroupListW - 10;
    CursorY = kY0 + 3 * 32 - 17;
    InputDecide = 1;
    EXPECT_EQ(GroupList_Choose(5), -1);
    EXPECT_EQ(InputUsed, 1);
    EXPECT_EQ(GroupListScroll, 3 * 32 - 16); // the knob stops at the bar's end
    GroupListRow = 0;
    Frame();
    GroupList_Choose(5); // the pointer elsewhere: the list stays where the bar put it
    EXPECT_EQ(GroupListScroll, 3 * 32 - 16);
    EXPECT_EQ(ClickRow(5, 0), -1); // group 3 keeps its row but cannot be chosen
    EXPECT_EQ(ClickRow(5, 2), 5);
    // Keys carry the highlight up past the rows shown; the list follows.
    for (int i = 0; i < 5; ++i)
        Key(5, 0);
    EXPECT_EQ(GroupListRow, 0);
    EXPECT_EQ(GroupListScroll, 0);
    EXPECT_EQ(Key(5, -1, true), 0);
    for (int i = 0; i < 4; ++i)
        Key(5, 2);
    EXPECT_EQ(Key(5, -1, true), 4);
    EXPECT_EQ(ClickRow(5, 2), 4); // rows 2..4 are shown
}

TEST_F(GroupListTest, WorldMapChoiceRestartsWithTheChosenGroup) {
    Group(0, 14, 10);
    Group(1, 14, 20);
    GameStep = STEP_GROUPCHOICE;
    Frame();
    GroupList_ChooseCommand();
    EXPECT_EQ(GameStep, STEP_GROUPCHOICE); // waits for a choice
    KeyNavMode = 1;
    NavCode = 2;
    GroupList_ChooseCommand();
    Frame();
    KeyNavMode = 1;
    InputDecide = 1;
    UiState = UI_PAUSE;
    GroupList_ChooseCommand();
    EXPECT_EQ(g_NowGroup, 1);
    EXPECT_EQ(GameStep, STEP_RESTARTMAP);
    EXPECT_EQ(UiState, UI_NONE);
}

class ReinforcementCallTest : public GroupListTest {
  protected:
    void SetUp() override {
        GroupListTest::SetUp();
        g_bMapAtrReady = 1;
        Group(0, 14, 10, 3);
        Group(1, 14, 20, 4);
        Group(2, 14, 30, 2);
        MyTeam = 0;
        ASSERT_TRUE(TeamManeger::Team_MakeMyTeam(0, 0));
        UiState = UI_REINFORCECALL;
    }
    static int LiveOfTeam(int t) {
        int n = 0;
        for (int i = 0; i < HITO_MAX; ++i)
            if (const Hito* h = TeamManeger::GetHito(i); h && h->iTeam == t) ++n;
        return n;
    }
    static void ClickCall(int r) {
        Frame();
        CursorX = ToolbarLayout[TB_REINFORCE] + 100; // the join lays the screen out again
        CursorY = TopBarHeight + 32 + 32 * r + 10;
        InputDecide = 1;
        Reinforcement_Call();
    }
};

TEST_F(ReinforcementCallTest, TheChosenGroupJoinsAsTheSecondTeam) {
    Frame();
    Reinforcement_Call(); // nothing chosen: the window stays
    EXPECT_EQ(UiState, UI_REINFORCECALL);
    ClickCall(0); // the current group
    EXPECT_EQ(UiState, UI_REINFORCECALL);
    EXPECT_EQ(SubTeam, -1);
    ClickCall(2);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubTeam, 1);
    EXPECT_EQ(SubGroup, 2);
    EXPECT_EQ(LiveOfTeam(1), 2);
    EXPECT_EQ(LiveOfTeam(0), 3);
    EXPECT_EQ(GetGroupPara(2, 0), g_NowMap);
    const Hito* leader = TeamManeger::GetHito(Team_Leader[1]);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->iGroup, 2);
    // A second call finds the second team in place: the window closes, nothing more joins.
    UiState = UI_REINFORCECALL;
    ClickCall(1);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubGroup, 2);
    EXPECT_EQ(LiveOfTeam(1), 2);
}

TEST_F(ReinforcementCallTest, CancelClosesTheWindowWithTheTeamsAsTheyWere) {
    SceneMode = SCENE_MAPPLAY;
    Frame();
    Cmd_Cancel();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubTeam, -1);
    EXPECT_EQ(LiveOfTeam(0), 3);
    EXPECT_EQ(LiveOfTeam(1), 0);
}

} // namespace
