// A new game headless: on the map screen the manual's last row opens the whole-map view, which shows the
// overview picture with the group markers and the place names; cancel goes back to the map. The frames
// are written to build/shots for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "support/render_recorder.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"

namespace {

constexpr int kKeyM = 16;         // scancode of M: the manual, or the overview toggle while it is up
constexpr int kKeyDown = 81;      // scancode of the down arrow
constexpr int kKeyUp = 82;        // scancode of the up arrow
constexpr int kKeyBackspace = 42; // scancode of Back Space: cancel

// Canvas texels of a logical rectangle with the given colour.
int CanvasCount(int x, int y, int w, int h, uint32_t argb) {
    const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
    int n = 0;
    for (int j = 2 * y; j < 2 * (y + h); ++j)
        for (int i = 2 * x; i < 2 * (x + w); ++i)
            if (i >= 0 && j >= 0 && i < CANVAS_SIZE && j < CANVAS_SIZE)
                n += t[size_t(j) * CANVAS_SIZE + size_t(i)] == argb;
    GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
    return n;
}

TEST(SequenceAllmapView, TheManualOpensTheWholeMapWithMarkersAndNames) {
    ShellHeadless shell;
    ASSERT_TRUE(NewGameIntoMapPlay(shell)) << "step " << int(GameStep) << " ui " << int(UiState);
    Acknowledge(shell);
    ASSERT_EQ(UiState, UI_NONE);
    const int mapW = g_MapWidth, mapH = g_MapHeight;
    const int place = GetGroupPara(g_NowGroup, 0);
    ShowPlaceNames = 1; // the display setting "マップ名を表示"

    // M opens the manual's topic list; its last row, "全体図表示", opens the whole-map view.
    Hold(shell, kKeyM, 150);
    ASSERT_EQ(UiState, UI_MANUAL);
    for (int i = 0; i < 12 && MenuRow < 8; ++i)
        Hold(shell, kKeyDown, 150);
    ASSERT_EQ(MenuRow, 8);
    Hold(shell, KEY_RETURN, 150);
    ASSERT_EQ(UiState, UI_ALLMAP);
    shell.RunFrames(30);
    ASSERT_NE(g_lpUiTex[24], nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(g_lpUiTex[24], &w, &h);
    EXPECT_EQ(g_MapWidth, w);
    EXPECT_EQ(g_MapHeight, h);
    EXPECT_TRUE(shell.WritePng(ShotPath("allmap_view.png")));

    // Frames recorded over a blink of the current group: the overview picture, the player group's marker with
    // its badge in the row of its place.
    {
        RecordingDevice rec;
        const int clock = g_AnimClock3;
        for (int i = 0; i < 2000 && g_AnimClock3 - clock < 4; ++i)
            shell.RunFrames(1);
        bool picture = false, sprite = false, badge = false;
        ASSERT_GE(Allmap_PlacePos(place), 0);
        const float step = 16 * g_fMapZoom * g_fDrawScale;
        const float px = (PlaceViewX * g_fMapZoom + g_iMapPadX + g_iMapViewX) * g_fDrawScale;
        const float py = (PlaceViewY * g_fMapZoom + g_iMapPadY + g_iMapViewY) * g_fDrawScale;
        for (const RecordedQuad& q : rec.quads) {
            picture |= q.tex == g_lpUiTex[24];
            sprite |= q.tex == g_lpUiTex[22] && std::abs(q.y0 - py) < 1 && q.x0 > px - 1 &&
                      q.x0 < px + PLAYER_GROUP_COUNT * step;
            badge |= q.tex == g_lpUiTex[UI_SLOT_ATLAS] && q.ty0 == 258;
        }
        EXPECT_TRUE(picture);
        EXPECT_TRUE(sprite) << "no marker of the current group at place " << place;
        EXPECT_TRUE(badge);
    }
    // The name of the group's place under its marker, in the route view's grey.
    ASSERT_GE(Allmap_PlacePos(place), 0);
    const int nx = int(float(PlaceViewX) * g_fMapZoom) + g_iMapPadX + g_iMapViewX;
    const int ny = int(float(PlaceViewY + 48) * g_fMapZoom) + g_iMapPadY + g_iMapViewY;
    EXPECT_GT(CanvasCount(nx, ny, 120, 24, AllmapKind == 1 ? 0xFFC96030u : 0xFFC0C0C0u), 0)
        << "no name at " << nx << "," << ny;

    // The arrow keys scroll the overview (the first place lies at the bottom edge: up).
    const int sy = ScrollY;
    Hold(shell, kKeyUp, 150);
    EXPECT_LT(ScrollY, sy);
    EXPECT_TRUE(shell.WritePng(ShotPath("allmap_view_scrolled.png")));

    // Cancel goes back to the map, laid out for it again.
    Hold(shell, kKeyBackspace, 150);
    shell.RunFrames(30);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(g_MapWidth, mapW);
    EXPECT_EQ(g_MapHeight, mapH);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_TRUE(shell.WritePng(ShotPath("allmap_view_back.png")));
    ScreenText_ResetState();
}

} // namespace
