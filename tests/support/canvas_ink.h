#pragma once
// Counting what the text canvas holds in a rectangle of the logical screen.
#include <cstddef>
#include <cstdint>

#include "platform/gfx.h"
#include "render/text_canvas.h"
#include "render/texture.h"

// A texel more than half opaque.
inline bool CanvasOpaque(uint32_t v) {
    return (v >> 24) > 128;
}

// Texels of the canvas (at twice the logical size) in the logical rectangle [x0, x1) x [y0, y1) for
// which ink(texel) holds.
inline int CanvasInk(int x0, int y0, int x1, int y1, bool (*ink)(uint32_t) = CanvasOpaque) {
    const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
    int n = 0;
    for (int y = 2 * y0; y < 2 * y1; ++y)
        for (int x = 2 * x0; x < 2 * x1; ++x)
            n += ink(t[size_t(y) * CANVAS_SIZE + size_t(x)]);
    GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
    return n;
}
