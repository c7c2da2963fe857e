// The title pictures: the cover "VL_hyousi" (a dusk sky over hills and a
// walled town, with the game's name; 16:9), the plate of the slot list and the
// bar plates with the small logo, and the two game-over pictures.
#include <cmath>
#include <cstdio>

#include "mkdata.h"
#include "ui_pictures.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

// Height of a ridge line at x: a few sines, deterministic.
float Ridge(float x, float base, float amp, float phase) {
    return base - amp * (0.55f * std::sin(x * 0.004f + phase) + 0.3f * std::sin(x * 0.011f + phase * 2.1f) +
                         0.15f * std::sin(x * 0.027f + phase * 3.7f));
}

void Hills(Picture& p, float base, float amp, float phase, uint32_t top, uint32_t bottom) {
    for (int x = 0; x < p.w; ++x) {
        const int y0 = static_cast<int>(Ridge(static_cast<float>(x), base, amp, phase));
        PicVGradient(p, x, y0, 1, p.h - y0, top, bottom);
    }
}

void Town(Picture& p, uint32_t wall, uint32_t lit) {
    const int ground = 860;
    // Wall and towers.
    PicFill(p, 1180, ground - 90, 520, 90, wall);
    for (int x = 1180; x < 1700; x += 26)
        PicFill(p, x, ground - 104, 14, 14, wall);
    const int towers[] = {1160, 1330, 1500, 1680};
    for (int tx : towers) {
        PicFill(p, tx, ground - 190, 60, 190, wall);
        PicTriangle(p, static_cast<float>(tx - 8), static_cast<float>(ground - 190),
                    static_cast<float>(tx + 68), static_cast<float>(ground - 190),
                    static_cast<float>(tx + 30), static_cast<float>(ground - 260), wall);
        PicFill(p, tx + 24, ground - 150, 12, 20, lit);
    }
    // Keep.
    PicFill(p, 1390, ground - 300, 110, 300, wall);
    PicTriangle(p, 1380, static_cast<float>(ground - 300), 1510, static_cast<float>(ground - 300), 1445,
                static_cast<float>(ground - 390), wall);
    for (int i = 0; i < 3; ++i)
        PicFill(p, 1420 + i * 24, ground - 250, 10, 18, lit);
    for (int x = 1220; x < 1680; x += 70)
        PicFill(p, x, ground - 60, 10, 14, lit);
}

// A full-width strip laid over the picture from row y.
void StampOver(Picture& p, const Picture& strip, int y0) {
    for (int y = 0; y < strip.h; ++y)
        for (int x = 0; x < strip.w; ++x)
            if (const uint32_t c = strip.px[size_t(y) * size_t(strip.w) + size_t(x)])
                p.At(x, y + y0) = BlendOver(p.At(x, y + y0), c);
}

Picture Cover() {
    Picture p(kW, kH, Argb(255, 20, 24, 48));
    PicVGradient(p, 0, 0, kW, 620, Argb(255, 24, 30, 70), Argb(255, 214, 120, 82));
    PicVGradient(p, 0, 620, kW, 460, Argb(255, 214, 120, 82), Argb(255, 120, 60, 58));
    PicDisc(p, 560, 600, 90, Argb(255, 255, 214, 140)); // the setting sun
    PicDisc(p, 560, 600, 140, Argb(60, 255, 200, 120));
    // A few stars in the upper sky.
    unsigned seed = 12345;
    for (int i = 0; i < 120; ++i) {
        seed = seed * 214013u + 2531011u;
        const int x = static_cast<int>((seed >> 16) % kW);
        seed = seed * 214013u + 2531011u;
        const int y = static_cast<int>((seed >> 16) % 320);
        PicBlendRect(p, x, y, 2, 2, Argb(200, 255, 250, 230));
    }
    Hills(p, 720, 70, 0.7f, Argb(255, 96, 70, 92), Argb(255, 70, 52, 74));
    Hills(p, 800, 50, 2.3f, Argb(255, 62, 62, 70), Argb(255, 44, 46, 56));
    Town(p, Argb(255, 30, 30, 40), Argb(255, 255, 200, 110));
    Hills(p, 900, 36, 4.1f, Argb(255, 44, 70, 46), Argb(255, 20, 34, 24));

    // The name, with a dark outline and a soft shadow plate.
    PicBlendRect(p, 0, 150, kW, 220, Argb(90, 10, 10, 24));
    Picture name(kW, 260);
    int tw = 0, th = 0;
    if (PicTextSize("VELMORA", 180, true, &tw, &th)) {
        PicText(name, (kW - tw) / 2, 30, "VELMORA", 180, Argb(255, 250, 236, 196), true);
        PicOutline(name, 4, Argb(255, 40, 24, 16));
        StampOver(p, name, 130);
    }
    return p;
}

// The plate under the save-slot list ("team"): dark, translucent, with a thin light border.
Picture ListPlate() {
    Picture p(700, 464, Argb(200, 14, 18, 34));
    PicVGradient(p, 0, 0, 700, 464, Argb(205, 24, 28, 52), Argb(215, 10, 12, 24));
    PicFrame(p, 0, 0, 700, 464, 2, Argb(230, 200, 200, 220));
    PicFrame(p, 4, 4, 692, 456, 1, Argb(120, 150, 150, 180));
    return p;
}

// "VLtitel": the bar plates and the small logo. Top bar strip in rows 0..79 (read upward from row 80),
// the logo at (2, 82)-(180, 120), the strip's row label at (2, 120), the bottom and panel strips from
// row 256.
Picture BarPicture() {
    Picture p(512, 512);
    PicVGradient(p, 0, 0, 512, 80, Argb(210, 30, 34, 60), Argb(230, 14, 16, 30));
    PicFill(p, 0, 78, 512, 2, Argb(240, 190, 190, 210));
    int tw = 0, th = 0;
    if (PicTextSize("VELMORA", 30, true, &tw, &th)) {
        Picture logo(178, 38);
        PicText(logo, (178 - tw) / 2, (38 - th) / 2, "VELMORA", 30, Argb(255, 250, 236, 196), true);
        PicOutline(logo, 2, Argb(255, 40, 24, 16));
        for (int y = 0; y < logo.h; ++y)
            for (int x = 0; x < logo.w; ++x)
                if (logo.At(x, y)) p.At(2 + x, 82 + y) = logo.At(x, y);
    }
    // The row label of the bottom strip at (2, 120)-(28, 160).
    PicVGradient(p, 2, 120, 26, 40, Argb(230, 60, 64, 100), Argb(235, 26, 28, 50));
    PicFrame(p, 2, 120, 26, 40, 1, Argb(240, 190, 190, 210));
    PicFill(p, 8, 129, 14, 2, Argb(240, 230, 230, 240));
    PicFill(p, 8, 145, 14, 2, Argb(240, 230, 230, 240));
    PicVGradient(p, 0, 256, 512, 256, Argb(215, 24, 28, 50), Argb(225, 10, 12, 24));
    PicFill(p, 0, 256, 512, 2, Argb(240, 190, 190, 210));
    PicFill(p, 0, 320, 512, 1, Argb(160, 150, 150, 180));
    return p;
}

// The game-over picture (320 x 200, drawn at the centre of the screen): an
// opaque plate with a heading and one line on how the game was lost.
Picture GameOverPicture(const char* line) {
    Picture p(320, 200, Argb(255, 20, 12, 14));
    PicVGradient(p, 0, 0, 320, 200, Argb(255, 60, 18, 20), Argb(255, 16, 8, 10));
    PicFrame(p, 0, 0, 320, 200, 3, Argb(255, 200, 170, 120));
    PicFrame(p, 6, 6, 308, 188, 1, Argb(255, 120, 90, 70));
    int tw = 0, th = 0;
    if (PicTextSize("ゲームオーバー", 40, true, &tw, &th)) {
        Picture title(320, 80);
        PicText(title, (320 - tw) / 2, (80 - th) / 2, "ゲームオーバー", 40, Argb(255, 250, 220, 180), true);
        PicOutline(title, 2, Argb(255, 40, 10, 10));
        StampOver(p, title, 36);
    }
    if (PicTextSize(line, 22, false, &tw, &th))
        PicText(p, (320 - tw) / 2, 130, line, 22, Argb(255, 230, 210, 190), false);
    return p;
}

} // namespace

MKDATA_STEP(title_cover, "title_cover") {
    if (!WriteUiPicture(dataDir, "VL_hyousi", Cover(), false) ||
        !WriteUiPicture(dataDir, "team", ListPlate(), true) ||
        !WriteUiPicture(dataDir, "VLtitel", BarPicture(), true) ||
        !WriteUiPicture(dataDir, "endgrph", GameOverPicture("勇者は倒れた"), false) ||
        !WriteUiPicture(dataDir, "endgrph2", GameOverPicture("城は敵の手に落ちた"), false)) {
        std::fprintf(stderr, "mkdata: the title pictures could not be written\n");
        return false;
    }
    return true;
}
