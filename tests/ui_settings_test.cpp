// The settings screens driven through the input latches: the system and display menus with their
// popups, the manual topics and page viewer, the sound and screen window with its volume bars and
// mode lists, the joypad window, and settings that survive a restart of their state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "input/input.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/save_load.h"
#include "shell/shell.h"
#include "support/render_display.h"
#include "support/render_recorder.h"
#include "support/shell_headless.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 60;
constexpr int kSlotSteam = 8;

class Settings : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    static inline bool fonts = false;
    RecordingDevice rec;

    void SetUp() override {
        Reset();
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        for (int slot : {UI_SLOT_ATLAS, kSlotSteam, 9, UI_SLOT_WHITE})
            g_lpUiTex[slot] = GfxCreateTexture(256, 256);
        Layout();
        Frame();
    }
    // The map screen at 1280 x 960 under a 60-px tool bar, on a 1920 x 1080 desktop.
    static void Layout() {
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = kTop;
        g_DesktopW = 1920;
        g_DesktopH = 1080;
        ToolBar_Layout();
        SceneMode = SCENE_MAPPLAY;
    }
    void TearDown() override {
        if (g_hRegKey) SettingsCloseKey(g_hRegKey);
        g_hRegKey = nullptr;
        ReleaseAllTextures();
        BuildFullScreenModes(nullptr, 0);
        std::memset(g_JoyButton, 0, sizeof g_JoyButton);
        std::memset(g_InputAction, 0, sizeof g_InputAction);
        ResetJoybuttonOffsets();
        Reset();
    }
    static void Reset() {
        States_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        TeamManeger_ResetState();
        GrBuf_ResetState();
        Save_ResetState();
        LogicTick_ResetState();
        Map_ResetState();
        ScreenLayout_ResetState();
        Shell_ResetState();
        SettingsMenu_ResetState();
        CampMenu_ResetState();
        GameUi_ResetState();
        StatusShow = 1;
        FieldInput_Reset();
    }
    // One frame's latches: nothing pressed, keys not in use, the pointer in a corner.
    static void Frame() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 1;
        HintText = nullptr;
    }
    // A decide key on the popup of `row` with `pick` highlighted.
    static int Pick(int (*menu)(), int row, int pick) {
        Frame();
        MenuRow = row;
        MenuFocus = 1;
        PopupRow = pick;
        KeyNavMode = 1;
        InputDecide = 1;
        return menu();
    }
    // A key for one frame.
    template <typename F> static void Key(F paint, int nav) {
        Frame();
        KeyNavMode = 1;
        NavCode = nav;
        paint();
    }
    // A click at logical (x, y) for one frame.
    template <typename F> static auto Click(F paint, int x, int y) {
        Frame();
        CursorX = x;
        CursorY = y;
        InputDecide = 1;
        return paint();
    }
    // Canvas texels in the orange of a current or highlighted option within a logical rectangle.
    static int Orange(int x, int y, int w, int h) {
        GfxTexture* canvas = g_lpddsBaseTex[0];
        const uint32_t* px = GfxLockTexture(canvas);
        int n = 0;
        for (int j = 2 * y; j < 2 * (y + h); ++j)
            for (int i = 2 * x; i < 2 * (x + w); ++i) {
                const uint32_t c = px[size_t(j) * CANVAS_SIZE + size_t(i)];
                const int a = int(c >> 24), r = int((c >> 16) & 255), g = int((c >> 8) & 255),
                          b = int(c & 255);
                n += a > 200 && r > 180 && g > 60 && g < 140 && b < 40;
            }
        GfxUnlockTexture(canvas, 0, 0, 0, 0);
        return n;
    }
};

TEST_F(Settings, SystemPopupsApplyTheirChoice) {
    struct Case {
        int row, pick;
        UiStateValue state;
        std::function<bool()> check;
    };
    const Case cases[] = {
        {0, 0, UI_NONE, [] { return g_LogicInterval == 32; }},
        {0, 1, UI_NONE, [] { return g_LogicInterval == 22; }},
        {0, 3, UI_NONE, [] { return g_LogicInterval == 6; }},
        {0, 4, UI_NONE, [] { return g_LogicInterval == 2; }},
        {1, 1, UI_NONE, [] { return FukidashiOff == 1; }},
        {2, 0, UI_SOUNDSCREEN, [] { return true; }},
        {2, 1, UI_NONE, [] { return true; }},
        {3, 1, UI_NONE, [] { return AutoMove == 0; }},
        {4, 0, UI_NONE, [] { return PinchAutoChange == 0; }},
        {5, 0, UI_NONE, [] { return DirectChange == 1; }},
        {6, 1, UI_NONE, [] { return MouseUse == 1 && MouseHold == 0; }},
        {6, 2, UI_NONE, [] { return MouseUse == 1 && MouseHold == 1; }},
        {7, 0, UI_JOYPAD, [] { return JoyAssignSlot == -1; }},
        {8, 0, UI_NONE, [] { return DialogOpen == 0 && DialogAnswer == 0; }},
        {8, 1, UI_RELOAD, [] { return DialogOpen == 1 && DialogCursor == 1 && ReloadChoice == 1; }},
        {8, 2, UI_RELOAD, [] { return DialogOpen == 1 && ReloadChoice == 0 && InputUsed == 1; }},
        {9, 0, UI_NONE, [] { return DialogOpen == 0; }},
        {9, 1, UI_QUIT, [] { return DialogOpen == 1 && DialogCursor == 1 && DialogAnswer == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " pick " << c.pick);
        Reset();
        Layout();
        JoyAssignSlot = 4;
        DialogAnswer = 1;
        UiState = UI_SYSTEMMENU;
        EXPECT_EQ(Pick(SystemMenu_Paint, c.row, c.pick), c.pick);
        EXPECT_EQ(UiState, c.state);
        EXPECT_TRUE(c.check());
    }
    // Without a decide nothing is chosen; the hint follows the row.
    UiState = UI_SYSTEMMENU;
    MenuFocus = 0;
    Key(SystemMenu_Paint, 2);
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
    EXPECT_STREQ(HintText, SystemHint(MenuRow));
    EXPECT_EQ(SystemHint(10), nullptr);
    EXPECT_EQ(SystemHint(-1), nullptr);
    EXPECT_EQ(DisplayHintSide(8), nullptr);
    EXPECT_NE(DisplayHintBottom(8), nullptr);
    // The member commands' help lines, the last row of each table included.
    struct Desc {
        const char* (*get)(int);
        int rows;
        const char* last;
    } descs[] = {{SpellDesc, 11, "ノバ："},
                 {CostumeDesc, 5, "ゴジグルミ："},
                 {WhipDesc, 6, "強欲のムチ："},
                 {SongDesc, 6, "魅惑の歌："}};
    for (const Desc& d : descs) {
        EXPECT_EQ(d.get(-1), nullptr);
        EXPECT_EQ(d.get(d.rows), nullptr);
        ASSERT_NE(d.get(d.rows - 1), nullptr);
        EXPECT_EQ(std::string(d.get(d.rows - 1)).rfind(d.last, 0), 0u) << d.rows;
    }
}

TEST_F(Settings, KeysMoveTheRowOrThePopupAndSwitchTheFocus) {
    UiState = UI_SYSTEMMENU;
    MenuRow = 0;
    Key(SystemMenu_Paint, 0);
    EXPECT_EQ(MenuRow, 0);
    for (int i = 0; i < 12; ++i)
        Key(SystemMenu_Paint, 2);
    EXPECT_EQ(MenuRow, 9);
    // Right on a low row: the popup takes the focus itself; on a high row the menu gives it.
    for (int row : {0, 6}) {
        MenuRow = row;
        MenuFocus = 0;
        PopupRow = 0;
        Key(SystemMenu_Paint, 3);
        EXPECT_EQ(MenuFocus, 1) << row;
        const int popupRow = PopupRow;
        Key(SystemMenu_Paint, 2);
        EXPECT_EQ(MenuRow, row);
        EXPECT_EQ(PopupRow, popupRow + 1);
        Key(SystemMenu_Paint, 1);
        EXPECT_EQ(MenuFocus, 0) << row;
    }
    // A click off both the menu and the popup does nothing.
    Frame();
    InputDecide = 1;
    MenuFocus = 1;
    EXPECT_EQ(SystemMenu_Paint(), -1);
    EXPECT_EQ(UiState, UI_SYSTEMMENU);
    EXPECT_EQ(InputUsed, 0);
}

TEST_F(Settings, DisplayPopupsInTheSideLayout) {
    // Units 0 and 1 in the commanded team at rest and passive; unit 2 elsewhere.
    for (int i = 0; i < 3; ++i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        h->iState = 0;
        h->iTeam = i < 2 ? 0 : 3;
        h->iGroup = i < 2 ? 0 : 20;
        h->iMemberNo = i;
        h->iMove = 0xA1;
    }
    HitoNum = 3;
    Control_Team = 0;
    g_NowGroup = 0;
    struct Case {
        int row, pick, byteBefore, followBefore;
        int byteAfter, followAfter;
    };
    // The follow popup and the formation popup on the group's formation byte.
    const Case follow[] = {
        {0, 0, 3, 0, 103, 0}, {0, 0, 103, 0, 103, 0}, {0, 1, 103, 0, 3, 0}, {0, 2, 103, 0, 3, 1},
        {0, 0, 3, 1, 103, 0}, {0, 1, 3, 1, 3, 0},     {1, 3, 2, 0, 4, 0},   {1, 7, 102, 0, 8, 0},
    };
    for (const Case& c : follow) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " pick " << c.pick << " byte " << c.byteBefore);
        SetGroupPara(0, 10, c.byteBefore);
        FollowKeep = c.followBefore;
        UiState = UI_DISPLAYMENU;
        EXPECT_EQ(Pick(DisplayMenu_Paint, c.row, c.pick), c.pick);
        EXPECT_EQ(GetGroupPara(0, 10), c.byteAfter);
        EXPECT_EQ(FollowKeep, c.followAfter);
        EXPECT_EQ(UiState, UI_NONE);
    }
    // The formation change sets the team's members moving again, no one else.
    EXPECT_EQ(TeamManeger::GetHitoSlot(0)->iMove, 0x01u);
    EXPECT_EQ(TeamManeger::GetHitoSlot(1)->iMove, 0x01u);
    EXPECT_EQ(TeamManeger::GetHitoSlot(2)->iMove, 0xA1u);

    struct Other {
        int row, pick;
        std::function<bool()> check;
    };
    const Other others[] = {
        {2, 2, [] { return MarkMode == 2; }},
        {3, 1, [] { return GaugeMode == 1 && GaugeLife == 1 && GaugeStamina == 0; }},
        {3, 3, [] { return GaugeMode == 3 && GaugeLife == 0; }},
        {5, 0,
         [] { return StatusGauge == 0 && StatusGaugeName == 0 && StatusShow == 1 && StatusGaugeSet == 1; }},
        {5, 2, [] { return StatusGauge == 1 && StatusGaugeName == 1; }},
        {6, 1, [] { return StatusSide == 2; }},
        {7, 1, [] { return StatusDetail == 0; }},
        {4, 1, [] { return StatusBottom == 1; }},
    };
    for (const Other& c : others) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " pick " << c.pick);
        StatusShow = 0;
        StatusGaugeSet = 0;
        UiState = UI_DISPLAYMENU;
        EXPECT_EQ(Pick(DisplayMenu_Paint, c.row, c.pick), c.pick);
        EXPECT_TRUE(c.check());
        EXPECT_EQ(UiState, UI_NONE);
    }
}

TEST_F(Settings, DisplayBottomLayoutRowsAndFieldsStayOpen) {
    StatusBottom = 1;
    UiState = UI_DISPLAYMENU;
    struct Case {
        int subGroup, lastRow;
    } cases[] = {{-1, 6}, {4, 8}};
    for (const Case& c : cases) {
        SubGroup = c.subGroup;
        MenuRow = 0;
        MenuFocus = 0;
        for (int i = 0; i < 10; ++i)
            Key(DisplayMenu_Paint, 2);
        EXPECT_EQ(MenuRow, c.lastRow) << c.subGroup;
        EXPECT_STREQ(HintText, DisplayHintBottom(c.lastRow));
    }
    int* const fields[4] = {&StatusField1, &StatusField3, &StatusField4, &StatusField6};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Pick(DisplayMenu_Paint, 5 + k, 4 - k), 4 - k);
        EXPECT_EQ(*fields[k], 4 - k) << k;
        EXPECT_EQ(UiState, UI_DISPLAYMENU);
    }
    // A decide over the display menu goes no further; over the system menu it does.
    Frame();
    CursorX = ToolbarLayout[TB_DISPLAY] + 20;
    CursorY = kTop + 40;
    InputDecide = 1;
    EXPECT_EQ(DisplayMenu_Paint(), -1);
    EXPECT_EQ(InputUsed, 1);
    Frame();
    CursorX = ToolbarLayout[TB_SYSTEM] + 20;
    CursorY = kTop + 40;
    InputDecide = 1;
    UiState = UI_SYSTEMMENU;
    EXPECT_EQ(SystemMenu_Paint(), -1);
    EXPECT_EQ(InputUsed, 0);
}

TEST_F(Settings, PopupsMarkTheCurrentSetting) {
    if (!fonts) GTEST_SKIP() << "no Japanese font";
    g_NowGroup = 0;
    struct Case {
        int (*menu)();
        int row, count;
        std::function<void()> set;
        int marked; // -1 none
    };
    const Case cases[] = {
        {SystemMenu_Paint, 0, 5, [] { g_LogicInterval = 6; }, 3},
        {SystemMenu_Paint, 0, 5, [] { g_LogicInterval = 7; }, 0},
        {SystemMenu_Paint, 3, 2, [] { AutoMove = 0; }, 1},
        {SystemMenu_Paint, 5, 2, [] { DirectChange = 1; }, 0},
        {SystemMenu_Paint, 6, 3, [] { MouseUse = 1, MouseHold = 1; }, 2},
        {SystemMenu_Paint, 2, 2, [] {}, 1},
        {DisplayMenu_Paint, 0, 3, [] { SetGroupPara(0, 10, 104); }, 0},
        {DisplayMenu_Paint, 0, 3, [] { FollowKeep = 1; }, 2},
        {DisplayMenu_Paint, 1, 8, [] { SetGroupPara(0, 10, 105); }, 4},
        {DisplayMenu_Paint, 5, 3, [] { StatusGaugeSet = 0; }, -1},
        {DisplayMenu_Paint, 5, 3, [] { StatusGaugeName = 1; }, 2},
        {DisplayMenu_Paint, 6, 3, [] { StatusSide = 3; }, 2},
        {DisplayMenu_Paint, 6, 3, [] { StatusSide = 9; }, -1},
        {DisplayMenu_Paint, 7, 2, [] { StatusDetail = 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " marked " << c.marked);
        Reset();
        Layout();
        c.set();
        UiState = c.menu == SystemMenu_Paint ? UI_SYSTEMMENU : UI_DISPLAYMENU;
        GfxClearTexture(g_lpddsBaseTex[0]);
        rec.Clear();
        Frame();
        MenuRow = c.row;
        c.menu();
        // The popup is the plate drawn last at the row's height.
        float px = -1;
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == g_lpUiTex[kSlotSteam] && q.y0 == float(kTop + 28 * c.row)) px = q.x0;
        ASSERT_GE(px, 0);
        int marked = -1;
        for (int i = 0; i < c.count; ++i)
            if (Orange(int(px) + 4, kTop + 28 * c.row + 8 + 28 * i, 200, 24) > 20)
                marked = marked == -1 ? i : -2;
        EXPECT_EQ(marked, c.marked);
    }
    // Choosing a side repairs a bad value.
    StatusSide = 9;
    UiState = UI_DISPLAYMENU;
    Pick(DisplayMenu_Paint, 6, 0);
    EXPECT_EQ(StatusSide, 1);
}

class ManualSettings : public Settings {
  protected:
    void SetUp() override {
        Settings::SetUp();
        old_ = fs::current_path();
        const char* d = std::getenv("VELMORA_BUILD_DIR");
        fs::current_path(std::string(d ? d : ".") + "/data");
    }
    void TearDown() override {
        fs::current_path(old_);
        Settings::TearDown();
    }
    fs::path old_;
};

TEST_F(ManualSettings, TopicsOpenTheirPagesAndEveryPageLoads) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    g_iLogicalW = 1280;
    g_iLogicalH = 960;
    TopBarHeight = kTop;
    ToolBar_Layout();
    UiState = UI_MANUAL;
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        ManualPage = -1;
        MenuRow = row;
        MenuFocus = 0;
        Frame();
        KeyNavMode = 1;
        InputDecide = 1;
        ManualMenu_Paint();
        EXPECT_EQ(ManualPage, row);
        EXPECT_EQ(InputUsed, 1);
        ASSERT_NE(g_lpUiTex[20], nullptr);
    }
    // With the focus elsewhere and the pointer away, keys do nothing.
    ManualPage = -1;
    MenuRow = 2;
    MenuFocus = 1;
    Frame();
    KeyNavMode = 1;
    NavCode = 2;
    InputDecide = 1;
    ManualMenu_Paint();
    EXPECT_EQ(MenuRow, 2);
    EXPECT_EQ(ManualPage, -1);
    EXPECT_EQ(InputUsed, 0);
    // A click on a topic opens it.
    Frame();
    CursorX = ToolbarLayout[TB_MANUAL] + 20;
    CursorY = kTop + 28 * 5 + 14;
    InputDecide = 1;
    ManualMenu_Paint();
    EXPECT_EQ(ManualPage, 5);

    // The last topic opens the whole-map view.
    g_NowMap = 60;
    MenuRow = 8;
    MenuFocus = 0;
    Frame();
    KeyNavMode = 1;
    InputDecide = 1;
    ManualMenu_Paint();
    EXPECT_EQ(UiState, UI_ALLMAP);
    EXPECT_EQ(InputUsed, 1);
    AllmapView_Leave();
    UiState = UI_MANUAL;

    // Every page of the map screen and the camp is a picture the viewer can measure and show whole in
    // width at the default zoom.
    for (int page = 0; page < 16; ++page) {
        LoadManualPage(page);
        int w = 0, h = 0;
        ASSERT_TRUE(GfxGetTextureSize(g_lpUiTex[20], &w, &h)) << page;
        EXPECT_GE(w, 640) << page;
        EXPECT_LE(w, 1280) << page;
        EXPECT_GE(h, 480) << page;
    }
}

TEST_F(Settings, PageViewerScrollsWithinThePage) {
    struct Case {
        int tw, th;
        float zoom;
        float dw, dh; // drawn size
        int maxScroll;
    } cases[] = {
        {100, 2000, 1.5f, 75, 900, 800}, // taller than the view: scrolls to its end
        {100, 500, 1.5f, 75, 375, 0},    // shorter: no scroll, drawn at its own height
        {2000, 500, 2.0f, 1280, 320, 0}, // wider than the screen: fitted to its width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tw << "x" << c.th);
        ReleaseTextureSlot(&g_lpUiTex[20]);
        g_lpUiTex[20] = GfxCreateTexture(c.tw, c.th);
        g_fManualZoom = c.zoom;
        ManualScroll = 0;
        Key(Pait_manual, 0);
        EXPECT_EQ(ManualScroll, c.maxScroll > 0 ? 4 : 0);
        ManualScroll = 5000;
        rec.Clear();
        Key(Pait_manual, 0);
        EXPECT_EQ(ManualScroll, c.maxScroll);
        ASSERT_EQ(rec.quads.size(), 1u);
        const RecordedQuad& q = rec.quads[0];
        EXPECT_FLOAT_EQ(q.x1 - q.x0, c.dw);
        EXPECT_FLOAT_EQ(q.x0, (1280 - c.dw) / 2);
        EXPECT_FLOAT_EQ(q.y0, float(kTop));
        EXPECT_FLOAT_EQ(q.y1 - q.y0, c.dh);
        EXPECT_FLOAT_EQ(q.ty0, float(c.maxScroll));
        EXPECT_LE(q.ty1, float(c.th));
        Key(Pait_manual, 2);
        EXPECT_EQ(ManualScroll, std::max(c.maxScroll - 4, 0));
    }
    ReleaseTextureSlot(&g_lpUiTex[20]);
    rec.Clear();
    Key(Pait_manual, 0);
    EXPECT_TRUE(rec.quads.empty());
}

// The sound and screen window.

constexpr int kCx = 640;

TEST_F(Settings, VolumeBarsFollowAClickInTheirBand) {
    struct Case {
        int x, y;
        bool used;
        int bgm, se;
    } cases[] = {
        {kCx + 121, kTop + 112, false, 99, 50}, // right end: 100 cannot be reached by a click
        {kCx - 117, kTop + 112, false, 0, 50},  // left end
        {kCx + 2, kTop + 101, false, 50, 50},   // middle, top of the band
        {kCx - 118, kTop + 112, false, 50, 50}, // on the edge: outside
        {kCx + 2, kTop + 124, false, 50, 50},   // below the band
        {kCx + 121, kTop + 112, true, 50, 50},  // input already used
        {kCx - 58, kTop + 176, false, 50, 25},  // effects bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g_BGMVOL = g_SOUNDVOL = 50;
        Frame();
        CursorX = c.x;
        CursorY = c.y;
        InputDecide = 1;
        InputUsed = c.used ? 1 : 0;
        EXPECT_EQ(SoundScreenMenu_Paint(), 0);
        EXPECT_EQ(g_BGMVOL, c.bgm);
        EXPECT_EQ(g_SOUNDVOL, c.se);
        EXPECT_EQ(InputUsed, c.used ? 1 : 0); // a bar does not use the input
    }
    // Cancel closes.
    Key(SoundScreenMenu_Paint, 99);
    Frame();
    NavCode = 99;
    EXPECT_EQ(SoundScreenMenu_Paint(), 1);
}

TEST_F(Settings, ModeListsOfEveryLength) {
    struct Case {
        int count;
        bool back, bar;
        int knobY, scroll; // a click on the bar at t + 416 + knobY
    } cases[] = {
        {0, false, false, 72, 0},
        {4, true, false, 72, 0},
        {5, true, true, 143, 0},
        {50, true, true, 72, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<AdapterMode> modes;
        for (int i = 0; i < c.count; ++i)
            modes.push_back({1280 + 16 * i, 800 + 8 * i, true});
        if (c.count == 4) modes[2] = {1920, 1080, true};
        BuildFullScreenModes(modes.data(), int(modes.size()));
        ASSERT_EQ(g_nFullScreenModes, c.count);
        ModeListScroll = 30; // left from a longer list
        rec.Clear();
        EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx + 90, kTop + 416 + c.knobY), 0);
        EXPECT_EQ(ModeListScroll, c.scroll);
        bool bar = false;
        for (const RecordedQuad& q : rec.quads)
            bar = bar || (q.tx0 == 1012 && q.ty0 == 64);
        EXPECT_EQ(bar, c.bar);
        EXPECT_EQ(ModeListCurrent, c.count == 4 ? 2 : -1);
        EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx + 100, kTop + 600), c.back ? 1 : 0);
        // A row without a mode does nothing.
        if (c.count == 4) {
            EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx, kTop + 416 + 32 * 4 + 10), 0);
            EXPECT_EQ(g_bWindowed, 1);
        }
    }
}

TEST_F(Settings, SizesAndModesAreAppliedAndKept) {
    ShellHeadless env;
    AppOptions o = RenderDisplay::Options();
    o.modeCount = 50;
    for (int i = 0; i < 50; ++i)
        o.modes[i] = {1280 + 10 * i, 800 + 5 * i};
    RenderDisplay display(1280, 960, o);
    ASSERT_TRUE(display.Ok());
    ASSERT_EQ(g_nFullScreenModes, 50);
    g_hRegKey = SettingsOpenKey();
    ASSERT_NE(g_hRegKey, nullptr);
    int w = 0, h = 0;

    // A window size.
    g_iLogicalW = 1280;
    TopBarHeight = kTop;
    EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx, kTop + 330), 1);
    EXPECT_EQ(InputUsed, 1);
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1920);
    EXPECT_TRUE(g_d3dpp.Windowed);

    // A full-screen mode from the scrolled list: the third row shown.
    g_iLogicalW = 1280;
    TopBarHeight = kTop;
    Click(SoundScreenMenu_Paint, kCx + 90, kTop + 416 + 72); // scroll to 23
    ASSERT_EQ(ModeListScroll, 23);
    EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx - 100, kTop + 416 + 64 + 10), 1);
    EXPECT_EQ(g_bWindowed, 0);
    EXPECT_FALSE(g_d3dpp.Windowed);
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1280 + 10 * 25);
    EXPECT_EQ(h, 800 + 5 * 25);

    // In full screen the list is shown but not chosen; a window size brings the window back.
    g_iLogicalW = 1280;
    TopBarHeight = kTop;
    EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx - 100, kTop + 416 + 10), 0);
    EXPECT_EQ(g_bWindowed, 0);
    EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx, kTop + 300), 1);
    EXPECT_EQ(g_bWindowed, 1);
    EXPECT_TRUE(g_d3dpp.Windowed);
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);

    // The volumes and the size are in the settings file once the window closes.
    g_iLogicalW = 1280;
    TopBarHeight = kTop;
    Click(SoundScreenMenu_Paint, kCx - 118 + 60, kTop + 112);  // 25
    Click(SoundScreenMenu_Paint, kCx - 118 + 192, kTop + 176); // 80
    EXPECT_EQ(Click(SoundScreenMenu_Paint, kCx + 100, kTop + 600), 1);
    SettingsCloseKey(g_hRegKey);
    g_hRegKey = nullptr;
    Shell_ResetState();
    SettingsKey* key = SettingsOpenKey();
    ReadShellSettings(key);
    SettingsCloseKey(key);
    EXPECT_EQ(g_BGMVOL, 25);
    EXPECT_EQ(g_SOUNDVOL, 80);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1280);
    EXPECT_EQ(g_SCREEN_SIZE_Y, 960);
}

TEST_F(Settings, AVolumeIsWrittenOnceTheButtonIsLetGo) {
    ShellHeadless env;
    g_hRegKey = SettingsOpenKey();
    ASSERT_NE(g_hRegKey, nullptr);
    uint32_t v = 0;
    // Held over the bar for two frames and dragged: nothing written yet.
    for (int x : {kCx - 118 + 120, kCx - 118 + 180}) {
        Click(SoundScreenMenu_Paint, x, kTop + 112);
        EXPECT_FALSE(SettingsQueryDword(g_hRegKey, "BGMVOL", &v));
    }
    EXPECT_EQ(g_BGMVOL, 75);
    // Let go: kept, whatever closes the window afterwards.
    Frame();
    SoundScreenMenu_Paint();
    ASSERT_TRUE(SettingsQueryDword(g_hRegKey, "BGMVOL", &v));
    EXPECT_EQ(v, 75u);
    EXPECT_EQ(VolumeMoved, 0);
}

TEST_F(Settings, CampOpensTheSoundWindowAndItsManualPages) {
    GameStep = STEP_CAMP;
    SceneMode = SCENE_CAMP;
    CampStep = CAMP_SOUNDSCREEN;
    Frame();
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_SOUNDSCREEN);
    Frame();
    NavCode = 99;
    Camp_Step();
    EXPECT_EQ(CampStep, CAMP_IDLE);

    // A camp topic's page is shown by the viewer until cancel.
    CampStep = CAMP_MANUAL;
    ManualPage = 9;
    g_lpUiTex[20] = GfxCreateTexture(1280, 1024);
    rec.Clear();
    Frame();
    Camp_Paint();
    bool page = false;
    for (const RecordedQuad& q : rec.quads)
        page = page || (q.tex == g_lpUiTex[20] && q.x1 - q.x0 == 960);
    EXPECT_TRUE(page);
    Frame();
    NavCode = 99;
    Camp_Paint();
    EXPECT_EQ(ManualPage, -1);
    EXPECT_EQ(g_lpUiTex[20], nullptr);
    EXPECT_EQ(CampStep, CAMP_MANUAL);
}

// The joypad window.

TEST_F(Settings, JoypadAssignResetAndSave) {
    ShellHeadless env;
    g_hRegKey = SettingsOpenKey();
    ASSERT_NE(g_hRegKey, nullptr);
    UiState = UI_JOYPAD;
    const int defaults[kJoyButtonCount] = {10, 44, 7, 26, 45, 28, 29, 30, 19, 43};

    // A button chooses the slot; a held key becomes its action.
    g_JoyButton[3] = 1;
    Frame();
    EXPECT_EQ(JoypadMenu_Paint(), 0);
    EXPECT_EQ(JoyAssignSlot, 3);
    g_JoyButton[3] = 0;
    g_InputAction[28] = 1; // V
    Frame();
    JoypadMenu_Paint();
    g_InputAction[28] = 0;
    EXPECT_EQ(g_JoybuttonOffset[3], 28);
    EXPECT_EQ(JoyAssignSlot, 3);
    // Keys that cannot be assigned change nothing.
    g_InputAction[33] = 1; // up
    Frame();
    JoypadMenu_Paint();
    g_InputAction[33] = 0;
    EXPECT_EQ(g_JoybuttonOffset[3], 28);

    // Space restores the defaults on every frame it is held.
    g_InputAction[8] = 1;
    for (int f = 0; f < 2; ++f) {
        g_JoybuttonOffset[0] = 26;
        Frame();
        JoypadMenu_Paint();
        EXPECT_EQ(JoyAssignSlot, -1);
        EXPECT_EQ(std::memcmp(g_JoybuttonOffset, defaults, sizeof defaults), 0) << f;
    }
    g_InputAction[8] = 0;

    // Cancel keeps the map in memory only.
    g_JoyButton[9] = 1;
    Frame();
    JoypadMenu_Paint();
    g_JoyButton[9] = 0;
    g_InputAction[26] = 1; // K
    Frame();
    JoypadMenu_Paint();
    g_InputAction[26] = 0;
    Frame();
    NavCode = 99;
    EXPECT_EQ(JoypadMenu_Paint(), 1);
    EXPECT_EQ(g_JoybuttonOffset[9], 26);
    uint32_t v = 0;
    EXPECT_FALSE(SettingsQueryDword(g_hRegKey, "JoybuttonOffset9", &v));

    // "Save and back" writes it; a restart of the map reads it again.
    EXPECT_EQ(Click(JoypadMenu_Paint, kCx + 41, kTop + 660), 1);
    EXPECT_EQ(InputUsed, 1);
    ResetJoybuttonOffsets();
    LoadJoybuttonOffsets();
    EXPECT_EQ(g_JoybuttonOffset[9], 26);
    EXPECT_EQ(g_JoybuttonOffset[3], 26);
    // Outside the button nothing closes.
    EXPECT_EQ(Click(JoypadMenu_Paint, kCx + 41, kTop + 680), 0);
}

TEST_F(Settings, GameSettingsSurviveASaveAndLoadOfTheirState) {
    UiState = UI_SYSTEMMENU;
    Pick(SystemMenu_Paint, 0, 4);
    UiState = UI_SYSTEMMENU;
    Pick(SystemMenu_Paint, 1, 1);
    UiState = UI_SYSTEMMENU;
    Pick(SystemMenu_Paint, 6, 2);
    UiState = UI_DISPLAYMENU;
    Pick(DisplayMenu_Paint, 2, 0);
    UiState = UI_DISPLAYMENU;
    Pick(DisplayMenu_Paint, 6, 2);
    SysBlock_Pack();
    const GrBuf kept = grbuf;
    Save_ResetState();
    LogicTick_ResetState();
    grbuf = kept;
    SysBlock_Unpack();
    EXPECT_EQ(g_LogicInterval, 2);
    EXPECT_EQ(FukidashiOff, 1);
    EXPECT_EQ(MouseUse, 1);
    EXPECT_EQ(MouseHold, 1);
    EXPECT_EQ(MarkMode, 0);
    EXPECT_EQ(StatusSide, 3);
}

} // namespace
