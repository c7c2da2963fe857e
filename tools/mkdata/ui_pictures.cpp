/*
 * Draws the interface bitmaps in memory and writes them under the data folder. The drawing
 * functions work on a Picture in texels: the soft shapes and text turn distance or glyph
 * brightness into coverage and pass it to Blend, while PicFill and its users overwrite texels
 * outright. Small figures are drawn in a cell of their own, outlined there, and then copied into
 * their sheet, so an outline is cut at the cell edge and cannot run into a neighbour. The step at
 * the end builds each sheet and hands it to WriteUiPicture, stopping at the first failure.
 */
#include "ui_pictures.h"

#include "mkdata.h"
#include "platform/font.h"
#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPicFont = 7; // font slot of the generator, apart from the game's seven

int Clamp255(float v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Coverage scales the colour's own alpha. Callers may pass raw distances: zero or less draws
// nothing and more than 1 counts as 1. Texels outside the picture are skipped here, so the shape
// loops need no clipping of their own.
void Blend(Picture& p, int x, int y, uint32_t argb, float coverage) {
    if (!p.Inside(x, y) || coverage <= 0) return;
    const int a = Clamp255(float(argb >> 24) * std::min(coverage, 1.0f));
    p.At(x, y) = BlendOver(p.At(x, y), (argb & 0xFFFFFFu) | uint32_t(a) << 24);
}

} // namespace

// Each channel is masked, not clamped: 256 would become 0. Computed values must be brought into
// 0..255 first, as BlendOver and PicVGradient do with Clamp255.
uint32_t Argb(int a, int r, int g, int b) {
    return uint32_t(a & 255) << 24 | uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}

uint32_t BlendOver(uint32_t dst, uint32_t src) {
    const float sa = float(src >> 24) / 255.0f, da = float(dst >> 24) / 255.0f;
    // Colours are weighted by alpha and divided by the resulting alpha, so a source over a
    // transparent texel keeps its full colour. White at alpha 128 over opaque black gives alpha
    // 255 and channels of 128.
    const float oa = sa + da * (1 - sa);
    // Both texels are transparent here; returning early avoids dividing by zero.
    if (oa <= 0) return 0;
    auto ch = [&](int sh) {
        const float s = float((src >> sh) & 255), d = float((dst >> sh) & 255);
        return Clamp255((s * sa + d * da * (1 - sa)) / oa);
    };
    return Argb(Clamp255(oa * 255), ch(16), ch(8), ch(0));
}

// Replaces colour and alpha without blending, so a fill with 0 erases and a translucent colour
// makes the texels translucent.
void PicFill(Picture& p, int x, int y, int w, int h, uint32_t argb) {
    for (int j = std::max(0, y); j < std::min(p.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(p.w, x + w); ++i)
            p.At(i, j) = argb;
}

void PicBlendRect(Picture& p, int x, int y, int w, int h, uint32_t argb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Blend(p, i, j, argb, 1);
}

// The four bars overlap in the corners. Because PicFill overwrites, a translucent colour does not
// get denser there.
void PicFrame(Picture& p, int x, int y, int w, int h, int t, uint32_t argb) {
    PicFill(p, x, y, w, t, argb);
    PicFill(p, x, y + h - t, w, t, argb);
    PicFill(p, x, y, t, h, argb);
    PicFill(p, x + w - t, y, t, h, argb);
}

void PicVGradient(Picture& p, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly the bottom colour: with h = 8, row 0 has k
        // = 0 and row 7 has k = 1. A single row takes the top colour and avoids a division by
        // zero.
        const float k = h > 1 ? float(j) / float(h - 1) : 0;
        auto mix = [&](int sh) {
            return Clamp255(float((top >> sh) & 255) * (1 - k) + float((bottom >> sh) & 255) * k);
        };
        PicFill(p, x, y + j, w, 1, Argb(mix(24), mix(16), mix(8), mix(0)));
    }
}

void PicDisc(Picture& p, float cx, float cy, float r, uint32_t argb) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Distance is taken from the texel centre, giving an edge one texel wide. With r = 5,
            // coverage is 1 at distance 4.5, one half at 5 and 0 at 5.5.
            Blend(p, x, y, argb, r + 0.5f - d);
        }
}

void PicRing(Picture& p, float cx, float cy, float r, float width, uint32_t argb) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // The width is measured inward from r, and the smaller of the outer and inner coverage
            // wins. With r = 11 and width 3, coverage is full from 8.5 to 10.5 and gone at 7.5 and
            // 11.5.
            Blend(p, x, y, argb, std::min(r + 0.5f - d, d - (r - width) + 0.5f));
        }
}

void PicTriangle(Picture& p, float x0, float y0, float x1, float y1, float x2, float y2, uint32_t argb) {
    const float minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    const float miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        const float len = std::hypot(bx - ax, by - ay);
        // The cross product divided by the edge length is the signed distance from the edge's line
        // in texels. An edge of zero length divides by 1 instead.
        return ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / (len > 0 ? len : 1);
    };
    const float area = edge(x0, y0, x1, y1, x2, y2);
    // Only the sign of this value is used. It flips the distances so that inside is positive for
    // either winding, and callers may list the corners in any order.
    const float sign = area < 0 ? -1.0f : 1.0f;
    for (int y = int(miny) - 1; y <= int(maxy) + 1; ++y)
        for (int x = int(minx) - 1; x <= int(maxx) + 1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The nearest edge decides: the smallest distance is negative as soon as the point
            // lies outside one edge.
            const float d =
                std::min({sign * edge(x0, y0, x1, y1, px, py), sign * edge(x1, y1, x2, y2, px, py),
                          sign * edge(x2, y2, x0, y0, px, py)});
            Blend(p, x, y, argb, d + 0.5f);
        }
}

bool PicTextSize(const char* cp932, int pixelHeight, bool bold, int* w, int* h) {
    return FontOpen(kPicFont, pixelHeight, bold) && FontMeasure(kPicFont, cp932, w, h);
}

bool PicText(Picture& p, int x, int y, const char* cp932, int pixelHeight, uint32_t argb, bool bold) {
    if (!FontOpen(kPicFont, pixelHeight, bold)) return false;
    FontBitmap bmp;
    // The glyphs are rendered white and bits 16 to 23 of each pixel are read as coverage, so
    // colour and opacity come from argb alone.
    if (!FontRender(kPicFont, cp932, 255, 255, 255, &bmp)) return false;
    for (int j = 0; j < bmp.h; ++j)
        for (int i = 0; i < bmp.w; ++i)
            Blend(p, x + i, y + j, argb,
                  float((bmp.pixels[size_t(j) * size_t(bmp.w) + size_t(i)] >> 16) & 255) / 255.0f);
    return true;
}

void PicOutline(Picture& p, int radius, uint32_t argb) {
    // Neighbours are read from this copy; reading the picture being written would let the outline
    // grow from its own texels.
    const Picture src = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius && src.Inside(x + dx, y + dy))
                        best =
                            std::max(best, int(src.px[size_t(y + dy) * size_t(p.w) + size_t(x + dx)] >> 24));
            if (best == 0) continue;
            // The outline takes the strongest alpha in reach and goes beneath the original texel,
            // so soft shape edges fade into ink while opaque texels keep their colour.
            const uint32_t under = (argb & 0xFFFFFFu) | uint32_t(best * int(argb >> 24) / 255) << 24;
            p.At(x, y) = BlendOver(under, src.px[size_t(y) * size_t(p.w) + size_t(x)]);
        }
}

bool WriteUiPicture(const std::string& dataDir, const char* name, const Picture& p, bool png) {
    const std::string dir = dataDir + "/VLM_UI";
    if (!MkdataMakeDirs(dir)) return false;
    const std::string path = dir + "/" + name + (png ? ".png" : ".bmp");
    const std::string tmp = path + ".tmp";
    // The image is saved under a temporary name and renamed only on success, so a failed save
    // never touches the final name.
    const bool ok = png ? ImageSavePng(tmp.c_str(), p.px.data(), p.w, p.h)
                        : ImageSaveBmp(tmp.c_str(), p.px.data(), p.w, p.h);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

namespace {

const uint32_t kInk = Argb(255, 1, 1, 1); // dark that must show: pure black is the colour key

// "WHITE": tinted for solid fills and fades.
Picture White() {
    return Picture(16, 16, 0xFFFFFFFFu);
}

// "suuji1024": cells of 64 x 128 texels, white glyphs with a dark outline, tinted when drawn.
bool Suuji(Picture* out) {
    Picture& p = *out;
    struct Row {
        int first, y;
        const char* chars;
    } rows[] = {{0, 0, "0123456789"},       {62, 128, "          +\x01-./:"}, {10, 256, "ABCDEFGHIJKLM"},
                {23, 384, "NOPQRSTUVWXYZ"}, {36, 512, "abcdefghijklm"},       {49, 640, "nopqrstuvwxyz"}};
    for (const Row& r : rows) {
        for (int i = 0; r.chars[i]; ++i) {
            const char c = r.chars[i];
            // Skipped characters still use up a column, so their cells stay transparent and later
            // glyphs keep their places.
            if (c == ' ' || c == '\x01') continue;
            const char s[2] = {c, 0};
            Picture cell(64, 128);
            // The largest size whose glyph fits the cell with room for the outline.
            int size = 104, w = 0, h = 0;
            // Measuring comes first in the condition, so w and h are compared only after it
            // succeeds. The limits leave at least 5 texels at each side and 3 above and below,
            // enough for the outline of radius 3.
            while (size > 20 && (!PicTextSize(s, size, true, &w, &h) || w > 54 || h > 122))
                size -= 4;
            if (!PicText(cell, (64 - w) / 2, (128 - h) / 2, s, size, 0xFFFFFFFFu, true)) return false;
            PicOutline(cell, 3, kInk);
            const int col = (r.first + i) - r.first;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 64; ++x)
                    p.At(col * 64 + x, r.y + y) = cell.At(x, y);
        }
    }
    return true;
}

// The pointer: an arrow with a dark outline, 32 x 32 texels; pressed, it is tinted warm.
void Cursor(Picture& p, int x, int y, bool pressed) {
    Picture c(32, 32);
    const uint32_t fill = pressed ? Argb(255, 255, 214, 120) : Argb(255, 250, 250, 245);
    PicTriangle(c, 3, 2, 3, 26, 20, 19, fill);
    PicTriangle(c, 8, 18, 13, 16, 18, 29, fill);
    PicOutline(c, 2, kInk);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
            p.At(x + i, y + j) = c.At(i, j);
}

// A scroll knob of 32 x 32 texels: a light disc with a darker rim, brighter when active.
void Knob(Picture& p, int x, int y, bool active) {
    // The discs blend, so the cell is cleared first. They are stacked from largest to smallest,
    // and each leaves a band of the one below; the face sits one texel up and left, which makes
    // the rim thicker at the lower right.
    PicFill(p, x, y, 32, 32, 0);
    const uint32_t rim = active ? Argb(255, 255, 200, 80) : Argb(255, 150, 160, 180);
    const uint32_t face = active ? Argb(255, 255, 236, 170) : Argb(255, 220, 226, 236);
    PicDisc(p, float(x) + 16, float(y) + 16, 14, kInk);
    PicDisc(p, float(x) + 16, float(y) + 16, 12.5f, rim);
    PicDisc(p, float(x) + 15, float(y) + 15, 9, face);
}

Picture Atlas() {
    // Wider than 1040 texels: the tool bar's icons reach logical x 520.
    Picture p(2048, 1024);
    // Pointer, normal and pressed (logical texels (16, 0) and (32, 0), 16 x 16).
    Cursor(p, 32, 0, false);
    Cursor(p, 64, 0, true);
    // Scroll knobs at (960, 64) and (960, 96); tracks at (1012, 64)-(1024, 128) and (960, 130)-(1024, 142).
    Knob(p, 960, 64, false);
    Knob(p, 960, 96, true);
    // Ink goes down first and the gradient is inset across the track: 12 - 8 leaves 2 texels of
    // ink along each long side.
    PicFill(p, 1012, 64, 12, 64, kInk);
    PicVGradient(p, 1014, 64, 8, 64, Argb(255, 90, 98, 120), Argb(255, 60, 66, 84));
    PicFill(p, 960, 130, 64, 12, kInk);
    PicVGradient(p, 960, 132, 64, 8, Argb(255, 100, 108, 130), Argb(255, 60, 66, 84));
    // Map marker at (192, 288)-(256, 320): a ring on the ground with a pointer above it.
    PicRing(p, 224, 308, 11, 3, Argb(255, 255, 220, 90));
    PicTriangle(p, 214, 290, 234, 290, 224, 302, Argb(255, 255, 220, 90));
    AtlasDialogCells(p);
    AtlasStatusCells(p);
    AtlasOverlayCells(p);
    return p;
}

// A chunk of falling rubble in a 32 x 32 cell: a rough stone with a lit top edge and a dark outline.
void Rubble(Picture& p, int x, int y, uint32_t body, uint32_t light) {
    Picture c(32, 32);
    // Three triangles fan out from (4, 20) to form a stone with five corners.
    PicTriangle(c, 4, 20, 12, 5, 27, 9, body);
    PicTriangle(c, 4, 20, 27, 9, 22, 27, body);
    PicTriangle(c, 4, 20, 22, 27, 8, 26, body);
    PicTriangle(c, 9, 12, 12, 6, 24, 9, light);
    PicOutline(c, 2, kInk);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
            p.At(x + i, y + j) = c.At(i, j);
}

// "magic2": the effect sheet: the effect cells, the three pieces the final scene lets fall at
// (576, 112 + kind x 32) (the last one is also the falling arc's body) and the binding marks.
Picture Magic() {
    Picture p(1024, 1024);
    // Rubble copies whole cells, transparent texels included, and so replaces whatever was drawn
    // in its three cells before.
    MagicEffectCells(p);
    Rubble(p, 576, 112, Argb(255, 128, 122, 116), Argb(255, 186, 180, 170));
    Rubble(p, 576, 144, Argb(255, 120, 84, 56), Argb(255, 170, 126, 88));
    Rubble(p, 576, 176, Argb(255, 96, 100, 112), Argb(255, 150, 156, 170));
    MagicBindingMarks(p);
    return p;
}

} // namespace

MKDATA_STEP(ui_pictures, "ui_pictures") {
    if (!WriteUiPicture(dataDir, "WHITE", White(), false)) return false;
    // Suuji writes through At, which has no bounds check, so this size must hold the whole grid:
    // 16 columns of 64 make 1024, and the last row at 640 plus 128 makes 768.
    Picture suuji(1024, 768);
    if (!Suuji(&suuji)) {
        std::fprintf(stderr, "mkdata: no Japanese font for the glyph pictures\n");
        return false;
    }
    if (!WriteUiPicture(dataDir, "suuji1024", suuji, false)) return false;
    if (!WriteUiPicture(dataDir, "magic2", Magic(), false)) return false;
    return WriteUiPicture(dataDir, "VL_icon2", Atlas(), false);
}
