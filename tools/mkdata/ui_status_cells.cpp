// Cells of the UI atlas "VL_icon2" that the status panels and the roster draw from: the 16 x 14 icon
// row at (0, 17) (status marks 0..11, item icons 12..31), the member pointer at (352, 48) and the roster
// column headers. Stored at twice the logical size.
#include "ui_pictures.h"

namespace {

const uint32_t kInk = Argb(255, 1, 1, 1);
const uint32_t kPale = Argb(255, 236, 238, 246);
const uint32_t kGrey = Argb(255, 190, 194, 206);

// One icon of the row in its stored 32 x 28 cell, drawn light so the colour it is tinted with shows.
void IconCell(Picture& p, int glyph) {
    Picture c(32, 28);
    const float cx = 16, cy = 14;
    switch (glyph) {
    case 0: // standing by: a dot
        PicDisc(c, cx, cy, 5, kGrey);
        break;
    case 1: // attacking: a blade
        PicTriangle(c, 6, 24, 10, 26, 27, 3, kPale);
        PicFill(c, 5, 18, 8, 3, kGrey);
        break;
    case 2: // holding: a bar
        PicFill(c, 6, 10, 20, 8, kPale);
        break;
    case 3: // falling back: an arrow to the left
        PicTriangle(c, 4, cy, 16, 3, 16, 25, kPale);
        PicFill(c, 15, 10, 13, 8, kPale);
        break;
    case 5:
    case 6:
    case 9:
    case 10: { // life: a heart, fuller the better the life
        const float r = glyph == 6 ? 7.f : glyph == 5 ? 6.f : glyph == 9 ? 5.f : 4.f;
        PicDisc(c, cx - r / 2 - 1, cy - 2, r * 0.7f, kPale);
        PicDisc(c, cx + r / 2 + 1, cy - 2, r * 0.7f, kPale);
        PicTriangle(c, cx - r - 1, cy - 1, cx + r + 1, cy - 1, cx, cy + r + 3, kPale);
        break;
    }
    case 8: // captured or away: a ring
        PicRing(c, cx, cy, 8, 3, kPale);
        break;
    case 11: // fallen: a cross
        PicTriangle(c, 6, 6, 9, 4, 26, 22, kPale);
        PicTriangle(c, 6, 22, 23, 4, 26, 6, kPale);
        PicTriangle(c, 6, 6, 23, 24, 26, 22, kPale);
        PicTriangle(c, 6, 22, 9, 24, 26, 6, kPale);
        break;
    default: // items: alternating gem, flask, shield and scroll shapes
        switch (glyph % 4) {
        case 0:
            PicTriangle(c, cx, 2, 27, cy, cx, 26, kPale);
            PicTriangle(c, cx, 2, 5, cy, cx, 26, kGrey);
            break;
        case 1:
            PicDisc(c, cx, 17, 8, kPale);
            PicFill(c, 13, 3, 6, 8, kGrey);
            break;
        case 2:
            PicFill(c, 7, 4, 18, 12, kPale);
            PicTriangle(c, 7, 15, 25, 15, cx, 26, kPale);
            break;
        default:
            PicFill(c, 5, 7, 22, 14, kPale);
            PicFill(c, 5, 12, 22, 2, kGrey);
            break;
        }
        break;
    }
    PicOutline(c, 2, kInk);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.At(x, y)) p.At(glyph * 32 + x, 34 + y) = c.At(x, y);
}

void Label(Picture& p, int u, int v, int w, int h, const char* text) {
    const int x = 2 * u, y = 2 * v;
    PicVGradient(p, x, y, 2 * w, 2 * h, Argb(200, 60, 64, 96), Argb(210, 30, 32, 54));
    int tw = 0, th = 0;
    int size = 28;
    while (size > 12 && (!PicTextSize(text, size, true, &tw, &th) || tw > 2 * w - 4))
        size -= 2;
    PicText(p, x + (2 * w - tw) / 2, y + (2 * h - th) / 2, text, size, Argb(255, 250, 240, 200), true);
}

} // namespace

void AtlasStatusCells(Picture& p) {
    for (int g = 0; g < 32; ++g)
        if (g != 4 && g != 7) IconCell(p, g);
    // Member pointer (352, 48)-(384, 64): an arrow to the right.
    PicTriangle(p, 744, 98, 766, 112, 744, 126, Argb(255, 255, 220, 90));
    PicFill(p, 706, 106, 40, 12, Argb(255, 255, 220, 90));
    struct H {
        int u, v, w, h;
        const char* text;
    } heads[] = {{8, 226, 52, 16, "Name"},   {100, 225, 48, 16, "Class"}, {186, 226, 26, 16, "LV"},
                 {216, 226, 26, 16, "HP"},   {250, 226, 26, 16, "ST"},    {284, 226, 26, 16, "HR"},
                 {320, 226, 26, 16, "AT"},   {352, 226, 26, 16, "AR"},    {386, 227, 26, 16, "DF"},
                 {418, 227, 26, 16, "DR"},   {389, 264, 26, 16, "YD"},    {420, 263, 28, 16, "MD"},
                 {464, 227, 42, 16, "ITEM"}, {390, 286, 32, 16, "MEM"},   {436, 286, 52, 16, "POWER"}};
    for (const H& h : heads)
        Label(p, h.u, h.v, h.w, h.h, h.text);
}
