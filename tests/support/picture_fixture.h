#pragma once
// Generated pictures read from the build's data folder, and a count of what a rectangle holds.
#include "render/texture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* d = std::getenv("VELMORA_BUILD_DIR");
        std::snprintf(g_szDataDir, sizeof g_szDataDir, "%s/data", d ? d : ".");
    }
    void TearDown() override { ReleaseAllTextures(); }
    // Texels with alpha above 128 in a rectangle of stored texels.
    static int Opaque(GfxTexture* t, int x0, int y0, int x1, int y1) {
        int w = 0, h = 0;
        GfxGetTextureSize(t, &w, &h);
        const uint32_t* px = GfxLockTexture(t);
        int n = 0;
        for (int y = y0; y < y1 && y < h; ++y)
            for (int x = x0; x < x1 && x < w; ++x)
                n += (px[size_t(y) * size_t(w) + size_t(x)] >> 24) > 128;
        GfxUnlockTexture(t, 0, 0, 0, 0);
        return n;
    }
};
