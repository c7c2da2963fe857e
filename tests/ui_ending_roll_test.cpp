// The ending roll: who is listed, the fate each soldier is shown with, and the skip after one pass;
// the slot list's place on screens of several heights.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapplay/field_input.h"
#include "game/grbuf.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "input/input.h"
#include "sequence/vl_web.h"
#include "ui/dialog.h"
#include "ui/title_menu.h"

namespace {

// Runs the ending roll on a save buffer that starts out all zero, with soldiers and group members
// written into it by each test. EndingRoll_Init marks and counts who is listed, EndingRoll_Fate
// turns one soldier's record into a line of text and a portrait number (-1 for none), and
// EndingRoll_Step moves the roll one frame. The last test uses the same screen and pointer globals
// to check SaveSlot_List. Reset() runs before and after each test because the buffer and the
// globals are shared.
class EndingRollTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        TitleMenu_ResetState();
        GameStep = STEP_RESET;
        g_iLogicalW = 1280;
        g_iLogicalH = 800;
        TopBarHeight = 0;
        DialogCenterX = 640;
        std::memset(g_InputAction, 0, sizeof g_InputAction);
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
    }
    // Writes a member slot, a 16-bit little-endian value. A soldier is stored as his number plus
    // one, so 6 stands for soldier 5, and a zeroed slot names nobody.
    static void SetMember(int group, int slot, int value) {
        PutU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + group * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS + 2 * slot,
                 static_cast<uint16_t>(value));
    }
};

TEST_F(EndingRollTest, SetUpMarksPlayerSoldiersOnlyAndCountsTheListed) {
    SetMember(0, 0, 6);    // soldier 5
    SetMember(0, 1, 1005); // a named character: no soldier record
    SetMember(3, 0, 11);   // soldier 10
    SetMember(20, 0, 21);  // soldier 20, in a group of the others
    // Soldier 30 is in no group but already carries mark 1, so he is listed as well: 5, 10 and 30
    // make the count of 3. Soldier 20 stays unmarked and is not counted.
    SetSoldierPara(30, 6, 1);
    SetSoldierPara(450, 6, 1); // past the soldiers with names: never listed
    GrBuf before = grbuf;
    EndingRoll_Init();
    EXPECT_EQ(RollCount, 3);
    EXPECT_EQ(GetSoldierPara(5, 6), 2);
    EXPECT_EQ(GetSoldierPara(10, 6), 2);
    EXPECT_EQ(GetSoldierPara(20, 6), 0);
    // Undoes the two expected marks, which were 0 in the copy, so that the comparison fails on any
    // other byte that Init changed.
    SetSoldierPara(5, 6, 0);
    SetSoldierPara(10, 6, 0);
    EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0) << "nothing else is written";
}

TEST_F(EndingRollTest, FatesByStatusPlaceAndFoe) {
    // The expected name is looked up the same way as the place number is resolved; a negative
    // result means there is no name, and the text for an unknown place is expected.
    const int aliased = Dialog_PlaceOf(141);
    const std::string far = aliased >= 0 ? PlaceNameTable[aliased] : "知らない場所";
    const std::string p3 = PlaceNameTable[3];
    const std::string p0 = PlaceNameTable[0];
    // Status bits come first: 0x20 reads as captured, 0x10 as retired, 0x40 as dead. With status 0
    // and mark 2 the place and the kills decide: place 0 without kills is staying at home, place 0
    // with 3 enemies is a return with the counts. For the dead, killer 66 gives portrait 24 and
    // the text stops after the place, while 0 and 70 give the full sentence and no portrait.
    struct Case {
        int status, mark, place, enemies, monsters, killer;
        std::string text;
        int portrait;
    } cases[] = {
        {0, 1, 3, 0, 0, 0, p3 + " にて　はぐれた", -1},
        {0x80, 2, 3, 0, 0, 0, p3 + " にて　はぐれた", -1},
        {0x20, 2, 3, 0, 0, 0, p3 + " にて　捕まった", -1},
        {0x10, 2, 3, 0, 0, 0, p3 + " にて　リタイア", -1},
        {0, 2, 0, 0, 0, 0, "留守を守った", -1},
        {0, 2, 0, 3, 0, 0, p0 + " より生還  倒した敵：3、魔物：0", -1},
        {0, 2, 141, 0, 2, 0, far + " で行方不明  倒した敵：0、魔物：2", -1},
        {0x40, 2, 3, 0, 0, 66, p3 + " にて", 24},
        {0x40, 2, 3, 0, 0, 0, p3 + " にて　帰らぬ人になる", -1},
        {0x40, 2, 3, 0, 0, 70, p3 + " にて　帰らぬ人になる", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetSoldierPara(7, 0, c.status);
        SetSoldierPara(7, 6, c.mark);
        SetSoldierPara(7, 7, c.place);
        SetSoldierPara16(7, 22, c.enemies);
        SetSoldierPara16(7, 24, c.monsters);
        SetSoldierPara(7, 19, c.killer);
        char fate[64];
        EXPECT_EQ(EndingRoll_Fate(7, fate), c.portrait);
        EXPECT_EQ(std::string(fate), c.text);
    }
}

TEST_F(EndingRollTest, RunsOnceBeforeTheSkipAndThenRepeats) {
    SetSoldierPara(1, 6, 1);
    SetSoldierPara(2, 6, 1);
    EndRollPictureTried = 1; // no portrait sheet in this test
    GameStep = STEP_ENDROLL;
    // Steps in one pass: two rows of 64, the screen height of 800 and the 64 by which the counter
    // starts below zero, 992 in all. The loop allows one step more and ends as soon as EndRollDone
    // is set.
    const int pass = 2 * 64 + g_iLogicalH + 64;
    // On for the first step only. The check at the top of the next turn shows that it does not
    // leave the roll before a pass is complete.
    g_InputAction[44] = 1;
    for (int i = 0; i <= pass && !EndRollDone; ++i) {
        EXPECT_EQ(GameStep, STEP_ENDROLL) << "frame " << i;
        EndingRoll_Step();
        if (i == 0) g_InputAction[44] = 0;
    }
    ASSERT_EQ(EndRollDone, 1);
    EXPECT_EQ(RollCount, 2);
    EXPECT_EQ(RollCounter, -64); // back at the start
    // A click beside the skip button does nothing; on it, the ending is left.
    CursorX = g_iLogicalW - 300;
    CursorY = g_iLogicalH - 100;
    InputDecide = 1;
    EndingRoll_Step();
    EXPECT_EQ(GameStep, STEP_ENDROLL);
    // Only x changes, from 980 to 1130. The decide latch is not set again, so this step relies on
    // the miss having left the input unused.
    CursorX = g_iLogicalW - 150;
    EndingRoll_Step();
    EXPECT_EQ(GameStep, STEP_NEWGAMEAFTEREND);
    EXPECT_EQ(InputUsed, 1);
}

TEST_F(EndingRollTest, SlotListKeepsAboveTheScreenBottom) {
    // For type 0 the dialog's top follows the screen height, 272 above the bottom (800 - 272 =
    // 528), and the rows start higher on the lowest screen. Types 1 and 2 keep fixed positions at
    // the heights tried.
    struct Case {
        int height, type, dialogTop, firstRowY;
    } cases[] = {
        {800, 0, 528, 416}, {960, 0, 688, 448}, {1080, 0, 808, 448},
        {800, 1, 432, 96},  {960, 2, 432, 96},  {1080, 1, 432, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " type " << c.type);
        g_iLogicalH = c.height;
        CampListRow = c.type == 0 ? -1 : 0;
        CursorX = DialogCenterX;
        // Rows are 32 high, so this is 5 pixels into the fourth row; with a first row at 416 the
        // pointer is at 517.
        CursorY = c.firstRowY + 3 * 32 + 5; // over slot 3
        InputDecide = 1;
        InputUsed = 0;
        EXPECT_EQ(SaveSlot_List(c.type), 3);
        EXPECT_EQ(SaveDialogTop, c.dialogTop);
    }
}

} // namespace
