// The binding mark of the effect sheet "magic2": 64 x 64 cells at (80 + 64k, 352), k 0..3. Cells 0 and 1
// (two clock phases) show a fresh binding, cells 2 and 3 one that is wearing off.
#include "ui_pictures.h"

#include <cmath>

namespace {

void BindingCell(Picture& p, int x0, int y0, int phase, bool fading) {
    const float cx = float(x0) + 32, cy = float(y0) + 36;
    const int a = fading ? 150 : 235;
    const uint32_t glow = Argb(fading ? 70 : 110, 190, 120, 255);
    const uint32_t chain = Argb(a, 220, 200, 255);
    const uint32_t dark = Argb(a, 90, 50, 150);
    PicDisc(p, cx, cy, 26, glow);
    PicRing(p, cx, cy, 24, 3, dark);
    // Links of a chain round the unit, turned a half link on the second phase.
    const int links = 12;
    for (int i = 0; i < links; ++i) {
        const float t = (float(i) + (phase ? 0.5f : 0.0f)) * 6.2831853f / float(links);
        const float lx = cx + 22 * std::cos(t), ly = cy + 14 * std::sin(t);
        PicRing(p, lx, ly, 3.2f, 1.6f, (i & 1) ? chain : dark);
    }
    // Runes over the head.
    for (int i = 0; i < 3; ++i) {
        const float rx = cx - 12 + 12 * float(i), ry = float(y0) + 8 + ((i + phase) & 1 ? 2.0f : 0.0f);
        PicTriangle(p, rx - 3, ry + 4, rx, ry - 3, rx + 3, ry + 4, chain);
    }
}

} // namespace

void MagicBindingMarks(Picture& p) {
    for (int k = 0; k < 4; ++k)
        BindingCell(p, 80 + 64 * k, 352, k & 1, k >= 2);
}
