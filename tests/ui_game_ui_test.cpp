// The map screen's painter: tool-bar layout, pressed buttons, hints, the speech bubble and the frame count.
#include "mapplay/field_input.h"
#include "field/team_maneger.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Paints parts of the map screen into a recording device and checks the recorded quads and the
// layout globals. ToolBar_Layout works out the button positions from the screen width and the top
// bar's height, and the tests that look for a painted button or point at one call it before
// ToolBar_Paint. Hints and the speech bubble are one-frame requests held in globals: painting uses
// them up. SetUp and TearDown put these globals back, since they outlive each test.
class Painter : public ::testing::Test {
  protected:
    RecordingDevice rec;
    void SetUp() override {
        States_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        TeamManeger_ResetState();
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTexture(2048, 2048);
        g_lpUiTex[1] = GfxCreateTexture(512, 128);
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = 60;
        ToolbarOn = 1;
        g_PaintCount = 100; // past the place title
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
        GameUi_ResetState();
    }
    void TearDown() override {
        // TearDown runs before the fixture is destroyed, so rec still exists while the textures
        // are released.
        ReleaseAllTextures();
        Dialog_ResetState();
        ScreenText_ResetState();
        TeamManeger_ResetState();
        States_ResetState();
        g_iLogicalW = 1280;
        TopBarHeight = 0;
        g_PaintCount = 0;
        BubbleX = BubbleY = -1;
        BubbleKind = BubbleText = 0;
        GameUi_ResetState();
    }
    // A quad drawn from the atlas with its texel corner at logical (u, v).
    bool AtlasQuadAt(float x, float u, float v) const {
        // Recorded texture coordinates are twice the logical ones: (288, 256) is looked for at
        // (576, 512). A negative x accepts the quad at any screen position.
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == g_lpUiTex[UI_SLOT_ATLAS] && q.tx0 == 2 * u && q.ty0 == 2 * v && (x < 0 || q.x0 == x))
                return true;
        return false;
    }
};

TEST_F(Painter, ToolBarLayoutByWidth) {
    // From 1280 to 1920 the left group moves in by 100 and the right group keeps 200 instead of
    // 100 between pause and the screen's edge. In both, the order buttons are 51 apart: 652 + 8 *
    // 51 = 1060. At 480 the step shrinks to 48 and is still counted back from sub3, so order0
    // lands at 324 - 384 = -60, left of the screen.
    struct Case {
        int w;
        int manual, system, display, leader, reinforce, member, order0, swap, sub3, camp, pause;
    } cases[] = {
        {1280, 220, 280, 331, 391, 442, 509, 652, 856, 1060, 1120, 1180},
        {1920, 320, 380, 431, 491, 542, 609, 1192, 1396, 1600, 1660, 1720},
        {480, 8, 56, 104, 152, 200, 264, 324 - 8 * 48, 324 - 4 * 48, 324, 372, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        g_iLogicalW = c.w;
        ToolBar_Layout();
        const int* t = ToolbarLayout;
        EXPECT_EQ(t[TB_MANUAL], c.manual);
        EXPECT_EQ(t[TB_SYSTEM], c.system);
        EXPECT_EQ(t[TB_DISPLAY], c.display);
        EXPECT_EQ(t[TB_LEADER], c.leader);
        EXPECT_EQ(t[TB_REINFORCE], c.reinforce);
        EXPECT_EQ(t[TB_MEMBERCOMMAND], c.member);
        EXPECT_EQ(t[TB_MYORDER], c.order0);
        EXPECT_EQ(t[TB_SWAP], c.swap);
        EXPECT_EQ(t[TB_SUBORDER + 3], c.sub3);
        EXPECT_EQ(t[TB_CAMP], c.camp);
        EXPECT_EQ(t[TB_PAUSE], c.pause);
        EXPECT_EQ(t[TB_WIDTH], 48);
    }
    // The vertical positions depend on the top bar's height. The width of 480 from the last case
    // above is still set while these run.
    const struct { int top, y, logo; } tops[] = {{70, 20, 30}, {60, 6, 20}, {0, 3, 0}};
    for (const auto& c : tops) {
        TopBarHeight = c.top;
        ToolBar_Layout();
        EXPECT_EQ(ToolbarLayout[TB_TOP], c.y);
        EXPECT_EQ(ToolbarLogoY, c.logo);
    }
}

TEST_F(Painter, SetLayoutLaysOutTheToolBar) {
    g_iLogicalW = 1920;
    g_iLogicalH = 1080;
    // No call to ToolBar_Layout here: SetLayout has to bring the tool bar up to date itself. The
    // results match the 1920 row and the 60-high bar of the layout test.
    SetLayout(true);
    EXPECT_EQ(ToolbarLayout[TB_MANUAL], 320);
    EXPECT_EQ(ToolbarLayout[TB_TOP], 6);
}

TEST_F(Painter, PauseButtonPressedOnlyInCancelableStates) {
    ToolBar_Layout();
    const float x = float(ToolbarLayout[TB_PAUSE]);
    // The state is set directly, without opening a dialog, so the button's look must come from
    // UiState alone. An open window is not enough: the recruit question and the leave result leave
    // the button released.
    const struct {
        UiStateValue s;
        bool pressed;
    } cases[] = {
        {UI_NONE, false}, {UI_PAUSE, true}, {UI_RECRUIT, false}, {UI_LEAVERESULT, false}, {UI_MANUAL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.s));
        UiState = c.s;
        // Without this, quads from the case before could satisfy the pressed or the released
        // check.
        rec.Clear();
        ToolBar_Paint();
        EXPECT_EQ(AtlasQuadAt(x, 288, 256), c.pressed);
        EXPECT_EQ(AtlasQuadAt(x, 192, 256), !c.pressed);
    }
}

TEST_F(Painter, HintsLastOneFrameAndFollowTheOpenState) {
    ToolBar_Layout();
    // Ten pixels inside the manual button, so that painting the bar sets a hint. With a window
    // open the hint comes from the closing texts.
    CursorX = ToolbarLayout[TB_MANUAL] + 10;
    CursorY = ToolbarLayout[TB_TOP] + 10;
    UiState = UI_ALLMAP;
    ToolBar_Paint();
    ASSERT_NE(HintText, nullptr);
    EXPECT_STREQ(HintText, ToolbarHintClose[0]);
    const int count = g_PaintCount;
    GameUi_Paint();
    EXPECT_EQ(HintText, nullptr);
    EXPECT_EQ(g_PaintCount, count); // the whole-map view does not count here
    UiState = UI_NONE;
    // The pointer still rests on the button, so a hint set during this frame has to be gone again
    // by its end.
    GameUi_Paint();
    EXPECT_EQ(HintText, nullptr);
    EXPECT_EQ(g_PaintCount, count + 1);
}

TEST_F(Painter, BubbleColourFromTheLowestBitAndOneFrameOnly) {
    // Only bit 0 of the kind picks the picture: 7 is odd and takes u = 0 like 1, while 8 is even
    // and takes u = 64 like 0 and 2.
    const struct {
        int kind;
        float u;
    } cases[] = {{0, 64}, {1, 0}, {2, 64}, {7, 0}, {8, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        BubbleX = 300;
        BubbleY = 300;
        BubbleText = 0;
        BubbleKind = c.kind;
        rec.Clear();
        Fukidashi_Paint();
        EXPECT_TRUE(AtlasQuadAt(300, c.u, 112));
        // -1 means no bubble, which is why the second paint draws nothing until a new position is
        // set.
        EXPECT_EQ(BubbleX, -1);
        rec.Clear();
        Fukidashi_Paint();
        EXPECT_TRUE(rec.quads.empty());
    }
    BubbleX = 300;
    BubbleText = 160; // past the shout table
    Fukidashi_Paint();
    // A text number outside the table makes the painter leave before it uses up the request, so
    // the position stays set; TearDown clears it.
    EXPECT_EQ(BubbleX, 300);
}

} // namespace
