// The camp's group screens in the whole game, headless, from a new game: the soldier exchange in one
// group, the item exchange with its stock grid, the switch-group list over the overview, and a deploy
// that takes the group back to its map. Frames go to build/shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapplay/field_input.h"
#include "game/grbuf.h"
#include "input/input.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "platform/rand.h"
#include "game/save.h"
#include "platform/input.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "platform/window.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/map_trigger_entry.h"
#include "support/game_reset.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "mapplay/map_command_entry.h"

namespace {

// One press seen by exactly one poll of the keys, then its release.
void Tap(ShellHeadless& shell, int key) {
    shell.KeyDown(key);
    for (int i = 0; i < 300 && !g_InputAction[0]; ++i)
        shell.RunFrames(1);
    shell.RunFrames(1);
    shell.KeyUp(key);
    for (int i = 0; i < 300 && g_InputAction[0]; ++i)
        shell.RunFrames(1);
    shell.RunFrames(2);
}

TEST(SequenceCampGroups, ExchangeItemsSwitchAndDeployFromANewGame) {
    ShellHeadless shell;
    ASSERT_TRUE(NewGameIntoMapPlay(shell)) << "step " << int(GameStep) << " ui " << int(UiState);
    Acknowledge(shell);
    ASSERT_EQ(UiState, UI_NONE);
    const int group = g_NowGroup;
    CampEnable = 1;
    Cmd_Camp();
    ASSERT_TRUE(Until(
        shell, [] { return CampStep == CAMP_MENU; }, 100));
    // Two soldiers more, one holding an item, and a few items in the stock, so that the panels have
    // something to show and to exchange.
    for (int h : {120, 121}) {
        SetSoldierPara(h, SOLDIER_CLASS, 6);
        SetSoldierPara(h, 9, 4);
        SetSoldierPara(h, 10, 12);
        ASSERT_TRUE(Group_AddMember(h, group));
    }
    SetSoldierPara(121, SOLDIER_ITEM, 40);
    for (int k : {30, 31, 41, 45, 50})
        ItemStock_Add(group, k, k % 7 + 1, false);
    ItemStock_Sort(group);

    // Soldier exchange: the group twice, then its first two members change places.
    CampMenuRow = 1;
    Tap(shell, KEY_RETURN);
    ASSERT_EQ(CampStep, CAMP_EXCHANGE_RUN);
    EXPECT_TRUE(shell.WritePng(ShotPath("camp_exchange_pick.png")));
    Tap(shell, KEY_RETURN);
    Tap(shell, KEY_RETURN);
    ASSERT_EQ(CampPickGroupB, group);
    const int m = GetGroupPara(group, 1);
    CampDetailRow[0] = m - 2;
    Tap(shell, KEY_RETURN);
    EXPECT_EQ(CampPickSoldier, 120);
    EXPECT_TRUE(shell.WritePng(ShotPath("camp_exchange_panel.png")));
    Tap(shell, PKEY_DOWN);
    Tap(shell, KEY_RETURN);
    EXPECT_EQ(GetGroupMember(group, m - 2), 121);
    EXPECT_EQ(GetGroupMember(group, m - 1), 120);
    Tap(shell, PKEY_BACKSPACE);
    EXPECT_EQ(CampStep, CAMP_EXCHANGE_RUN);
    Tap(shell, PKEY_BACKSPACE);
    ASSERT_TRUE(Until(
        shell, [] { return CampStep == CAMP_MENU; }, 100));

    // Item exchange in the group: the panel with its stock grid.
    CampMenuRow = 3;
    Tap(shell, KEY_RETURN);
    Tap(shell, KEY_RETURN);
    Tap(shell, KEY_RETURN);
    ASSERT_EQ(CampPickGroupB, group);
    EXPECT_TRUE(shell.WritePng(ShotPath("camp_item_exchange.png")));
    Tap(shell, PKEY_BACKSPACE);
    Tap(shell, PKEY_BACKSPACE);
    ASSERT_TRUE(Until(
        shell, [] { return CampStep == CAMP_MENU; }, 100));

    // Switch list over the overview, left again by cancel onto the group's map.
    CampMenuRow = 4;
    Tap(shell, KEY_RETURN);
    ASSERT_TRUE(Until(
        shell, [] { return CampStep == CAMP_SWITCHGROUP_LIST; }, 600));
    shell.MouseMove(int(100 * g_fDrawScale), int((TopBarHeight + 42) * g_fDrawScale));
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("camp_switch_list.png")));
    Tap(shell, PKEY_BACKSPACE);
    ASSERT_TRUE(Until(
        shell, [] { return CampStep == CAMP_MENU; }, 600));

    // Deploy: the group goes back onto its map.
    CampMenuRow = 0;
    Tap(shell, KEY_RETURN);
    ASSERT_EQ(CampStep, CAMP_DEPLOY_RUN);
    EXPECT_TRUE(shell.WritePng(ShotPath("camp_deploy_pick.png")));
    Tap(shell, KEY_RETURN);
    EXPECT_TRUE(Until(
        shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
    EXPECT_EQ(g_NowGroup, group);
    EXPECT_EQ(shell.Stop(), 0);
    CampMenu_ResetState();
    ResetAllGameState();
}

} // namespace
