// The drawing layer through a recording device: pixel and texel rectangles, colours and filters.
#include "field/map_view.h"
#include "game/map.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "render/draw.h"
#include "render/texture.h"
#include "support/render_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// All four bytes differ, so a swapped channel or a lost alpha shows up in the colour comparison.
constexpr uint32_t C = 0x80402010u;

// Fixture for the tests in this file: SetUp gives real textures and known scale and map globals,
// the draw calls land in rec, and each test reads the recorded quads or lines back. GoogleTest
// builds a new fixture object for each test, so rec starts empty. Globals that SetUp does not set,
// such as ScrollX or the EditBox fields, carry over unless the test puts them back.
class DrawLayer : public ::testing::Test {
  protected:
    RecordingDevice rec;
    GfxTexture* tex64 = nullptr;
    void SetUp() override {
        // The sizes matter to the expectations: whole-texture wrappers must report them as texel
        // corners, and the "At" wrappers take their drawn size from them. Slot 7 is 256 x 128, not
        // square, so swapped width and height show.
        g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTexture(2048, 1024);
        g_lpUiTex[UI_SLOT_SUUJI] = GfxCreateTexture(1024, 1024);
        g_lpUiTex[7] = GfxCreateTexture(256, 128);
        g_lpUiTex[UI_SLOT_MAGIC] = GfxCreateTexture(1024, 512);
        g_lpUiTex[UI_SLOT_WHITE] = GfxCreateTexture(16, 16);
        tex64 = GfxCreateTexture(64, 64);
        // A fractional scale separates the truncating wrappers from the others: 1 unit is 1.5
        // pixels, which the truncating ones record as 1.
        g_fDrawScale = 1.5f;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        // Zoom 1 with no pads and no view offset, because other tests leave their own map space in
        // these globals.
        SetMapSpace(1.0f, 0, 0, 0, 0);
    }
    // tex64 belongs to the fixture and sits in none of the shared slots, so it is released on its
    // own after them.
    void TearDown() override {
        ReleaseAllTextures();
        ReleaseTextureSlot(&tex64);
    }
    // Sets the whole map transform at once. The expected corners in the map tests follow pixel =
    // (view + pad + unit x zoom) x draw scale, so the pads and the view offset are scaled by the
    // draw scale but not by the zoom. The scroll position is a separate pair of globals and is not
    // touched here.
    static void SetMapSpace(float zoom, int padX, int padY, int viewX, int viewY) {
        g_fMapZoom = zoom;
        g_iMapPadX = padX;
        g_iMapPadY = padY;
        g_iMapViewX = viewX;
        g_iMapViewY = viewY;
    }
};

// One draw call and the single quad it must produce. The call is wrapped in a function object so
// that wrappers with quite different parameter lists can share one table.
struct QuadCase {
    const char* name;
    std::function<void()> draw;
    int slot;    // expected texture: a UI slot, -1 the 64 x 64 texture, -2 none
    // Order is left, top, right, bottom. The last two are the far corner and not a size, whatever
    // the wrapper under test takes.
    float px[4]; // pixel corners
    // Same order, in texels of the expected texture and not as 0 to 1 fractions: the whole of slot
    // 7 is {0, 0, 256, 128}.
    float tx[4]; // texel corners
    uint32_t argb;
    bool linear;
};

// Runs the cases in order, checking each against a freshly cleared recorder. The expected texture
// is looked up from the slot when the case is checked, so the slots must still be filled at that
// moment.
void ExpectQuads(RecordingDevice& rec, GfxTexture* tex64, const std::vector<QuadCase>& cases) {
    for (const QuadCase& c : cases) {
        rec.Clear();
        c.draw();
        // Exactly one quad is required before quads[0] is read. A failure here returns from this
        // helper, so the cases after it in the table are not run.
        ASSERT_EQ(rec.quads.size(), 1u) << c.name;
        const RecordedQuad& q = rec.quads[0];
        GfxTexture* want = c.slot >= 0 ? g_lpUiTex[c.slot] : c.slot == -1 ? tex64 : nullptr;
        EXPECT_EQ(q.tex, want) << c.name;
        EXPECT_FLOAT_EQ(q.x0, c.px[0]) << c.name;
        EXPECT_FLOAT_EQ(q.y0, c.px[1]) << c.name;
        EXPECT_FLOAT_EQ(q.x1, c.px[2]) << c.name;
        EXPECT_FLOAT_EQ(q.y1, c.px[3]) << c.name;
        // Texel corners are allowed a difference of a thousandth, while pixel corners must agree
        // to float precision.
        EXPECT_NEAR(q.tx0, c.tx[0], 1e-3) << c.name;
        EXPECT_NEAR(q.ty0, c.tx[1], 1e-3) << c.name;
        EXPECT_NEAR(q.tx1, c.tx[2], 1e-3) << c.name;
        EXPECT_NEAR(q.ty1, c.tx[3], 1e-3) << c.name;
        EXPECT_EQ(q.argb, c.argb) << c.name;
        EXPECT_EQ(q.linear, c.linear) << c.name;
    }
}

TEST_F(DrawLayer, ScreenWrappersAtScaleOneAndAHalf) {
    // A lambda cannot capture a fixture member by name, so the pointer is copied to a local that
    // the cases capture by value.
    GfxTexture* t = tex64;
    // Worked from the first case: x 10 and width 16 give 10 x 1.5 = 15 and 26 x 1.5 = 39. Atlas
    // texels are given in half units, so 32 and 48 become 64 and 96, and the 16 x 16 cell ends at
    // 96, 128. The same numbers on slot 7 stay as they are, and the DrawUiTextureRect pair does
    // not double even on the atlas slot. The "At" cases add the scaled texture size: 15 + 256 x
    // 1.5 = 399.
    const std::vector<QuadCase> cases = {
        {"DrawUiAtlas",
         [] { DrawUiAtlas(10, 10, 16, 16, 32, 48, 16, 16, C, false); },
         3,
         {15, 15, 39, 39},
         {64, 96, 96, 128},
         C,
         false},
        {"DrawUiAtlasF",
         [] { DrawUiAtlasF(10.5f, 2, 4, 4, 1, 2, 3, 4, C, true); },
         3,
         {15.75f, 3, 21.75f, 9},
         {2, 4, 8, 12},
         C,
         true},
        {"DrawUiAtlasCorners",
         [] { DrawUiAtlasCorners(10, 20, 30, 40, 1, 2, 3, 4, C, false); },
         3,
         {15, 30, 45, 60},
         {2, 4, 6, 8},
         C,
         false},
        {"DrawUiAtlasCornersF",
         [] { DrawUiAtlasCornersF(10, 20, 30, 40, 1, 2, 3, 4, C, true); },
         3,
         {15, 30, 45, 60},
         {2, 4, 6, 8},
         C,
         true},
        {"DrawUiTexture",
         [] { DrawUiTexture(7, 10, 20, 30, 40, C, false); },
         7,
         {15, 30, 60, 90},
         {0, 0, 256, 128},
         C,
         false},
        {"DrawUiTextureF",
         [] { DrawUiTextureF(7, 10, 20, 30, 40, C, true); },
         7,
         {15, 30, 60, 90},
         {0, 0, 256, 128},
         C,
         true},
        {"DrawUiTextureAt",
         [] { DrawUiTextureAt(7, 10, 20, C, false); },
         7,
         {15, 30, 399, 222},
         {0, 0, 256, 128},
         C,
         false},
        {"DrawUiTextureAtF",
         [] { DrawUiTextureAtF(7, 10, 20, C, true); },
         7,
         {15, 30, 399, 222},
         {0, 0, 256, 128},
         C,
         true},
        {"DrawUiTextureCorners atlas doubles",
         [] { DrawUiTextureCorners(3, 0, 0, 10, 10, 4, 4, 8, 8, C, false); },
         3,
         {0, 0, 15, 15},
         {8, 8, 16, 16},
         C,
         false},
        {"DrawUiTextureCorners other slot",
         [] { DrawUiTextureCorners(7, 0, 0, 10, 10, 4, 4, 8, 8, C, false); },
         7,
         {0, 0, 15, 15},
         {4, 4, 8, 8},
         C,
         false},
        {"DrawUiTextureCornersF",
         [] { DrawUiTextureCornersF(3, 0, 0, 10, 10, 4, 4, 8, 8, C, true); },
         3,
         {0, 0, 15, 15},
         {8, 8, 16, 16},
         C,
         true},
        {"DrawUiTextureRectCorners",
         [] { DrawUiTextureRectCorners(3, 2, 2, 4, 4, 1, 1, 2, 2, C, false); },
         3,
         {3, 3, 9, 9},
         {2, 2, 4, 4},
         C,
         false},
        {"DrawUiTextureRect never doubles",
         [] { DrawUiTextureRect(3, 2, 2, 4, 4, 10, 10, 6, 6, C, false); },
         3,
         {3, 3, 9, 9},
         {10, 10, 16, 16},
         C,
         false},
        {"DrawUiTextureRectF never doubles",
         [] { DrawUiTextureRectF(3, 2, 2, 4, 4, 10, 10, 6, 6, C, true); },
         3,
         {3, 3, 9, 9},
         {10, 10, 16, 16},
         C,
         true},
        {"DrawTexture truncates",
         [t] { DrawTexture(t, 1.1f, 1.1f, 3.3f, 3.3f, C, false); },
         -1,
         {1, 1, 5, 5},
         {0, 0, 64, 64},
         C,
         false},
        {"DrawTextureF",
         [t] { DrawTextureF(t, 1, 2, 3, 4, C, false); },
         -1,
         {1.5f, 3, 6, 9},
         {0, 0, 64, 64},
         C,
         false},
        {"DrawTextureAtF",
         [t] { DrawTextureAtF(t, 2, 2, C, true); },
         -1,
         {3, 3, 99, 99},
         {0, 0, 64, 64},
         C,
         true},
        {"DrawTextureAt",
         [t] { DrawTextureAt(t, 2, 2, C, false); },
         -1,
         {3, 3, 99, 99},
         {0, 0, 64, 64},
         C,
         false},
        {"DrawTextureCornersF",
         [t] { DrawTextureCornersF(t, 0, 0, 2, 2, 8, 8, 16, 16, C, false); },
         -1,
         {0, 0, 3, 3},
         {8, 8, 16, 16},
         C,
         false},
        {"DrawTextureRectF",
         [t] { DrawTextureRectF(t, 0, 0, 2, 2, 8, 8, 4, 4, C, true); },
         -1,
         {0, 0, 3, 3},
         {8, 8, 12, 12},
         C,
         true},
        {"DrawTextureRect",
         [t] { DrawTextureRect(t, 0, 0, 2, 2, 8, 8, 4, 4, C, false); },
         -1,
         {0, 0, 3, 3},
         {8, 8, 12, 12},
         C,
         false},
        {"DrawSolidRect",
         [] { DrawSolidRect(1, 2, 3, 4, C, true); },
         19,
         {1.5f, 3, 6, 9},
         {0, 0, 16, 16},
         C,
         true},
        {"DrawSolidRectI truncates",
         [] { DrawSolidRectI(1, 1, 3, 3, C, false); },
         19,
         {1, 1, 5, 5},
         {0, 0, 16, 16},
         C,
         false},
        {"DrawSuujiCorners always linear",
         [] { DrawSuujiCorners(99, 0, 0, 8, 16, 64, 0, 128, 128, C, false); },
         4,
         {0, 0, 12, 24},
         {64, 0, 128, 128},
         C,
         true},
        {"DrawTexturedQuadLinear",
         [t] { DrawTexturedQuadLinear(1, 2, 3, 4, t, false, 0, 0, 0.5f, 1, C); },
         -1,
         {1, 2, 4, 6},
         {0, 0, 32, 64},
         C,
         true},
        {"DrawTexturedQuadI",
         [t] { DrawTexturedQuadI(1, 2, 3, 4, t, false, 0, 0, 1, 1, C); },
         -1,
         {1, 2, 4, 6},
         {0, 0, 64, 64},
         C,
         false},
        {"DrawTextureWithTexCoordsI",
         [t] { DrawTextureWithTexCoordsI(1, 2, 3, 4, 16, 16, 32, 48, t, C, false); },
         -1,
         {1, 2, 3, 4},
         {16, 16, 32, 48},
         C,
         false},
        {"DrawTextureWithTexCoordsLinear",
         [t] { DrawTextureWithTexCoordsLinear(1, 2, 3, 4, 16, 16, 32, 48, t, C, false); },
         -1,
         {1, 2, 3, 4},
         {16, 16, 32, 48},
         C,
         true},
    };
    // Two kinds of case in this table are easy to misread. DrawTexture cuts origin and size
    // separately: 1.1 x 1.5 becomes 1 and 3.3 x 1.5 becomes 4, so the far edge is 5, where scaling
    // the sum 4.4 would give 6. The last four wrappers take pixels and ignore the scale; the two
    // quad ones take a size and texture fractions, so 0.5 of 64 is texel 32, and the two TexCoords
    // ones take corners in both spaces.
    ExpectQuads(rec, tex64, cases);
}

TEST_F(DrawLayer, MapSpaceAtZoomTwoWithPads) {
    // At draw scale 1 the expected corners show zoom, pad and view offset alone.
    g_fDrawScale = 1.0f;
    // The horizontal pad and the vertical view offset are the nonzero ones, so an exchange of the
    // axes would move every expected corner.
    SetMapSpace(2.0f, 10, 0, 0, 60);
    GfxTexture* t = tex64;
    // Map unit 5 lands at x = 10 + 5 x 2 = 20 and y = 60 + 5 x 2 = 70, and a size of 8 units
    // covers 16 pixels. Texels double for the atlas slot only, as on the screen side. The marker
    // takes just a position: it covers 32 x 16 units, here 64 x 32 pixels, and is white and linear
    // by itself.
    const std::vector<QuadCase> cases = {
        {"DrawMapSprite atlas doubles",
         [] { DrawMapSprite(3, 0, 0, 16, 16, 1, 2, 3, 4, C, false); },
         3,
         {10, 60, 42, 92},
         {2, 4, 6, 8},
         C,
         false},
        {"DrawMapSprite other slot",
         [] { DrawMapSprite(7, 0, 0, 16, 16, 1, 2, 3, 4, C, true); },
         7,
         {10, 60, 42, 92},
         {1, 2, 3, 4},
         C,
         true},
        {"DrawMapSpriteI",
         [] { DrawMapSpriteI(3, 1, 1, 2, 2, 1, 2, 3, 4, C, false); },
         3,
         {12, 62, 14, 64},
         {2, 4, 6, 8},
         C,
         false},
        {"DrawMapTextureCorners",
         [t] { DrawMapTextureCorners(t, 0, 0, 16, 16, 1, 2, 3, 4, C, false); },
         -1,
         {10, 60, 42, 92},
         {1, 2, 3, 4},
         C,
         false},
        {"DrawMapSpriteRect",
         [] { DrawMapSpriteRect(3, 5, 5, 8, 8, 1, 1, 2, 2, C, false); },
         3,
         {20, 70, 36, 86},
         {2, 2, 6, 6},
         C,
         false},
        {"DrawMapSpriteRectI",
         [] { DrawMapSpriteRectI(7, 5, 5, 8, 8, 1, 1, 2, 2, C, true); },
         7,
         {20, 70, 36, 86},
         {1, 1, 3, 3},
         C,
         true},
        {"DrawMapTextureRect",
         [t] { DrawMapTextureRect(t, 5, 5, 8, 8, 1, 1, 2, 2, C, false); },
         -1,
         {20, 70, 36, 86},
         {1, 1, 3, 3},
         C,
         false},
        {"DrawMapSolidRect",
         [] { DrawMapSolidRect(0, 0, 4, 4, C, true); },
         19,
         {10, 60, 18, 68},
         {0, 0, 16, 16},
         C,
         true},
        {"DrawMapMarker",
         [] { DrawMapMarker(0, 0); },
         3,
         {10, 60, 74, 92},
         {192, 288, 256, 320},
         0xFFFFFFFFu,
         true},
    };
    ExpectQuads(rec, tex64, cases);
}

// Starts at unit 4 and not 0, which tells corners from sizes: with the arguments 4, 4, 8, 8
// DrawMapSprite ends at unit 8, while DrawMapSpriteRect ends at unit 12.
TEST_F(DrawLayer, MapSpaceAtZoomOneAndScaleTwo) {
    g_fDrawScale = 2.0f;
    // All four offsets differ, and the draw scale applies to their sum: x is (40 + 10 + 4) x 2 =
    // 108 and y is (60 + 6 + 4) x 2 = 140.
    SetMapSpace(1.0f, 10, 6, 40, 60);
    const std::vector<QuadCase> cases = {
        {"DrawMapSprite",
         [] { DrawMapSprite(3, 4, 4, 8, 8, 1, 2, 3, 4, C, false); },
         3,
         {108, 140, 116, 148},
         {2, 4, 6, 8},
         C,
         false},
        {"DrawMapSpriteRect",
         [] { DrawMapSpriteRect(7, 4, 4, 8, 8, 1, 2, 3, 4, C, false); },
         7,
         {108, 140, 124, 156},
         {1, 2, 4, 6},
         C,
         false},
    };
    ExpectQuads(rec, tex64, cases);
}

// Separates an empty slot from a slot number outside the table. DrawUiTexture still draws a plain
// quad for the empty slot 7, but nothing for 25 or -1. Wrappers that need the texture's size or a
// part of it draw nothing when there is no texture.
TEST_F(DrawLayer, EmptyAndOutOfRangeSlots) {
    // Empties the slot through the table entry itself. The next SetUp fills it again.
    ReleaseTextureSlot(&g_lpUiTex[7]);
    struct Case {
        const char* name;
        std::function<void()> draw;
        size_t quads; // whole-texture wrappers still draw, untextured
    } cases[] = {
        {"DrawUiTexture empty", [] { DrawUiTexture(7, 0, 0, 4, 4, C, false); }, 1},
        {"DrawTexture none", [] { DrawTexture(nullptr, 0, 0, 4, 4, C, false); }, 1},
        {"DrawUiTextureAt empty", [] { DrawUiTextureAt(7, 0, 0, C, false); }, 0},
        {"DrawTextureAtF none", [] { DrawTextureAtF(nullptr, 0, 0, C, false); }, 0},
        {"DrawUiTextureRect empty", [] { DrawUiTextureRect(7, 0, 0, 4, 4, 0, 0, 1, 1, C, false); }, 0},
        {"DrawMapSprite empty", [] { DrawMapSprite(7, 0, 0, 4, 4, 0, 0, 1, 1, C, false); }, 0},
        {"DrawUiTexture slot 25", [] { DrawUiTexture(25, 0, 0, 4, 4, C, false); }, 0},
        {"DrawUiTexture slot -1", [] { DrawUiTexture(-1, 0, 0, 4, 4, C, false); }, 0},
        {"DrawUiTextureCorners slot -1", [] { DrawUiTextureCorners(-1, 0, 0, 4, 4, 0, 0, 1, 1, C, false); },
         0},
        {"DrawMapSpriteRect slot 99", [] { DrawMapSpriteRect(99, 0, 0, 4, 4, 0, 0, 1, 1, C, false); }, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        c.draw();
        EXPECT_EQ(rec.quads.size(), c.quads) << c.name;
        // Where a quad was drawn it must carry no texture, so a leftover pointer to the released
        // one would be caught.
        if (!rec.quads.empty()) {
            EXPECT_EQ(rec.quads[0].tex, nullptr) << c.name;
        }
    }
}

// The sign picks the direction of the fade. A positive level is the alpha itself, capped at 255,
// so 128 gives 0x80. A negative level counts down from opaque: -1 gives 255 - 1 = 0xFE, and -300
// stops at alpha 0 yet still records a quad. Level 0 draws nothing.
TEST_F(DrawLayer, ScreenFadeLevels) {
    struct Case {
        int level;
        uint32_t rgb;
        size_t quads;
        uint32_t argb;
    } cases[] = {
        {300, 0xFFFFFF, 1, 0xFFFFFFFFu}, {-1, 0, 1, 0xFE000000u},
        {-300, 0, 1, 0x00000000u},       {0, 0xFFFFFF, 0, 0},
        {128, 0x102030, 1, 0x80102030u},
    };
    for (const Case& c : cases) {
        rec.Clear();
        DrawScreenFade(c.level, c.rgb);
        ASSERT_EQ(rec.quads.size(), c.quads) << c.level;
        // Level 0 recorded no quad, so there is nothing to read below.
        if (!c.quads) continue;
        const RecordedQuad& q = rec.quads[0];
        EXPECT_EQ(q.argb, c.argb) << c.level;
        EXPECT_EQ(q.tex, g_lpUiTex[UI_SLOT_WHITE]);
        EXPECT_TRUE(q.linear);
        // The fade covers the whole logical screen: 1280 x 1.5 = 1920 and 960 x 1.5 = 1440.
        EXPECT_FLOAT_EQ(q.x1, 1920);
        EXPECT_FLOAT_EQ(q.y1, 1440);
    }
}

// Each draw call also advances its level, so the number and order of calls are part of what is
// tested. The levels are globals, set by hand before each group.
TEST_F(DrawLayer, FlashesAndFadesStep) {
    // Level 10 with step 8 takes two calls: the first draws with 10 and leaves 2, the second draws
    // with 2 and stops at 0 instead of going to -6. The flash out waits until then, which is why
    // two calls give only two quads.
    FlashInLevel = 10;
    FlashInStep = 8;
    FlashOutLevel = 5;
    FlashColor = 0xFFFF00;
    DrawColourFlash();
    DrawColourFlash();
    EXPECT_EQ(FlashInLevel, 0);
    ASSERT_EQ(rec.quads.size(), 2u);
    EXPECT_EQ(rec.quads[0].argb, 0xF5FFFF00u); // 255 - 10
    EXPECT_EQ(rec.quads[1].argb, 0xFDFFFF00u); // 255 - 2
    DrawColourFlash();                         // now the flash out
    // The recorder was not cleared, so this is the third quad. A flash out uses its level as alpha
    // directly, 5 giving 0x05, where the flash in used 255 minus the level.
    EXPECT_EQ(rec.quads[2].argb, 0x05FFFF00u);
    EXPECT_EQ(FlashOutLevel, 0);

    // 3 - 2 leaves 1, and the second call holds it there instead of going below. The screen
    // therefore stays dark until other code changes the level.
    FadeToBlackLevel = 3;
    FadeSpeed = 2;
    DrawEventFade();
    DrawEventFade();
    EXPECT_EQ(FadeToBlackLevel, 1); // stays almost black
    // The held level of 1 has to be cleared by hand before the fade from black is tried. That one
    // does run out: 3, then 1, then 0.
    FadeToBlackLevel = 0;
    FadeFromBlackLevel = 3;
    DrawEventFade();
    DrawEventFade();
    EXPECT_EQ(FadeFromBlackLevel, 0);

    rec.Clear();
    // The lowest nonzero level is not stepped down to 0 by the call, and it draws with alpha 255 -
    // 1 = 0xFE.
    WhiteOutLevel = 1;
    DrawWhiteFlash(true, false);
    EXPECT_EQ(WhiteOutLevel, 1);
    WhiteInLevel = 0;
    DrawWhiteFlash(false, true);
    EXPECT_EQ(WhiteInLevel, 0);
    ASSERT_EQ(rec.quads.size(), 1u); // a level of 0 draws nothing
    EXPECT_EQ(rec.quads[0].argb, 0xFEFFFFFFu);
}

// The lines come in the order top, left, right, bottom. The far corner is scaled as a whole and
// then cut: (1 + 10) x 1.5 = 16.5 gives 16 and (1 + 5) x 1.5 gives 9. Cutting origin and height
// separately would give 1 + 7 = 8.
TEST_F(DrawLayer, FrameRectIsFourTruncatedLines) {
    DrawFrameRect(1, 1, 10, 5, C);
    ASSERT_EQ(rec.lines.size(), 4u);
    const float want[4][4] = {{1, 1, 16, 1}, {1, 1, 1, 9}, {16, 1, 16, 9}, {1, 9, 16, 9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.lines[i].x0, want[i][0]) << i;
        EXPECT_EQ(rec.lines[i].y0, want[i][1]) << i;
        EXPECT_EQ(rec.lines[i].x1, want[i][2]) << i;
        EXPECT_EQ(rec.lines[i].y1, want[i][3]) << i;
        EXPECT_EQ(rec.lines[i].argb0, C);
        EXPECT_EQ(rec.lines[i].argb1, C);
    }
    rec.Clear();
    // Each end of a line has its own colour, in the order of the end points. The frame above
    // passes one colour for both.
    DrawLine(0, 0, 5, 5, 0xFF0000FFu, 0xFFFF0000u);
    ASSERT_EQ(rec.lines.size(), 1u);
    EXPECT_EQ(rec.lines[0].argb0, 0xFF0000FFu);
    EXPECT_EQ(rec.lines[0].argb1, 0xFFFF0000u);
}

// The far cell of the box is exclusive, except that equal near and far cells still give one cell.
// Columns 3 to 3 are thus one cell wide, and rows 2 to 4 are two cells tall.
TEST_F(DrawLayer, SelectBoxOfZeroCellsIsOneCell) {
    g_fDrawScale = 1.0f;
    g_iMapViewX = 0;
    g_iMapViewY = 60;
    // Scrolling by exactly one 16-unit cell moves the box one cell to the left.
    ScrollX = 16;
    ScrollY = 0;
    EditBoxX0 = 3, EditBoxY0 = 2, EditBoxX1 = 3, EditBoxY1 = 4;
    DrawMapSelectBox();
    ASSERT_EQ(rec.lines.size(), 4u);
    EXPECT_EQ(rec.lines[0].x0, 32); // 3 x 16 - 16
    EXPECT_EQ(rec.lines[0].x1, 48); // one cell wide
    EXPECT_EQ(rec.lines[1].y0, 92);
    EXPECT_EQ(rec.lines[1].y1, 124); // two cells tall
    rec.Clear();
    // One corner value of -1 is enough to mean that there is no box, even with the other three
    // still set.
    EditBoxX1 = -1;
    DrawMapSelectBox();
    EXPECT_TRUE(rec.lines.empty());
    // SetUp does not reset these globals, so the box and the scroll are put back here for the
    // tests that run later in the same process.
    EditBoxX0 = EditBoxY0 = EditBoxY1 = -1;
    ScrollX = 0;
}

// Covers the glyph sheet from single cells up to whole numbers. Cells are 64 texels wide, and the
// texel rows are not in code order: codes 0 to 9 are at 0, 10 to 22 at 256, 23 to 35 at 384, 36 to
// 48 at 512, 49 to 61 at 640 and 62 to 77 at 128.
TEST_F(DrawLayer, GlyphFontCellsAndNumbers) {
    g_fDrawScale = 1.0f;
    struct Glyph {
        int code;
        float tx, ty;
    } glyphs[] = {{0, 0, 0},    {9, 576, 0},  {10, 0, 256}, {22, 768, 256}, {23, 0, 384},
                  {36, 0, 512}, {49, 0, 640}, {62, 0, 128}, {77, 960, 128}};
    // The table holds codes at the ends of these runs, where a wrong row length would show. Code
    // 22 is column 22 - 10 = 12, so its texel x is 12 x 64 = 768.
    for (const Glyph& g : glyphs) {
        rec.Clear();
        DrawFontGlyph(g.code, 0, 10, 20, 2, 0);
        ASSERT_EQ(rec.quads.size(), 1u) << g.code;
        EXPECT_EQ(rec.quads[0].tex, g_lpUiTex[UI_SLOT_SUUJI]);
        EXPECT_FLOAT_EQ(rec.quads[0].tx0, g.tx) << g.code;
        EXPECT_FLOAT_EQ(rec.quads[0].ty0, g.ty) << g.code;
        EXPECT_FLOAT_EQ(rec.quads[0].tx1, g.tx + 64) << g.code;
        EXPECT_FLOAT_EQ(rec.quads[0].x1, 26); // size x 8
        EXPECT_FLOAT_EQ(rec.quads[0].y1, 52); // size x 16
        EXPECT_TRUE(rec.quads[0].linear);
    }
    // The first codes outside 0 to 77 on either side draw nothing.
    for (int code : {78, -1}) {
        rec.Clear();
        DrawFontGlyph(code, 0, 0, 0, 1, 0);
        EXPECT_TRUE(rec.quads.empty()) << code;
    }
    // Shadows come first, in black.
    rec.Clear();
    // The last argument picks the shadow: 1 puts it one pixel to the left, at 9, and 2 one pixel
    // to the right, at 11. Each call records the shadow and then the glyph, so quads 0 and 2 are
    // the shadows.
    DrawFontGlyph(3, 0, 10, 10, 1, 1);
    DrawFontGlyph(3, 0, 10, 10, 1, 2);
    ASSERT_EQ(rec.quads.size(), 4u);
    EXPECT_EQ(rec.quads[0].argb, 0xFF000000u);
    EXPECT_FLOAT_EQ(rec.quads[0].x0, 9);
    EXPECT_FLOAT_EQ(rec.quads[2].x0, 11);
    // Colour codes below 8 tint the glyph; others draw it white.
    const std::pair<int, uint32_t> tints[] = {{0, 0xFFFFFFFF}, {5, 0xFFFF0000},  {7, 0xFFFF8080},
                                              {8, 0xFFFFFFFF}, {13, 0xFFFFFFFF}, {-2, 0xFFFFFFFF}};
    // 8 is the first code past the tints, and -2 shows that a negative code also falls back to
    // white.
    for (const auto& [code, argb] : tints) {
        rec.Clear();
        DrawFontGlyph(3, code, 10, 10, 1, 0);
        ASSERT_EQ(rec.quads.size(), 1u);
        EXPECT_EQ(rec.quads[0].argb, argb) << code;
    }

    // Numbers are right-aligned and drawn from the last digit: x 100 is the right edge, so the
    // units digit starts at 92 and each further one 8 to the left. Texel x is digit x 64, so 5 is
    // at 320. Values stop at three digits: 1234 is drawn as 999, and -1234 as 999 with the minus
    // sign, at texel x 768, drawn last.
    struct Number {
        int n;
        std::vector<std::pair<float, float>> glyphs; // x and texel x of each glyph in drawing order
    } numbers[] = {
        {-45, {{92, 320}, {84, 256}, {76, 768}}},
        {1234, {{92, 576}, {84, 576}, {76, 576}}},
        {7, {{92, 448}}},
        {105, {{92, 320}, {84, 0}, {76, 64}}},
        {-1234, {{92, 576}, {84, 576}, {76, 576}, {68, 768}}},
    };
    for (const Number& n : numbers) {
        rec.Clear();
        DrawNumber(n.n, 0, 100, 0, 1, 0);
        ASSERT_EQ(rec.quads.size(), n.glyphs.size()) << n.n;
        for (size_t i = 0; i < n.glyphs.size(); ++i) {
            EXPECT_FLOAT_EQ(rec.quads[i].x0, n.glyphs[i].first) << n.n << " glyph " << i;
            EXPECT_FLOAT_EQ(rec.quads[i].tx0, n.glyphs[i].second) << n.n << " glyph " << i;
        }
    }
}

// The first four calls record two quads, as 64 and -3 are outside the glyph range. Glyphs are 16
// atlas units, or 32 texels, and 32 to a row: 33 is row 1, column 1. Row 0 starts at texel y 32,
// so row 1 is at 64.
TEST_F(DrawLayer, AtlasGlyphsHexAndScrollBars) {
    g_fDrawScale = 1.0f;
    DrawAtlasGlyph16(33, 0, 0, 1);
    DrawAtlasGlyph16(5, 0, 0, 2);
    DrawAtlasGlyph16(64, 0, 0, 1);
    DrawAtlasGlyph16(-3, 0, 0, 1);
    ASSERT_EQ(rec.quads.size(), 2u);
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 32);
    EXPECT_FLOAT_EQ(rec.quads[0].ty0, 64);
    EXPECT_FLOAT_EQ(rec.quads[1].tx0, 160);
    EXPECT_FLOAT_EQ(rec.quads[1].ty0, 32);
    EXPECT_FLOAT_EQ(rec.quads[1].x1, 32);

    rec.Clear();
    SetMapSpace(1.0f, 0, 0, 0, 0);
    // 300 is capped to 255 and not cut to its low byte, which would read 2C. Unlike DrawNumber,
    // the digits go from left to right, the second 8 further on at 18.
    DrawHexByte(300, 0, 10, 0, 1); // FF
    ASSERT_EQ(rec.quads.size(), 2u);
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 320); // glyph 15 = row 256, column 5
    EXPECT_FLOAT_EQ(rec.quads[1].x0, 18);

    rec.Clear();
    // Each bar records its track and then its knob. Position 500 is held to the length of 200, so
    // the knob sits 6 units before the track's end: 50 + 200 - 6 = 244. Position -5 is held to 0,
    // which puts the other knob at 100 - 6 = 94. The last argument only moves the knob's texel
    // row, from 64 to 96.
    DrawScrollBar(100, 50, 200, 500, false);
    DrawScrollBarH(100, 50, 200, -5, true);
    ASSERT_EQ(rec.quads.size(), 4u);
    EXPECT_FLOAT_EQ(rec.quads[0].x1, 104);
    EXPECT_FLOAT_EQ(rec.quads[0].y1, 250);
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 1012);
    EXPECT_FLOAT_EQ(rec.quads[1].x0, 94); // knob clamped to the end
    EXPECT_FLOAT_EQ(rec.quads[1].y0, 244);
    EXPECT_FLOAT_EQ(rec.quads[1].ty0, 64);
    EXPECT_FLOAT_EQ(rec.quads[3].x0, 94); // knob clamped to the start
    EXPECT_FLOAT_EQ(rec.quads[3].y0, 44);
    EXPECT_FLOAT_EQ(rec.quads[3].ty0, 96); // active
}

// Follows one sprite from above the screen until it leaves at the bottom. The playfield runs from
// y 60, below the top bar, to 960 - 100 = 860, above the bottom panel.
TEST_F(DrawLayer, FallingSpritesShowBetweenToolBarAndBottomPanel) {
    g_fDrawScale = 1.0f;
    TopBarHeight = 60;
    BottomPanelH = 100;
    // The sprite arrays are global, so they are emptied first and slot 0 is then filled by hand.
    FallingSprites_Clear();
    FallSpriteX[0] = 200;
    FallSpriteY[0] = -300;
    FallSpriteLife[0] = 200;
    FallSpriteKind[0] = 1;
    FallSpriteScale[0] = 2.0f; // 64 units
    int drawnAt = 0;
    // The step limit keeps the test from hanging if the sprite were never freed. The loop normally
    // ends when its life reaches 0.
    for (int step = 0; step < 60 && FallSpriteLife[0]; ++step) {
        rec.Clear();
        // Read before the call, because the call that draws the sprite also moves it.
        const int y = FallSpriteY[0];
        FallingSprites_Move(0);
        // Only the first visible step is checked, with 0 in drawnAt meaning that nothing has been
        // drawn yet. By then the sprite's lower edge, y + 64, must have reached the bottom of the
        // top bar.
        if (!rec.quads.empty() && !drawnAt) {
            drawnAt = y;
            EXPECT_GE(y + 64, TopBarHeight);
            EXPECT_FLOAT_EQ(rec.quads[0].tx0, 576);
            EXPECT_FLOAT_EQ(rec.quads[0].ty0, 144);
        }
    }
    EXPECT_NE(drawnAt, 0);
    EXPECT_EQ(FallSpriteLife[0], 0); // freed below the playfield
    EXPECT_GT(FallSpriteY[0], 960 - 100);

    rec.Clear();
    // Slot 0 has been freed by now, so the ten quads come from this run itself. They match the
    // level of 10, and all of them are opaque black.
    FallSpriteFrames = 151;
    FallSpriteLevel = 10;
    FallSpriteStep = 0;
    FallingSprites_Run();
    ASSERT_EQ(rec.quads.size(), 10u);
    for (const RecordedQuad& q : rec.quads)
        EXPECT_EQ(q.argb, 0xFF000000u);
    // Other tests do not set these two heights, so they go back to 0 here.
    TopBarHeight = 0;
    BottomPanelH = 0;
}

} // namespace
