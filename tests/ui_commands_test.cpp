// Map-screen commands: cancel and pause, the window toggles and free scrolling by keys.
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/save.h"
#include "game/states.h"
#include "sequence/logic_tick.h"
#include "ui/dialog.h"
#include "mapplay/map_command_entry.h"

#include <gtest/gtest.h>

namespace {

// Calls the map-screen commands directly and checks the state variables they leave behind. A
// command that acts marks the input as used through InputUsed, so a test sets it back to 0 before
// a call that is to count as a new press. Clean() runs on both sides of each test because the
// commands work on globals shared by the whole program.
class Commands : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        States_ResetState();
        Dialog_ResetState();
        SceneMode = SCENE_MAPPLAY;
        InputUsed = 0;
        NavCode = -1;
        PointNoticeTimer = ItemNoticeTimer = TalkTimer = 0;
        FreeScrollReverse = 0;
        ScrollDirX = ScrollDirY = 0;
    }
};

TEST_F(Commands, CancelPausesResumesAndLeavesOtherStatesAlone) {
    Cmd_Cancel();
    EXPECT_EQ(UiState, UI_PAUSE);
    EXPECT_EQ(InputUsed, 1);
    Cmd_Cancel(); // the same input acts once
    EXPECT_EQ(UiState, UI_PAUSE);
    InputUsed = 0;
    Cmd_Cancel();
    EXPECT_EQ(UiState, UI_NONE);

    InputUsed = 0;
    ItemNoticeTimer = 3; // an item notice waits: no pause, the input is used
    Cmd_Cancel();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(InputUsed, 1);

    InputUsed = 0;
    Dialog_Open(UI_RECRUIT, 0); // not cancelable
    Cmd_Cancel();
    EXPECT_EQ(UiState, UI_RECRUIT);
    EXPECT_EQ(DialogOpen, 1);

    Dialog_Open(UI_USEITEM, 1);
    // Set after Dialog_Open so that the answer is still pending when cancel comes; closing has to
    // clear it.
    DialogAnswer = 1;
    InputUsed = 0;
    Cmd_Cancel(); // a cancelable question closes with clean latches
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(DialogOpen, 0);
    EXPECT_EQ(DialogAnswer, 0);

    // Cancel is passed on here as navigation code 99 and not handled as a plain close.
    UiState = UI_ITEMHOLDER;
    InputUsed = 0;
    Cmd_Cancel();
    EXPECT_EQ(NavCode, 99);
}

TEST_F(Commands, SettingsWindowsSwitchAndToggle) {
    EXPECT_TRUE(Cmd_SystemSettings());
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
    EXPECT_FALSE(Cmd_DisplaySettings()); // the same press acts once
    InputUsed = 0;
    EXPECT_TRUE(Cmd_DisplaySettings());
    EXPECT_EQ(UiState, UI_DISPLAYMENU);
    InputUsed = 0;
    EXPECT_TRUE(Cmd_DisplaySettings());
    EXPECT_EQ(UiState, UI_NONE);
    InputUsed = 0;
    UiState = UI_PAUSE;
    EXPECT_FALSE(Cmd_Manual());
    UiState = UI_NONE;
    TwoTeamMode = 1;
    SubTeam = 1;
    EXPECT_FALSE(Cmd_ReinforceCall());
    // Clean() does not name these two, so they are put back by hand. The checks above are EXPECT,
    // which lets a failed run still get here.
    TwoTeamMode = 0;
    SubTeam = -1;
}

TEST_F(Commands, FreeScrollDirections) {
    // Reverse negates the direction: code 1 gives (1, 0), and (-1, 0) with reverse on. Code 9 is
    // no direction and comes right after a case that leaves (0, -1), so it also shows that the old
    // direction is cleared and not kept.
    const struct {
        int nav, reverse, x, y;
    } cases[] = {{0, 0, 0, 1},  {1, 0, 1, 0},  {2, 0, 0, -1}, {3, 0, -1, 0},
                 {1, 1, -1, 0}, {0, 1, 0, -1}, {9, 0, 0, 0}};
    for (const auto& c : cases) {
        NavCode = c.nav;
        FreeScrollReverse = c.reverse;
        SetFreeScrollDir();
        EXPECT_EQ(ScrollDirX, c.x) << c.nav << " " << c.reverse;
        EXPECT_EQ(ScrollDirY, c.y) << c.nav << " " << c.reverse;
    }
}

} // namespace
