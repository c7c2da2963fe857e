// A headless frame through the real renderer: quads, blending, lines, filters, tiles, glyphs, the
// UI atlas and Japanese text on the canvas, checked by regions; the frame is also written as PNG.
#include "ui/screen_layout.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/screenshot.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "shell/shell.h"
#include "support/render_display.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

class Frame : public ::testing::Test {
  protected:
    static std::string BuildDir() {
        const char* d = std::getenv("VELMORA_BUILD_DIR");
        return d ? d : ".";
    }
    void SetUp() override {
        display = new RenderDisplay(1280, 960);
        ASSERT_TRUE(display->Ok());
        InitScreenSize(1280, 960);
        std::snprintf(g_szDataDir, sizeof g_szDataDir, "%s/data", BuildDir().c_str());
        for (int slot : {UI_SLOT_ATLAS, UI_SLOT_SUUJI, UI_SLOT_WHITE}) {
            const char* names[] = {"", "", "", "VL_icon2", "suuji1024"};
            LaodSysBMP_TEXTURE(slot, slot == UI_SLOT_WHITE ? "WHITE" : names[slot]);
            ASSERT_NE(g_lpUiTex[slot], nullptr) << slot;
        }
    }
    void TearDown() override {
        GfxSetMaxTextureSizeForTest(0);
        delete display;
    }
    void Begin() {
        DisplayClear(0xFF000000u);
        ASSERT_EQ(DisplayBeginScene(), DISPLAY_OK);
    }
    void End() {
        GfxFlush();
        DisplayEndScene();
        ASSERT_TRUE(DisplayReadPixels(&pixels, &w, &h));
    }
    Rgb At(int x, int y) const {
        const uint8_t* p = pixels.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    void ExpectNear(int x, int y, Rgb want, int tol, const char* what) const {
        const Rgb got = At(x, y);
        EXPECT_NEAR(got.r, want.r, tol) << what << " at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tol) << what << " at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tol) << what << " at " << x << "," << y;
    }
    // Number of pixels in a rectangle brighter than `level` in every channel.
    int Bright(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(x, y);
                n += c.r > level && c.g > level && c.b > level;
            }
        return n;
    }
    RenderDisplay* display = nullptr;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

// A 4 x 4 texture of four coloured 2 x 2 blocks.
GfxTexture* Blocks() {
    uint32_t px[16];
    const uint32_t c[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            px[y * 4 + x] = c[(y / 2) * 2 + x / 2];
    return GfxCreateTextureFromPixels(4, 4, px);
}

TEST_F(Frame, TestScreen) {
    GfxTexture* blocks = Blocks();
    MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
    ASSERT_TRUE(FontInit());
    Begin();
    DrawSolidRect(40, 40, 200, 100, 0xFFFF0000u, false);
    DrawSolidRect(260, 40, 200, 100, 0xFF00FF00u, false);
    DrawSolidRect(300, 60, 100, 60, 0x800000FFu, false);  // half blue over green
    DrawSolidRect(500, 40, 100, 100, 0x05FFFFFFu, false); // below the alpha reference: nothing
    DrawTexturedQuad(640, 40, 64, 64, blocks, false, 0, 0, 1, 1, 0xFFFFFFFFu);
    DrawTexturedQuad(720, 40, 64, 64, blocks, false, 0, 0, 1, 1, 0xFF808080u); // modulated by the colour
    DrawLine(40, 200, 440, 200, 0xFFFF0000u, 0xFF0000FFu);
    DrawFrameRect(40, 220, 400, 60, 0xFFFFFFFFu);
    // The glyph font: digits, a letter and a minus.
    DrawNumber(-907, 0, 1000, 40, 1, 1);
    DrawFontGlyph(10, 0, 1040, 40, 4, 2);
    // UI atlas pieces: pointer, both knobs, a scroll bar.
    DrawUiAtlas(900, 200, 24, 24, 16, 0, 16, 16, 0xFFFFFFFFu, true);
    DrawUiAtlas(940, 200, 24, 24, 32, 0, 16, 16, 0xFFFFFFFFu, true);
    DrawScrollBar(1000, 200, 200, 50, false);
    DrawScrollBarH(1040, 420, 200, 150, true);
    // Japanese text in all seven sizes on the canvas, laid over the frame.
    SetDrawColor(255, 255, 255, 255);
    const int sizes[7] = {12, 13, 14, 16, 20, 24, 32};
    int y = 320;
    for (int s : sizes) {
        char line[128];
        std::snprintf(line, sizeof line, "日本語の表示テスト　サイズ%d　漢字かなカナ", s);
        EXPECT_TRUE(DrawCanvasText(line, 40, y, 0, s)) << s;
        y += s + 10;
    }
    SetDrawColor(40, 40, 120, 160);
    FillCanvasRect(700, 600, 300, 80);
    SetDrawColorRGB(0xFFE080);
    DrawCanvasText("枠の中の文字", 720, 620, 0, 24);
    DrawCanvasRect(700, 600, 300, 80);
    DrawTexturedQuadI(0, 0, int(2048 * g_fDrawScale), int(2048 * g_fDrawScale), g_lpddsBaseTex[0], true, 0, 0,
                      1, 1, 0xFFFFFFFFu);
    // A fade over everything, drawn last.
    DrawScreenFade(32, 0xFFFFFF);
    End();
    ASSERT_TRUE(SaveScreenshotPng((BuildDir() + "/render_test_screen.png").c_str()));

    const int f = 32; // the fade adds 32/255 of white
    auto faded = [&](int c) { return c + (255 - c) * f / 255; };
    ExpectNear(100, 90, {faded(255), faded(0), faded(0)}, 3, "red quad");
    ExpectNear(270, 90, {faded(0), faded(255), faded(0)}, 3, "green quad");
    ExpectNear(350, 90, {faded(0), faded(127), faded(128)}, 4, "half blue over green");
    ExpectNear(550, 90, {faded(0), faded(0), faded(0)}, 3, "alpha test");
    ExpectNear(650, 50, {faded(255), faded(0), faded(0)}, 3, "block texel 0");
    ExpectNear(690, 50, {faded(0), faded(255), faded(0)}, 3, "block texel 1");
    ExpectNear(650, 95, {faded(0), faded(0), faded(255)}, 3, "block texel 2");
    ExpectNear(690, 95, {faded(255), faded(255), faded(0)}, 3, "block texel 3");
    ExpectNear(730, 50, {faded(128), faded(0), faded(0)}, 4, "modulated texel");
    const Rgb a = At(45, 200), b = At(435, 200);
    EXPECT_GT(a.r, 200);
    EXPECT_LT(a.b, 80);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 80);
    ExpectNear(200, 220, {255, 255, 255}, 2, "frame top");
    ExpectNear(440, 250, {255, 255, 255}, 2, "frame right");
    ExpectNear(200, 250, {faded(0), faded(0), faded(0)}, 3, "inside the frame");
    EXPECT_GT(Bright(968, 40, 1000, 56, 200), 30) << "digits";
    EXPECT_GT(Bright(1040, 40, 1072, 104, 200), 100) << "letter";
    EXPECT_GT(Bright(900, 200, 924, 224, 200), 40) << "pointer";
    EXPECT_GT(Bright(996, 246, 1012, 262, 150), 20) << "scroll knob";
    // Text: every line shows bright glyph pixels where it was written, and none far to its right.
    y = 320;
    for (int s : sizes) {
        EXPECT_GT(Bright(40, y, 40 + 20 * s, y + s, 200), 10 * s) << "text size " << s;
        y += s + 10;
    }
    EXPECT_EQ(Bright(1240, 320, 1280, 600, 200), 0);
    const Rgb plate = At(1000 - 4, 680 - 4);
    EXPECT_GT(plate.b, plate.r) << "canvas plate";
    ReleaseTextureSlot(&blocks);
    FontRelease();
}

TEST_F(Frame, PointAndLinearDrawsOfOneTextureInOneFrame) {
    GfxTexture* blocks = Blocks();
    Begin();
    DrawTexturedQuad(0, 0, 64, 64, blocks, false, 0, 0, 1, 1, 0xFFFFFFFFu);
    DrawTexturedQuad(100, 0, 64, 64, blocks, true, 0, 0, 1, 1, 0xFFFFFFFFu);
    End();
    // The point draw keeps its hard edge between the blocks, the linear one blends across it.
    ExpectNear(31, 10, {255, 0, 0}, 0, "point left of the edge");
    ExpectNear(32, 10, {0, 255, 0}, 0, "point right of the edge");
    const Rgb mid = At(132, 10);
    EXPECT_GT(mid.r, 40);
    EXPECT_GT(mid.g, 40);
    ReleaseTextureSlot(&blocks);
}

TEST_F(Frame, TiledTexturesLookTheSame) {
    std::vector<uint32_t> px(300 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            px[size_t(y) * 300 + size_t(x)] = 0xFF000000u | uint32_t(x * 255 / 299) << 16 | uint32_t(y) << 8 |
                                              uint32_t((x / 10 + y / 10) % 2 ? 255 : 0);
    auto render = [&](bool linear) {
        GfxTexture* t = GfxCreateTextureFromPixels(300, 200, px.data());
        Begin();
        DrawTexturedQuad(10, 10, 600, 400, t, linear, 0, 0, 1, 1, 0xFFFFFFFFu);
        DrawTextureWithTexCoords_(650, 10, 950, 210, 50, 20, 250, 180, t, 0xFFFFFFFFu, linear);
        End();
        ReleaseTextureSlot(&t);
        return pixels;
    };
    for (bool linear : {false, true}) {
        const std::vector<uint8_t> whole = render(linear);
        GfxSetMaxTextureSizeForTest(64);
        ASSERT_EQ(GfxMaxTextureSize(), 64);
        const std::vector<uint8_t> tiled = render(linear);
        GfxSetMaxTextureSizeForTest(0);
        // Tiles may shift the pixels along their seams by one; everything else matches.
        int differ = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(int(whole[i + c]) - int(tiled[i + c])));
            differ += d > (linear ? 24 : 8);
        }
        // Of 300000 pixels drawn; linear filtering clamps at the seams instead of blending across.
        EXPECT_LT(differ, linear ? 20000 : 8000) << (linear ? "linear" : "point");
    }
}

TEST_F(Frame, TakenTexelsDrawAsCopiedOnes) {
    // Texels handed over to a texture draw as the same texels copied in. Faint texels (alpha below the
    // reference, here only in the lowest rows) never show; the rows above have none.
    constexpr int kW = 200, kH = 150, kFaintFrom = 130;
    auto faint = [](int x, int y) { return y >= kFaintFrom && (x + y) % 3 == 0; };
    std::vector<uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[size_t(y) * kW + size_t(x)] =
                uint32_t(faint(x, y) ? 1 + x % 7 : 0xFF) << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40u;
    std::vector<uint32_t> wrong = px;
    EXPECT_EQ(GfxTakeTexels(kW, kH - 1, std::move(wrong)), nullptr);
    EXPECT_EQ(wrong, px);
    GfxTexture* copied = GfxCreateTextureFromPixels(kW, kH, px.data());
    GfxTexture* taken = GfxTakeTexels(kW, kH, std::move(wrong));
    ASSERT_NE(taken, nullptr);
    auto render = [&](GfxTexture* tex) {
        Begin();
        DrawSolidRect(0, 0, 900, 700, 0xFF305070u, false);
        DrawTextureWithTexCoords_(10, 10, 10 + kW, 10 + kH, 0, 0, kW, kH, tex, 0xFFFFFFFFu, false);
        DrawTexturedQuad(300, 10, 400, 300, tex, true, 0, 0, 1, 1, 0xFFFFFFFFu);
        End();
        return pixels;
    };
    const std::vector<uint8_t> a = render(copied);
    for (int y : {0, 63, 64, 100, kFaintFrom, kH - 1})
        for (int x : {0, 1, 2, 77, kW - 1}) {
            const Rgb want = faint(x, y) ? Rgb{0x30, 0x50, 0x70} : Rgb{x, y, 0x40};
            ExpectNear(10 + x, 10 + y, want, 0, faint(x, y) ? "faint texel" : "texel");
        }
    EXPECT_EQ(render(taken), a);
    ReleaseTextureSlot(&copied);
    ReleaseTextureSlot(&taken);
}

TEST_F(Frame, TexelsPastTheTextureEdgeDrawNothing) {
    // A 4 x 4 texture drawn 1:1 at 16 pixels a texel, asking for two texels more than it has on the
    // right and below: its own texels keep their place, the rest stays background.
    GfxTexture* blocks = Blocks();
    for (int tile : {0, 2}) {
        GfxSetMaxTextureSizeForTest(tile);
        Begin();
        DrawTextureWithTexCoords_(0, 0, 96, 96, 0, 0, 6, 6, blocks, 0xFFFFFFFFu, false);
        End();
        ExpectNear(8, 8, {255, 0, 0}, 0, "texel (0, 0)");
        ExpectNear(40, 8, {0, 255, 0}, 0, "texel (2, 0)");
        ExpectNear(8, 40, {0, 0, 255}, 0, "texel (0, 2)");
        ExpectNear(56, 56, {255, 255, 0}, 0, "texel (3, 3)");
        ExpectNear(80, 8, {0, 0, 0}, 0, "right of the texture");
        ExpectNear(8, 80, {0, 0, 0}, 0, "below the texture");
    }
    ReleaseTextureSlot(&blocks);
}

TEST_F(Frame, MostlyEmptyTextureDrawsLikeAFullOne) {
    // Content in a few blocks of a texture made empty (as the canvas is) shows exactly as the same
    // texels in a texture made from pixels, scaled, moved and cut, whole or in tiles. (At scales
    // that put block edges between pixels the software renderer may sample the parts apart.)
    constexpr int kSide = 256;
    std::vector<uint32_t> px(kSide * kSide, 0);
    auto paint = [&](int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                px[size_t(y) * kSide + size_t(x)] = c ^ uint32_t((x * 3 + y * 5) & 0x3F);
    };
    paint(10, 10, 60, 150, 0xFFFF4000u);  // two block rows, one column
    paint(130, 20, 250, 40, 0xC000FF80u); // two columns, translucent
    paint(200, 200, 210, 256, 0xFF4080FFu);
    // Written in one go, the three rectangles declared by three unlocks.
    GfxTexture* sparse = GfxCreateTexture(kSide, kSide);
    std::copy(px.begin(), px.end(), GfxLockTexture(sparse));
    const int written[3][4] = {{10, 10, 50, 140}, {130, 20, 120, 20}, {200, 200, 10, 56}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) GfxLockTexture(sparse);
        GfxUnlockTexture(sparse, written[i][0], written[i][1], written[i][2], written[i][3]);
    }
    GfxTexture* full = GfxCreateTextureFromPixels(kSide, kSide, px.data());
    auto render = [&](GfxTexture* tex, bool linear) {
        Begin();
        DrawSolidRect(0, 0, 1000, 700, 0xFF303030u, false);
        DrawTexturedQuad(20, 30, 512, 512, tex, linear, 0, 0, 1, 1, 0xFFFFFFFFu);
        DrawTextureWithTexCoords_(560, 30, 860, 330, 100, 0, 250, 150, tex, 0xFFFFFFFFu, linear);
        End();
        return pixels;
    };
    for (int tile : {0, 64})
        for (bool linear : {false, true}) {
            GfxSetMaxTextureSizeForTest(tile);
            const std::vector<uint8_t> a = render(full, linear), b = render(sparse, linear);
            int differ = 0;
            for (size_t i = 0; i < a.size(); ++i)
                differ += a[i] != b[i];
            EXPECT_EQ(differ, 0) << "tiles " << tile << (linear ? " linear" : " point");
        }
    ReleaseTextureSlot(&sparse);
    ReleaseTextureSlot(&full);
}

TEST_F(Frame, CanvasUploadsFollowChanges) {
    MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
    auto frame = [&] {
        Begin();
        DrawTexturedQuadI(0, 0, 2048, 2048, g_lpddsBaseTex[0], true, 0, 0, 1, 1, 0xFFFFFFFFu);
        End();
    };
    SetDrawColor(0, 200, 0, 255);
    FillCanvasRect(10, 10, 50, 50);
    frame();
    ExpectNear(30, 30, {0, 200, 0}, 2, "filled");
    BaseTextCls(0, true);
    SetDrawColor(200, 0, 0, 255);
    FillCanvasRect(100, 10, 50, 50);
    frame();
    ExpectNear(30, 30, {0, 0, 0}, 2, "cleared");
    ExpectNear(120, 30, {200, 0, 0}, 2, "new fill");
    // The same content again uploads nothing new and still shows.
    BaseTextCls(0, true);
    FillCanvasRect(100, 10, 50, 50);
    frame();
    ExpectNear(120, 30, {200, 0, 0}, 2, "redrawn");
    // After a device reset the canvas comes back from its copy; a new back-buffer size keeps it.
    GfxDeviceReset();
    frame();
    ExpectNear(120, 30, {200, 0, 0}, 2, "after reset");
    ASSERT_EQ(ResizeDevice(1600, 900), 1);
    frame();
    ExpectNear(120, 30, {200, 0, 0}, 2, "after a resize");
    ToggleFullScreen();
    frame();
    ExpectNear(120, 30, {200, 0, 0}, 2, "full screen");
    ToggleFullScreen();
}

} // namespace
