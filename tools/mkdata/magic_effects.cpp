// The effect cells of the sheet "magic2": path glyphs and arrows (row 0), status marks (rows 16 and 64), the
// small burst (64), the burst (112), missiles (160..256), the big burst (256..448), the homing missile (416)
// and the falling arc's shadow and glowing body (column 576).
#include "ui_pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTau = 6.2831853f;

// A thick soft line made of discs.
void PicLine(Picture& p, float x0, float y0, float x1, float y1, float r, uint32_t argb) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    const int n = std::max(1, int(len / (r * 0.5f)));
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        PicDisc(p, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, argb);
    }
}

// Unit vectors of directions 0..7: up, left, down, right, up-left, down-left, down-right, up-right.
void DirVector(int d, float* dx, float* dy) {
    static constexpr float kX[8] = {0, -1, 0, 1, -0.7071f, -0.7071f, 0.7071f, 0.7071f};
    static constexpr float kY[8] = {-1, 0, 1, 0, -0.7071f, 0.7071f, 0.7071f, -0.7071f};
    *dx = kX[d & 7];
    *dy = kY[d & 7];
}

// Path glyph g (16 x 16): a crackling line from the side it enters to the side it leaves.
void PathGlyph(Picture& p, int g) {
    // Edges: 0 top, 1 left, 2 bottom, 3 right.
    static constexpr int kEnter[8] = {2, 2, 0, 0, 3, 3, 1, 1}; // corners 24..31
    static constexpr int kLeave[8] = {1, 3, 1, 3, 0, 2, 0, 2};
    int enter, leave;
    if (g < 12) {
        enter = 2, leave = 0;
    } else if (g < 24) {
        enter = 3, leave = 1;
    } else {
        enter = kEnter[g - 24], leave = kLeave[g - 24];
    }
    const float x0 = float(g * 16);
    auto edge = [&](int e, float* x, float* y) {
        static constexpr float kEX[4] = {8, 0, 8, 16};
        static constexpr float kEY[4] = {0, 8, 16, 8};
        *x = x0 + kEX[e];
        *y = kEY[e];
    };
    float ax, ay, bx, by;
    edge(enter, &ax, &ay);
    edge(leave, &bx, &by);
    // A kink in the middle, different for each variant.
    const float kink = float((g * 5) % 7) - 3.0f;
    const float mx = x0 + 8 + (enter == 0 || enter == 2 ? kink : 0);
    const float my = 8 + (enter == 1 || enter == 3 ? kink : 0);
    const uint32_t glow = Argb(120, 120, 220, 255), core = Argb(255, 235, 250, 255);
    PicLine(p, ax, ay, mx, my, 2.6f, glow);
    PicLine(p, mx, my, bx, by, 2.6f, glow);
    PicLine(p, ax, ay, mx, my, 1.0f, core);
    PicLine(p, mx, my, bx, by, 1.0f, core);
}

// Arrow (16 x 16) pointing in direction d: a dark shaft, a bright steel head and red fletching.
void ArrowCell(Picture& p, int x0, int d) {
    float dx, dy;
    DirVector(d, &dx, &dy);
    const float nx = -dy, ny = dx;
    const float cx = float(x0) + 8, cy = 8;
    const float tx = cx + dx * 7.5f, ty = cy + dy * 7.5f, bx = cx - dx * 7, by = cy - dy * 7;
    PicLine(p, bx, by, tx - dx * 3, ty - dy * 3, 1.0f, Argb(255, 120, 80, 40));
    PicTriangle(p, tx, ty, tx - dx * 5 + nx * 3.5f, ty - dy * 5 + ny * 3.5f, tx - dx * 5 - nx * 3.5f,
                ty - dy * 5 - ny * 3.5f, Argb(255, 235, 240, 250));
    const uint32_t red = Argb(255, 210, 50, 40);
    PicTriangle(p, bx + dx * 4, by + dy * 4, bx + nx * 2.5f, by + ny * 2.5f, bx, by, red);
    PicTriangle(p, bx + dx * 4, by + dy * 4, bx - nx * 2.5f, by - ny * 2.5f, bx, by, red);
}

// A five-pointed star.
void Star(Picture& p, float cx, float cy, float r, uint32_t argb) {
    for (int i = 0; i < 5; ++i) {
        const float a = -kTau / 4 + kTau * float(i) / 5;
        PicTriangle(p, cx, cy, cx + r * std::cos(a - 0.35f) * 0.45f, cy + r * std::sin(a - 0.35f) * 0.45f,
                    cx + r * std::cos(a), cy + r * std::sin(a), argb);
        PicTriangle(p, cx, cy, cx + r * std::cos(a + 0.35f) * 0.45f, cy + r * std::sin(a + 0.35f) * 0.45f,
                    cx + r * std::cos(a), cy + r * std::sin(a), argb);
    }
    PicDisc(p, cx, cy, r * 0.3f, argb);
}

void Heart(Picture& p, float cx, float cy, float r, uint32_t argb) {
    PicDisc(p, cx - r * 0.45f, cy - r * 0.2f, r * 0.5f, argb);
    PicDisc(p, cx + r * 0.45f, cy - r * 0.2f, r * 0.5f, argb);
    PicTriangle(p, cx - r * 0.95f, cy - r * 0.05f, cx + r * 0.95f, cy - r * 0.05f, cx, cy + r, argb);
}

// Status mark (48 x 48) at phase h 0..7: stars circling over the head (even cells) or hearts (odd cells).
void StatusCell(Picture& p, int x0, int y0, int h, bool hearts) {
    const float cx = float(x0) + 24, cy = float(y0) + 14;
    for (int k = 0; k < 3; ++k) {
        const float a = kTau * (float(h) / 8 + float(k) / 3);
        const float sx = cx + 16 * std::cos(a), sy = cy + 6 * std::sin(a);
        if (hearts)
            Heart(p, sx, sy, 6.5f, Argb(240, 255, 110, 170));
        else
            Star(p, sx, sy, 8.0f, Argb(245, 255, 235, 80));
    }
}

// Burst frame of a w x h cell: t 0..1 from the first flash to the last wisps.
void BurstCell(Picture& p, int x0, int y0, int w, int h, float t, uint32_t hot, uint32_t fire) {
    const float cx = float(x0) + float(w) / 2, cy = float(y0) + float(h) / 2;
    const float rmax = float(std::min(w, h)) / 2 - 2;
    const float r = rmax * (0.35f + 0.65f * t);
    const int fade = int(255 * (1.0f - 0.75f * t));
    PicDisc(p, cx, cy, r, (fire & 0xFFFFFFu) | uint32_t(std::clamp(fade - 60, 40, 255)) << 24);
    PicRing(p, cx, cy, r, 2.5f + 2 * t, (hot & 0xFFFFFFu) | uint32_t(std::clamp(fade, 60, 255)) << 24);
    PicDisc(p, cx, cy, std::max(2.0f, rmax * 0.5f * (1.0f - t)), hot);
    for (int k = 0; k < 8; ++k) {
        const float a = kTau * float(k) / 8 + t;
        const float s0 = r * 0.6f, s1 = r * 1.05f;
        PicLine(p, cx + s0 * std::cos(a), cy + s0 * std::sin(a), cx + s1 * std::cos(a), cy + s1 * std::sin(a),
                1.2f, (hot & 0xFFFFFFu) | uint32_t(std::clamp(fade, 60, 255)) << 24);
    }
}

// Missile (32 x 32) flying in direction d, flicker frame f.
void MissileCell(Picture& p, int x0, int y0, int d, int f, uint32_t hot, uint32_t body) {
    float dx, dy;
    DirVector(d, &dx, &dy);
    const float cx = float(x0) + 16 + dx * 4, cy = float(y0) + 16 + dy * 4;
    for (int k = 4; k >= 1; --k) {
        const float tr = 7.0f - float(k) * 1.2f + float(f & 1);
        PicDisc(p, cx - dx * 4 * float(k), cy - dy * 4 * float(k), std::max(1.5f, tr),
                (body & 0xFFFFFFu) | uint32_t(200 - 35 * k) << 24);
    }
    PicDisc(p, cx, cy, 7.5f + 0.5f * float(f % 3), body);
    PicDisc(p, cx + dx, cy + dy, 4.0f, hot);
}

// Big burst frame (80 x 96): a rising column under a growing cloud; frames 8 and 9 show the smoke.
void BigBurstCell(Picture& p, int x0, int y0, int f) {
    const float t = float(f) / 7;
    const float cx = float(x0) + 40;
    const float top = float(y0) + 34 - 10 * t;
    PicLine(p, cx, float(y0) + 90, cx, top, 6 + 6 * t, Argb(230, 255, 140, 40));
    PicLine(p, cx, float(y0) + 90, cx, top, 3 + 2 * t, Argb(255, 255, 230, 140));
    PicDisc(p, cx, top, 14 + 20 * t, Argb(220, 255, 110, 30));
    PicDisc(p, cx - 12 * t, top + 4, 8 + 10 * t, Argb(230, 255, 170, 60));
    PicDisc(p, cx + 12 * t, top + 4, 8 + 10 * t, Argb(230, 255, 170, 60));
    PicDisc(p, cx, top, 6 + 8 * t, Argb(255, 255, 245, 200));
    PicDisc(p, cx, float(y0) + 88, 10 + 24 * t, Argb(170, 200, 90, 30));
}

void SmokeCell(Picture& p, int x0, int y0) {
    const float cx = float(x0) + 40;
    PicLine(p, cx, float(y0) + 90, cx, float(y0) + 30, 8, Argb(170, 110, 100, 95));
    PicDisc(p, cx, float(y0) + 28, 26, Argb(190, 120, 110, 104));
    PicDisc(p, cx - 16, float(y0) + 34, 16, Argb(200, 140, 130, 122));
    PicDisc(p, cx + 16, float(y0) + 34, 16, Argb(200, 140, 130, 122));
    PicDisc(p, cx, float(y0) + 86, 30, Argb(150, 100, 92, 86));
}

} // namespace

void MagicEffectCells(Picture& p) {
    // Row 0: path glyphs 0..31 and the arrows for directions 0..3.
    for (int g = 0; g < 32; ++g)
        PathGlyph(p, g);
    for (int d = 0; d < 4; ++d)
        ArrowCell(p, 512 + 16 * d, d);
    // Status marks: phases 0..4 at v 16 (u 96h, hearts at u 96h + 48), phases 5..7 at v 64.
    for (int h = 0; h < 8; ++h) {
        const int u = (h > 4 ? h - 5 : h) * 96, v = h > 4 ? 64 : 16;
        StatusCell(p, u, v, h, false);
        StatusCell(p, u + 48, v, h, true);
    }
    // Small burst, frames 0..5 at (288 + 48f, 64); burst, frames 0..9 at (48f, 112).
    for (int f = 0; f < 6; ++f)
        BurstCell(p, 288 + 48 * f, 64, 48, 48, float(f) / 5, Argb(255, 255, 250, 200),
                  Argb(255, 255, 200, 60));
    for (int f = 0; f < 10; ++f)
        BurstCell(p, 48 * f, 112, 48, 48, float(f) / 9, Argb(255, 255, 235, 160), Argb(255, 255, 140, 40));
    // Missiles: the blue orb (0, 160), the spiral's two frames (256 and 288, 160), the fire missile by
    // direction and flicker at v 192 (directions 0..3) and 224 (4..7), the homing missile at v 416.
    MissileCell(p, 0, 160, 2, 0, Argb(255, 220, 240, 255), Argb(255, 60, 130, 255));
    Star(p, 272, 176, 13, Argb(255, 200, 255, 255));
    PicDisc(p, 272, 176, 5, Argb(255, 255, 255, 255));
    Star(p, 304, 176, 11, Argb(255, 120, 230, 255));
    PicDisc(p, 304, 176, 6, Argb(255, 230, 255, 255));
    static constexpr int kU[4] = {0, 128, 256, 384};
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 4; ++f)
            MissileCell(p, kU[d & 3] + 32 * f, d < 4 ? 192 : 224, d, f, Argb(255, 255, 245, 190),
                        Argb(255, 255, 110, 30));
    static constexpr int kHomingU[4] = {80, 208, 336, 464};
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 4; ++f)
            MissileCell(p, kHomingU[d] + 32 * f, 416, d, f, Argb(255, 250, 220, 255),
                        Argb(255, 170, 70, 240));
    // Big burst: frames 0..7 at (80f, 256), the smoke of frames 8 and 9 at (0, 352).
    for (int f = 0; f < 8; ++f)
        BigBurstCell(p, 80 * f, 256, f);
    SmokeCell(p, 0, 352);
    // Falling arc: its shadow (574, 96, 32 x 16) and its glowing body near the ground (576, 208).
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 32; ++i) {
            const float ex = (float(i) + 0.5f - 16) / 15, ey = (float(j) + 0.5f - 8) / 7;
            const float d = ex * ex + ey * ey;
            if (d < 1) p.At(574 + i, 96 + j) = Argb(int(170 * (1 - d * 0.6f)), 24, 18, 14);
        }
    PicDisc(p, 592, 224, 15, Argb(170, 255, 120, 30));
    PicTriangle(p, 580, 236, 588, 213, 603, 217, Argb(255, 150, 90, 60));
    PicTriangle(p, 580, 236, 603, 217, 598, 235, Argb(255, 150, 90, 60));
    PicTriangle(p, 585, 219, 588, 214, 600, 217, Argb(255, 255, 210, 120));
}
