// The member command menu driven through the input latches (spells, songs, whips, costumes, the flying
// form, cancel), the table look-ups with rows from the save, and the class change over several frames.
#include "mapplay/field_input.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "render/draw.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "support/combat_fixture.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "mapplay/map_command_entry.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Shared set-up for the menu tests: all UI state is reset, the logical screen is 1280 x 960, and
// team 0, unit 0 is under control. Tests drive the menu by setting the input latches and then
// calling MemberCommandMenu_Paint, which handles the input as well as the drawing, so one call is
// one frame.
class MemberMenu : public CombatFixture {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    // Stays false on a machine where FontInit fails; the tests then skip the texel colour checks
    // and still run everything else.
    static inline bool fonts = false;
    RecordingDevice rec;

    void SetUp() override {
        CombatFixture::SetUp();
        States_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        MemberCommand_ResetState();
        // Canvas slot 0 is the one RowTexels locks, so it has to exist before a test reads drawn
        // text back.
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        ScreenLayout_ResetState();
        g_fDrawScale = 1.0f;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = 60;
        ToolBar_Layout();
        DialogCenterX = 640;
        DialogCenterY = 480;
        SceneMode = SCENE_MAPPLAY;
        Release();
        Control_Team = 0;
        Control_Hito = 0;
    }
    void TearDown() override {
        Release();
        ReleaseAllTextures();
        Control_Hito = -1;
        Control_Team = 0;
        ScreenLayout_ResetState();
        MemberCommand_ResetState();
        ScreenText_ResetState();
        Dialog_ResetState();
        States_ResetState();
        CombatFixture::TearDown();
    }
    static void Release() {
        // Clears the latches to a frame without input: NavCode -1 means no key, and the pointer at
        // (0, 0) is above the menu, which starts at TopBarHeight. InputUsed has to be cleared too,
        // because the menu ignores a decide that is already used.
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
    }
    // The controlled unit in slot 0 with a character and its flag words.
    static Hito* Member(int chn, int lv = 1) {
        Hito* h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
        // CHN and LV are filled in before ApplyCharaFlags, so that the flags are worked out for
        // the character under test and not for whatever Place left.
        h->CHN = chn;
        h->LV = lv;
        h->ApplyCharaFlags();
        return h;
    }
    static int MenuX() { return ToolbarLayout[TB_MEMBERCOMMAND]; }
    // The pointer over row r of the menu.
    static void Point(int r) {
        CursorX = MenuX() + 12;
        // Rows are 28 units high and + 14 hits the middle: row 3 gives 60 + 84 + 14 = 158.
        CursorY = TopBarHeight + 28 * r + 14;
    }
    // One frame with a click on row r.
    static void Click(int r) {
        Release();
        Point(r);
        InputDecide = 1;
        MemberCommandMenu_Paint();
    }
    // Canvas texels of colour rgb in the band of menu row r (the canvas is at twice the logical size).
    static int RowTexels(int r, uint32_t rgb) {
        // For row 1 the band starts at 2 * (60 + 11 + 28) = 198 and is 40 texels high. Rows are 56
        // texels apart, so the bands of two rows never overlap and a colour is counted for one row
        // only.
        const int x0 = 2 * (MenuX() + 8), y0 = 2 * (TopBarHeight + 11 + 28 * r);
        const uint32_t* px = GfxLockTexture(g_lpddsBaseTex[0]);
        int n = 0;
        // The mask drops the alpha byte, so only texels of exactly this RGB count; blended glyph
        // edges do not.
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 300; ++x)
                n += (px[size_t(y) * CANVAS_SIZE + size_t(x)] & 0xFFFFFF) == rgb;
        GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
        return n;
    }
    // The highlight outline's top edge lies at the row's y + 6.
    bool HighlightAt(int r) const {
        // Row 2 gives 60 + 6 + 56 = 122. These are whole numbers that a float holds exactly, so
        // comparing with == is sound.
        const float y = float(TopBarHeight + 6 + 28 * r);
        for (const RecordedLine& l : rec.lines)
            if (l.argb0 == 0xFFF0F0F0 && l.y0 == y && l.y1 == y && l.x0 == float(MenuX() + 4)) return true;
        return false;
    }
};

TEST_F(MemberMenu, LookUpsTakeOnlyTheirRows) {
    // Spells exist for rows 0 to 10 and ignore the level; songs end at row 5. In song row 3 the
    // parameter changes from 82 to 65 exactly at level 70. A row outside a table yields type -1
    // and parameter 0, and the INT_MIN and INT_MAX rows show that both ends are checked before
    // indexing.
    const struct {
        int row, level, spell, songType, songParam;
    } cases[] = {
        {0, 1, 8, 16, 85},  {3, 69, 18, 15, 82},     {3, 70, 18, 15, 65},      {5, 99, 13, 14, 62},
        {8, 1, 0, -1, 0},   {10, 1, 7, -1, 0},       {-1, 1, -1, -1, 0},       {6, 70, 14, -1, 0},
        {11, 1, -1, -1, 0}, {INT_MIN, 1, -1, -1, 0}, {INT_MAX, 80, -1, -1, 0}, {1, INT_MIN, 4, 16, 87},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " level " << c.level);
        EXPECT_EQ(Spell_ActionType(c.row), c.spell);
        EXPECT_EQ(Song_ActionType(c.row, c.level), c.songType);
        EXPECT_EQ(Song_ActionParam(c.row, c.level), c.songParam);
    }
}

TEST_F(MemberMenu, ASkillRowFromTheSaveOutOfRangeCastsNothing) {
    // 11 is one past the last spell row and 6 one past the last song row; the other values lie
    // below zero or far outside.
    const struct { int chn, skill; } cases[] = {{0, 11}, {0, -1}, {0, 4000}, {74, 6}, {74, -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chn << " skill " << c.skill);
        Magic_Reset();
        // Level 80 keeps a low level from being the reason for the refusal.
        Hito* h = Member(c.chn, 80);
        h->iSkill = c.skill;
        EXPECT_FALSE(h->UseSkill(12, 12));
        EXPECT_EQ(h->CHN, c.chn);
        // The refusal has to come before any cost is charged: neither fatigue nor cool-down may
        // move when nothing is cast.
        EXPECT_EQ(h->iFatigue, 0);
        EXPECT_EQ(h->iCoolDown, 0);
        for (const Magic& m : MagicPool)
            EXPECT_EQ(m.life, 0);
    }
}

TEST_F(MemberMenu, SpellRowsFollowThePointerAndTheFlag) {
    // The pointer's y below the window's top: row centres, and the margin under the last row.
    const struct {
        // Without the flag the list ends at row 8, with it at row 10. The 12 units under the last
        // row still belong to it: dy 28 * 9 + 11 = 263 would be row 9 by division, but counts as
        // row 8.
        bool meteor;
        int dy, row;
    } cases[] = {{false, 14, 0},          {false, 28 * 4 + 1, 4},   {false, 28 * 8 + 27, 8},
                 {false, 28 * 9 + 11, 8}, {true, 28 * 10 + 14, 10}, {true, 28 * 11 + 11, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meteor << " dy " << c.dy);
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        if (c.meteor) ItemBuffa_Set(1959);
        Member(0);
        UiState = UI_MEMBERCOMMAND;
        rec.Clear();
        Release();
        CursorX = MenuX() + 12;
        CursorY = TopBarHeight + c.dy;
        MemberCommandMenu_Paint();
        EXPECT_EQ(MenuRow, c.row);
        EXPECT_EQ(MouseOnList, 1);
        EXPECT_TRUE(HighlightAt(c.row));
        // SpellText holds the hints SPELL_ROWS entries after the row names, so the hint of row 4
        // is entry SPELL_ROWS + 4.
        EXPECT_STREQ(HintText, SpellText[SPELL_ROWS + c.row]);
        EXPECT_EQ(UiState, UI_MEMBERCOMMAND) << "no decide, no change";
    }
    // Below the window the pointer leaves the row where it was.
    CursorY = TopBarHeight + 28 * 11 + 12;
    // The pointer is now at dy 320, one unit lower than the 319 that still hit row 10 in the last
    // case.
    MemberCommandMenu_Paint();
    EXPECT_EQ(MouseOnList, 0);
    EXPECT_EQ(MenuRow, 10);
    // The pointer is off the list here, so the step from row 10 to row 8 can only come from the
    // clamp in the paint itself. Without it MenuRow would point past the nine rows left.
    ItemBuffa_Clear(1959);
    MemberCommandMenu_Paint();
    EXPECT_EQ(MenuRow, 8) << "clamped into the shorter list";
}

TEST_F(MemberMenu, KeysMoveTheRowAndDecide) {
    Hito* h = Member(0);
    UiState = UI_MEMBERCOMMAND;
    CursorX = CursorY = 0; // pointer away from the menu
    KeyNavMode = 1;
    // Code 2 moves down, 0 moves up and -1 is no key. The second 0 on row 0 shows that the
    // highlight stops at the top instead of wrapping.
    const struct { int nav, row; } steps[] = {{2, 1}, {2, 2}, {0, 1}, {0, 0}, {0, 0}, {-1, 0}};
    for (const auto& s : steps) {
        NavCode = s.nav;
        MemberCommandMenu_Paint();
        EXPECT_EQ(MenuRow, s.row);
        EXPECT_EQ(NavCode, -1) << "the code is consumed";
        EXPECT_EQ(MouseOnList, 0);
    }
    NavCode = 2;
    MemberCommandMenu_Paint();
    // Down and decide arrive in the same frame. The highlight stands on row 1, and the result is
    // skill 2, so the move has to be handled before the decision.
    NavCode = 2;
    InputDecide = 1;
    MemberCommandMenu_Paint();
    EXPECT_EQ(h->iSkill, 2);
    EXPECT_EQ(MemberCommandSel, 2);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(InputUsed, 1);
    EXPECT_EQ(h->CHN, 0);
}

TEST_F(MemberMenu, ChoosingASpellSetsOnlyTheSkill) {
    Hito* h = Member(0);
    // The selection is taken from iSkill when the menu is painted, which is why a plain frame
    // without input is enough to get MemberCommandSel 1.
    h->iSkill = 1;
    UiState = UI_MEMBERCOMMAND;
    Release();
    MemberCommandMenu_Paint();
    EXPECT_EQ(MemberCommandSel, 1);
    if (fonts) {
        EXPECT_GT(RowTexels(1, 0xDC6400), 0) << "the current command in orange";
        EXPECT_EQ(RowTexels(0, 0xDC6400), 0);
        EXPECT_GT(RowTexels(0, 0xDCDCDC), 0);
    }
    Click(7);
    EXPECT_EQ(h->iSkill, 7);
    EXPECT_EQ(MemberCommandSel, 7);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(h->CHN, 0) << "no cast, no change of form";
    for (const Magic& m : MagicPool)
        EXPECT_EQ(m.life, 0);
}

TEST_F(MemberMenu, TransformTakesOffAndLandsWhereTheBodyFits) {
    Hito* h = Member(0);
    UiState = UI_MEMBERCOMMAND;
    Click(3);
    EXPECT_EQ(h->CHN, FORM_FLYING) << "at once, without a cast";
    EXPECT_EQ(h->iSkill, 3);
    // A change of form leaves bit 0x80 set in iHmFlag6; other tests use this to tell a real change
    // from a mere new skill row.
    EXPECT_NE(h->iHmFlag6 & 0x80, 0u);
    EXPECT_NE(h->iHmFlag2 & 0x1000, 0u);
    EXPECT_EQ(h->iCoolDown, 0);

    // In the air every row but 変身 is grey, and whatever row is decided the member wants to land.
    h->iSkill = 0;
    UiState = UI_MEMBERCOMMAND;
    Release();
    MemberCommandMenu_Paint();
    if (fonts) {
        EXPECT_GT(RowTexels(3, 0xDC6400), 0);
        EXPECT_GT(RowTexels(0, 0x505050), 0);
        EXPECT_EQ(RowTexels(0, 0xDC6400), 0);
    }
    FieldBlock(10, 11); // the row under the body's top cell
    // Row 6 is clicked, yet the skill becomes 3: in the air any decision is turned into the
    // landing. The menu closes even when the landing is blocked.
    Click(6);
    EXPECT_EQ(h->iSkill, 3);
    EXPECT_EQ(MemberCommandSel, 3);
    EXPECT_EQ(h->CHN, FORM_FLYING) << "blocked: stays in the air";
    EXPECT_EQ(NoticeCode, NOTICE_CANNOTLAND);
    EXPECT_EQ(NoticeTimer, 8);
    EXPECT_EQ(UiState, UI_NONE);

    // Clears the cell (10, 11) blocked above, so the same decision can now succeed.
    mapatrdata[10 + 11 * g_MapCellsX] = 0;
    // Set back so that the -1 checked at the end means the landing raised no notice, and not that
    // an old one is left.
    NoticeCode = -1;
    UiState = UI_MEMBERCOMMAND;
    Click(0);
    EXPECT_EQ(h->CHN, 0);
    EXPECT_EQ(h->iSkill, 3);
    EXPECT_EQ(NoticeCode, -1);
}

TEST_F(MemberMenu, SongsAndWhipsListThreeOrFiveRows) {
    const struct {
        // Level 50 is the last with three rows and 51 the first with five.
        int chn, lv, rows;
        const char* const* text;
    } cases[] = {{74, 50, 3, SongText}, {74, 51, 5, SongText}, {72, 50, 3, WhipText}, {72, 99, 5, WhipText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chn << " LV " << c.lv);
        Hito* h = Member(c.chn, c.lv);
        h->iSkill = 0;
        UiState = UI_MEMBERCOMMAND;
        // Six steps down are more than the longest list needs, so the highlight must stop on the
        // last row. MenuRow is not reset between cases: the third starts on row 4 of the five-row
        // list before and has to be brought back to row 2.
        for (int k = 0; k < 6; ++k) {
            Release();
            KeyNavMode = 1;
            NavCode = 2;
            MemberCommandMenu_Paint();
        }
        EXPECT_EQ(MenuRow, c.rows - 1);
        // Hints start at entry 6 in both tables, whatever the number of rows listed: three rows
        // end at entry 8, five rows at entry 10.
        EXPECT_STREQ(HintText, c.text[6 + c.rows - 1]);
        Click(c.rows - 1);
        EXPECT_EQ(h->iSkill, c.rows - 1);
        EXPECT_EQ(h->CHN, c.chn);
        EXPECT_EQ(UiState, UI_NONE);
    }
}

TEST_F(MemberMenu, CostumesListedByTheirFlags) {
    ItemBuffa_Set(1960);
    ItemBuffa_Set(1962);
    Hito* h = Member(83);
    // The skill disagrees with the costume on purpose: the selected row must come from CHN 83.
    h->iSkill = 0;
    UiState = UI_MEMBERCOMMAND;
    Release();
    Point(3);
    MemberCommandMenu_Paint();
    EXPECT_EQ(MemberCommandSel, 3) << "the worn ゴジグルミ";
    // List rows are not table entries. One entry before this costume is not listed, so row 3 shows
    // entry 4.
    EXPECT_STREQ(HintText, CostumeText[COSTUME_ROWS + 4]);
    Release();
    CursorX = MenuX() + 12;
    CursorY = TopBarHeight + 28 * 4 + 11; // the margin under the last row
    MemberCommandMenu_Paint();
    EXPECT_EQ(MouseOnList, 1);
    EXPECT_EQ(MenuRow, 3) << "four costumes listed";

    Click(2);
    EXPECT_EQ(h->CHN, 79);
    EXPECT_EQ(h->iSkill, 2);
    EXPECT_NE(h->iHmFlag2 & 0x8000, 0u);
    UiState = UI_MEMBERCOMMAND;
    Click(3);
    EXPECT_EQ(h->CHN, 83);
    // The skill stores the list row, 3, and not the table entry, 4.
    EXPECT_EQ(h->iSkill, 3);

    // The costume worn: only the skill row changes.
    h->iHmFlag6 = 0;
    h->iSkill = 0;
    UiState = UI_MEMBERCOMMAND;
    Click(3);
    EXPECT_EQ(h->CHN, 83);
    EXPECT_EQ(h->iSkill, 3);
    EXPECT_EQ(h->iHmFlag6, 0u) << "no change of form";

    // Characters 82 and 83 share row 3; the others have a row each.
    const struct { int chn, sel; } worn[] = {{80, 0}, {81, 1}, {79, 2}, {82, 3}, {83, 3}};
    for (const auto& w : worn) {
        h->CHN = w.chn;
        UiState = UI_MEMBERCOMMAND;
        Release();
        MemberCommandMenu_Paint();
        EXPECT_EQ(MemberCommandSel, w.sel) << w.chn;
    }
}

TEST_F(MemberMenu, CancelAndInputsThatDoNotCount) {
    Hito* h = Member(0);
    h->iSkill = 2;
    // The command is a toggle: this first call opens the menu and the second one, further down,
    // closes it.
    ASSERT_TRUE(Cmd_MemberCommand());
    EXPECT_EQ(UiState, UI_MEMBERCOMMAND);
    Release();
    MemberCommandMenu_Paint();
    // A click outside the menu without keys, or an input already used, does nothing.
    CursorX = MenuX() - 20;
    CursorY = 400;
    InputDecide = 1;
    MemberCommandMenu_Paint();
    EXPECT_EQ(UiState, UI_MEMBERCOMMAND);
    // InputDecide is still 1 from the frame before and the pointer is now on a valid row, so
    // InputUsed alone holds the click back.
    Point(5);
    InputUsed = 1;
    MemberCommandMenu_Paint();
    EXPECT_EQ(UiState, UI_MEMBERCOMMAND);
    EXPECT_EQ(h->iSkill, 2);
    // The command button again closes the menu unchanged.
    Release();
    ASSERT_TRUE(Cmd_MemberCommand());
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(h->iSkill, 2);
}

TEST_F(MemberMenu, NothingWithoutAControlledUnit) {
    Member(0);
    // No unit at all, then slot numbers other than the 0 where the member stands. The menu neither
    // draws nor closes.
    const int units[] = {-1, 1, 100};
    for (int u : units) {
        Control_Hito = u;
        UiState = UI_MEMBERCOMMAND;
        rec.Clear();
        Click(2);
        EXPECT_TRUE(rec.quads.empty());
        EXPECT_TRUE(rec.lines.empty());
        EXPECT_EQ(UiState, UI_MEMBERCOMMAND);
        // The click is left unused, so it remains available to whatever reads the latches next.
        EXPECT_EQ(InputUsed, 0);
        Member_SetForm(68);
        EXPECT_EQ(TeamManeger::GetHitoSlot(0)->CHN, 0);
    }
    // Control passed to a soldier without commands: the menu closes and his skill stays.
    Control_Hito = 0;
    Hito* soldier = Member(3);
    soldier->iSkill = 5;
    UiState = UI_MEMBERCOMMAND;
    rec.Clear();
    Click(1);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(soldier->iSkill, 5);
    EXPECT_TRUE(rec.quads.empty());
    // Slot 0 holds a valid member again, so the two calls below are refused for the form number
    // alone.
    soldier->CHN = 0;
    Member_SetForm(100);
    Member_SetForm(-1);
    EXPECT_EQ(TeamManeger::GetHitoSlot(0)->CHN, 0);
}

// Drives ClassChange_Run frame by frame. ClassChangeA is the phase: 0 searches, 1 announces the
// new class, 2 asks the yes/no question. ClassChangeB is the member slot the search looks at next,
// and ClassChangeUnit is the unit being asked.
class ClassChange : public MemberMenu {
  protected:
    // A member of the commanded team in member slot s.
    static Hito* Slot(int i, int s, int chn, int lv) {
        // Units stand three cells apart, unit 2 at x 16, so no two are placed on the same cell.
        Hito* h = Place(i, 10 + 3 * i, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
        h->CHN = chn;
        h->LV = lv;
        h->iMemberNo = s;
        h->ApplyCharaFlags();
        return h;
    }
    // Frames until the announcement takes a click, then the click.
    static void Accept() {
        // Needs phase 1 on entry. Ten frames with a click are ignored and the eleventh opens the
        // question, with the cursor on no.
        for (int f = 0; f < 10; ++f) {
            Release();
            InputDecide = 1;
            ClassChange_Run();
            ASSERT_EQ(ClassChangeA, 1) << "no input during the delay";
        }
        Release();
        InputDecide = 1;
        ClassChange_Run();
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // may just follow from this one.
        ASSERT_EQ(ClassChangeA, 2);
        EXPECT_EQ(DialogOpen, 1);
        EXPECT_EQ(DialogCursor, 1);
    }
    // The question answered with the keys: up for yes, down for no.
    static void Answer(bool yes) {
        Release();
        KeyNavMode = 1;
        // The cursor starts at 1, no: up brings it to 0, yes, and down leaves it at 1. The
        // decision follows in a frame of its own.
        NavCode = yes ? 0 : 2;
        ClassChange_Run(); // moves the cursor
        Release();
        KeyNavMode = 1;
        InputDecide = 1;
        ClassChange_Run();
        EXPECT_EQ(ClassChangeA, 0);
        EXPECT_EQ(DialogOpen, 0);
        // The answer has to be consumed here, or it would decide the next member's question as
        // well.
        EXPECT_EQ(DialogAnswer, 0);
        EXPECT_EQ(UiState, UI_CLASSCHANGE) << "the search goes on";
    }
};

TEST_F(ClassChange, EachMemberAskedOnceOverSeveralFrames) {
    Hito* a = Slot(0, 0, 16, 15); // soldier class 16 becomes 9
    a->AT = 95;
    a->DF = 50;
    a->AR = 120;                  // no bonus: kept above 99
    Slot(1, 1, 16, 9);            // below level 10
    Hito* c = Slot(2, 2, 22, 30); // declines
    Hito* d = Slot(3, 3, 16, 20); // another team
    // Level 20 is enough for class 16, which already changes at 15 above, so the team is the one
    // thing that keeps this unit out.
    d->iTeam = 1;
    UiState = UI_CLASSCHANGE;

    ClassChange_Run();
    EXPECT_EQ(ClassChangeA, 1);
    EXPECT_EQ(ClassChangeUnit, 0);
    EXPECT_EQ(ClassChangeKind, 9);
    // The slot counter moves on before the question is answered, so a member who declines is not
    // found again.
    EXPECT_EQ(ClassChangeB, 1);
    Accept();
    Answer(true);
    EXPECT_EQ(a->CHN, 9);
    // The change adds 3 to AT and DF and takes 10 levels off: 95 becomes 98, 50 becomes 53 and
    // level 15 becomes 5.
    EXPECT_EQ(a->AT, 98);
    EXPECT_EQ(a->DF, 53);
    EXPECT_EQ(a->AR, 120);
    EXPECT_EQ(a->LV, 5);
    EXPECT_NE(a->iHmFlag6 & 0x80, 0u);

    Release();
    ClassChange_Run(); // slot 1: too low
    EXPECT_EQ(ClassChangeA, 0);
    EXPECT_EQ(ClassChangeB, 2);
    ClassChange_Run();
    EXPECT_EQ(ClassChangeA, 1);
    EXPECT_EQ(ClassChangeUnit, 2);
    Accept();
    Answer(false);
    EXPECT_EQ(c->CHN, 22);
    EXPECT_EQ(c->LV, 30);

    int frames = 0;
    // The bound of 100 ends the loop if the search should fail to finish.
    while (UiState == UI_CLASSCHANGE && frames < 100) {
        Release();
        InputDecide = 1;
        ClassChange_Run();
        ++frames;
        EXPECT_NE(ClassChangeA, 1) << "nobody is asked twice, the other team never";
    }
    // There are 20 member slots, and the frame that looks at slot 19 also closes the screen: 19 -
    // 3 + 1 = 17.
    EXPECT_EQ(frames, 17) << "slots 3..19, one per frame";
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(ClassChangeB, 0);
    EXPECT_EQ(d->CHN, 16);
}

TEST_F(ClassChange, StatsCapAtNinetyNineAndLevelsAtZero) {
    Hito* a = Slot(0, 0, 8, 50); // 8 becomes 4 from level 50: AR, DR, MD, HR + 5
    a->AR = 97;
    a->DR = 99;
    a->MD = 10;
    a->HR = 150;
    a->AT = 120;
    UiState = UI_CLASSCHANGE;
    ClassChange_Run();
    ASSERT_EQ(ClassChangeKind, 4);
    // Lowered only after the announcement, since the search needs level 50 to offer class 4. Then
    // 7 - 10 would be -3.
    a->LV = 7; // the level falls to 0, not below
    Accept();
    Answer(true);
    EXPECT_EQ(a->CHN, 4);
    // 97 + 5 = 102 is cut to 99. HR 150 is cut as well because it takes part in the bonus, while
    // AT 120 gets none and is left alone.
    EXPECT_EQ(a->AR, 99);
    EXPECT_EQ(a->DR, 99);
    EXPECT_EQ(a->MD, 15);
    EXPECT_EQ(a->HR, 99) << "a stat that got a bonus is capped";
    EXPECT_EQ(a->AT, 120);
    EXPECT_EQ(a->LV, 0);
}

TEST_F(ClassChange, NoCandidateClosesAfterTheLastSlotAndABadStartEnds) {
    Slot(0, 0, 1, 40);
    UiState = UI_CLASSCHANGE;
    // Nineteen frames cover slots 0 to 18; the twentieth looks at slot 19 and closes.
    for (int f = 0; f < 19; ++f)
        ClassChange_Run();
    EXPECT_EQ(UiState, UI_CLASSCHANGE);
    ClassChange_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(ClassChangeB, 0);

    UiState = UI_CLASSCHANGE;
    ClassChangeB = 57; // past the member slots: ends at once instead of never
    ClassChange_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(ClassChangeB, 0);
}

TEST_F(ClassChange, TheBoxShowsTheNewClassAndTheCursor) {
    // The box is checked by texture, position and source corner, so these textures only need to
    // exist at their sizes; what they show does not matter.
    g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTexture(2048, 2048);
    g_lpUiTex[21] = GfxCreateTexture(1024, 1024);
    g_lpUiTex[UI_SLOT_SUUJI] = GfxCreateTexture(1024, 768);
    Hito* a = Slot(0, 0, 16, 15);
    a->h_num = 3;
    // Clock 6 selects cursor frame 2. Frames are 16 logical units wide, hence the source x of 2 *
    // (128 + 32) = 320.
    g_AnimClock3 = 6;
    rec.Clear();
    ClassChange_Box(0, 9);
    auto has = [&](GfxTexture* t, float x0, float y0, float tx0, float ty0) {
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == t && q.x0 == x0 && q.y0 == y0 && q.tx0 == tx0 && q.ty0 == ty0) return true;
        return false;
    };
    EXPECT_TRUE(has(g_lpUiTex[UI_SLOT_ATLAS], 640 - 164, 480 - 112, 256, 224)) << "the plate";
    EXPECT_TRUE(has(g_lpUiTex[UI_SLOT_ATLAS], 640 + 168, 480 - 64, 2 * (128 + 32), 288)) << "cursor frame 2";
    EXPECT_TRUE(has(g_lpUiTex[21], 640 - 172, 480 - 118, 128, 256)) << "cell 9 at column 2, band 1";
    EXPECT_TRUE(has(g_lpUiTex[UI_SLOT_SUUJI], 640 - 20, 480 - 106, 11 * 64, 256)) << "L";
    EXPECT_TRUE(has(g_lpUiTex[UI_SLOT_SUUJI], 640 + 8, 480 - 106, 5 * 64, 0)) << "level 15 before the change";
    rec.Clear();
    // Without a unit the box draws nothing at all, not even its plate.
    ClassChange_Box(-1, 9);
    EXPECT_TRUE(rec.quads.empty());
}

} // namespace
