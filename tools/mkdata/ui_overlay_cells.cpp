// Cells of the UI atlas "VL_icon2" that the map overlay draws from: the exit arrows beside the guide arrow
// at (0, 448), the member markers, the focus markers of the controlled member and the route target, each in
// four frames. Stored at twice the logical size.
#include "ui_pictures.h"

#include <cmath>

namespace {

const uint32_t kInk = Argb(255, 1, 1, 1);

// A cell drawn apart at stored size and outlined, copied to logical (u, v) of the atlas.
void Put(Picture& p, int u, int v, const Picture& c) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint32_t px = c.px[size_t(y) * size_t(c.w) + size_t(x)];
            if (px && p.Inside(2 * u + x, 2 * v + y)) p.At(2 * u + x, 2 * v + y) = px;
        }
}

// An exit arrow of 32 x 32 logical texels pointing left (dir -1) or right (dir 1).
Picture SideArrow(int dir) {
    Picture c(64, 64);
    const uint32_t gold = Argb(255, 250, 214, 110);
    const float tip = dir < 0 ? 4.0f : 60.0f, base = dir < 0 ? 34.0f : 30.0f;
    PicTriangle(c, tip, 32, base, 6, base, 58, gold);
    PicFill(c, dir < 0 ? 32 : 4, 22, 28, 20, gold);
    PicOutline(c, 2, kInk);
    return c;
}

// A member marker frame: a light ring under the feet that pulses with the frame.
Picture MemberMarker(int frame) {
    Picture c(30, 30);
    const float r = 9.0f + float(frame % 2 == 0 ? frame / 2 : 2 - frame / 2);
    PicRing(c, 15, 15, r, 3, Argb(255, 236, 240, 250));
    PicOutline(c, 1, kInk);
    return c;
}

// A focus marker frame: a chevron over the member, turning by the frame; gold with automatic moves, else
// green.
Picture FocusMarker(int frame, uint32_t colour) {
    Picture c(30, 30);
    const float w = 12.0f - 3.0f * float(frame % 2 ? 1 : 0) - 2.0f * float(frame / 2);
    PicTriangle(c, 15 - w, 6, 15 + w, 6, 15, 24, colour);
    PicOutline(c, 2, kInk);
    return c;
}

// A route target frame: a cross in a ring that shrinks toward the clicked cell.
Picture RouteTarget(int frame) {
    Picture c(32, 32);
    const uint32_t colour = Argb(255, 255, 120, 80);
    PicRing(c, 16, 16, 14.0f - 2.0f * float(frame), 2.5f, colour);
    PicFill(c, 15, 8, 2, 16, colour);
    PicFill(c, 8, 15, 16, 2, colour);
    return c;
}

} // namespace

void AtlasOverlayCells(Picture& p) {
    Put(p, 32, 448, SideArrow(-1));
    Put(p, 96, 448, SideArrow(1));
    for (int f = 0; f < 4; ++f) {
        Put(p, 64 + 16 * f, 129, MemberMarker(f));
        Put(p, 16 * f, 129, FocusMarker(f, Argb(255, 255, 214, 90)));
        Put(p, 448 + 16 * f, 1, FocusMarker(f, Argb(255, 120, 230, 120)));
        Put(p, 128 + 16 * f, 128, RouteTarget(f));
    }
}
