// The generated pictures of the camp, card, ending and weather screens have the size the screens
// draw them at, and every rectangle the screens read from them holds something.
#include "render/texture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// These tests load the sheets by slot and name, compare their sizes with fixed numbers, and count
// texels in the rectangles of each row, cell or frame. Load comes first and hands the texture to
// Count, which reports how many texels are solid and how many of those are bright enough to be
// lettering. The limits are mostly fractions of a rectangle's area, so they catch empty or
// misplaced content but not a wrong drawing.
struct Rect {
    int x, y, w, h;
};

class ScreenPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* d = std::getenv("VELMORA_BUILD_DIR");
        std::snprintf(g_szDataDir, sizeof g_szDataDir, "%s/data", d ? d : ".");
    }
    // Runs even when an ASSERT has ended the test early, so the test bodies need no release of
    // their own.
    void TearDown() override { ReleaseAllTextures(); }

    // Loads a slot and checks its size; null on failure.
    static GfxTexture* Load(int slot, const char* name, int w, int h) {
        LaodSysBMP_TEXTURE(slot, name);
        GfxTexture* t = g_lpUiTex[slot];
        // Success is judged by the slot's pointer, not the loader's result. A wrong size below is
        // recorded as a failure, but the texture is still returned.
        if (!t) {
            ADD_FAILURE() << name << " not loaded";
            return nullptr;
        }
        int tw = 0, th = 0;
        GfxGetTextureSize(t, &tw, &th);
        EXPECT_EQ(tw, w) << name;
        EXPECT_EQ(th, h) << name;
        return t;
    }
    // Texels in a rectangle with alpha above 128, and those of them that are bright (labels).
    static void Count(GfxTexture* t, Rect r, int* opaque, int* bright) {
        int w = 0, h = 0;
        GfxGetTextureSize(t, &w, &h);
        const uint32_t* px = GfxLockTexture(t);
        *opaque = *bright = 0;
        // The rectangle is cut at the right and bottom edges only, so x and y must not be
        // negative.
        for (int y = r.y; y < r.y + r.h && y < h; ++y)
            for (int x = r.x; x < r.x + r.w && x < w; ++x) {
                const uint32_t c = px[size_t(y) * size_t(w) + size_t(x)];
                // Alpha of exactly 128 is not counted. Brightness looks at red and green alone, so
                // yellow lettering counts as well as white.
                if ((c >> 24) <= 128) continue;
                ++*opaque;
                *bright += ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 150;
            }
        GfxUnlockTexture(t, 0, 0, 0, 0);
    }
};

TEST_F(ScreenPictures, PanelsCarryTheirRowLabels) {
    struct Panel {
        int slot;
        const char* name;
        int w, h, rows, rowY, pitch, rowX, rowW, rowH;
    } panels[] = {
        {7, "menu", 228, 360, 7, 14, 48, 8, 210, 42},
        {10, "save_load", 256, 280, 4, 29, 60, 8, 242, 46},
        {2, "Skip", 128, 64, 1, 0, 0, 0, 128, 64},
        {11, "YN_panel", 384, 256, 2, 114, 74, 25, 334, 46},
        {15, "koutai", 320, 232, 3, 66, 56, 8, 304, 38},
        {12, "gamelevel", 320, 232, 3, 66, 56, 8, 304, 38},
        {13, "gamelevel_2", 320, 232, 2, 85, 72, 8, 304, 38},
    };
    for (const Panel& p : panels) {
        GfxTexture* t = Load(p.slot, p.name, p.w, p.h);
        // Load has already recorded the failure; going on lets the remaining panels be checked.
        if (!t) continue;
        for (int r = 0; r < p.rows; ++r) {
            // Row 6 of "menu" starts at 14 + 48 * 6 = 302 and ends at 344, inside its height of
            // 360.
            const Rect row{p.rowX, p.rowY + p.pitch * r, p.rowW, p.rowH};
            int opaque = 0, bright = 0;
            Count(t, row, &opaque, &bright);
            EXPECT_GT(opaque, row.w * row.h * 3 / 4) << p.name << " row " << r;
            EXPECT_GT(bright, 40) << p.name << " row " << r << " has no label";
        }
    }
}

TEST_F(ScreenPictures, PlatesCoverWhatTheyAreStretchedOver) {
    struct Plate {
        int slot;
        const char* name;
        int w, h;
    } plates[] = {{8, "steam", 256, 256}, {6, "mini_st", 128, 240}, {5, "smember2", 1024, 512}};
    for (const Plate& p : plates) {
        GfxTexture* t = Load(p.slot, p.name, p.w, p.h);
        if (!t) continue;
        int opaque = 0, bright = 0;
        Count(t, {0, 0, p.w, p.h}, &opaque, &bright);
        // Equality leaves no room for a hole: a single texel with alpha 128 or less fails the
        // plate.
        EXPECT_EQ(opaque, p.w * p.h) << p.name;
    }
}

TEST_F(ScreenPictures, WeatherLayerIsPartlyClear) {
    GfxTexture* t = Load(18, "EFFECT1", 512, 512);
    ASSERT_NE(t, nullptr);
    const uint32_t* px = GfxLockTexture(t);
    int clear = 0, seen = 0;
    for (int i = 0; i < 512 * 512; ++i) {
        // Alpha from 1 to 60 counts for neither side. Each side must exceed a tenth of the layer,
        // 26214 texels.
        clear += (px[i] >> 24) == 0;
        seen += (px[i] >> 24) > 60;
    }
    GfxUnlockTexture(t, 0, 0, 0, 0);
    EXPECT_GT(clear, 512 * 512 / 10);
    EXPECT_GT(seen, 512 * 512 / 10);
}

TEST_F(ScreenPictures, KindSheetsHoldEveryCellAndFrame) {
    for (int slot : {21, 22}) {
        const char* name = slot == 21 ? "Allchara" : "AllcharaUra";
        GfxTexture* t = Load(slot, name, 1024, 1024);
        if (!t) continue;
        for (int c = 0; c < 64; ++c)
            for (int f = 0; f < 4; ++f) {
                int opaque = 0, bright = 0;
                // Cells run down the sheet first, four to a column, each a stack of four frames.
                // Cell 13, frame 2 is at x 3 * 64 = 192, y 1 * 256 + 2 * 64 = 384.
                Count(t, {(c / 4) * 64, (c % 4) * 256 + f * 64, 64, 64}, &opaque, &bright);
                EXPECT_GT(opaque, 64 * 64 / 20) << name << " cell " << c << " frame " << f;
            }
    }
    GfxTexture* end = Load(23, "AllcharaEnd", 512, 512);
    ASSERT_NE(end, nullptr);
    for (int c = 0; c < 64; ++c) {
        int opaque = 0, bright = 0;
        // Here a cell is a single picture, eight to a column: cell 13 is at x 64, y 320.
        Count(end, {(c / 8) * 64, (c % 8) * 64, 64, 64}, &opaque, &bright);
        EXPECT_GT(opaque, 64 * 64 / 8) << "AllcharaEnd cell " << c;
    }
}

} // namespace
