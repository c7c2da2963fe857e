// The camp's state machine driven through the input latches: the command menu, the save/load panel,
// saving into a slot, the two restart questions, the quit question and the dismiss question.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "mapplay/field_input.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "sequence/save_load.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "render/texture.h"
#include "shell/shell.h"
#include "ui/camp_menu.h"
#include "ui/camp_settings.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"
#include "ui/title_menu.h"
#include "support/gamedata_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test writes CampStep and a row or cursor global, runs single frames through Press and
// checks which step results. Latches, dialog values and the game buffer are globals that outlive a
// test, so Reset brings them to one known state before and after it. Save files go to a temporary
// folder made in SetUp and removed in TearDown. Press runs Camp_Step and then Camp_Confirm on the
// same latches, so a step and its question are served in one frame.
class CampTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/velmora-camp-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s", dir_.c_str());
        Reset();
        g_lpUiTex[10] = GfxCreateTexture(64, 64); // the save/load plate
    }
    void TearDown() override {
        Reset();
        ReleaseAllTextures();
        g_szSaveDir[0] = 0;
        fs::remove_all(dir_);
    }
    static void Reset() {
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        CampMenu_ResetState();
        TitleMenu_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        CampStep = CAMP_IDLE;
        GameStep = STEP_CAMP;
        UiState = UI_NONE;
        TopBarHeight = 0;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        DialogCenterX = 640;
        DialogCenterY = 480;
        g_Difficulty = 2;
        NoticeCode = -1;
        NoticeTimer = 0;
        g_bGrbufValid = 0;
        // A nonzero play time marks a slot as used, so zeros make the whole list empty.
        for (int& t : SaveSlotPlayTime)
            t = 0;
        Frame();
    }
    // One frame's latches: nothing pressed, keys not in use, the pointer in a corner.
    static void Frame() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 1;
    }
    // The camp's step and questions for one frame with a decide key (or cancel) pressed.
    static void Press(int nav = 98) {
        Frame();
        // Key mode makes the row and cursor globals count instead of the pointer, which Frame left
        // at (1, 1). Code 98 is decide and goes through InputDecide with NavCode at -1; another
        // code, such as 99 for cancel, goes through NavCode alone.
        KeyNavMode = 1;
        InputDecide = nav == 98 ? 1 : 0;
        NavCode = nav == 98 ? -1 : nav;
        Camp_Step();
        Camp_Confirm();
    }
    std::string dir_;
};

TEST_F(CampTest, MenuRowsLeadToTheirSteps) {
    const CampStepValue steps[] = {CAMP_DEPLOY,      CAMP_EXCHANGE, CAMP_NEWLEADER,    CAMP_ITEMEXCHANGE,
                                   CAMP_SWITCHGROUP, CAMP_SAVELOAD, CAMP_POINTEXCHANGE};
    for (int row = 0; row < 7; ++row) {
        CampStep = CAMP_MENU;
        CampMenuRow = row;
        Press();
        EXPECT_EQ(CampStep, steps[row]) << "row " << row;
    }
    // A click off the menu does nothing.
    CampStep = CAMP_MENU;
    // Frame leaves KeyNavMode at 0, so this decide is a click at (1, 1). Press would turn key mode
    // on and take the row instead.
    Frame();
    InputDecide = 1;
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_MENU);
    EXPECT_EQ(InputUsed, 0);
}

TEST_F(CampTest, IdleAsksAboutThePutAsideSoldiersFirst) {
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_MENU);
    CampStep = CAMP_IDLE;
    SetGroupPara(GROUP_PUTASIDE, 1, 2);
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_DISMISS);
    DialogCursor = 1; // no
    Press();
    EXPECT_EQ(CampStep, CAMP_EXCHANGE_RUN);
}

TEST_F(CampTest, SaveIntoASlotReturnsToThePanel) {
    CampStep = CAMP_SAVELOAD;
    // This step needs no key: it moves on to the panel and sets the pick to row 0, which the next
    // press takes as saving.
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_SAVELOAD_PANEL);
    EXPECT_EQ(CampPickRow, 0);
    Press();
    ASSERT_EQ(CampStep, CAMP_SAVELIST);
    CampListRow = 3;
    Press();
    // The press that picks the slot must not also answer the question it opens, although
    // Camp_Confirm runs in the same frame.
    ASSERT_EQ(CampStep, CAMP_SAVE_ASK);
    EXPECT_EQ(CampChosenSlot, 3);
    DialogCursor = 0; // yes
    Press();
    EXPECT_EQ(CampStep, CAMP_SAVELOAD);
    EXPECT_EQ(NoticeCode, NOTICE_SAVED);
    // Saving into slot 3 writes the file numbered 0 as well as its own.
    EXPECT_TRUE(fs::exists(dir_ + "/Vlms_data_0.sav"));
    EXPECT_TRUE(fs::exists(dir_ + "/Vlms_data_3.sav"));
    EXPECT_EQ(DialogOpen, 0);
}

TEST_F(CampTest, ASaveThatCannotBeWrittenIsReported) {
    // Built from dir_ and not from g_szSaveDir, since snprintf must not read from the buffer it
    // writes.
    std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s/missing/folder", dir_.c_str());
    Camp_SaveGame(4);
    EXPECT_EQ(NoticeCode, NOTICE_SAVEFAILED);
    EXPECT_EQ(NoticeTimer, 16);
}

// A slot that cannot be loaded, with a good automatic save beside it: the game that is played stays
// (the automatic save is not taken in its place) and the player is told.
TEST_F(CampTest, ALoadThatCannotBeReadKeepsTheGameAndSaysSo) {
    g_NowMap = 14;
    GdGroup(0)[0] = 14;
    ASSERT_TRUE(ParaSave_Auto());
    ASSERT_TRUE(ParaLoad_Auto()); // the automatic save is one the load takes
    struct Case {
        const char* name;
        int map; // of group 0 in slot 5; -1: no file
    } cases[] = {{"no file", -1}, {"its group on a map outside the world", 250}};
    for (const Case& c : cases) {
        fs::remove(dir_ + "/Vlms_data_5.sav");
        if (c.map >= 0) {
            GdGroup(0)[0] = static_cast<std::uint8_t>(c.map);
            ASSERT_TRUE(ParaSave_Slot(5)) << c.name;
            GdGroup(0)[0] = 14;
        }
        SetSoldierPara(3, 9, 12);
        ItemBuffa_Set(1800);
        const GrBuf before = grbuf;
        SaveSlotPlayTime[5] = 100; // listed as used when the list was read
        NoticeCode = -1;
        GameStep = STEP_CAMP;
        CampStep = CAMP_LOADLIST;
        CampListRow = 5;
        Press();
        EXPECT_EQ(GameStep, STEP_CAMP) << c.name;
        EXPECT_EQ(CampStep, CAMP_LOADLIST) << c.name;
        EXPECT_EQ(NoticeCode, NOTICE_LOADFAILED) << c.name;
        EXPECT_EQ(g_bGrbufValid, 1) << c.name;
        EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0) << c.name;
        // Read again, the list shows the slot as unreadable.
        GetSaveSlotInfo(5);
        EXPECT_EQ(SaveSlotPlayTime[5], 0) << c.name;
    }
}

TEST_F(CampTest, RestartAsksTwiceAndQuitNoStaysInCamp) {
    CampStep = CAMP_SAVELOAD_PANEL;
    CampPickRow = 2;
    Press();
    ASSERT_EQ(CampStep, CAMP_RESTART_ASK);
    DialogCursor = 0;
    Press();
    ASSERT_EQ(CampStep, CAMP_RESTART_ASK2);
    DialogCursor = 0;
    Press();
    EXPECT_EQ(GameStep, STEP_CAMPNEWGAME);
    EXPECT_EQ(g_Difficulty, 1);

    GameStep = STEP_CAMP;
    CampStep = CAMP_QUIT;
    DialogOpen = 1;
    DialogCursor = 1; // no
    Press();
    EXPECT_EQ(CampStep, CAMP_IDLE);
    EXPECT_EQ(GameStep, STEP_CAMP);
}

TEST_F(CampTest, SettingsRowsChangeTheirSettingOrClose) {
    // Rows 1 and 2 use the pick as a new value and stay in the window. Rows 3 and 4 use it to
    // choose where to go: row 4 leads to the quit question with 1 and to idle with 0.
    struct Case {
        int row, pick;
        CampStepValue step;
    } cases[] = {{1, 1, CAMP_SETTINGS}, {2, 1, CAMP_SETTINGS}, {3, 0, CAMP_SOUNDSCREEN},
                 {3, 1, CAMP_IDLE},     {4, 1, CAMP_QUIT},     {4, 0, CAMP_IDLE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " pick " << c.pick);
        CampStep = CAMP_SETTINGS;
        CampSettingsRow = c.row;
        MenuFocus = 1;
        CampPickRow = c.pick;
        ShowPlaceNames = 1;
        Press();
        EXPECT_EQ(CampStep, c.step);
        if (c.row == 1) {
            EXPECT_EQ(CampBackAllmap, 1);
        }
        if (c.row == 2) {
            EXPECT_EQ(ShowPlaceNames, 0);
        }
    }
    CampBackAllmap = 0;
    AllmapKind = 0;
    ShowPlaceNames = 1;
    CampStep = CAMP_SETTINGS;
    Press(99);
    EXPECT_EQ(CampStep, CAMP_IDLE);
}

} // namespace
