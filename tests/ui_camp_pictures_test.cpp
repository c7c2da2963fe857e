// The generated pictures hold something in every rectangle the camp's group and member screens draw
// from: the column heads of the pick list and the member panels, the panel plates and the grid strip.
#include "render/texture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/picture_fixture.h"

namespace {

using CampPictures = PictureTest;

TEST_F(CampPictures, ColumnHeadsOfTheListsAndPanels) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(3, "VL_icon2"), 1);
    GfxTexture* t = g_lpUiTex[3];
    struct Cell {
        int u, v, w;
    } heads[] = {{8, 226, 52},   {100, 225, 48}, {186, 226, 26}, {216, 226, 26}, {250, 226, 26},
                 {284, 226, 26}, {320, 226, 26}, {352, 226, 26}, {386, 227, 26}, {418, 227, 26},
                 {389, 263, 26}, {420, 263, 28}, {464, 227, 42}, {390, 286, 32}, {436, 286, 52}};
    for (const Cell& c : heads)
        EXPECT_GT(Opaque(t, 2 * c.u, 2 * c.v, 2 * (c.u + c.w), 2 * (c.v + 16)), 4 * c.w * 16 / 4)
            << "head at " << c.u << ", " << c.v;
}

TEST_F(CampPictures, PanelPlatesAndTheGridStrip) {
    // Stretched plates: the pick list ("steam"), the member panels ("team"), the detail panel ("WHITE").
    for (auto [slot, name] : {std::pair{8, "steam"}, std::pair{9, "team"}, std::pair{19, "WHITE"}}) {
        ASSERT_EQ(LaodSysBMP_TEXTURE(slot, name), 1) << name;
        int w = 0, h = 0;
        GfxGetTextureSize(g_lpUiTex[slot], &w, &h);
        EXPECT_GT(Opaque(g_lpUiTex[slot], 0, 0, w, h), w * h / 2) << name;
    }
    // The item grid's background strip of "VLtitel".
    ASSERT_EQ(LaodSysBMP_TEXTURE(1, "VLtitel"), 1);
    EXPECT_GT(Opaque(g_lpUiTex[1], 0, 320, 512, 416), 512 * 96 * 9 / 10);
}

} // namespace
