// Character sheets "VLM_Chara/C%02d.dat", drawn by code in palette indices.
//
// Normal sheet: 320 x 512, frames of 64 x 64, five columns by eight rows. Columns 0..3 face down, up,
// left and right; rows 0..3 are the walk phases, rows 4..7 the strike poses. Column 4 holds the poses:
// rows 0 and 1 casting, 2 and 3 hurt, 4..7 falling and lying dead.
// Large sheet: 336 x 432, frames of 112 x 144, three to a column: 0..3 idle, 4 and 5 strike, 6 and 7
// casting or hurt, 8 dying.
#include "chara_sheets.h"
#include "dat_encode.h"
#include "mkdata.h"

#include "game/world_tables.h"
#include "render/picture_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// Packs a colour as 0xRRGGBB. Channels are held to 1..255, so no drawn colour is the pure 0 that
// palette entry 0 keeps, and too bright results of Shade stop at 255.
uint32_t Rgb(int r, int g, int b) {
    return uint32_t(std::clamp(r, 1, 255)) << 16 | uint32_t(std::clamp(g, 1, 255)) << 8 |
           uint32_t(std::clamp(b, 1, 255));
}
// Factors above 1 lighten. Channels saturate separately, so a strong factor can shift the hue: 200
// times 1.3 is 260 and becomes 255.
uint32_t Shade(uint32_t c, float f) {
    return Rgb(int(float((c >> 16) & 255) * f), int(float((c >> 8) & 255) * f), int(float(c & 255) * f));
}
// Blends channel by channel, t = 0 giving a and t = 1 giving b. A channel of 100 mixed with 255 at
// 0.55 becomes 185.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
    auto ch = [&](int s) { return int(float((a >> s) & 255) * (1 - t) + float((b >> s) & 255) * t); };
    return Rgb(ch(16), ch(8), ch(0));
}

// An indexed picture with its own palette and a clip rectangle (the frame being drawn).
struct Sheet {
    int w, h;
    std::vector<uint8_t> idx;
    uint32_t pal[256] = {};
    // Index 0 is reserved for empty pixels, which Outline and CharaFrameArgb depend on, so real
    // colours start at entry 1.
    int used = 1;
    // The clip rectangle starts empty, so Put draws nothing until Clip has been called.
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;

    Sheet(int width, int height) : w(width), h(height), idx(size_t(width) * size_t(height), 0) {}

    // Returns the index of a colour, adding it on first use. All frames of a sheet share the one
    // palette; once its 256 entries are taken, further new colours fall back to the last entry.
    uint8_t Color(uint32_t rgb) {
        for (int i = 1; i < used; ++i)
            if (pal[i] == rgb) return uint8_t(i);
        if (used < 256) {
            pal[used] = rgb;
            return uint8_t(used++);
        }
        return uint8_t(used - 1);
    }
    // The right and bottom edges are exclusive. The rectangle must lie inside the picture, because
    // Put tests only against it and not against the picture size.
    void Clip(int x, int y, int cw, int ch) {
        cx0 = x;
        cy0 = y;
        cx1 = x + cw;
        cy1 = y + ch;
    }
    void Put(int x, int y, uint8_t c) {
        if (x < cx0 || y < cy0 || x >= cx1 || y >= cy1) return;
        idx[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    // Reads without any bounds test; callers keep x and y inside the picture.
    uint8_t Get(int x, int y) const { return idx[size_t(y) * size_t(w) + size_t(x)]; }
};

struct Pt {
    float x, y;
};

// Figure space: origin at the feet, y upward negative, mirrored, scaled and turned about the origin.
struct Xform {
    // The origin in sheet pixels is where the feet stand; scale and angle apply around that point.
    float ox, oy, scale = 1, angle = 0;
    bool flip = false;
    // Mirrors, scales, turns and then moves, in that order. Since y grows downward, a positive
    // angle turns clockwise: a head at (0, -40) turned by 1.5 lands about 40 to the right of the
    // origin and 3 above it. Because mirroring comes before turning, a fall goes to the same side
    // whatever the facing.
    Pt Map(Pt p) const {
        const float x = (flip ? -p.x : p.x) * scale, y = p.y * scale;
        const float c = std::cos(angle), s = std::sin(angle);
        return {ox + x * c - y * s, oy + x * s + y * c};
    }
};

// Draws shapes given in figure space straight into the sheet. Later shapes cover earlier ones, so
// the order of calls in the figure code is the layering from back to front.
struct Painter {
    Sheet& sh;
    Xform xf;

    void Disc(Pt c, float r, uint32_t rgb) {
        const Pt m = xf.Map(c);
        const float rr = r * xf.scale;
        const uint8_t k = sh.Color(rgb);
        // The box is widened by a pixel because int() cuts toward zero; the exact test is made at
        // pixel centres, hence the added 0.5.
        for (int y = int(m.y - rr) - 1; y <= int(m.y + rr) + 1; ++y)
            for (int x = int(m.x - rr) - 1; x <= int(m.x + rr) + 1; ++x) {
                const float dx = float(x) + 0.5f - m.x, dy = float(y) + 0.5f - m.y;
                if (dx * dx + dy * dy <= rr * rr) sh.Put(x, y, k);
            }
    }
    // A thick segment with round ends.
    void Line(Pt a, Pt b, float width, uint32_t rgb) {
        const Pt p = xf.Map(a), q = xf.Map(b);
        // The radius is kept above half a pixel, so that thin lines stay unbroken: a bow string of
        // width 0.8 at scale 1 would have radius 0.4 and gets 0.6.
        const float r = std::max(0.6f, width * xf.scale / 2);
        const uint8_t k = sh.Color(rgb);
        const float vx = q.x - p.x, vy = q.y - p.y, len2 = vx * vx + vy * vy;
        const int x0 = int(std::min(p.x, q.x) - r) - 1, x1 = int(std::max(p.x, q.x) + r) + 1;
        const int y0 = int(std::min(p.y, q.y) - r) - 1, y1 = int(std::max(p.y, q.y) + r) + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f - p.x, py = float(y) + 0.5f - p.y;
                // t is the nearest place on the segment, clamped to its ends, which gives the
                // round caps. A segment of zero length keeps t at 0 and comes out as a disc, so a
                // dot can be drawn with equal end points.
                float t = len2 > 0 ? (px * vx + py * vy) / len2 : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const float dx = px - t * vx, dy = py - t * vy;
                if (dx * dx + dy * dy <= r * r) sh.Put(x, y, k);
            }
    }
    void Tri(Pt a, Pt b, Pt c, uint32_t rgb) {
        const Pt p = xf.Map(a), q = xf.Map(b), s = xf.Map(c);
        const uint8_t k = sh.Color(rgb);
        const int x0 = int(std::min({p.x, q.x, s.x})), x1 = int(std::max({p.x, q.x, s.x})) + 1;
        const int y0 = int(std::min({p.y, q.y, s.y})), y1 = int(std::max({p.y, q.y, s.y})) + 1;
        // The sign tells on which side of the edge u to v the point lies; zero means on the edge.
        auto edge = [](Pt u, Pt v, float x, float y) {
            return (v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                const float e0 = edge(p, q, fx, fy), e1 = edge(q, s, fx, fy), e2 = edge(s, p, fx, fy);
                // Either sign is accepted as long as all three agree, because mirroring reverses
                // the corner order of a triangle.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) sh.Put(x, y, k);
            }
    }
    // An arc of small dots: the trail of a blow.
    void Arc(Pt c, float r, float a0, float a1, float width, uint32_t rgb) {
        // Eleven dots are laid from a0 to a1, their radius growing from 0.4 of the width to the
        // full width, so the trail is thickest where the blow has arrived. The angles may run
        // either way, and the points pass through the transform like any other shape.
        const int steps = 10;
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + (a1 - a0) * float(i) / steps;
            Disc({c.x + r * std::cos(a), c.y + r * std::sin(a)}, width * (0.4f + 0.6f * float(i) / steps),
                 rgb);
        }
    }
};

// The side colour drawn round the figure of the current frame.
void Outline(Sheet& sh, uint32_t rgb) {
    // Needs the clip rectangle to be that of the finished frame, since it scans just that area and
    // treats index 0 as background.
    const uint8_t k = sh.Color(rgb);
    std::vector<uint8_t> mark;
    const int fw = sh.cx1 - sh.cx0, fh = sh.cy1 - sh.cy0;
    mark.assign(size_t(fw) * size_t(fh), 0);
    for (int y = sh.cy0; y < sh.cy1; ++y)
        for (int x = sh.cx0; x < sh.cx1; ++x) {
            // Only empty pixels can become outline, so the figure itself is not eaten into. Of the
            // neighbours, the four direct ones inside the frame count; those already in the
            // outline colour do not, which keeps the edge one pixel wide.
            if (sh.Get(x, y) != 0) continue;
            const bool near = (x > sh.cx0 && sh.Get(x - 1, y) && sh.Get(x - 1, y) != k) ||
                              (x + 1 < sh.cx1 && sh.Get(x + 1, y) && sh.Get(x + 1, y) != k) ||
                              (y > sh.cy0 && sh.Get(x, y - 1) && sh.Get(x, y - 1) != k) ||
                              (y + 1 < sh.cy1 && sh.Get(x, y + 1) && sh.Get(x, y + 1) != k);
            if (near) mark[size_t(y - sh.cy0) * size_t(fw) + size_t(x - sh.cx0)] = 1;
        }
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            if (mark[size_t(y) * size_t(fw) + size_t(x)]) sh.Put(sh.cx0 + x, sh.cy0 + y, k);
}

// ---- the look of each character ----

enum Body { HUMAN, BEAST, BLOB, WINGED, WINGED_BEAST, GHOST };
enum Weapon { NONE, SWORD, SPEAR, AXE, BOW, STAFF };

// The colours have no defaults, so code that builds a Look must set all six, as LookOf does.
struct Look {
    Body body = HUMAN;
    Weapon weapon = SWORD;
    uint32_t cloth, legs, skin, hair, metal, side;
    bool helmet = false, shield = false, horns = false, cape = false;
    float scale = 1.0f;
};

bool In(int c, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Builds the look from the character's table bytes and from lists of numbers. The rules run from
// general to particular and later ones overwrite earlier ones, so moving a block changes the
// result. c must be a valid character number.
Look LookOf(int c) {
    const int f2 = GetHMBUF(c, 2), f3 = GetHMBUF(c, 3), f5 = GetHMBUF(c, 5);
    Look k;
    // A colour per class: hues spread over the numbers.
    const float hue = float((c * 47) % 360) / 60.0f;
    // Hue to colour over six sectors, with channels between 70 and 200. For c = 10 the hue is 110
    // degrees, so sector 1 and fraction 0.83, giving a green of about (91, 200, 70). As 47 and 360
    // share no factor, numbers below 360 all get different hues.
    const int hi = int(hue) % 6;
    const float fr = hue - float(int(hue));
    const float v = 200, p = 70, q = 200 - 130 * fr, t = 70 + 130 * fr;
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    k.cloth = Rgb(int(rgb[hi][0]), int(rgb[hi][1]), int(rgb[hi][2]));
    // Taken from the class colour now; changes to the cloth further down leave the legs as they
    // are.
    k.legs = Shade(k.cloth, 0.45f);
    k.skin = Rgb(236, 188, 150);
    k.hair = Rgb(90 + (c * 37) % 120, 60 + (c * 13) % 60, 30 + (c * 7) % 40);
    k.metal = Rgb(200, 206, 216);

    // The resident list is tested first and wins over the flag; numbers in the hero list stay blue
    // even with the flag set.
    const bool resident = In(c, {50, 51, 54, 57, 71});
    const bool hero = In(c, {0, 68, 72, 74, 79, 80, 81, 82, 83});
    if (resident)
        k.side = Rgb(40, 190, 70);
    else if ((f5 & 0x20) && !hero)
        k.side = Rgb(225, 40, 40);
    else
        k.side = Rgb(50, 110, 240);

    // The staff replaces the bow when both bits are set, and the number lists below override
    // either choice.
    if (f2 & 0x40) k.weapon = BOW;
    if (f2 & 0x80) k.weapon = STAFF;
    if (In(c, {2, 11, 22, 58, 59})) k.weapon = SPEAR;
    if (In(c, {15, 16, 23, 24, 30, 31, 37, 70, 93})) k.weapon = AXE;
    if (In(c, {10, 29, 50, 51, 54, 57, 71})) k.weapon = NONE;
    if (In(c, {0, 79, 81})) k.weapon = SWORD;
    if (In(c, {60})) k.weapon = BOW;
    if (f3 & 0x80) {
        k.helmet = true;
        // Decided by the weapon chosen so far; weapon changes further down do not take the shield
        // away again.
        k.shield = k.weapon == SWORD;
    }

    // The three-bit test must come before the two-bit one below, because 0x91 contains 0x11 and
    // such characters would otherwise become winged.
    if ((f2 & 0x91) == 0x91) {
        k.body = GHOST;
        k.cloth = Mix(k.cloth, Rgb(150, 130, 200), 0.6f);
        k.skin = Rgb(210, 220, 235);
        k.weapon = c == 52 ? STAFF : NONE;
    } else if ((f2 & 0x11) == 0x11) {
        k.body = In(c, {28, 33, 84}) ? WINGED : WINGED_BEAST;
        k.weapon = c == 28 ? SWORD : NONE;
        if (c == 84) k.skin = Rgb(130, 130, 140);
        if (c == 33) k.skin = Rgb(230, 190, 160);
    } else if ((f2 & 0x01) && (f3 & 0x40)) {
        // From here on the 0x11 pattern is excluded, so these are the unwinged creatures. The next
        // branch keeps the human body and changes only skin, cloth and weapon.
        k.body = c == 36 ? BLOB : BEAST;
        k.weapon = NONE;
    } else if ((f2 & 0x01) && (f3 & 0x08)) {
        k.skin = In(c, {21, 85, 87}) ? Rgb(230, 228, 210) : Rgb(150, 170, 130);
        k.cloth = Shade(k.cloth, 0.6f);
        k.weapon = In(c, {21, 87}) ? SWORD : NONE;
    }
    if (c == 76) {
        k.body = BEAST;
        k.weapon = NONE;
    }
    // The hide replaces the class hue and repeats every six numbers. BLOB is left out on purpose
    // of the test and so keeps its class colour.
    if (k.body == BEAST || k.body == WINGED_BEAST) {
        // Fur and hide colours.
        const uint32_t hides[] = {Rgb(130, 130, 140), Rgb(140, 96, 60), Rgb(90, 140, 70),
                                  Rgb(110, 80, 120),  Rgb(60, 60, 70),  Rgb(170, 140, 80)};
        k.cloth = hides[c % 6];
        k.skin = Shade(k.cloth, 1.3f);
    }
    if (c == 32) k.skin = Rgb(110, 170, 90);
    if (In(c, {24, 25, 30, 31})) k.skin = Rgb(120, 160, 90);
    if (In(c, {44, 94, 90})) {
        k.horns = true;
        k.skin = Rgb(170, 90, 110);
    }
    // Multiplied with the sheet's own scale in DrawFigure, so it enlarges the figure about its
    // feet and not the frame.
    if (In(c, {29, 37, 93})) k.scale = 1.18f;
    if (c == 29) k.skin = Rgb(150, 140, 120);
    if (c == 0) k.cape = true;
    // These five override whatever was set above. Skin and cloth redden with the number, the
    // skin's red running from 150 at 95 to 230 at 99, so they can be told apart.
    if (c == 95 || c == 96 || c == 97 || c == 98 || c == 99) {
        k.horns = true;
        k.cape = true;
        k.weapon = c == 97 || c == 99 ? STAFF : SWORD;
        k.skin = Rgb(150 + 20 * (c - 95), 80, 100);
        k.cloth = Rgb(70 + 25 * (c - 95), 30, 90);
    }
    if (c == 91) k.weapon = AXE;
    if (c == 89) k.weapon = STAFF;
    return k;
}

// ---- one pose ----

enum Facing { F_DOWN = 0, F_UP = 1, F_LEFT = 2, F_RIGHT = 3 };

// Strike, cast, hurt and fall use -1 for "not in this pose", as 0 is a real phase. PoseOfCell and
// LargeSheet set at most one of them; walk stays 0 in such poses.
struct Pose {
    int facing = F_DOWN;
    int walk = 0;    // walk phase 0..3
    int strike = -1; // strike phase 0..3, -1 none
    int cast = -1;   // casting phase 0..1
    int hurt = -1;   // 0 or 1 (the flash)
    int fall = -1;   // 0..3 down to lying
};

// Leg stride and lift of a walk phase: left forward, passing, right forward, passing.
void Stride(int walk, float* left, float* right, float* bob) {
    // The feet move in opposition, and the body rises by 1.5 on the two passing phases, where the
    // legs are together; up is negative. The mask keeps the index within the table.
    const float s[4] = {4.5f, 0, -4.5f, 0};
    *left = s[walk & 3];
    *right = -s[walk & 3];
    *bob = (walk & 1) ? -1.5f : 0;
}

// Weapon angle (screen radians, 0 along +x, growing clockwise) for facing right; the others mirror.
constexpr float kRaised = -1.75f; // weapon overhead, where the trail of a blow starts

// At rest the weapon points up and forward. A blow starts behind the shoulder, passes overhead,
// comes down nearly level and ends about 40 degrees below level.
float WeaponAngle(const Pose& p) {
    if (p.strike < 0) return -1.05f;
    const float a[4] = {-2.6f, kRaised, -0.2f, 0.7f};
    return a[p.strike & 3];
}

// Works in figure space from the hand along the angle, so mirroring and turning are left to the
// painter. The pose matters only for the staff's glow, the bow and the fist.
void DrawWeapon(Painter& pt, const Look& k, Pt hand, float ang, const Pose& pose) {
    const Pt dir = {std::cos(ang), std::sin(ang)};
    // Distance along the weapon from the hand; negative values are the part behind the grip. The
    // pair (-dir.y, dir.x) used below is the direction across it.
    auto along = [&](float d) { return Pt{hand.x + dir.x * d, hand.y + dir.y * d}; };
    const uint32_t wood = Rgb(130, 86, 44);
    switch (k.weapon) {
    case SWORD:
        pt.Line(along(-2), along(15), 2.6f, k.metal);
        pt.Line(along(3), along(14), 1.0f, Rgb(250, 250, 255));
        pt.Line({hand.x - dir.y * 3, hand.y + dir.x * 3}, {hand.x + dir.y * 3, hand.y - dir.x * 3}, 2, wood);
        break;
    case AXE: {
        pt.Line(along(-3), along(14), 2.2f, wood);
        const Pt h = along(12);
        // The blade sits on the clockwise side of the shaft, the side that leads when the swing
        // comes down.
        pt.Tri(h, {h.x - dir.y * 6 + dir.x * 3, h.y + dir.x * 6 + dir.y * 3},
               {h.x - dir.y * 6 - dir.x * 4, h.y + dir.x * 6 - dir.y * 4}, k.metal);
        break;
    }
    case SPEAR:
        pt.Line(along(-8), along(20), 1.8f, wood);
        pt.Tri(along(25), {along(19).x - dir.y * 2.5f, along(19).y + dir.x * 2.5f},
               {along(19).x + dir.y * 2.5f, along(19).y - dir.x * 2.5f}, k.metal);
        break;
    case STAFF: {
        pt.Line(along(-8), along(14), 2.0f, wood);
        // The glow grows from 2.5 to 5.5 over the four strike phases, and is 3.5 then 5.5 while
        // casting.
        const float glow = pose.strike >= 0 ? 2.5f + float(pose.strike)
                           : pose.cast >= 0 ? 3.5f + 2 * float(pose.cast)
                                            : 2.5f;
        pt.Disc(along(15), glow, Rgb(120, 220, 255));
        pt.Disc(along(15), glow * 0.5f, Rgb(240, 255, 255));
        break;
    }
    case BOW: {
        // The bow across the aim, the string drawn back by the strike phase, the arrow loosed at the end.
        const Pt n = {-dir.y, dir.x};
        // The string is drawn back by 2, 4 and 6 over phases 0 to 2 and is straight again in phase
        // 3, when the arrow is shown in flight.
        const float pull = pose.strike >= 0 && pose.strike < 3 ? 2.0f + 2.0f * float(pose.strike) : 0;
        const Pt top = {hand.x + n.x * 9, hand.y + n.y * 9}, bot = {hand.x - n.x * 9, hand.y - n.y * 9};
        const Pt mid = {hand.x + dir.x * 4, hand.y + dir.y * 4};
        pt.Line(top, mid, 2, wood);
        pt.Line(mid, bot, 2, wood);
        const Pt nock = {hand.x - dir.x * pull, hand.y - dir.y * pull};
        pt.Line(top, nock, 0.8f, Rgb(235, 235, 220));
        pt.Line(nock, bot, 0.8f, Rgb(235, 235, 220));
        if (pose.strike >= 0 && pose.strike < 3) pt.Line(nock, along(8), 1.2f, Rgb(200, 170, 120));
        if (pose.strike == 3) {
            pt.Line(along(12), along(24), 1.2f, Rgb(200, 170, 120));
            pt.Disc(along(25), 1.2f, k.metal);
        }
        break;
    }
    case NONE:
        if (pose.strike >= 1) pt.Disc(along(3), 3.2f, k.skin); // a fist thrown
        break;
    }
}

// The skin disc goes down first and the cap of hair or helmet over it, so the size and offset of
// the cap decide how much face shows.
void DrawHead(Painter& pt, const Look& k, Pt c, int facing, bool hurt) {
    pt.Disc(c, 6.5f, k.skin);
    const uint32_t cap = k.helmet ? k.metal : k.hair;
    const uint32_t eye = Rgb(30, 30, 40);
    if (facing == F_UP) {
        // Seen from behind, the cap has the full head radius and hides the face.
        pt.Disc({c.x, c.y - 0.5f}, 6.5f, cap);
    } else if (facing == F_DOWN) {
        pt.Disc({c.x, c.y - 3.5f}, 5.0f, cap);
        pt.Line({c.x - 6, c.y - 3}, {c.x + 6, c.y - 3}, 2.0f, cap);
        // A hurt eye is a line of zero length, which Line draws as a dot, so the eyes look
        // narrowed.
        pt.Line({c.x - 2.5f, c.y + 0.5f}, {c.x - 2.5f, c.y + (hurt ? 0.5f : 1.5f)}, 1.4f, eye);
        pt.Line({c.x + 2.5f, c.y + 0.5f}, {c.x + 2.5f, c.y + (hurt ? 0.5f : 1.5f)}, 1.4f, eye);
    } else {
        // Profile facing right (the painter mirrors for left).
        pt.Disc({c.x - 1.5f, c.y - 2.5f}, 5.5f, cap);
        pt.Line({c.x + 3, c.y + 0.5f}, {c.x + 3, c.y + 1.5f}, 1.4f, eye);
        pt.Disc({c.x + 6, c.y + 1.5f}, 1.3f, k.skin);
    }
    if (k.horns) {
        pt.Tri({c.x - 4, c.y - 5}, {c.x - 8, c.y - 12}, {c.x - 1.5f, c.y - 6}, Rgb(235, 225, 200));
        pt.Tri({c.x + 4, c.y - 5}, {c.x + 8, c.y - 12}, {c.x + 1.5f, c.y - 6}, Rgb(235, 225, 200));
    }
}

// Draws a standing figure in layers from back to front: wings, cape, a weapon held behind, legs,
// body, arms, head, and last a weapon in front with its trail. Left never arrives here, since
// DrawFigure turns it into a mirrored right.
void DrawHuman(Painter& pt, const Look& k, const Pose& p) {
    float left = 0, right = 0, bob = 0;
    // Walk is 0 in the other poses, and phase 0 is a full stride, so without this test a casting
    // or hurt figure would stand with its legs apart.
    if (p.strike < 0 && p.fall < 0 && p.hurt < 0 && p.cast < 0) Stride(p.walk, &left, &right, &bob);
    if (p.strike >= 0) {
        left = p.strike >= 2 ? 4 : -2; // the lunge of the blow
        right = -left;
    }
    const bool side = p.facing == F_LEFT || p.facing == F_RIGHT;
    const bool winged = k.body == WINGED;
    const bool ghost = k.body == GHOST;
    const float lift = winged ? -6 : 0;
    // Hip, shoulder and head heights above the feet at y = 0. Bob and lift move them together, so
    // the parts keep their distances.
    const float hipY = -17 + bob + lift, shY = -29 + bob + lift, headY = -36 + bob + lift;
    uint32_t cloth = k.cloth, skin = k.skin;
    // Phase 1 is the white flash on cloth and skin; phase 0 only tints the cloth red.
    if (p.hurt == 1) {
        cloth = Mix(cloth, Rgb(255, 255, 255), 0.55f);
        skin = Mix(skin, Rgb(255, 255, 255), 0.55f);
    } else if (p.hurt == 0) {
        cloth = Mix(cloth, Rgb(230, 40, 30), 0.35f);
    }
    // The copy carries the flashed skin to the head and the bare fist, which take their colours
    // from a Look.
    Look kk = k;
    kk.skin = skin;

    // Wings behind the body, flapping with the phase.
    if (winged) {
        const float flap = (p.walk & 1) ? -4.0f : 4.0f;
        // The wing colour is chosen by comparing with the grey skin that LookOf gives to number
        // 84, so the two values have to be changed together.
        const uint32_t wing = k.skin == Rgb(130, 130, 140) ? Rgb(90, 90, 100) : Rgb(245, 245, 250);
        pt.Tri({-3, shY + 2}, {-17, shY - 8 + flap}, {-12, shY + 10}, wing);
        pt.Tri({3, shY + 2}, {17, shY - 8 + flap}, {12, shY + 10}, wing);
    }
    if (k.cape && p.facing != F_DOWN) pt.Tri({-7, shY}, {7, shY}, {0, hipY + 14}, Shade(k.cloth, 0.55f));

    // The weapon hand: screen right facing down, left facing up, forward from the side.
    const float wx = side ? 5.0f : (p.facing == F_DOWN ? 8.0f : -8.0f);
    float ang = WeaponAngle(p);
    // Seen from behind, the swing is mirrored left to right: pi minus the angle turns the
    // horizontal part round and keeps the height.
    if (p.facing == F_UP) ang = kPi - ang;
    Pt hand = {wx + (p.strike >= 2 ? 3.0f : 0), shY + 9};
    // Casting lifts the hand above the shoulder, and the first two strike phases hold it near the
    // shoulder before the blow comes down.
    if (p.cast >= 0) hand = {wx, shY - 6};
    if (p.strike >= 0 && p.strike < 2) hand = {wx - 2, shY - 2};
    // With the back to the viewer the weapon is drawn before the body, which then covers part of
    // it.
    const bool weaponBehind = p.facing == F_UP;
    if (weaponBehind && k.weapon != NONE) DrawWeapon(pt, kk, hand, ang, p);

    // Legs, or the robe's tail of a ghost.
    if (ghost) {
        const float sway = (p.walk & 1) ? 2.0f : -2.0f;
        pt.Tri({-8, shY + 2}, {8, shY + 2}, {sway, -3 + lift}, Shade(cloth, 0.8f));
    } else {
        const float lx = side ? 0 : -3.5f, rx = side ? 0 : 3.5f;
        // Seen from the front or back, the forward foot comes down the screen and the other lifts.
        auto lift1 = [&](float s) { return side ? 0.0f : s > 0 ? -1.5f : s < 0 ? 3.5f : 0.0f; };
        // With left = 4.5 and right = -4.5 seen from the front, the left foot goes to y = 0.5 and
        // the right one up to -4.5. From the side this stays 0 and the stride moves the feet along
        // x instead.
        const float liftL = lift1(left), liftR = lift1(right);
        const Pt fl = {lx + (side ? left : 0), -1 - liftL + lift},
                 fr = {rx + (side ? right : 0), -1 - liftR + lift};
        // The first leg is darker and drawn first, so from the side it reads as the far one.
        pt.Line({lx, hipY}, fl, 5.0f, Shade(k.legs, 0.8f));
        pt.Line({rx, hipY}, fr, 5.0f, k.legs);
        pt.Line({fl.x - 1, fl.y}, {fl.x + (side ? 2.5f : 1), fl.y}, 3.0f, Rgb(70, 50, 36));
        pt.Line({fr.x - 1, fr.y}, {fr.x + (side ? 2.5f : 1), fr.y}, 3.0f, Rgb(70, 50, 36));
    }

    // Body, belt, light edge.
    const float bw = side ? 10.0f : 13.5f;
    // The torso is one thick line whose round ends form the shoulders and hips beyond the two end
    // points.
    pt.Line({0, hipY + 1}, {0, shY + 1}, bw, cloth);
    pt.Line({side ? -2.0f : -3.5f, hipY}, {side ? -2.0f : -3.5f, shY + 2}, 2.5f, Shade(cloth, 1.25f));
    pt.Line({-bw / 2 + 1, hipY + 1}, {bw / 2 - 1, hipY + 1}, 2.0f, Shade(cloth, 0.5f));
    if (k.cape && p.facing == F_DOWN) pt.Line({-6, shY + 1}, {6, shY + 1}, 2.0f, Rgb(200, 40, 40));

    // The free arm swings against the legs; the weapon arm reaches its hand.
    const float swing = side ? -left * 0.8f : 0;
    const Pt sh1 = {side ? -1.0f : -7.0f, shY + 2}, sh2 = {side ? 2.0f : 7.0f, shY + 2};
    Pt free = {sh1.x + swing - (side ? 0 : 1), shY + 11 + (side ? 0 : right * 0.5f)};
    if (p.cast >= 0) free = {sh1.x - 2, shY - 7};
    if (p.hurt >= 0) free = {sh1.x - 4, shY - 2};
    pt.Line(sh1, free, 4.0f, Shade(cloth, 0.8f));
    pt.Disc(free, 2.2f, skin);
    if (k.shield && p.facing != F_UP) {
        const Pt s = side ? Pt{free.x + 2, free.y - 3} : Pt{free.x, free.y - 3};
        pt.Disc(s, side ? 5.0f : 6.0f, Shade(k.metal, 0.75f));
        // The boss of the shield shows the side colour, the same one that the outline uses.
        pt.Disc(s, side ? 2.5f : 3.0f, k.side);
    }
    if (p.facing == F_DOWN || side) {
        const Pt sh = p.facing == F_DOWN ? Pt{7, shY + 2} : sh2;
        pt.Line(sh, hand, 4.0f, Shade(cloth, 0.9f));
        pt.Disc(hand, 2.2f, skin);
    } else {
        pt.Line({7, shY + 2}, {8, shY + 11}, 4.0f, Shade(cloth, 0.8f));
    }

    DrawHead(pt, kk, {side ? 0.5f : 0, headY}, p.facing, p.hurt >= 0 || p.fall >= 0);

    if (!weaponBehind && k.weapon != NONE) DrawWeapon(pt, kk, hand, ang, p);
    // A bare hand is drawn on top for all facings, and only from strike phase 1 on; the tests
    // above keep NONE out of the other two calls.
    if (k.weapon == NONE && p.strike >= 1) DrawWeapon(pt, kk, hand, ang, p);
    // The trail of the blow.
    if (p.strike >= 2 && k.weapon != BOW && k.weapon != STAFF)
        pt.Arc(hand, 15, p.facing == F_UP ? kPi - kRaised : kRaised, ang, 1.3f, Rgb(255, 250, 200));
    if (p.cast >= 0) {
        pt.Arc({0, shY - 4}, 12 + 3 * float(p.cast), -kPi, 0, 1.2f, Rgb(170, 230, 255));
    }
}

// Draws beasts, winged beasts and blobs, with the same phases as DrawHuman but without using
// weapon or legs colour. Like there, a left facing comes in as a mirrored right.
void DrawBeast(Painter& pt, const Look& k, const Pose& p) {
    float left = 0, right = 0, bob = 0;
    if (p.strike < 0 && p.fall < 0) Stride(p.walk, &left, &right, &bob);
    // The body is thrown forward by 0, 3, 6 and 6 over the strike phases; the last phase holds the
    // reach of the third.
    const float lunge = p.strike >= 0 ? float(std::min(p.strike, 2)) * 3.0f : 0;
    uint32_t hide = k.cloth;
    if (p.hurt == 1) hide = Mix(hide, Rgb(255, 255, 255), 0.55f);
    if (p.hurt == 0) hide = Mix(hide, Rgb(230, 40, 30), 0.35f);
    const uint32_t dark = Shade(hide, 0.65f), light = Shade(hide, 1.3f), eye = Rgb(250, 220, 60);
    const bool side = p.facing == F_LEFT || p.facing == F_RIGHT;
    const bool winged = k.body == WINGED_BEAST;
    // Raises the body and the feet alike, so a winged beast hovers above its ground point.
    const float lift = winged ? -8 : 0;
    if (winged) {
        const float flap = (p.walk & 1) ? -6.0f : 5.0f;
        pt.Tri({-3, -18 + lift}, {-22, -28 + flap + lift}, {-8, -8 + lift}, dark);
        pt.Tri({3, -18 + lift}, {22, -28 + flap + lift}, {8, -8 + lift}, dark);
    }
    if (k.body == BLOB) {
        // A blow: crouched flat, then leaping up and forward.
        float sq = (p.walk & 1) ? 2.5f : 0.0f;
        float y = -9;
        if (p.strike == 0) sq = 4;
        // The leap rises with the phase: y is -14, -17 and -20 for phases 1 to 3, against -9 at
        // rest.
        if (p.strike > 0) y -= 2 + 3 * float(p.strike);
        // Squashed flat and wide on the passing phases, tall between them.
        pt.Disc({0, y + sq}, 10 - sq * 0.4f, hide);
        pt.Disc({-sq, y + 4}, 11, hide);
        pt.Disc({sq, y + 4}, 11, hide);
        pt.Disc({-3, y - 4}, 3, light);
        if (p.facing != F_UP) {
            const float ex = side ? 4.0f : 0;
            pt.Disc({ex - 3.5f, y}, 1.6f, Rgb(30, 30, 40));
            pt.Disc({ex + 3.5f, y}, 1.6f, Rgb(30, 30, 40));
        }
        if (p.strike >= 2) pt.Arc({0, y}, 15, -2.4f, -0.7f, 1.3f, Rgb(255, 250, 200));
        if (p.cast >= 0) pt.Arc({0, y}, 13 + 3 * float(p.cast), -kPi, 0, 1.2f, Rgb(170, 230, 255));
        // The blob is complete here and has drawn its own casting arc, so the shared one at the
        // end is not reached.
        return;
    }
    if (side) {
        // Side view facing right: body, four legs in step, head and tail.
        const float by = -13 + bob + lift;
        const float fx = lunge;
        pt.Line({-10 + fx, by - 1}, {-17 + fx, by - 6 + (p.walk & 1)}, 2.5f, dark); // tail
        // Legs move in diagonal pairs: the far hind and near fore leg follow one stride value, the
        // far fore and near hind leg the other. The dark far legs are drawn before the body and
        // the near ones after it.
        pt.Line({-8 + fx, by}, {-8 + fx + right, -1 + lift}, 3.5f, dark);
        pt.Line({7 + fx, by}, {7 + fx + left, -1 + lift}, 3.5f, dark);
        pt.Line({-9 + fx, by}, {9 + fx, by}, 11, hide);
        pt.Line({-7 + fx, by - 3}, {7 + fx, by - 3}, 3, light);
        pt.Line({-6 + fx, by}, {-6 + fx + left, -1 + lift}, 3.5f, hide);
        pt.Line({9 + fx, by}, {9 + fx + right, -1 + lift}, 3.5f, hide);
        // From phase 2 on the head reaches 3 further than the lunge of the body.
        const Pt head = {14 + fx + (p.strike >= 2 ? 3.0f : 0), by - 4};
        pt.Disc(head, 5.5f, hide);
        pt.Line({head.x + 2, head.y + 1}, {head.x + 8, head.y + 2}, 4, hide);
        pt.Disc({head.x + 1, head.y - 2}, 1.3f, eye);
        pt.Tri({head.x - 3, head.y - 4}, {head.x - 1, head.y - 9}, {head.x + 1, head.y - 4}, dark); // ear
        if (p.strike >= 2) {
            pt.Line({head.x + 4, head.y + 4}, {head.x + 9, head.y + 6}, 1.5f, Rgb(250, 250, 250));
            pt.Arc({head.x + 2, head.y}, 10, -1.2f, 1.0f, 1.3f, Rgb(255, 250, 200));
        }
    } else {
        const bool front = p.facing == F_DOWN;
        const float by = -14 + bob + lift;
        // A lunge toward the viewer goes down the screen, one away from the viewer goes up.
        const float dy = front ? lunge : -lunge;
        // Legs in step: the raised pair is shorter.
        const float la = left > 0 ? 2.5f : 0, ra = right > 0 ? 2.5f : 0;
        pt.Line({-7, by + 4 + dy}, {-7, -1 - la + lift + dy}, 4, dark);
        pt.Line({7, by + 4 + dy}, {7, -1 - ra + lift + dy}, 4, dark);
        pt.Disc({0, by + dy}, 10, hide);
        pt.Disc({-3, by - 4 + dy}, 3.5f, light);
        if (front) {
            // From the front the head is painted over the lower body, since it is nearest to the
            // viewer.
            const Pt head = {0, by + 8 + dy};
            pt.Disc(head, 6.5f, Shade(hide, 1.12f));
            pt.Disc({head.x, head.y + 3}, 3.5f, light);
            if (k.horns) {
                pt.Tri({head.x - 4, head.y - 4}, {head.x - 9, head.y - 12}, {head.x - 1, head.y - 6},
                       Rgb(235, 225, 200));
                pt.Tri({head.x + 4, head.y - 4}, {head.x + 9, head.y - 12}, {head.x + 1, head.y - 6},
                       Rgb(235, 225, 200));
            }
            pt.Tri({head.x - 6, head.y - 4}, {head.x - 5, head.y - 10}, {head.x - 2, head.y - 5}, dark);
            pt.Tri({head.x + 6, head.y - 4}, {head.x + 5, head.y - 10}, {head.x + 2, head.y - 5}, dark);
            pt.Disc({head.x - 2.5f, head.y - 1}, 1.4f, eye);
            pt.Disc({head.x + 2.5f, head.y - 1}, 1.4f, eye);
            pt.Disc({head.x, head.y + 3}, 1.6f, Rgb(40, 30, 30));
            if (p.strike >= 2) pt.Arc(head, 11, 0.3f, 2.8f, 1.3f, Rgb(255, 250, 200));
        } else {
            pt.Line({0, by + 6 + dy}, {(p.walk & 1) ? 3.0f : -3.0f, by + 13 + dy}, 2.5f, dark); // tail
            // Seen from behind, the head rises above the back and has no eyes or horns.
            const Pt head = {0, by - 8 + dy};
            pt.Disc(head, 5.5f, dark);
            pt.Tri({head.x - 5, head.y - 2}, {head.x - 4, head.y - 8}, {head.x - 1, head.y - 4}, dark);
            pt.Tri({head.x + 5, head.y - 2}, {head.x + 4, head.y - 8}, {head.x + 1, head.y - 4}, dark);
            if (p.strike >= 2) pt.Arc(head, 10, -2.8f, -0.3f, 1.3f, Rgb(255, 250, 200));
        }
    }
    if (p.cast >= 0) pt.Arc({0, -14}, 13 + 3 * float(p.cast), -kPi, 0, 1.2f, Rgb(170, 230, 255));
}

// Draws one frame: sets the clip, places the figure, applies fall or recoil, chooses the painter
// for the body and outlines the result. The frame area has to be empty beforehand, because
// whatever is already there would be outlined too.
void DrawFigure(Sheet& sh, const Look& k, int fx, int fy, int fw, int fh, const Pose& p, float extraScale) {
    sh.Clip(fx, fy, fw, fh);
    // The feet stand at the middle of the frame, 6 pixels above its bottom edge: (32, 58) in a 64
    // x 64 frame at the sheet's corner.
    Painter pt{sh, {float(fx) + float(fw) / 2, float(fy + fh) - 6, k.scale * extraScale}};
    pt.xf.flip = p.facing == F_LEFT;
    Pose q = p;
    // The drawing code handles only the right profile; the flip set above mirrors it into the left
    // one.
    if (q.facing == F_LEFT) q.facing = F_RIGHT;
    if (p.fall >= 0) {
        // Staggered, kneeling, toppling, lying: turned about the feet and sunk toward the ground.
        const float ang[4] = {0.2f, 0.45f, 1.0f, 1.5f};
        pt.xf.angle = ang[p.fall & 3];
        // Moves the pivot up by as much as 4.5, since a body turned on its side extends half its
        // width below the pivot.
        pt.xf.oy -= float(p.fall) * 1.5f;
        // Far enough left that the head stays inside the frame.
        const float reach = (40 * std::sin(pt.xf.angle) + 12) * pt.xf.scale;
        pt.xf.ox = std::max(std::min(pt.xf.ox, float(fx + fw) - reach), float(fx) + 8 * pt.xf.scale);
    } else if (p.hurt >= 0) {
        // A hurt figure leans slightly to the left, counter-clockwise about its feet.
        pt.xf.angle = -0.18f;
    }
    if (k.body == BEAST || k.body == WINGED_BEAST || k.body == BLOB)
        DrawBeast(pt, k, q);
    else
        DrawHuman(pt, k, q);
    // Has to come last: the edge is found from the finished pixels and uses the clip set at the
    // start.
    Outline(sh, k.side);
}

// Turns a cell of the normal sheet into a pose. Column 2, row 5 is strike phase 1 facing left;
// column 4, row 7 is the last fall phase.
Pose PoseOfCell(int col, int row) {
    Pose p;
    if (col < 4) {
        p.facing = col;
        if (row < 4)
            p.walk = row;
        else
            p.strike = row - 4;
        return p;
    }
    p.facing = F_DOWN;
    if (row < 2)
        p.cast = row;
    else if (row < 4)
        p.hurt = row - 2;
    else
        p.fall = row - 4;
    return p;
}

Sheet NormalSheet(int c) {
    // Five columns and eight rows of 64 fill this size exactly; a change to the frame size or the
    // grid must be made in both places.
    Sheet sh(320, 512);
    const Look k = LookOf(c);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col)
            DrawFigure(sh, k, col * 64, row * 64, 64, 64, PoseOfCell(col, row), 1.0f);
    return sh;
}

// Large frames: 0..3 idle (stepping in place toward the viewer), 4 and 5 strike, 6 and 7 casting or hurt,
// 8 dying.
Sheet LargeSheet(int c) {
    Sheet sh(336, 432);
    Look k = LookOf(c);
    // Applied to the large sheet only; CharaFrameArgb takes the plain look of LookOf for this
    // number.
    if (c == 43) {
        k.body = WINGED_BEAST; // the dragon
        k.horns = true;
    }
    for (int f = 0; f < 9; ++f) {
        Pose p;
        p.facing = F_DOWN;
        if (f < 4)
            p.walk = f;
        else if (f < 6)
            p.strike = f == 4 ? 1 : 3;
        else if (f < 8)
            p.cast = f - 6;
        else
            p.fall = 2;
        // Frames run down the columns, not along the rows: frame 5 starts at (112, 288). The scale
        // of 2.35 puts a human head, 42.5 units tall at the top, about 100 pixels above the feet.
        DrawFigure(sh, k, (f / 3) * 112, (f % 3) * 144, 112, 144, p, 2.35f);
    }
    return sh;
}

// The choice depends on one table byte, and it decides the sheet size as well as the frame layout.
bool IsLarge(int c) {
    const int code = GetHMBUF(c, 1);
    return code == 'y' || code == 'f';
}

} // namespace

// Renders one walking frame as 64 x 64 pixels, so argb must have room for 4096 values. An invalid
// number or a null pointer leaves the output untouched. Characters with a large sheet are drawn at
// normal size here too.
void CharaFrameArgb(int c, int facing, int walk, uint32_t* argb) {
    if (c < 0 || c >= CHARA_COUNT || !argb) return;
    Sheet sh(64, 64);
    Pose p;
    // Facing and walk wrap at four, so 5 counts as 1 and a running counter may be passed in.
    p.facing = facing & 3;
    p.walk = walk & 3;
    DrawFigure(sh, LookOf(c), 0, 0, 64, 64, p, 1.0f);
    for (size_t i = 0; i < sh.idx.size(); ++i)
        argb[i] = sh.idx[i] ? 0xFF000000u | sh.pal[sh.idx[i]] : 0;
}

// Writes one sheet per character number and stops at the first failure with false; sheets written
// before that stay on disk.
MKDATA_STEP(MkdataCharaSheets, "chara_sheets") {
    if (!MkdataMakeDirs(dataDir + "/VLM_Chara")) return false;
    for (int c = 0; c < CHARA_COUNT; ++c) {
        const Sheet sh = IsLarge(c) ? LargeSheet(c) : NormalSheet(c);
        // Checked before coding, so that no file is written that the loader's fixed buffer could
        // not take.
        if (!DatFitsBuffer(sh.w, sh.h, CHARA_DAT_BUFFER)) {
            std::fprintf(stderr, "mkdata: character sheet %d of %d x %d too large for the loader\n", c, sh.w,
                         sh.h);
            return false;
        }
        const std::vector<uint8_t> bytes = EncodeDat(sh.idx.data(), sh.w, sh.h, sh.pal);
        // An empty result is how a failed encoding shows itself here.
        if (bytes.empty()) {
            std::fprintf(stderr, "mkdata: character sheet %d could not be coded\n", c);
            return false;
        }
        char name[32];
        // Numbers are padded to two digits, so character 5 becomes C05.dat.
        std::snprintf(name, sizeof name, "/VLM_Chara/C%02d.dat", c);
        if (!MkdataWriteFile(dataDir + name, bytes.data(), bytes.size())) return false;
    }
    return true;
}
