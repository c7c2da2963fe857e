// The camp's group screens driven through the input latches: deploying a group, exchanging soldiers,
// choosing a new leader, exchanging items between soldiers and stocks, and the switch-group list.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "mapplay/field_input.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "input/input.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"
#include "ui/title_menu.h"

namespace {

constexpr int kPlace = 7;

class CampGroupsTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GrBuf_ResetState();
        CampMenu_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        CampListRow = -1;
        CampStep = CAMP_IDLE;
        GameStep = STEP_CAMP;
        UiState = UI_NONE;
        TopBarHeight = 0;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        DialogCenterX = 640;
        DialogCenterY = 480;
        ViewW = 1280;
        g_NowMap = kPlace;
        g_NowGroup = 0;
        g_HeroHnum = 0;
        NoticeCode = -1;
        NoticeTimer = 0;
        PointGain = 0;
        PointNoticeTimer = 0;
        g_InputAction[46] = 0;
        Frame();
    }
    static void Frame() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 1;
    }
    // Group g at a place with soldiers (class 5 each, so that no magician blocks the exchange).
    static void MakeGroup(int g, int place, std::initializer_list<int> soldiers) {
        SetGroupPara(g, 0, place);
        for (int h : soldiers) {
            SetSoldierPara(h, SOLDIER_CLASS, 5);
            SetSoldierPara(h, 9, 3);
            ASSERT_TRUE(Group_AddMember(h, g));
        }
    }
    static int Member(int g, int s) { return GetGroupMember(g, s); }
    // One frame of the camp step with a key: 98 decide, 99 cancel, 0..3 directions.
    static void Key(int nav) {
        Frame();
        KeyNavMode = 1;
        InputDecide = nav == 98 ? 1 : 0;
        NavCode = nav == 98 ? -1 : nav;
        Camp_Step();
        Camp_Confirm();
    }
    // One frame with the pointer at (x, y), pressed or only moved there.
    static void Click(int x, int y, bool press = true) {
        Frame();
        CursorX = x;
        CursorY = y;
        InputDecide = press ? 1 : 0;
        Camp_Step();
        Camp_Confirm();
    }
    // Pointer positions: row i of the pick list, row i of the right (1) or left (0) or wide (-1) member
    // panel, cell i of the grid under it (item panels, 960 high: 21 rows, the grid at 728).
    static void ClickPickRow(int i) { Click(DialogCenterX - 100, 80 + 32 * i + 10); }
    static int PanelX(int side) { return side == 1 ? DialogCenterX : side == 0 ? DialogCenterX - 592 : 271; }
    static void ClickPanelRow(int side, int i) { Click(PanelX(side) + 100, 56 + 32 * i + 10); }
    static void ClickGridCell(int side, int i) {
        Click(PanelX(side) + 112 * (i / 3) + 50, 728 + 32 * (i % 3) + 10);
    }
};

TEST_F(CampGroupsTest, DeployListsTheGroupsHereAndSendsTheChosenOne) {
    MakeGroup(0, kPlace, {1, 2});
    MakeGroup(3, 99, {4});      // elsewhere
    MakeGroup(5, kPlace, {6});  // here
    SetGroupPara(8, 0, kPlace); // here, led by a named character: not listed
    SetGroupPara(8, 1, 1);
    PutU16LE(grbuf.bytes + GRBUF_OFS_GROUPS + 8 * GROUP_RECORD_SIZE, GROUP_OFS_MEMBERS, 1200);
    CampStep = CAMP_DEPLOY;
    Camp_Step();
    ASSERT_EQ(CampStep, CAMP_DEPLOY_RUN);

    // A click beside the list does nothing; the keys reach only the two rows listed.
    Click(20, 100);
    EXPECT_EQ(GameStep, STEP_CAMP);
    for (int i = 0; i < 4; ++i)
        Key(2);
    EXPECT_EQ(CampListRow, 1);
    Key(98);
    EXPECT_EQ(g_NowGroup, 5);
    EXPECT_EQ(GameStep, STEP_RESTARTMAP);
}

TEST_F(CampGroupsTest, DeployByPointerAndCancel) {
    MakeGroup(2, kPlace, {3});
    CampStep = CAMP_DEPLOY_RUN;
    g_NowGroup = 9;
    ClickPickRow(0);
    EXPECT_EQ(g_NowGroup, 2); // group 0 of the list is a choice like any other
    EXPECT_EQ(GameStep, STEP_RESTARTMAP);

    GameStep = STEP_CAMP;
    TopBarHeight = 0; // as before the relayout of the deploy
    DialogCenterX = 640;
    CampStep = CAMP_DEPLOY_RUN;
    ClickPickRow(3); // below the only row
    EXPECT_EQ(GameStep, STEP_CAMP);
    Key(99);
    EXPECT_EQ(CampStep, CAMP_IDLE);
    EXPECT_EQ(NavCode, -1);
}

TEST_F(CampGroupsTest, NothingHereLeavesOnlyCancel) {
    MakeGroup(0, 99, {1});
    CampStep = CAMP_DEPLOY_RUN;
    Key(98);
    ClickPickRow(0);
    EXPECT_EQ(GameStep, STEP_CAMP);
    EXPECT_EQ(CampStep, CAMP_DEPLOY_RUN);
    Key(99);
    EXPECT_EQ(CampStep, CAMP_IDLE);
}

TEST_F(CampGroupsTest, ExchangeBetweenTwoGroups) {
    MakeGroup(0, kPlace, {1, 2, 3});
    MakeGroup(1, kPlace, {4, 5});
    CampStep = CAMP_EXCHANGE;
    Camp_Step();
    ClickPickRow(0); // first group
    EXPECT_EQ(CampPickGroupA, 0);
    EXPECT_EQ(CampPickGroupB, -1);
    ClickPickRow(1); // partner
    ASSERT_EQ(CampPickGroupB, 1);

    // Group 0 on the right, group 1 on the left: soldier 2 changes places with soldier 5.
    ClickPanelRow(1, 1);
    EXPECT_EQ(CampPickSoldier, 2);
    EXPECT_EQ(CampPickSoldierGroup, 0);
    ClickPanelRow(0, 1);
    EXPECT_EQ(CampPickSoldier, -1);
    EXPECT_EQ(Member(0, 1), 5);
    EXPECT_EQ(Member(1, 1), 2);

    // The same soldier twice releases the pick.
    ClickPanelRow(0, 0);
    ClickPanelRow(0, 0);
    EXPECT_EQ(CampPickSoldier, -1);
    EXPECT_EQ(Member(1, 0), 4);

    // The empty row after the left group's members takes the soldier picked on the right.
    ClickPanelRow(1, 2);
    ClickPanelRow(0, 2);
    EXPECT_EQ(GetGroupPara(0, 1), 2);
    EXPECT_EQ(GetGroupPara(1, 1), 3);
    EXPECT_EQ(Member(1, 2), 3);

    Key(99);
    EXPECT_EQ(CampStep, CAMP_EXCHANGE);
}

TEST_F(CampGroupsTest, ExchangeByKeysAcrossPanels) {
    MakeGroup(0, kPlace, {1, 2, 3});
    MakeGroup(1, kPlace, {4, 5});
    CampStep = CAMP_EXCHANGE_RUN;
    CampPickGroupA = 0;
    CampPickGroupB = 1;
    MenuFocus = 1; // the right panel: group 0
    Key(2);
    Key(2);
    Key(98);
    EXPECT_EQ(CampPickSoldier, 3);
    Key(1); // to the left panel; its row is clamped to its three rows (two members, the empty row)
    EXPECT_EQ(MenuFocus, 0);
    Key(2);
    Key(2);
    EXPECT_EQ(CampDetailRow[0], 2);
    Key(98); // the empty row
    EXPECT_EQ(GetGroupPara(1, 1), 3);
    EXPECT_EQ(Member(1, 2), 3);
    Key(3);
    EXPECT_EQ(MenuFocus, 1);
    EXPECT_LE(CampDetailRow[1], 2);
}

TEST_F(CampGroupsTest, SameGroupTwiceSwapsPositions) {
    MakeGroup(0, kPlace, {1, 2, 3});
    CampStep = CAMP_EXCHANGE_RUN;
    ClickPickRow(0);
    ClickPickRow(0);
    ASSERT_EQ(CampPickGroupB, 0);
    ClickPanelRow(-1, 0);
    ClickPanelRow(-1, 2);
    EXPECT_EQ(Member(0, 0), 3);
    EXPECT_EQ(Member(0, 2), 1);
}

TEST_F(CampGroupsTest, TakingTheLastSoldierAsksFirst) {
    MakeGroup(0, kPlace, {1, 2});
    MakeGroup(1, kPlace, {4});
    CampStep = CAMP_EXCHANGE_RUN;
    CampPickGroupA = 0;
    CampPickGroupB = 1;
    ClickPanelRow(0, 0); // soldier 4, alone in group 1
    ClickPanelRow(1, 2); // the empty row of group 0
    EXPECT_EQ(CampStep, CAMP_EXCHANGE_REDUCE);
    EXPECT_EQ(GetGroupPara(1, 1), 1); // nothing moved yet
    DialogCursor = 0;                 // yes
    Key(98);
    EXPECT_EQ(CampStep, CAMP_EXCHANGE);
    EXPECT_EQ(GetGroupPara(1, 1), 0);
    EXPECT_EQ(GetGroupPara(0, 1), 3);
}

TEST_F(CampGroupsTest, AFullGroupHasNoEmptyRow) {
    MakeGroup(0, kPlace, {1});
    MakeGroup(1, kPlace, {});
    for (int h = 20; h < 40; ++h) {
        SetSoldierPara(h, SOLDIER_CLASS, 5);
        Group_AddMember(h, 1);
    }
    CampStep = CAMP_EXCHANGE_RUN;
    CampPickGroupA = 0;
    CampPickGroupB = 1;
    MenuFocus = 0; // the left panel: group 1, 20 members
    for (int i = 0; i < 25; ++i)
        Key(2);
    // 960 high: 20 rows shown, so the keys stop on the last member.
    EXPECT_EQ(CampDetailRows[0], 20);
    EXPECT_EQ(CampDetailRow[0], 19);
    ClickPanelRow(1, 0);
    ClickPanelRow(0, 19);
    EXPECT_EQ(Member(1, 19), 1);
    EXPECT_EQ(GetGroupPara(1, 1), 20);
}

TEST_F(CampGroupsTest, KeysScrollALongPanel) {
    g_iLogicalH = 800;
    TopBarHeight = 60;
    MakeGroup(0, kPlace, {});
    for (int h = 20; h < 40; ++h) {
        SetSoldierPara(h, SOLDIER_CLASS, 5);
        Group_AddMember(h, 0);
    }
    CampStep = CAMP_ITEMEXCHANGE_RUN;
    CampPickGroupA = CampPickGroupB = 0;
    for (int i = 0; i < 30; ++i)
        Key(2);
    EXPECT_EQ(GridFocus, 1); // past the last member into the grid
    GridFocus = 0;
    // 17 rows shown: the highlighted row is the last one and the list scrolled to member 19.
    Key(98);
    EXPECT_EQ(CampPickSoldier, 39);
}

TEST_F(CampGroupsTest, NewLeaderFromAnySoldierIncludingSoldierZero) {
    g_HeroHnum = 5; // soldier 0 is not the hero here
    MakeGroup(0, kPlace, {0, 1, 2});
    CampStep = CAMP_NEWLEADER;
    Camp_Step();
    ClickPickRow(0);
    EXPECT_EQ(CampPickSoldierGroup, 0);
    ClickPanelRow(-1, 0); // soldier 0
    EXPECT_EQ(CampStep, CAMP_NEWLEADER);
    EXPECT_EQ(GetGroupPara(0, 1), 2);
    EXPECT_EQ(Member(1, 0), 0);
    EXPECT_EQ(GetGroupPara(1, 0), kPlace);

    // The hero cannot leave: the notice says so.
    g_HeroHnum = 1;
    Camp_Step();
    ClickPickRow(0);
    ClickPanelRow(-1, 0);
    EXPECT_EQ(NoticeCode, NOTICE_HEROFIXED);
    EXPECT_EQ(GetGroupPara(0, 1), 2);
}

TEST_F(CampGroupsTest, NewLeaderCancelPathsAndALoneSoldier) {
    MakeGroup(0, kPlace, {3});
    CampStep = CAMP_NEWLEADER_RUN;
    ClickPickRow(0);
    ClickPanelRow(-1, 0);
    EXPECT_EQ(CampStep, CAMP_NEWLEADER); // a group of one stays as it is
    EXPECT_EQ(GetGroupPara(0, 1), 1);
    EXPECT_EQ(GetGroupPara(1, 1), 0);
    Camp_Step();
    ClickPickRow(0);
    Key(99);
    EXPECT_EQ(CampStep, CAMP_NEWLEADER);
    Camp_Step();
    Key(99);
    EXPECT_EQ(CampStep, CAMP_IDLE);
}

class CampItemsTest : public CampGroupsTest {
  protected:
    void SetUp() override {
        CampGroupsTest::SetUp();
        MakeGroup(0, kPlace, {1, 2});
        MakeGroup(1, kPlace, {3});
        SetSoldierPara(1, SOLDIER_ITEM, 40);
        ItemStock_Add(0, 30, 2, false);
        ItemStock_Add(1, 31, 12, false);
        ItemStock_Add(1, 32, 1, false);
        CampStep = CAMP_ITEMEXCHANGE_RUN;
        CampPickGroupA = 0; // right
        CampPickGroupB = 1; // left
    }
};

TEST_F(CampItemsTest, ASoldierTakesAnItemAndHisOwnGoesIntoTheStock) {
    ClickGridCell(1, 0); // item 30 of group 0
    EXPECT_EQ(CampPickItem, 30);
    EXPECT_EQ(CampPickItemGroup, 0);
    ClickPanelRow(1, 0); // soldier 1 takes it
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 30);
    EXPECT_EQ(ItemStock_GetCount(0, 30), 1);
    EXPECT_EQ(ItemStock_GetCount(0, 40), 1);
    EXPECT_EQ(CampPickItem, -1);

    // A soldier picked first, then a cell of the other group's grid.
    ClickPanelRow(0, 0); // soldier 3, empty-handed
    EXPECT_EQ(CampPickSoldier, 3);
    ClickGridCell(0, 0); // item 31 of group 1
    EXPECT_EQ(GetSoldierPara(3, SOLDIER_ITEM), 31);
    EXPECT_EQ(ItemStock_GetCount(1, 31), 11);
    EXPECT_EQ(CampPickSoldier, -1);
}

TEST_F(CampItemsTest, AFullStockRefusesTheSoldiersItem) {
    ItemStock_Add(0, 40, 99, false);
    ClickGridCell(1, 0); // item 30
    ClickPanelRow(1, 0); // soldier 1 holds 40, of which group 0 has 99
    EXPECT_EQ(NoticeCode, NOTICE_STOCKFULL);
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 40);
    EXPECT_EQ(ItemStock_GetCount(0, 30), 2);
    EXPECT_EQ(ItemStock_GetCount(0, 40), 99);

    NoticeCode = -1;
    ClickPanelRow(1, 0); // soldier 1 picked, then an empty cell of his stock
    ClickGridCell(1, 5);
    EXPECT_EQ(NoticeCode, NOTICE_STOCKFULL);
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 40);
    EXPECT_EQ(CampPickSoldier, -1);
}

TEST_F(CampItemsTest, AStockWithoutAFreeEntryRefusesANewKind) {
    for (int i = 0; ItemStock_HasFreeEntry(); ++i)
        ItemStock_Add(20 + i / 97, i % 97 + 1, 1, false);
    ASSERT_LT(ItemStock_GetCount(1, 40), 0);
    ClickPanelRow(1, 0); // soldier 1 with item 40
    ClickGridCell(0, 8); // an empty cell of group 1
    EXPECT_EQ(NoticeCode, NOTICE_STOCKFULL);
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 40);
}

TEST_F(CampItemsTest, StoreTradeGiveAndRelease) {
    // Soldier 1's item into an empty cell of the other group's stock.
    ClickPanelRow(1, 0);
    ClickGridCell(0, 5);
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 0);
    EXPECT_EQ(ItemStock_GetCount(1, 40), 1);
    // Picked kind clicked again is released.
    ClickGridCell(1, 0);
    ClickGridCell(1, 0);
    EXPECT_EQ(CampPickItem, -1);
    // Trade: 2 of item 30 for 10 of item 31.
    ClickGridCell(1, 0);
    ClickGridCell(0, 0);
    EXPECT_EQ(ItemStock_GetCount(1, 30), 2);
    EXPECT_EQ(ItemStock_GetCount(0, 31), 10);
    EXPECT_EQ(ItemStock_GetCount(1, 31), 2);
    EXPECT_EQ(CampPickItem, -1);
    // Give: item 32 into an empty cell of group 0.
    const int i32 = 2; // group 1 now holds 30, 31, 32, 40 in kind order
    ClickGridCell(0, i32);
    EXPECT_EQ(CampPickItem, 32);
    ClickGridCell(1, 7);
    EXPECT_EQ(ItemStock_GetCount(0, 32), 1);
    EXPECT_LT(ItemStock_GetCount(1, 32), 0);
}

TEST_F(CampItemsTest, SoldiersSwapTheirItemsAndMovesEarnNoPoints) {
    SetSoldierPara(3, SOLDIER_ITEM, 26);
    ClickPanelRow(1, 0); // soldier 1 (item 40)
    ClickPanelRow(0, 0); // soldier 3 (item 26)
    EXPECT_EQ(GetSoldierPara(1, SOLDIER_ITEM), 26);
    EXPECT_EQ(GetSoldierPara(3, SOLDIER_ITEM), 40);
    // Item 26 into a stock that has none: no point notice, as it is no find.
    ClickPanelRow(1, 0);
    ClickGridCell(1, 5);
    EXPECT_EQ(ItemStock_GetCount(0, 26), 1);
    EXPECT_EQ(PointGain, 0);
    EXPECT_EQ(PointNoticeTimer, 0);
}

TEST_F(CampItemsTest, GridKeysMoveAndDecide) {
    MenuFocus = 1;
    GridFocus = 1;
    GridKeyCell[1] = 0;
    Key(98); // item 30 of group 0 under the key cell
    EXPECT_EQ(CampPickItem, 30);
    Key(2);
    EXPECT_EQ(GridKeyCell[1], 1);
    Key(1); // first column of the right grid: to the left grid
    EXPECT_EQ(MenuFocus, 0);
    Key(0);
    Key(0); // from the top row out of the grid
    EXPECT_EQ(GridFocus, 0);
    Key(99);
    EXPECT_EQ(CampStep, CAMP_ITEMEXCHANGE);
}

TEST_F(CampGroupsTest, SwitchListMakesAGroupCurrent) {
    MakeGroup(0, kPlace, {1});
    MakeGroup(4, 99, {5, 6});
    CampStep = CAMP_SWITCHGROUP_LIST;
    Frame();
    CursorX = 100;
    CursorY = 32 + 32 + 10; // second row
    InputDecide = 1;
    EXPECT_EQ(CampSwitchGroup_Paint(), 4);
    EXPECT_EQ(g_NowGroup, 4);
    EXPECT_EQ(InputUsed, 1);

    // Keys: up to the first row, right moves the list to the right side.
    Frame();
    KeyNavMode = 1;
    NavCode = 0;
    EXPECT_EQ(CampGroupList_Paint(), -1);
    EXPECT_EQ(CampListRow, 0);
    NavCode = 3;
    CampGroupList_Paint();
    EXPECT_EQ(MenuFocus, 1);
    InputDecide = 1;
    EXPECT_EQ(CampGroupList_Paint(), 0);

    // Shift hides the list; cancel loads the current group's map.
    Frame();
    g_InputAction[46] = 1;
    InputDecide = KeyNavMode = 1;
    EXPECT_EQ(CampGroupList_Paint(), -1);
    EXPECT_EQ(InputUsed, 0);
    g_InputAction[46] = 0;
    Frame();
    NavCode = 99;
    EXPECT_EQ(CampGroupList_Paint(), -1);
    EXPECT_EQ(CampStep, CAMP_SWITCHGROUP_LOAD);
}

TEST_F(CampGroupsTest, LeaderKindAndRations) {
    MakeGroup(2, kPlace, {7, 8});
    SetSoldierPara(7, SOLDIER_CLASS, 12);
    EXPECT_EQ(Group_LeaderKind(2), 12);
    EXPECT_EQ(Group_LeaderKind(3), -1);
    EXPECT_EQ(Group_LeaderKind(-1), -1);
    g_NowGroup = 2;
    EXPECT_EQ(Group_RationFlags(), 0);
    SetSoldierPara(8, SOLDIER_ITEM, 52);
    EXPECT_EQ(Group_RationFlags(), 1);
    ItemStock_Add(2, 52, 1, false);
    EXPECT_EQ(Group_RationFlags(), 3);
}

} // namespace
