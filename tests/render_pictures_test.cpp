// The generated UI pictures hold what the drawing layer reads from them.
#include "render/texture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include "support/picture_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Pictures = PictureTest;

// Each test loads one named picture into its g_lpUiTex slot and then measures fixed parts of it.
// The white picture is compared texel by texel, the others by the count that Opaque gives for a
// rectangle. Those rectangles are written here in texels, so moving a piece inside a sheet means
// changing its numbers here as well.
TEST_F(Pictures, WhiteIsOpaqueWhite) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(19, "WHITE"), 1);
    ASSERT_NE(g_lpUiTex[19], nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(g_lpUiTex[19], &w, &h);
    const uint32_t* px = GfxLockTexture(g_lpUiTex[19]);
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(px[i], 0xFFFFFFFFu) << i;
    // The lock was only for reading, so the empty rectangle declares no texels as written.
    GfxUnlockTexture(g_lpUiTex[19], 0, 0, 0, 0);
}

TEST_F(Pictures, GlyphFontHasEveryGlyphOfItsCells) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(4, "suuji1024"), 1);
    GfxTexture* t = g_lpUiTex[4];
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(t, &w, &h);
    EXPECT_GE(w, 1024);
    EXPECT_GE(h, 768);
    struct Row {
        // Codes first to last stand side by side in cells 64 wide and 128 high. Code 25 is in the
        // row starting at 23, so its cell begins at x 128, y 384.
        int first, last, y;
    } rows[] = {{0, 9, 0}, {10, 22, 256}, {23, 35, 384}, {36, 48, 512}, {49, 61, 640}};
    for (const Row& r : rows)
        for (int code = r.first; code <= r.last; ++code) {
            const int x = (code - r.first) * 64;
            EXPECT_GT(Opaque(t, x, r.y, x + 64, r.y + 128), 60) << "glyph " << code;
        }
    // These codes share the row at y 128, counted from 62: 72 begins at x 640, and 77 ends at
    // 1024, the least width accepted above.
    for (int code : {72, 74, 75, 76, 77}) {
        const int x = (code - 62) * 64;
        EXPECT_GT(Opaque(t, x, 128, x + 64, 256), 20) << "glyph " << code;
    }
}

TEST_F(Pictures, AtlasHoldsPointerKnobsTracksAndMarker) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(3, "VL_icon2"), 1);
    GfxTexture* t = g_lpUiTex[3];
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(t, &w, &h);
    EXPECT_GE(w, 1024);
    struct Piece {
        const char* name;
        int x0, y0, x1, y1;
    } pieces[] = {{"pointer", 32, 0, 64, 32},        {"pointer pressed", 64, 0, 96, 32},
                  {"knob", 960, 64, 992, 96},        {"knob active", 960, 96, 992, 128},
                  {"track", 1012, 64, 1024, 128},    {"track across", 960, 130, 1024, 142},
                  {"map marker", 192, 288, 256, 320}};
    for (const Piece& p : pieces) {
        // The threshold scales with the piece: a 32 x 32 pointer needs more than 128 texels, the
        // 12 x 64 track more than 96.
        const int area = (p.x1 - p.x0) * (p.y1 - p.y0);
        EXPECT_GT(Opaque(t, p.x0, p.y0, p.x1, p.y1), area / 8) << p.name;
    }
}

TEST_F(Pictures, EffectSheetHoldsTheFallingPieces) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(16, "magic2"), 1);
    GfxTexture* t = g_lpUiTex[16];
    ASSERT_NE(t, nullptr);
    for (int kind = 0; kind < 3; ++kind) {
        const int y = 112 + kind * 32;
        EXPECT_GT(Opaque(t, 576, y, 608, y + 32), 32 * 32 / 4) << "kind " << kind;
    }
}

} // namespace
