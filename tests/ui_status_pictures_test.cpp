// The generated pictures hold something in every rectangle the status panels, the member card and the
// roster draw from.
#include "render/texture.h"
#include "shell/shell.h"
#include "ui/status_panel.h"

#include <gtest/gtest.h>

#include "support/picture_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

using StatusPictures = PictureTest;

// Loads the generated pictures by name into slots of g_lpUiTex, then counts the opaque pixels in
// the rectangles the interface reads. A threshold is mostly a share of the rectangle's area, so a
// cell that is empty or drawn elsewhere fails, while small changes to its art pass. Loading comes
// first and is asserted, because the counts read the texture from the slot just filled.
TEST_F(StatusPictures, AtlasIconsPointerAndHeaders) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(3, "VL_icon2"), 1);
    GfxTexture* t = g_lpUiTex[3];
    // Icons of the 16 x 14 row at logical (16 g, 17): the status marks and every item icon.
    for (int g : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11})
        EXPECT_GT(Opaque(t, 32 * g, 34, 32 * g + 32, 62), 32 * 28 / 12) << "mark " << g;
    for (int g = 12; g < 32; ++g)
        EXPECT_GT(Opaque(t, 32 * g, 34, 32 * g + 32, 62), 32 * 28 / 12) << "item icon " << g;
    EXPECT_GT(Opaque(t, 704, 96, 768, 128), 64 * 32 / 4) << "pointer";
    // Header cells are in logical units, half the texture's scale, so both corners are doubled.
    // The cell {8, 226, 52, 16} covers pixels 16..120 by 452..484, 3328 in total, and needs more
    // than 1664 opaque.
    struct Cell {
        int u, v, w, h;
    } heads[] = {{8, 226, 52, 16},   {100, 225, 48, 16}, {186, 226, 26, 16}, {216, 226, 26, 16},
                 {250, 226, 26, 16}, {284, 226, 26, 16}, {320, 226, 26, 16}, {352, 226, 26, 16},
                 {386, 227, 26, 16}, {418, 227, 26, 16}, {389, 264, 26, 16}, {420, 263, 28, 16},
                 {464, 227, 42, 16}};
    for (const Cell& c : heads)
        EXPECT_GT(Opaque(t, 2 * c.u, 2 * c.v, 2 * (c.u + c.w), 2 * (c.v + c.h)), 4 * c.w * c.h / 2)
            << "header " << c.u;
    // The tooltip frame.
    EXPECT_GT(Opaque(t, 128, 224, 256, 256), 128 * 32 / 2);
}

TEST_F(StatusPictures, PanelPlatesCardAndPortraits) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(1, "VLtitel"), 1);
    GfxTexture* bar = g_lpUiTex[1];
    EXPECT_GT(Opaque(bar, 0, 256, 512, 368), 512 * 112 / 2) << "bottom strip";
    EXPECT_GT(Opaque(bar, 272, 260, 512, 512), 240 * 252 / 2) << "side columns";
    EXPECT_GT(Opaque(bar, 2, 120, 28, 160), 26 * 40 / 2) << "row label";
    ASSERT_EQ(LaodSysBMP_TEXTURE(6, "mini_st"), 1);
    EXPECT_GT(Opaque(g_lpUiTex[6], 0, 0, 128, 240), 128 * 240 / 2) << "member card";
    ASSERT_EQ(LaodSysBMP_TEXTURE(19, "WHITE"), 1);
    EXPECT_GT(Opaque(g_lpUiTex[19], 0, 0, 16, 16), 200);
    ASSERT_EQ(LaodSysBMP_TEXTURE(21, "Allchara"), 1);
    for (int kind = 0; kind < 100; ++kind) {
        // Kinds without a portrait give a negative cell and are skipped. Cells run down four rows
        // before the next column starts: cell 5 is in column 1, row 1, so its pixels start at (64,
        // 256).
        const int k = KindToCharaCell(kind);
        if (k < 0) continue;
        EXPECT_GT(Opaque(g_lpUiTex[21], (k / 4) * 64, (k % 4) * 256, (k / 4) * 64 + 64, (k % 4) * 256 + 64),
                  64)
            << "portrait of " << kind;
    }
}

} // namespace
