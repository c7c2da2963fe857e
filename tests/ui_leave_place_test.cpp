// Leaving a place by an exit, played through the dialogs on a map of the new-game data: the hand-over
// rows of the reinforcement choice, the group list that takes over, the result step, the question with a
// second team on the map and the swap of the two teams; and the question to use a held item.
#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "sequence/logic_tick.h"
#include "sequence/save_load.h"
#include "support/field_harness.h"
#include "support/game_reset.h"
#include "ui/dialog.h"
#include "ui/group_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kMap = 51;    // a map with foes; its upward exit leads to 52 or 53
constexpr int kAllyAt = 52; // a neighbour on the upward side
constexpr int kNext = 53;   // the place the exit leads to
constexpr int kAlly = 1;    // the new game's second army

class LeavePlace : public ::testing::Test {
  protected:
    void SetUp() override {
        Clear();
        old_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::current_path(std::string(build) + "/data");
        ASSERT_TRUE(ParaLoad_sub("Vlm_data_hon.sav"));
        ItemBuffa_Set(1925);
        g_NowGroup = 0;
        SetGroupPara(0, 0, kMap);
        for (int f = 2; f <= 5; ++f)
            SetGroupPara(0, f, 0);
        ASSERT_GT(GetGroupPara(kAlly, 1), 0);
        SetGroupPara(kAlly, 0, kAllyAt);
        TwoTeamMode = 1;
        const WorldGraphic* g = World_FindGraphic(MapGraphicOf(kMap));
        ASSERT_NE(g, nullptr);
        SetMapSize(g->cellsW * 16, g->cellsH * 16);
        ASSERT_GT(MapAtr_Load(g->graphic), 0);
        g_NowMap = kMap;
        RandSeed(4051);
        GameStep = STEP_MAPPLAY;
        SceneMode = SCENE_MAPPLAY;
        TeamManeger tm;
        tm.Team_Init();
        ASSERT_GE(Control_Hito, 0);
        ASSERT_GT(TeamManeger::Hito_CountEnemies(), 0);
    }
    void TearDown() override {
        fs::current_path(old_);
        Clear();
    }
    static void Clear() {
        ResetAllGameState();
        FieldHarness::Reset();
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        g_bGrbufValid = 0;
        g_NowMap = 0;
        g_NowGroup = 0;
        TwoTeamMode = 0;
        NextPlace = ExitSide = 0;
        Idle();
    }
    static void Idle() {
        KeyNavMode = InputDecide = InputUsed = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
    }
    // The exit's question as the exit check opens it.
    static void AtTheExit() {
        UiState = UI_LEAVEPLACE;
        ExitSide = 0;
        NextPlace = kNext;
        DialogOpen = 1;
        DialogAnswer = 0;
        DialogCursor = 0;
    }
    // One frame of the dialogs without input, then one with the decide key on row `row`.
    static void Answer(int row) {
        Idle();
        Dialog_Run();
        DialogCursor = row;
        KeyNavMode = 1;
        InputDecide = 1;
        Dialog_Run();
        Idle();
    }
    fs::path old_;
};

// With another player group beside the exit, the question offers to hand over: cancel stays, going on
// alone takes the group away, and handing over opens the group list (cancel there asks again).
TEST_F(LeavePlace, TheHandOverQuestionsRows) {
    AtTheExit();
    Answer(2); // キャンセル
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_EQ(g_NowMap, kMap);

    AtTheExit();
    Answer(0); // 交代する
    ASSERT_EQ(UiState, UI_NEXTGROUP);
    NavCode = 99;
    Dialog_Run();
    EXPECT_EQ(UiState, UI_LEAVEPLACE);
    Answer(0);
    ASSERT_EQ(UiState, UI_NEXTGROUP);
    // The list: my group (the current one, not choosable) and the army beside the exit.
    GroupListRow = 0;
    Answer(0);
    EXPECT_EQ(UiState, UI_NEXTGROUP) << "the current group is no choice";
    GroupListRow = 1;
    Answer(0);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(g_NowGroup, kAlly);
    EXPECT_EQ(NextPlace, kAllyAt);
    EXPECT_EQ(GetGroupPara(kAlly, 0), kMap); // the army comes onto this map by the exit's side
    EXPECT_EQ(GetGroupPara(kAlly, 2), 2);
    EXPECT_EQ(GetGroupPara(kAlly, 12), 2);
    EXPECT_EQ(GameStep, STEP_ENTRYBLACK);
}

TEST_F(LeavePlace, GoingOnAloneLeavesThePlace) {
    AtTheExit();
    Answer(1); // 交代せずに脱出
    ASSERT_EQ(UiState, UI_LEAVERESULT);
    Dialog_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(GameStep, STEP_MAPCHANGE);
    EXPECT_EQ(g_NowMap, kNext);
    EXPECT_EQ(GetGroupPara(0, 0), kNext);
    EXPECT_EQ(GetGroupPara(kAlly, 0), kAllyAt);
}

// With the army called onto the map as the second team, the exit asks yes or no; yes hands the control
// to the second team, which stays, while my group leaves into its record.
TEST_F(LeavePlace, ASecondTeamTakesOverWhenTheFirstLeaves) {
    ASSERT_TRUE(TeamManeger::Team_AllyJoin(kAlly));
    ASSERT_EQ(SubGroup, kAlly);
    ASSERT_GE(SubTeam, 0);
    AtTheExit();
    Answer(1); // no
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubGroup, kAlly);

    AtTheExit();
    Answer(0); // yes
    ASSERT_EQ(UiState, UI_LEAVERESULT);
    Dialog_Run();
    ASSERT_EQ(UiState, UI_REINFORCESWAP);
    Dialog_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubTeam, -1);
    EXPECT_EQ(SubGroup, -1);
    EXPECT_EQ(g_NowGroup, kAlly);
    EXPECT_EQ(GameStep, STEP_MAPPLAY); // the place is not left: the army plays on here
    EXPECT_EQ(g_NowMap, kMap);
    const Hito* h = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->iGroup, kAlly);
}

// A hand-over asked for while a second team is on the map swaps to it at once.
TEST_F(LeavePlace, TheGroupListGivesWayToASecondTeam) {
    ASSERT_TRUE(TeamManeger::Team_AllyJoin(kAlly));
    UiState = UI_NEXTGROUP;
    Dialog_Run();
    EXPECT_EQ(UiState, UI_REINFORCESWAP);
    Dialog_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SubTeam, -1);
}

// The question to use the held item: no keeps it, yes uses it.
TEST_F(LeavePlace, TheUseItemQuestion) {
    Hito* h = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(h, nullptr);
    h->ITEM = 53; // a stimulant
    h->iFatigue = 500;
    h->iStimTime = 0;
    Dialog_Open(UI_USEITEM, 1);
    Answer(1);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(DialogOpen, 0);
    EXPECT_EQ(h->ITEM, 53);
    EXPECT_EQ(h->iStimTime, 0);
    Dialog_Open(UI_USEITEM, 1);
    Answer(0);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(DialogAnswer, 0);
    EXPECT_EQ(h->ITEM, 0);
    EXPECT_EQ(h->iStimTime, 900); // the stimulant works
    // With nothing in hand the question closes unanswered.
    Dialog_Open(UI_USEITEM, 1);
    Dialog_Run();
    EXPECT_EQ(UiState, UI_NONE);
}

} // namespace
