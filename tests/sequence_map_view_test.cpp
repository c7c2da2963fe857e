// The camera: follow with and without the mouse margin, centring, the lock,
// small maps and the drag step.
#include <gtest/gtest.h>

#include "field/map_view.h"
#include "sequence/logic_tick.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"

namespace {

class MapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMapSize(1000, 800);
        MapLeft = 0;
        MapTop = 0;
        g_fMapZoom = 1.0f;
        PlayAreaW = 640;
        PlayAreaH = 480;
        g_iMapViewX = 0;
        g_iMapViewY = 0;
        MouseUse = 0;
        CameraLock = 0;
        UiState = UI_NONE;
        AllmapView = 0;
        EventMode = 0;
        GameStep = STEP_MAPPLAY;
        ScrollX = ScrollY = 0;
        ScrollDirX = ScrollDirY = 0;
    }
};

TEST_F(MapViewTest, FollowKeepsTheViewInsideTheMap) {
    struct Case {
        int mouseUse;
        float px, py;
        int scrollX, scrollY;
    };
    const Case cases[] = {
        {0, 500, 400, 196, 176}, // centred on the two-cell body
        {0, 990, 790, 360, 320}, // stopped at the right and bottom edges
        {0, 0, 0, 0, 0},         // stopped at the top-left
        {1, 0, 0, -64, -64},     // the mouse margin lets the view leave the map a little
        {1, 990, 790, 424, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouseUse << " " << c.px << "," << c.py);
        MouseUse = c.mouseUse;
        MapView_Follow(c.px, c.py, false);
        EXPECT_EQ(ScrollX, c.scrollX);
        EXPECT_EQ(ScrollY, c.scrollY);
    }
}

TEST_F(MapViewTest, MarginIsDroppedInCampAndOverviews) {
    MouseUse = 1;
    GameStep = STEP_CAMP;
    MapView_Follow(0, 0, false);
    EXPECT_EQ(ScrollX, 0);
    GameStep = STEP_MAPPLAY;
    UiState = UI_ALLMAP;
    MapView_Follow(0, 0, false);
    EXPECT_EQ(ScrollX, 0);
}

TEST_F(MapViewTest, FollowRecordsTheScreenPointAndHonoursTheLock) {
    g_iMapViewX = 80;
    MapView_Follow(500, 400, true);
    EXPECT_EQ(FollowScrX, 500 - 196 + 80);
    EXPECT_EQ(FollowScrY, 400 - 176 - 16);
    CameraLock = 1;
    MapView_Follow(0, 0, true);
    EXPECT_EQ(ScrollX, 196);
    MapView_CenterOn(0, 0); // centring still moves a locked camera
    EXPECT_EQ(ScrollX, 0);
}

TEST_F(MapViewTest, SmallMapIsCentredInTheView) {
    SetMapSize(320, 200);
    ScrollX = 50;
    ScrollY = -30;
    MapView_Clamp();
    EXPECT_EQ(ScrollX, 0);
    EXPECT_EQ(ScrollY, 0);
    EXPECT_EQ(g_iMapPadX, 160);
    EXPECT_EQ(g_iMapPadY, 140);
}

TEST_F(MapViewTest, DragStepMovesAgainstTheDragVector) {
    ScrollX = 100;
    ScrollY = 100;
    ScrollDirX = -1;
    ScrollDirY = 1;
    MapView_ScrollStep(4);
    EXPECT_EQ(ScrollX, 104);
    EXPECT_EQ(ScrollY, 96);
}

} // namespace
