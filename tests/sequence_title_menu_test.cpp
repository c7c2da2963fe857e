// The save-slot list as the title menu and the camp lists: keys, hover,
// decide and cancel.
#include <gtest/gtest.h>

#include "mapplay/field_input.h"
#include "ui/screen_layout.h"
#include "ui/camp_menu.h"
#include "ui/title_menu.h"

namespace {

// Feeds keyboard, pointer and decide input to SaveSlot_List through globals, then checks its
// answer and the row left in CampListRow. The fixture sets a fixed layout with no input, and the
// tests call the list directly without running frames. In mode 0, the title menu, row -1 starts a
// new game, rows 0 to 9 are slots, row 10 answers -5, and -2 means nothing was chosen.
class SlotListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TopBarHeight = 0;
        g_iLogicalH = 960;
        DialogCenterX = 640;
        CursorX = CursorY = 0;
        KeyNavMode = 0;
        NavCode = -1;
        InputDecide = 0;
        InputUsed = 0;
        CampListRow = -1;
    }
    // Title list geometry with the values above: rows start at y 448.
    static int RowY(int row) { return 448 + 32 * row + 5; }
};

TEST_F(SlotListTest, TitleMenuAnswers) {
    struct Case {
        const char* name;
        int startRow;
        int navCode; // with keyboard navigation, -1 none
        int cursorY; // 0: pointer elsewhere
        bool decide;
        int expected;
        int rowAfter;
    };
    // NavCode 2 moves down and 0 moves up. RowY(-1) is 421, one row above the first slot, and
    // RowY(3) is 549.
    const Case cases[] = {
        {"start from the beginning", -1, -1, RowY(-1), true, -1, -1},
        {"a click off the list does nothing", -1, -1, 0, true, -2, -1},
        {"down to the last save", -1, 2, 0, true, 0, 0},
        {"up stops at the first row", -1, 0, 0, true, -1, -1},
        {"down to the settings row", 9, 2, 0, true, -5, 10},
        {"hover picks slot 3", -1, -1, RowY(3), true, 3, 3},
        {"no decide: nothing", 2, -1, 0, false, -2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh: an InputUsed of 1 left by the case before would block the next
        // decide.
        SetUp();
        CampListRow = c.startRow;
        if (c.navCode >= 0) {
            KeyNavMode = 1;
            NavCode = c.navCode;
        }
        if (c.cursorY) {
            CursorX = 640;
            CursorY = c.cursorY;
        }
        InputDecide = c.decide ? 1 : 0;
        EXPECT_EQ(SaveSlot_List(0), c.expected);
        EXPECT_EQ(CampListRow, c.rowAfter);
        if (c.navCode >= 0) {
            EXPECT_EQ(NavCode, -1); // the key code is consumed
        }
        EXPECT_EQ(InputUsed, c.expected != -2 ? 1 : 0);
    }
}

TEST_F(SlotListTest, PointerOverTheSettingsRowThenAClick) {
    CampListRow = 0;
    CursorX = 640;
    // This equals RowY(10): 448 + 320 + 5 = 773.
    CursorY = 448 + 325;
    EXPECT_EQ(SaveSlot_List(0), -2); // the pointer moves there first
    EXPECT_EQ(CampListRow, 10);
    InputDecide = 1;
    EXPECT_EQ(SaveSlot_List(0), -5);
}

TEST_F(SlotListTest, AnInputUsedElsewhereOrACancelDoesNotPickARow) {
    InputDecide = 1;
    InputUsed = 1;
    EXPECT_EQ(SaveSlot_List(0), -2);
    // 99 is the cancel code, and it is answered although InputUsed was set above.
    NavCode = 99;
    EXPECT_EQ(SaveSlot_List(0), 0);
    EXPECT_EQ(SaveSlot_List(2), 0);
}

TEST_F(SlotListTest, CampListsStayOnSlotRowsAndTheConfirmationShowsTheChosenSlot) {
    CampListRow = -1; // left by the title menu
    InputDecide = 1;
    KeyNavMode = 1;
    EXPECT_EQ(SaveSlot_List(1), 0);
    InputUsed = 0;
    // Down from row 9 stays at 9 here, while the title list goes on to row 10.
    CampListRow = 9;
    KeyNavMode = 1;
    NavCode = 2;
    EXPECT_EQ(SaveSlot_List(2), 9);
    CampChosenSlot = 4;
    InputUsed = 0;
    // Mode 3 answers with CampChosenSlot, 4, and not with the list row, which is still 9.
    EXPECT_EQ(SaveSlot_List(3), 4);
    EXPECT_EQ(InputUsed, 0); // the confirmation takes no input
}

} // namespace
