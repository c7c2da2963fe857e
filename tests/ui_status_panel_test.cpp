// The status panels, the member card and the roster: layouts, slot tables, cells, clicks and drags.
#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "shell/shell.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "mapplay/map_command_entry.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"

#include <gtest/gtest.h>

namespace {

// Puts up one small battle for each test: a controlled team of three units and a second team of
// one, drawn to a recording device. The panels keep layout, input and window state in globals, so
// these are put back both before and after a test, and expected positions follow from the sizes in
// SetUp.
class Panels : public ::testing::Test {
  protected:
    RecordingDevice rec;
    void SetUp() override {
        Reset();
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        for (int slot : {1, UI_SLOT_ATLAS, UI_SLOT_SUUJI, 6, 19, 21})
            g_lpUiTex[slot] = GfxCreateTexture(1024, 1024);
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = 60;
        SceneMode = SCENE_MAPPLAY;
        StatusShow = 1;
        MemberColWidth = 64;
        StatusLeftW = 0;
        // My team: units 0..2 (0 the controlled leader); the second team: unit 3.
        AddTeam(0, 0, 3);
        AddTeam(1, 3, 1);
        MyTeam = Control_Team = 0;
        SubTeam = 1;
        Control_Hito = 0;
    }
    void TearDown() override {
        ReleaseAllTextures();
        Reset();
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = 0;
        MemberColWidth = 0;
        StatusLeftW = 0;
        StatusShow = 1;
    }
    // The modules are reset first, then the layout and input globals by hand. NavCode goes to -1
    // because 0 is a real key: the roster test moves the cursor up with it.
    static void Reset() {
        TeamManeger_ResetState();
        States_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        StatusPanel_ResetState();
        Save_ResetState();
        LogicTick_ResetState();
        ScreenLayout_ResetState();
        SidePanelLeftW = SidePanelRightW = BottomPanelH = BottomPanel2H = 0;
        Team1Row1Y = Team1Row2Y = Team1Row3Y = Team2Row1Y = Team2Row2Y = Team2Row3Y = 0;
        InputDecide = InputUsed = KeyNavMode = MouseOnList = ForceHold = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
        g_bMouseInside = 0;
    }
    // Fills units first to first + n - 1 and lists them as members 0 to n - 1. h_num is 10 + i, so
    // for unit 3 a table of units reads 3 and a table of h_num reads 13, and a mix-up shows.
    static void AddTeam(int team, int first, int n) {
        for (int m = 0; m < n; ++m) {
            const int i = first + m;
            Hito* h = TeamManeger::GetHitoSlot(i);
            h->iState = 0;
            h->iTeam = team;
            h->iMemberNo = m;
            h->CHN = 1;
            h->h_num = 10 + i;
            h->HP = h->iMaxHP = 800;
            h->LV = 5;
            h->iSize = 2;
            h->ITEM = 0;
            Team_Member[team][m] = i;
            HitoNum = std::max(HitoNum, i + 1);
        }
        Team_NINZU[team] = n;
    }
    int SuujiQuads() const {
        int n = 0;
        for (const RecordedQuad& q : rec.quads)
            n += q.tex == g_lpUiTex[UI_SLOT_SUUJI];
        return n;
    }
};

// A bottom strip takes 56 pixels and a side column 80. A SubGroup of 4 adds the second team's
// share: 112 at the bottom, 160 on one side for side 1, or 80 and 80 for side 5. With StatusBottom
// set, StatusSide takes no width, as the row with side 2 shows.
TEST_F(Panels, PanelSpaceByLayout) {
    struct Case {
        int bottom, side, sub;
        int left, right, bottomH, bottom2H;
    } cases[] = {
        {1, 0, -1, 0, 0, 56, 0}, {1, 2, 4, 0, 0, 112, 56}, {0, 0, -1, 80, 0, 0, 0}, {0, 1, 4, 160, 0, 0, 0},
        {0, 2, -1, 0, 80, 0, 0}, {0, 2, 4, 0, 160, 0, 0},  {0, 3, -1, 80, 0, 0, 0}, {0, 5, 4, 80, 80, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bottom << " " << c.side << " " << c.sub);
        StatusBottom = c.bottom;
        StatusSide = c.side;
        SubGroup = c.sub;
        CampBarH = 0;
        StatusPanel_ResetSpace();
        EXPECT_EQ(SidePanelLeftW, c.left);
        EXPECT_EQ(SidePanelRightW, c.right);
        EXPECT_EQ(BottomPanelH, c.bottomH);
        EXPECT_EQ(BottomPanel2H, c.bottom2H);
        EXPECT_EQ(CampBarH, CampBarDefaultH);
        // The painted panel takes the same space.
        StatusPanel_Paint();
        EXPECT_EQ(SidePanelLeftW, c.left);
        EXPECT_EQ(SidePanelRightW, c.right);
        EXPECT_EQ(BottomPanelH, c.bottomH);
    }
}

TEST_F(Panels, NoPanelOutsideMapPlay) {
    StatusSide = 0;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        // A width that none of the layouts gives, so the 0 below proves that the paint cleared it.
        SidePanelLeftW = 99;
        StatusShow = c != 0;
        SceneMode = c == 1 ? SCENE_MAPPLAY : SceneMode;
        EventMode = c == 1;
        if (c == 2) SceneMode = SceneModeValue(0);
        StatusPanel_Paint();
        EXPECT_EQ(SidePanelLeftW, 0);
    }
    EventMode = 0;
}

// A card sits 8 pixels inside its 80-wide column. Two columns at the right start at 1280 - 160 =
// 1120 and at 1200, hence 1128 and 1208; two at the left give 8 and 88.
TEST_F(Panels, SideColumnsPlaceEachTeam) {
    struct Case {
        int side, sub;
        float myX, subX; // -1: the second team has no column
    } cases[] = {
        {0, -1, 8, -1}, {0, 4, 8, 88}, {2, -1, 1208, -1}, {2, 4, 1128, 1208}, {3, -1, 8, -1}, {3, 4, 8, 1208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.sub);
        StatusSide = c.side;
        SubGroup = c.sub;
        for (auto& p : MemberCardPos)
            p[0] = p[1] = -1;
        StatusPanel_Paint();
        // Three members: (960 - 60 - 40) / 3 is above 48, so the cards are 48 high.
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(MemberCardPos[f][0], c.myX);
            EXPECT_EQ(MemberCardPos[f][1], 48 * f + 56);
        }
        // The second team's cards start at index 20, after room for twenty of my team. It has one
        // member, so 21 keeps its -1.
        EXPECT_EQ(MemberCardPos[20][0], c.subX);
        EXPECT_EQ(MemberCardPos[21][0], -1);
    }
}

// Twenty cards do not fit at 48 high: (960 - 60 - 40) / 20 = 43, so the pitch drops to 43 and the
// last card starts at 873.
TEST_F(Panels, TwentyMembersShareTheColumn) {
    TeamManeger_ResetState();
    AddTeam(0, 0, 20);
    MyTeam = Control_Team = 0;
    StatusSide = 0;
    StatusPanel_Paint();
    EXPECT_EQ(MemberCardPos[1][1], 43 + 56);
    EXPECT_EQ(MemberCardPos[19][1], 43 * 19 + 56);
}

TEST_F(Panels, CardsWithoutPortraitOrMembersDrawNothing) {
    StatusSide = 0;
    Team_NINZU[0] = 0;
    StatusPanel_Paint();
    for (const RecordedQuad& q : rec.quads)
        EXPECT_NE(q.tex, g_lpUiTex[21]);
    Team_NINZU[0] = 3;
    TeamManeger::GetHitoSlot(1)->CHN = 66; // no portrait
    rec.Clear();
    StatusPanel_Paint();
    int portraits = 0;
    for (const RecordedQuad& q : rec.quads)
        portraits += q.tex == g_lpUiTex[21];
    EXPECT_EQ(portraits, 2);
}

// The tables are indexed by slot, but StatusSlotMember holds the unit and StatusSlotSoldier its
// h_num: slot 2 holds 2 in one and 12 in the other.
TEST_F(Panels, BottomStripFillsSlotTables) {
    StatusBottom = 1;
    for (int sub : {-1, 4}) {
        SCOPED_TRACE(sub);
        SubGroup = sub;
        for (int i = 0; i < 20; ++i)
            StatusSlotMember[i] = StatusSlotMember2[i] = StatusSlotSoldier[i] = StatusSlotSoldier2[i] = -1;
        StatusPanel_Paint();
        const int top = 960 - (sub >= 0 ? 112 : 56);
        EXPECT_EQ(Team1Row1Y, top + 4);
        EXPECT_EQ(Team1Row3Y, top + 36);
        // The second strip's rows are worked out even when it is not shown: with one strip top is
        // 904, and this row lands at 972, below the screen.
        EXPECT_EQ(Team2Row2Y, top + 68);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(StatusSlotMember[d], d);
            EXPECT_EQ(StatusSlotSoldier[d], 10 + d);
        }
        EXPECT_EQ(StatusSlotMember[3], -1);
        EXPECT_EQ(StatusSlotMember2[0], sub >= 0 ? 3 : -1);
        EXPECT_EQ(StatusSlotSoldier2[0], sub >= 0 ? 13 : -1);
    }
}

// The press is at y 916, in the first row of a strip whose top is 904. The leader's name leaves
// InputUsed at 0, so the same press still counts once the pointer is on slot 1, where it starts a
// drag and is used up.
TEST_F(Panels, NameDragStartsOffTheLeaderOnly) {
    StatusBottom = 1;
    StatusField1 = 0;
    const int y = 960 - 56 + 4 + 8;
    // Slot 0 (the leader) at x 8, slot 1 at x 72.
    CursorX = 8 + 30;
    CursorY = y;
    InputDecide = 1;
    StatusPanel_Paint();
    EXPECT_EQ(DragMember, -1);
    EXPECT_EQ(InputUsed, 0);
    CursorX = 72 + 30;
    StatusPanel_Paint();
    EXPECT_EQ(DragMember, 1);
    EXPECT_EQ(DragSlot, 1);
    EXPECT_EQ(InputUsed, 1);
}

// The click at x 92, y 878 falls in slot 1, between the first row at 852 and the third at 884. It
// makes unit 1 the controlled one and opens the card.
TEST_F(Panels, StripClickPicksMemberOrSwapsTeam) {
    StatusBottom = 1;
    SubGroup = 4;
    CursorX = 72 + 20;
    CursorY = 960 - 112 + 20 + 10;
    InputDecide = 1;
    StatusPanel_Paint();
    EXPECT_EQ(Control_Hito, 1);
    EXPECT_EQ(UiState, UI_MEMBERCARD);
    EXPECT_EQ(InputUsed, 1);
    // A click in a window that is not the card does nothing.
    UiState = UI_PAUSE;
    // Freed again, so that only the pause window can be the reason the next click is turned down.
    InputUsed = 0;
    CursorX = 136 + 20;
    StatusPanel_Paint();
    EXPECT_EQ(Control_Hito, 1);
    EXPECT_EQ(InputUsed, 0);
}

TEST_F(Panels, PortraitCells) {
    const int cases[][2] = {{-1, -1}, {0, 0},   {63, 63}, {64, -1}, {67, -1}, {68, 0},  {69, 23},
                            {71, 25}, {72, 28}, {73, 32}, {74, 33}, {75, -1}, {78, -1}, {79, 34},
                            {83, 34}, {84, 51}, {85, 20}, {86, -1}, {87, 20}, {88, -1}, {200, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KindToCharaCell(c[0]), c[1]) << c[0];
}

// State bits come before life: 0x10 gives class 8 even at 800 of 800. Otherwise the class changes
// at a half, a quarter and an eighth of the maximum, and the exact fraction belongs to the lower
// step: 401 of 800 is 6, 400 is 5. A maximum of 0 is accepted and gives 10.
TEST_F(Panels, LifeAndActionClasses) {
    struct Case {
        uint32_t state;
        int hp, max;
        int life;
    } life[] = {{0x01, 800, 800, 11}, {0x04, 800, 800, 11}, {0x10, 800, 800, 8}, {0x40, 800, 800, 8},
                {0, 401, 800, 6},     {0, 400, 800, 5},     {0, 201, 800, 5},    {0, 200, 800, 9},
                {0, 101, 800, 9},     {0, 100, 800, 10},    {0, 0, 0, 10}};
    Hito* h = TeamManeger::GetHitoSlot(1);
    for (const Case& c : life) {
        h->iState = c.state;
        h->HP = c.hp;
        h->iMaxHP = c.max;
        EXPECT_EQ(Member_LifeClass(1), c.life) << c.state << " " << c.hp;
    }
    h->iState = 0;
    // Class 3 wins over 1, and 1 over 2: act 0x10 with mode 0x04 gives 3 though the mode alone
    // gives 2, and act 0x04 with mode 0x80 gives 1 until ForceHold makes it 3.
    struct Act {
        uint32_t act, mode;
        int order;
        uint8_t hold;
        int cls;
    } acts[] = {{0, 0, 0, 0, 0},    {0x01, 0, 0, 0, 3},    {0x10, 0x04, 0, 0, 3},
                {0, 0, 2, 0, 3},    {0x04, 0x80, 0, 1, 3}, {0x04, 0x80, 0, 0, 1},
                {0x40, 0, 0, 0, 1}, {0, 0x04, 0, 0, 2},    {0, 0x80, 0, 0, 2}};
    for (const Act& a : acts) {
        h->iAct = a.act;
        h->iMode = a.mode;
        Team_Order[0] = a.order;
        ForceHold = a.hold;
        EXPECT_EQ(Member_ActionClass(1), a.cls) << a.act << " " << a.mode << " " << a.order;
    }
    EXPECT_EQ(Member_ActionClass(-1), 0);
    EXPECT_EQ(Member_LifeClass(500), 11);
}

// A life of 2000 gets its colour ahead of the fraction: 2000 of 16000 is an eighth, which gives
// code 5 at 100 of 800, yet here it gives 3. Zero life has its own code, 6.
TEST_F(Panels, LifeNumberColour) {
    struct Case {
        int hp, max, code;
    } cases[] = {{2000, 16000, 3}, {2000, 2000, 3}, {0, 800, 6},  {401, 800, 0},
                 {400, 800, 4},    {200, 800, 1},   {100, 800, 5}};
    Hito* h = TeamManeger::GetHitoSlot(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        h->HP = c.hp;
        h->iMaxHP = c.max;
        rec.Clear();
        StatusPanel_Life(1, 200, 100);
        // Without a single digit the loop below would check nothing and pass.
        ASSERT_GT(SuujiQuads(), 0);
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == g_lpUiTex[UI_SLOT_SUUJI]) {
                EXPECT_EQ(q.argb, ColorOfCode(c.code));
            }
    }
}

// The value is checked by its digit count: no fatigue prints three digits, but a fatigue of 1
// already prints two. At 1000 one digit is still drawn.
TEST_F(Panels, StaminaCellShowsHundredOnlyWhenFresh) {
    const int cases[][2] = {{0, 3}, {1, 2}, {9, 2}, {10, 2}, {990, 1}, {1000, 1}};
    for (const auto& c : cases) {
        TeamManeger::GetHitoSlot(1)->iFatigue = c[0];
        rec.Clear();
        StatusPanel_Cell(4, 11, 1, 8, 100, 1);
        EXPECT_EQ(SuujiQuads(), c[1]) << c[0];
    }
}

TEST_F(Panels, HintsOfRowsAndRosterHeaders) {
    // The first row spans y 100 to 116. Column 6 gives no hint even inside it, and a row starting
    // at 108 gives none with the pointer on its top edge.
    CursorY = 108;
    StatusPanel_RowHint(100, 16, 2);
    EXPECT_EQ(HintText, StatusColumnHint[2]);
    HintText = nullptr;
    StatusPanel_RowHint(100, 16, 6);
    StatusPanel_RowHint(108, 16, 1);
    EXPECT_EQ(HintText, nullptr);
    const int cases[][3] = {
        {200 + 60, 230, 0}, {200 + 560, 230, 12}, {200 + 340, 230, 5}, {200 + 60, 225, -1}};
    for (const auto& c : cases) {
        HintText = nullptr;
        CursorX = c[0];
        CursorY = c[1];
        RosterHeader_Hint(200, 200);
        EXPECT_EQ(HintText, c[2] < 0 ? nullptr : RosterHeaderHint[c[2]]) << c[0];
    }
}

// The first item of a kind, 0 when none.
int ItemOfKind(bool (*want)(int)) {
    // Starts at 1 because item 0 means empty hands, which leaves 0 free as the answer for no
    // match.
    for (int k = 1; k < ITEM_MAX; ++k)
        if (want(Item_GetKind(k))) return k;
    return 0;
}

// The card stands away from the team columns and 24 pixels clear of the panels: side 1 puts it at
// x 1048, y 640, side 2 at x 24.
TEST_F(Panels, MemberCardPlaceAndItemUse) {
    StatusSide = 1;
    BottomPanelH = 56;
    SidePanelRightW = 80;
    MemberCard_Place();
    EXPECT_EQ(MemberCardX, 1280 - 80 - 128 - 24);
    EXPECT_EQ(MemberCardY, 960 - 240 - 56 - 24);
    StatusSide = 2;
    SidePanelLeftW = 0;
    MemberCard_Place();
    EXPECT_EQ(MemberCardX, 24);

    const int usable = ItemOfKind([](int k) { return k == 2 || k == 5; });
    const int spaced = ItemOfKind([](int k) { return k == 1 || k == 3; });
    ASSERT_GT(usable, 0);
    ASSERT_GT(spaced, 0);
    Hito* h = TeamManeger::GetHitoSlot(0);
    UiState = UI_MEMBERCARD;
    h->ITEM = spaced;
    MemberCard_Paint();
    EXPECT_STREQ(HintText, "スペースキーでアイテムが使えます");
    h->ITEM = usable;
    CursorX = MemberCardX + 10;
    CursorY = MemberCardY + 10;
    InputDecide = 1;
    MemberCard_Paint();
    EXPECT_STREQ(HintText, "Ｕキーか小ウインドウクリックでアイテムが使えます");
    EXPECT_EQ(UiState, UI_USEITEM);
    EXPECT_EQ(InputUsed, 1);
    // The card shows the level and the six stat lines: label glyphs at x + 16.
    int labels = 0;
    for (const RecordedQuad& q : rec.quads)
        labels += q.tex == g_lpUiTex[UI_SLOT_SUUJI] && q.x0 == float(MemberCardX + 16);
    EXPECT_GE(labels, 7);
    // Nothing without a controlled unit.
    Control_Hito = -1;
    rec.Clear();
    MemberCard_Paint();
    EXPECT_TRUE(rec.quads.empty());
}

// Giving is an exchange, so the question stays open while an item is left over: unit 1 takes 5 and
// frees 4, then unit 2 takes 4 and frees nothing, which closes the window.
TEST_F(Panels, RosterGivesTheFoundItem) {
    UiState = UI_ITEMHOLDER;
    const int former = 4, found = 5;
    TeamManeger::GetHitoSlot(1)->ITEM = former;
    ItemNoticeItem = found;
    // Side 0: x 80, rows 48 high from y 60 + 20.
    CursorX = 300;
    CursorY = 60 + 20 + 48 + 10;
    InputDecide = 1;
    Roster_Paint(0, 0);
    EXPECT_EQ(RosterPause, 1);
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(TeamManeger::GetHitoSlot(1)->ITEM, found);
    EXPECT_EQ(ItemNoticeItem, former);
    EXPECT_EQ(UiState, UI_ITEMHOLDER);
    // The next member has empty hands: the question closes.
    InputUsed = 0;
    CursorY += 48;
    Roster_Paint(0, 0);
    EXPECT_EQ(TeamManeger::GetHitoSlot(2)->ITEM, former);
    EXPECT_EQ(ItemNoticeItem, 0);
    EXPECT_EQ(UiState, UI_NONE);
}

TEST_F(Panels, RosterKeysAndVisibility) {
    // Outside the item question the roster needs the pointer inside the window.
    Roster_Paint(0, 0);
    EXPECT_EQ(RosterPause, 0);
    g_bMouseInside = 1;
    Team_NINZU[0] = 0;
    Roster_Paint(0, 0);
    EXPECT_EQ(RosterPause, 0);
    Team_NINZU[0] = 3;
    UiState = UI_ITEMHOLDER;
    // The cursor is brought within the three rows, so 7 ends on 2 and key 2 takes it no further.
    // Key 0 then moves it up to 1, and NavCode returns to -1 so that one press moves one row.
    KeyNavMode = 1;
    DialogCursor = 7; // left by a longer list
    NavCode = 2;
    Roster_Paint(0, 0);
    EXPECT_EQ(DialogCursor, 2);
    NavCode = 0;
    Roster_Paint(0, 0);
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(NavCode, -1);
    EXPECT_EQ(Roster_Paint(0, 9), -1);
}

TEST_F(Panels, WholeMapViewGivesThePanelSpaceBack) {
    // Side 0 with a second team needs two columns of 80. The command is a toggle: the first call
    // gives the map the full width, and the second has to work the 160 out again.
    StatusSide = 0;
    SubGroup = 4;
    Cmd_Allmap();
    ASSERT_EQ(UiState, UI_ALLMAP);
    EXPECT_EQ(PlayAreaW, 1280);
    Cmd_Allmap();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(SidePanelLeftW, 160);
    EXPECT_EQ(PlayAreaW, 1280 - 160);
}

// With the columns at the right the card opens at the left, at x 24. Slot 6 quads are also matched
// by x, so that others from that texture are not counted as cards.
TEST_F(Panels, FrameDrawsColumnsAndTheOpenCard) {
    GameUi_ResetState();
    StatusSide = 2;
    UiState = UI_MEMBERCARD;
    GameUi_Paint();
    EXPECT_EQ(SidePanelRightW, 80);
    int portraits = 0, cards = 0;
    for (const RecordedQuad& q : rec.quads) {
        portraits += q.tex == g_lpUiTex[21];
        cards += q.tex == g_lpUiTex[6] && q.x0 == float(MemberCardX);
    }
    EXPECT_EQ(portraits, 3);
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(MemberCardX, 24);
    GameUi_ResetState();
}

} // namespace
