// Zoom steps, draw scale and the layout rectangles.
#include "ui/map_pictures.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives zoom, layout and grid editing through global variables: a test sets the inputs, calls one
// function and reads the results back from other globals. The fixture resets the mode, panels and
// zooms before each of its tests, with a 1280 x 800 screen. The ScreenSize and AtrEditor tests
// have no fixture, so they set what they need and put several values back at their end. Order
// matters throughout, because the layout, padding and column width are computed once, from
// whatever the globals hold at the time of the call.
class MapZoom : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStep = STEP_RESET;
        SceneMode = SCENE_MAPPLAY;
        UiState = UI_NONE;
        AllmapView = 0;
        ManualPage = -1;
        // Cleared before InitScreenSize, which takes the panels off the play area.
        BottomPanelH = 0;
        SidePanelLeftW = SidePanelRightW = 0;
        InitScreenSize(1280, 800);
        g_fMapZoom = g_fMapZoomLast = 1.0f;
    }
    void Map(int w, int h) {
        SetMapSize(w, h);
        MapCenter();
    }
};

TEST_F(MapZoom, StepsSnapToOne) {
    Map(4000, 4000);
    g_fMapZoom = 1.05f;
    Zoom_Out();
    // Compared exactly: a step that passes 1 has to land on it, not on a float sum close to it.
    EXPECT_EQ(g_fMapZoom, 1.0f);
    g_fMapZoom = 0.95f;
    Zoom_In();
    EXPECT_EQ(g_fMapZoom, 1.0f);
}

TEST_F(MapZoom, LimitsAndRefusal) {
    Map(4000, 4000);
    g_fMapZoom = 2.5f;
    Zoom_In();
    EXPECT_FLOAT_EQ(g_fMapZoom, 2.5f);
    g_fMapZoom = 0.7f;
    Zoom_Out();
    EXPECT_FLOAT_EQ(g_fMapZoom, 0.7f); // stops once not above 0.7
    g_fMapZoom = 0.75f;
    Zoom_Out();
    EXPECT_NEAR(g_fMapZoom, 0.7f, 1e-5);

    // A map exactly as wide as the screen cannot be zoomed out.
    Map(1280, 4000);
    // The width alone decides the refusal: at zoom 1 the map's 1280 pixels just cover the screen,
    // while the height of 4000 would still leave room.
    g_fMapZoom = 1.0f;
    Zoom_Out();
    EXPECT_EQ(g_fMapZoom, 1.0f);
}

// Steps from the fit zoom add up in float; no run of steps may pass the limits.
TEST_F(MapZoom, RepeatedStepsStayWithinTheLimits) {
    // At 0.7 this map is still 2800 pixels wide, more than the screen, so the zoom limit stops the
    // steps and not the map's edge.
    Map(4000, 4000);
    struct Case {
        int manualPage;
        float start;
        float* zoom;
        float lo, hi;
    } cases[] = {
        {-1, 1.5f, &g_fMapZoom, 0.7f, 2.5f},
        {0, 1.5f, &g_fManualZoom, 1.5f, 2.5f},
    };
    for (const Case& c : cases) {
        ManualPage = c.manualPage;
        // The page number and the UI state together choose which of the two zooms the steps
        // change.
        UiState = c.manualPage >= 0 ? UI_MANUAL : UI_NONE;
        *c.zoom = c.start;
        // Forty steps cover the way from 1.5 to 2.5 if a step is at least 0.025; the sixty back
        // down need 0.03 for the 1.8 to 0.7.
        for (int i = 0; i < 40; ++i)
            Zoom_In();
        EXPECT_FLOAT_EQ(*c.zoom, c.hi) << c.manualPage;
        for (int i = 0; i < 60; ++i)
            Zoom_Out();
        EXPECT_NEAR(*c.zoom, c.lo, 1e-5) << c.manualPage;
    }
}

TEST_F(MapZoom, FitEnlargesSmallMaps) {
    struct Case {
        int w, h;
        float zoom;
    } cases[] = {
        {4000, 4000, 1.5f}, // already covers the screen
        {600, 2000, 2.15f}, // 600 x 2.15 covers 1280
        {100, 100, 2.5f},   // at most 2.5
    };
    for (const Case& c : cases) {
        Map(c.w, c.h);
        // For the 600 pixel map 2.1 gives 1260, which is 20 short of the screen, and 2.15 gives
        // 1290. The 100 pixel map stops at the limit although it then covers just 250.
        Zoom_Fit();
        EXPECT_NEAR(g_fMapZoom, c.zoom, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(g_fManualZoom, 1.5f, 1e-6);
    }
}

TEST_F(MapZoom, ManualViewZoomsThePage) {
    Map(4000, 4000);
    ManualPage = 0;
    UiState = UI_MANUAL;
    g_fManualZoom = 2.45f;
    Zoom_In();
    // The second step starts at the limit and must change nothing; the map's own zoom stays at 1
    // meanwhile.
    Zoom_In();
    EXPECT_NEAR(g_fManualZoom, 2.5f, 1e-5);
    EXPECT_EQ(g_fMapZoom, 1.0f);
    g_fManualZoom = 1.5f;
    Zoom_Out();
    EXPECT_FLOAT_EQ(g_fManualZoom, 1.5f);
    g_fMapZoom = 1.2f;
    Zoom_Fit(); // nothing in the manual view
    EXPECT_FLOAT_EQ(g_fMapZoom, 1.2f);
}

TEST_F(MapZoom, CentringPads) {
    // Set before Map, because MapCenter works out the padding from the play area.
    PlayAreaW = 1280;
    PlayAreaH = 700;
    g_fMapZoom = 1.0f;
    Map(1001, 2000);
    EXPECT_EQ(g_iMapPadX, 139); // (1280 - 1001) / 2, truncated
    // The map is taller than the area, so the padding is 0 and not the negative (700 - 2000) / 2.
    EXPECT_EQ(g_iMapPadY, 0);
}

TEST_F(MapZoom, PointerToCell) {
    Map(2000, 2000);
    ScrollX = 100;
    ScrollY = 0;
    g_iMapViewX = 0;
    g_iMapViewY = 60;
    // Written after Map, whose centring would overwrite them.
    g_iMapPadX = g_iMapPadY = 0;
    g_fMapZoom = 2.0f;
    CursorX = 33;
    CursorY = 40; // above the view: a negative map pixel truncates toward zero
    EXPECT_EQ(MouseToMapTile(), 0);
    // The scroll is in map pixels and is not scaled: 100 + 33 / 2 = 116, and 116 / 16 gives cell
    // 7.
    EXPECT_EQ(MouseMapX, 116);
    EXPECT_EQ(MouseTileX, 7);
    EXPECT_EQ(MouseMapY, -10);
}

TEST(ScreenSize, DrawScale) {
    struct Case {
        int cw, ch;
        float scale;
        int lw, lh;
    } cases[] = {
        {1920, 1079, 1079.0f / 960.0f, 1708, 960},
        {1920, 1080, 1.0f, 1920, 1080},
        {1600, 900, 1.0f, 1600, 900}, // never below 1
        {2560, 1440, 1440.0f / 1080.0f, 1920, 1080},
    };
    for (const Case& c : cases) {
        // The first pair is larger by 16 and 40, but the results follow the second: below 1080
        // lines the scale is height / 960, from 1080 on height / 1080, and at least 1. So 1079
        // lines give about 1.124, and 1920 / 1.124 gives 1708.
        SetScreenSize(c.cw + 16, c.ch + 40, c.cw, c.ch);
        EXPECT_FLOAT_EQ(g_fDrawScale, c.scale) << c.ch;
        EXPECT_EQ(g_iLogicalW, c.lw) << c.ch;
        EXPECT_EQ(g_iLogicalH, c.lh) << c.ch;
        EXPECT_EQ(ToolbarOn, 1);
    }
    // InitScreenSize scales differently, here to 800 logical lines: 1600 / 800 = 2. For 768 lines
    // the quotient is below 1 and the scale stays 1.
    InitScreenSize(2560, 1600);
    EXPECT_FLOAT_EQ(g_fDrawScale, 2.0f);
    EXPECT_EQ(g_iLogicalW, 1280);
    EXPECT_EQ(g_iLogicalH, 800);
    InitScreenSize(1024, 768);
    EXPECT_FLOAT_EQ(g_fDrawScale, 1.0f);
}

TEST(ScreenSize, LayoutRectangles) {
    BottomPanelH = 100;
    SidePanelLeftW = 120;
    SidePanelRightW = 80;
    TravelView = 0;
    InitScreenSize(1280, 800);
    EXPECT_EQ(TopBarHeight, 60);
    // 1280 less the side panels of 120 and 80; the height is 800 less the top bar of 60 and the
    // bottom panel of 100. ViewH leaves the bottom panel in.
    EXPECT_EQ(PlayAreaW, 1080);
    EXPECT_EQ(PlayAreaH, 640);
    EXPECT_EQ(ViewH, 740);
    EXPECT_EQ(ViewCenterY, 304);
    EXPECT_EQ(g_iMapViewX, 120);
    EXPECT_EQ(g_iMapViewY, 60);
    EXPECT_EQ(Team1Row1Y, 704);
    EXPECT_EQ(Team2Row3Y, 784);
    EXPECT_EQ(TalkBottomLimit, 676);
    EXPECT_EQ(DialogCenterY, 375);
    EXPECT_FLOAT_EQ(MemberColWidth, 62.0f); // no members: (W - 40) / 20
    // With false the side panels take no room, though their widths are still set.
    SetLayout(false);
    EXPECT_EQ(PlayAreaW, 1280);
    EXPECT_EQ(g_iMapViewX, 0);
    TravelView = 1;
    SetLayout(true);
    EXPECT_EQ(TopBarHeight, 0);
    TravelView = 0;
    BottomPanelH = SidePanelLeftW = SidePanelRightW = 0;
}

// A member dragged from the status panel is let go when the screen is laid out anew.
TEST(ScreenSize, ANewSizeCancelsAMemberDrag) {
    BottomPanelH = SidePanelLeftW = SidePanelRightW = 0;
    for (int change = 0; change < 2; ++change) {
        // Set anew in each pass, since the first one has already cleared them.
        DragMember = 7;
        DragSlot = 3;
        if (change == 0)
            InitScreenSize(1280, 800);
        else
            SetScreenSize(1936, 1120, 1920, 1080);
        EXPECT_EQ(DragMember, -1) << change;
        EXPECT_EQ(DragSlot, -1) << change;
    }
    InitScreenSize(1280, 800);
}

TEST(ScreenSize, MemberColumnFollowsTheLargerPlayerTeam) {
    struct Case {
        int control, controlN, sub, subN;
        float width;
    } cases[] = {
        {0, 20, -1, 0, 61.6f}, // (1280 - 40 - 8) / 20
        {0, 5, -1, 0, 96.0f},  // at most 96
        {0, 5, 1, 16, 77.0f},  // the second team is larger
        {9, 30, -1, 0, 62.0f}, // no such team slot: counted as empty
    };
    BottomPanelH = SidePanelLeftW = SidePanelRightW = 0;
    InitScreenSize(1280, 800);
    for (const Case& c : cases) {
        // Shared by both calls of place, so the second team fills the slots after the first
        // instead of overwriting them.
        int next = 0;
        auto place = [&](int team, int n) {
            for (int k = 0; k < n && next < HITO_MAX; ++k, ++next) {
                Hito* h = TeamManeger::GetHitoSlot(next);
                h->iState = 0;
                h->iTeam = team;
            }
        };
        place(c.control, c.controlN);
        place(c.sub, c.subN);
        Control_Team = c.control;
        SubTeam = c.sub;
        // Runs after the members and team numbers are in place, as the width is computed here.
        // Sixteen members in the second team give (1280 - 40 - 8) / 16 = 77; five alone would give
        // 246.4, cut to 96.
        SetLayout(true);
        EXPECT_FLOAT_EQ(MemberColWidth, c.width) << c.controlN << " " << c.subN;
        // Members left over would count in the next case: five placed over the twenty of the first
        // would still make a team of twenty.
        for (int i = 0; i < HITO_MAX; ++i) {
            TeamManeger::GetHitoSlot(i)->iState = HITO_FREE;
            TeamManeger::GetHitoSlot(i)->iTeam = -1;
        }
    }
    Control_Team = 0;
    SubTeam = -1;
}

} // namespace

namespace {

TEST(AtrEditor, MarksAndClearsTheBoxOnlyInEditMode) {
    SetMapSize(16 * 20, 16 * 10);
    ScrollX = ScrollY = 0;
    g_iMapViewX = g_iMapViewY = g_iMapPadX = g_iMapPadY = 0;
    g_fMapZoom = 1.0f;
    g_fDrawScale = 2.0f;
    // A low bit in every cell shows that marking and clearing touch 0x80 alone.
    std::memset(mapatrdata, 0x01, sizeof mapatrdata);
    auto box = [](int x0, int y0, int x1, int y1) { // device pixels, then the second corner in cells
        // The press sets the first corner from the pointer; the second is then written directly,
        // in cells.
        AtrEdit_PressL(x0, y0);
        EditBoxX1 = x1;
        EditBoxY1 = y1;
    };
    EditMode = 0;
    box(64, 64, 5, 5);
    AtrEdit_ReleaseL(0, 0);
    EXPECT_EQ(mapatrdata[2 * 20 + 2], 0x01); // off: nothing changes

    EditMode = 1;
    box(64, 64, 5, 4); // first corner: device (64, 64) is logical (32, 32), cell (2, 2)
    EXPECT_EQ(EditBoxX0, 2);
    EXPECT_EQ(EditBoxY0, 2);
    // The release position (0, 0) plays no part: the box ends at the stored second corner.
    AtrEdit_ReleaseL(0, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            // The second corner is exclusive, so (2, 2) to (5, 4) marks 3 x 2 cells. The loops run
            // past it to catch marks outside.
            bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
            EXPECT_EQ(mapatrdata[y * 20 + x], inside ? 0x81 : 0x01) << x << "," << y;
        }
    EXPECT_EQ(EditBoxX0, -1);
    EXPECT_EQ(EditBoxY1, -1);
    box(64, 64, 2, 2); // a box of one cell at least
    // The right button clears: cell (2, 2) goes from 0x81 back to 0x01, and its neighbour keeps
    // the mark.
    AtrEdit_ReleaseR(0, 0);
    EXPECT_EQ(mapatrdata[2 * 20 + 2], 0x01);
    EXPECT_EQ(mapatrdata[2 * 20 + 3], 0x81);
    EditMode = 0;
    g_fDrawScale = 1.0f;
}

} // namespace
