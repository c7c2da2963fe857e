// Cells of the UI atlas "VL_icon2" that the dialogs, notices and the tool bar draw from. The atlas is
// stored at twice the logical size, so a logical texel (u, v) lies at (2u, 2v) here.
#include "ui_pictures.h"

#include <cmath>

namespace {

const uint32_t kInk = Argb(255, 1, 1, 1);

// A logical rectangle of the atlas in stored texels.
struct R {
    int x, y, w, h;
};
R L(int u, int v, int w, int h) {
    return {2 * u, 2 * v, 2 * w, 2 * h};
}

void Plate(Picture& p, R r, uint32_t top, uint32_t bottom, uint32_t border) {
    PicVGradient(p, r.x, r.y, r.w, r.h, top, bottom);
    PicFrame(p, r.x, r.y, r.w, r.h, 2, border);
}

// A button background of 48 x 48 logical texels: raised, or pressed (darker, lit from below).
void ButtonCell(Picture& p, int u, int v, uint32_t face, bool pressed) {
    const R r = L(u, v, 48, 48);
    const int fr = (face >> 16) & 255, fg = (face >> 8) & 255, fb = face & 255;
    const uint32_t light = Argb(240, std::min(255, fr + 60), std::min(255, fg + 60), std::min(255, fb + 60));
    const uint32_t dark = Argb(240, fr / 2 + 1, fg / 2 + 1, fb / 2 + 1);
    PicVGradient(p, r.x, r.y, r.w, r.h, pressed ? dark : light, pressed ? light : dark);
    PicFrame(p, r.x + 4, r.y + 4, r.w - 8, r.h - 8, 2, Argb(255, fr, fg, fb));
    PicFrame(p, r.x, r.y, r.w, r.h, 3, kInk);
}

// Icon helpers in the 96 x 96 stored cell of a logical 48 x 48 icon.
struct Icon {
    Picture& p;
    int x, y;
    void Tri(float a, float b, float c, float d, float e, float f, uint32_t col) {
        PicTriangle(p, x + a, y + b, x + c, y + d, x + e, y + f, col);
    }
    void Box(int a, int b, int w, int h, uint32_t col) { PicFill(p, x + a, y + b, w, h, col); }
    void Disc(float a, float b, float r, uint32_t col) { PicDisc(p, x + a, y + b, r, col); }
    void Ring(float a, float b, float r, float w, uint32_t col) { PicRing(p, x + a, y + b, r, w, col); }
};

const uint32_t kGold = Argb(255, 250, 214, 110);
const uint32_t kPale = Argb(255, 236, 238, 246);
const uint32_t kRed = Argb(255, 230, 80, 60);
const uint32_t kBlue = Argb(255, 110, 170, 250);
const uint32_t kGreen = Argb(255, 120, 220, 120);

void Icons(Picture& p) {
    auto at = [&](int u, int v) { return Icon{p, 2 * u, 2 * v}; };
    // Row 352: the four orders, leader, manual, pause, member command, swap.
    Icon keep = at(0, 352); // keep formation: three shields in a row
    for (int i = 0; i < 3; ++i)
        keep.Tri(14 + 24 * i, 30, 34 + 24 * i, 30, 24 + 24 * i, 66, kBlue);
    Icon attack = at(48, 352); // attack: a crossed pair of blades
    attack.Tri(14, 72, 26, 82, 82, 14, kPale);
    attack.Tri(14, 72, 82, 14, 72, 10, kPale);
    attack.Tri(82, 72, 70, 82, 14, 14, kPale);
    attack.Tri(82, 72, 14, 14, 24, 10, kPale);
    Icon retreat = at(96, 352); // retreat: an arrow pointing back
    retreat.Tri(16, 48, 50, 20, 50, 76, kGold);
    retreat.Box(48, 38, 32, 20, kGold);
    Icon stop = at(144, 352); // stop: a raised hand as a red disc with a bar
    stop.Disc(48, 48, 30, kRed);
    stop.Box(26, 42, 44, 12, kPale);
    Icon leader = at(192, 352); // leader: a crown
    leader.Box(22, 50, 52, 20, kGold);
    leader.Tri(22, 52, 30, 24, 40, 52, kGold);
    leader.Tri(38, 52, 48, 18, 58, 52, kGold);
    leader.Tri(56, 52, 66, 24, 74, 52, kGold);
    Icon manual = at(240, 352); // manual: an open book
    manual.Box(16, 26, 30, 44, kPale);
    manual.Box(50, 26, 30, 44, kPale);
    manual.Box(46, 24, 4, 48, Argb(255, 120, 90, 60));
    Icon pause = at(288, 352); // pause: two bars
    pause.Box(28, 22, 14, 52, kPale);
    pause.Box(54, 22, 14, 52, kPale);
    Icon magic = at(336, 352); // member command: a star
    magic.Tri(48, 14, 58, 70, 38, 70, kGold);
    magic.Tri(16, 38, 80, 38, 48, 62, kGold);
    Icon swap = at(384, 352); // swap: two opposed arrows
    swap.Tri(14, 34, 40, 16, 40, 52, kGreen);
    swap.Box(38, 28, 40, 12, kGreen);
    swap.Tri(82, 62, 56, 44, 56, 80, kGreen);
    swap.Box(18, 56, 40, 12, kGreen);
    // Row 400: camp, display, system, pause pressed, rest camp, reinforcement call.
    Icon camp = at(0, 400); // camp: a tent
    camp.Tri(48, 16, 14, 76, 82, 76, Argb(255, 200, 150, 90));
    camp.Tri(48, 40, 38, 76, 58, 76, kInk);
    Icon display = at(192, 400); // display: a screen
    display.Box(14, 20, 68, 46, kPale);
    display.Box(20, 26, 56, 34, Argb(255, 60, 110, 170));
    display.Box(40, 66, 16, 12, kPale);
    Icon system = at(240, 400); // system: a gear
    system.Ring(48, 48, 22, 10, kPale);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.785398f;
        system.Disc(48 + 30 * std::cos(a), 48 + 30 * std::sin(a), 6, kPale);
    }
    Icon play = at(288, 400); // pause pressed: the resume triangle
    play.Tri(30, 18, 30, 78, 76, 48, kGreen);
    Icon rest = at(336, 400); // camp on a rest map: the tent with a fire
    rest.Tri(40, 16, 8, 76, 72, 76, Argb(255, 200, 150, 90));
    rest.Disc(80, 66, 10, Argb(255, 255, 140, 40));
    Icon call = at(472, 400); // reinforcement call: a horn
    call.Tri(14, 48, 70, 20, 70, 76, kGold);
    call.Box(68, 30, 12, 36, kGold);
    // The guide arrow (0, 448), 32 x 32, pointing up.
    Icon arrow = at(0, 448);
    arrow.Tri(32, 4, 6, 34, 58, 34, kGold);
    arrow.Box(22, 32, 20, 28, kGold);
}

} // namespace

void AtlasDialogCells(Picture& p) {
    // Notice plates (0, 112)-(192, 128): cool, warm and green-grey, stretched over boxes and bubbles.
    Plate(p, L(0, 112, 64, 16), Argb(220, 40, 52, 96), Argb(230, 16, 20, 44), Argb(240, 170, 180, 220));
    Plate(p, L(64, 112, 64, 16), Argb(220, 96, 60, 36), Argb(230, 44, 24, 14), Argb(240, 230, 190, 150));
    Plate(p, L(128, 112, 64, 16), Argb(220, 44, 86, 60), Argb(230, 18, 40, 26), Argb(240, 170, 220, 180));
    // Digit sprites (0, 96)-(320, 112): two sets of 16 x 16 digits.
    for (int set = 0; set < 2; ++set)
        for (int d = 0; d < 10; ++d) {
            const char s[2] = {char('0' + d), 0};
            const R r = L(d * 16 + set * 160, 96, 16, 16);
            int w = 0, h = 0;
            PicTextSize(s, 28, true, &w, &h);
            PicText(p, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, s, 28,
                    set == 0 ? Argb(255, 250, 250, 250) : Argb(255, 250, 220, 120), true);
        }
    // Waiting cursor (128, 144)-(192, 160): four frames of a small arrow, brightening.
    for (int c = 0; c < 4; ++c) {
        const R r = L(128 + 16 * c, 144, 16, 16);
        const int b = 160 + 30 * c;
        PicTriangle(p, float(r.x + 6), float(r.y + 8), float(r.x + 26), float(r.y + 8), float(r.x + 16),
                    float(r.y + 26 - c), Argb(255, 255, b, 60));
    }
    // Pause sign (0, 193)-(74, 223).
    {
        const R r = L(0, 193, 74, 30);
        Plate(p, r, Argb(220, 30, 36, 70), Argb(230, 14, 16, 34), Argb(240, 240, 230, 160));
        int w = 0, h = 0;
        PicTextSize("PAUSE", 40, true, &w, &h);
        PicText(p, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, "PAUSE", 40, Argb(255, 250, 240, 170), true);
    }
    // Tool-bar backgrounds: (0..144, 256) and (192, 256) / (288, 256); (0, 304) / (96, 304).
    const uint32_t steel = 0x5A6488, bronze = 0x8A6A3A, jade = 0x3E7A5E;
    ButtonCell(p, 0, 256, steel, false);
    ButtonCell(p, 48, 256, jade, false);
    ButtonCell(p, 96, 256, steel, true);
    ButtonCell(p, 144, 256, jade, true);
    ButtonCell(p, 192, 256, bronze, false);
    ButtonCell(p, 288, 256, bronze, true);
    ButtonCell(p, 0, 304, steel, false);
    ButtonCell(p, 96, 304, steel, true);
    Icons(p);
}
