// Pictures of the camp, dialog and ending screens: the command menu and the save/load panel with their
// row labels, the stretched plate "steam", the member card "mini_st", the skip button, the weather
// layer "EFFECT1", the notice plate "smember2", the question panel "YN_panel" and the three choice
// panels "koutai", "gamelevel" and "gamelevel_2".
#include "mkdata.h"
#include "ui_pictures.h"

#include <cmath>
#include <cstdio>

namespace {

const uint32_t kBorder = Argb(235, 205, 205, 225);
const uint32_t kInner = Argb(225, 96, 98, 128);
const uint32_t kLabel = Argb(255, 245, 240, 225);

// A dark translucent plate with a thin light border.
void Plate(Picture& p, int x, int y, int w, int h) {
    PicVGradient(p, x, y, w, h, Argb(205, 24, 28, 52), Argb(218, 10, 12, 24));
    PicFrame(p, x, y, w, h, 2, kBorder);
    PicFrame(p, x + 4, y + 4, w - 8, h - 8, 1, kInner);
}

// A button face: raised, or pressed (darker, the light edge below).
void Button(Picture& p, int x, int y, int w, int h, bool pressed) {
    const uint32_t top = pressed ? Argb(230, 30, 34, 58) : Argb(230, 70, 78, 118);
    const uint32_t bottom = pressed ? Argb(230, 50, 56, 88) : Argb(230, 34, 38, 64);
    PicVGradient(p, x, y, w, h, top, bottom);
    PicFrame(p, x, y, w, h, 1, Argb(240, 12, 12, 20));
    PicFill(p, x + 1, pressed ? y + h - 2 : y + 1, w - 2, 1, Argb(200, 190, 196, 230));
}

// Text centred in a rectangle; false when there is no font.
bool Centred(Picture& p, int x, int y, int w, int h, const char* cp932, int size, uint32_t argb) {
    int tw = 0, th = 0;
    if (!PicTextSize(cp932, size, true, &tw, &th)) return false;
    return PicText(p, x + (w - tw) / 2, y + (h - th) / 2, cp932, size, argb, true);
}

// "menu": 228 x 360, the seven command rows at (8, 14 + 48 row), 210 x 42.
bool Menu(Picture* out) {
    Picture& p = *out;
    Plate(p, 0, 0, p.w, p.h);
    const char* rows[7] = {"部隊出動",     "メンバー交換", "部隊を作る",  "アイテム交換",
                           "部隊切り替え", "データセーブ", "ポイント交換"};
    for (int r = 0; r < 7; ++r) {
        const int y = 14 + 48 * r;
        Button(p, 10, y + 2, 206, 38, false);
        if (!Centred(p, 10, y + 2, 206, 38, rows[r], 22, kLabel)) return false;
    }
    return true;
}

// "save_load": 256 x 280, the four rows at (8, 29 + 60 row), 242 x 46.
bool SaveLoad(Picture* out) {
    Picture& p = *out;
    Plate(p, 0, 0, p.w, p.h);
    const char* rows[4] = {"セーブする", "ロードする", "初めからやり直す", "戻る"};
    for (int r = 0; r < 4; ++r) {
        const int y = 29 + 60 * r;
        Button(p, 10, y + 2, 238, 42, false);
        if (!Centred(p, 10, y + 2, 238, 42, rows[r], 24,
                     r == 2 ? Argb(255, 250, 250, 250) : Argb(255, 250, 170, 90)))
            return false;
    }
    return true;
}

// "steam": the plate that menus and popups stretch over any rectangle.
Picture Steam() {
    Picture p(256, 256);
    PicVGradient(p, 0, 0, 256, 256, Argb(200, 26, 30, 56), Argb(215, 12, 14, 28));
    PicFrame(p, 0, 0, 256, 256, 2, kBorder);
    return p;
}

// "mini_st": the member card, 128 x 240: the names above a rule, the values, the item below a rule.
Picture MiniSt() {
    Picture p(128, 240);
    Plate(p, 0, 0, 128, 240);
    PicFill(p, 10, 52, 108, 1, kInner);
    PicFill(p, 10, 208, 108, 1, kInner);
    return p;
}

// "Skip": 128 x 64, a raised button with its label and a fast-forward mark.
bool Skip(Picture* out) {
    Picture& p = *out;
    Button(p, 0, 0, 128, 64, false);
    PicFrame(p, 0, 0, 128, 64, 2, kBorder);
    if (!Centred(p, 0, 4, 92, 56, "スキップ", 22, kLabel)) return false;
    const uint32_t arrow = Argb(255, 250, 220, 120);
    PicTriangle(p, 94, 22, 94, 42, 106, 32, arrow);
    PicTriangle(p, 104, 22, 104, 42, 116, 32, arrow);
    return true;
}

// Periodic value noise on a grid of `cells` per side, smooth, 0..1.
float Noise(float x, float y, int cells, unsigned seed) {
    auto hash = [&](int i, int j) {
        unsigned h = unsigned((i % cells + cells) % cells) * 73856093u ^
                     unsigned((j % cells + cells) % cells) * 19349663u ^ seed * 83492791u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h >> 8) & 0xFFFF) / 65535.0f;
    };
    const int i = int(std::floor(x)), j = int(std::floor(y));
    float fx = x - float(i), fy = y - float(j);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * fx;
    const float b = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * fx;
    return a + (b - a) * fy;
}

// "EFFECT1": drifting clouds that tile seamlessly, white with soft alpha (tinted when drawn).
Picture Effect1() {
    constexpr int kSize = 512;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float v = 0, amp = 0.5f;
            for (int o = 0, cells = 4; o < 4; ++o, cells *= 2, amp *= 0.5f)
                v += amp * Noise(float(x) * float(cells) / kSize, float(y) * float(cells) / kSize, cells,
                                 unsigned(o + 1));
            const float a = std::fmin(1.0f, std::fmax(0.0f, (v - 0.35f) * 1.6f));
            if (a > 0) p.At(x, y) = Argb(int(a * 190), 255, 255, 255);
        }
    return p;
}

// "smember2": the plate that notices and captions cut from texel (16, 48) at their own size.
Picture NoticePlate() {
    Picture p(1024, 512);
    PicVGradient(p, 0, 0, 1024, 512, Argb(215, 22, 26, 50), Argb(225, 12, 14, 30));
    return p;
}

// "YN_panel": 384 x 256, the question above and the two answers at (25, 114) and (25, 188), 334 x 46.
bool YesNoPanel(Picture* out) {
    Picture& p = *out;
    Plate(p, 0, 0, p.w, p.h);
    const char* rows[2] = {"はい", "いいえ"};
    for (int r = 0; r < 2; ++r) {
        const int y = r == 0 ? 114 : 188;
        Button(p, 27, y + 2, 330, 42, false);
        if (!Centred(p, 27, y + 2, 330, 42, rows[r], 24, kLabel)) return false;
    }
    return true;
}

// A choice panel of 320 x 232: the title at the top and the choices in rows at `rowY` (30 high, the
// highlight 38 high from 2 above).
bool ChoicePanel(Picture* out, const char* title, const char* const* choices, const int* rowY, int rows) {
    Picture& p = *out;
    Plate(p, 0, 0, p.w, p.h);
    if (!Centred(p, 0, 8, p.w, 40, title, 22, Argb(255, 250, 250, 0))) return false;
    for (int r = 0; r < rows; ++r) {
        Button(p, 10, rowY[r] - 1, p.w - 20, 36, false);
        if (!Centred(p, 10, rowY[r] - 1, p.w - 20, 36, choices[r], 20, kLabel)) return false;
    }
    return true;
}

} // namespace

MKDATA_STEP(ui_screens, "ui_screens") {
    Picture menu(228, 360), saveLoad(256, 280), skip(128, 64);
    if (!Menu(&menu) || !SaveLoad(&saveLoad) || !Skip(&skip)) {
        std::fprintf(stderr, "mkdata: no Japanese font for the screen pictures\n");
        return false;
    }
    return WriteUiPicture(dataDir, "menu", menu, false) &&
           WriteUiPicture(dataDir, "save_load", saveLoad, false) &&
           WriteUiPicture(dataDir, "Skip", skip, false) && WriteUiPicture(dataDir, "steam", Steam(), true) &&
           WriteUiPicture(dataDir, "mini_st", MiniSt(), false) &&
           WriteUiPicture(dataDir, "EFFECT1", Effect1(), false);
}

MKDATA_STEP(ui_dialog_pictures, "ui_dialog_pictures") {
    Picture yesNo(384, 256), reinforce(320, 232), level(320, 232), style(320, 232);
    const int three[3] = {68, 124, 180}, two[2] = {87, 159};
    const char* const reinforceRows[3] = {"交代する", "交代せずに脱出", "キャンセル"};
    const char* const levelRows[3] = {"普通の強さの敵と戦う", "強い敵と戦う", "とても強い敵と戦う"};
    const char* const styleRows[2] = {"参戦・交代なし", "二部隊戦で強敵と戦う"};
    if (!YesNoPanel(&yesNo) || !ChoicePanel(&reinforce, "援軍と交代しますか？", reinforceRows, three, 3) ||
        !ChoicePanel(&level, "敵の強さを選んで下さい", levelRows, three, 3) ||
        !ChoicePanel(&style, "戦い方を選んで下さい", styleRows, two, 2)) {
        std::fprintf(stderr, "mkdata: no Japanese font for the dialog pictures\n");
        return false;
    }
    return WriteUiPicture(dataDir, "smember2", NoticePlate(), true) &&
           WriteUiPicture(dataDir, "YN_panel", yesNo, false) &&
           WriteUiPicture(dataDir, "koutai", reinforce, false) &&
           WriteUiPicture(dataDir, "gamelevel", level, false) &&
           WriteUiPicture(dataDir, "gamelevel_2", style, false);
}
