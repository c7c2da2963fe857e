// The generated atlas holds something in every rectangle the dialogs, notices and tool bar draw from.
#include "render/texture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include "support/picture_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

using UiPictures = PictureTest;

TEST_F(UiPictures, AtlasCellsOfDialogsAndToolBar) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(3, "VL_icon2"), 1);
    GfxTexture* t = g_lpUiTex[3];
    int w = 0, h = 0;
    GfxGetTextureSize(t, &w, &h);
    EXPECT_GT(w, 1040);
    // Logical rectangles (u, v, width, height); the atlas stores them at twice the size.
    struct Cell {
        const char* name;
        int u, v, cw, ch, share; // at least 1/share of the cell is opaque
    } cells[] = {
        {"notice plates", 0, 112, 192, 16, 2}, {"cursor 0", 128, 144, 16, 16, 12},
        {"cursor 3", 176, 144, 16, 16, 12},    {"pause sign", 0, 193, 74, 30, 2},
        {"digit 0", 0, 96, 16, 16, 12},        {"digit 9 second set", 304, 96, 16, 16, 12},
        {"button", 0, 256, 48, 48, 2},         {"order pressed", 144, 256, 48, 48, 2},
        {"bronze", 192, 256, 48, 48, 2},       {"bronze pressed", 288, 256, 48, 48, 2},
        {"steel", 0, 304, 48, 48, 2},          {"steel pressed", 96, 304, 48, 48, 2},
        {"arrow", 0, 448, 32, 32, 8},
    };
    for (const Cell& c : cells)
        EXPECT_GT(Opaque(t, 2 * c.u, 2 * c.v, 2 * (c.u + c.cw), 2 * (c.v + c.ch)), 4 * c.cw * c.ch / c.share)
            << c.name;
    const int icons[][2] = {{0, 352},   {48, 352},  {96, 352},  {144, 352}, {192, 352},
                            {240, 352}, {288, 352}, {336, 352}, {384, 352}, {0, 400},
                            {192, 400}, {240, 400}, {288, 400}, {336, 400}, {472, 400}};
    for (const auto& i : icons)
        EXPECT_GT(Opaque(t, 2 * i[0], 2 * i[1], 2 * i[0] + 96, 2 * i[1] + 96), 96 * 96 / 12)
            << "icon " << i[0] << "," << i[1];
}

} // namespace
