/*
 * Draws names, glyph-font numbers and strings, atlas sprites and option popups, and holds the menu
 * state that screens share. Names are stripped of blanks and go to the text canvas, while numbers
 * and strings become glyph indexes that GlyphCell turns into texture corners for the screen or the
 * map. Both popups run through one body, which keeps the highlighted row in a global between
 * frames, takes navigation codes as it uses them and marks a decide as used.
 */
#include "ui/screen_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/input_latches.h"
#include "game/grbuf.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"

const char* HintText = nullptr;
int MenuFocus = 0;
int MenuRow = 0;
int PopupRow = 0;
int CampPickRow = 0;
uint8_t ShowPlaceNames = 0;

void ScreenText_ResetState() {
    HintText = nullptr;
    MenuFocus = 0;
    MenuRow = 0;
    PopupRow = 0;
    CampPickRow = 0;
    ShowPlaceNames = 0;
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Texel corner of a glyph cell of "suuji1024"; false for a glyph without one.
bool GlyphCell(int glyph, float* tx, float* ty) {
    // Each entry is a run of glyphs on one texture row, and the six runs cover 0 to 77 without a
    // gap. Glyph 40 falls in the run from 36, so its corner is (40 - 36) * 64 = 256 across and 512
    // down.
    static const struct {
        int first, last, row;
    } kRows[] = {{0, 9, 0}, {62, 77, 128}, {10, 22, 256}, {23, 35, 384}, {36, 48, 512}, {49, 61, 640}};
    for (const auto& r : kRows)
        if (glyph >= r.first && glyph <= r.last) {
            *tx = float((glyph - r.first) * 64);
            *ty = float(r.row);
            return true;
        }
    return false;
}

// A cell of 64 by 128 texels is drawn 8 by 16 units at scale 1.
void GlyphScreen(float x, float y, float s, float tx, float ty, uint32_t argb) {
    DrawSuujiCorners(0, x, y, x + 8 * s, y + 16 * s, tx, ty, tx + 64, ty + 128, argb, true);
}
void GlyphMap(float x, float y, float s, float tx, float ty, uint32_t argb) {
    DrawMapTextureCorners(g_lpUiTex[UI_SLOT_SUUJI], x, y, x + 8 * s, y + 16 * s, tx, ty, tx + 64, ty + 128,
                          argb, true);
}

// The screen and map versions share this body and differ in the `draw` function they pass.
template <typename Draw>
void Glyph(int glyph, uint32_t argb, float x, float y, float scale, int shadow, Draw draw) {
    float tx, ty;
    // A character without a glyph arrives here as -1 and draws nothing.
    if (!GlyphCell(glyph, &tx, &ty)) return;
    // The shadow goes first so that the glyph covers it: 1 puts it up and left, 2 down and right.
    // Its offset stays one unit at every scale.
    if (shadow == 1) draw(x - 1, y - 1, scale, tx, ty, kBlack);
    if (shadow == 2) draw(x + 1, y + 1, scale, tx, ty, kBlack);
    draw(x, y, scale, tx, ty, argb);
}

// Map-space glyphs know only the first eight colour codes.
int MapColour(int color) {
    return color >= 8 ? 0 : color;
}

// Digits of |n| capped at 9999, most significant first, leading zeros dropped (at least one digit).
int NumberGlyphs(int n, int out[5]) {
    // The lower bound is applied before abs, because abs of the smallest int would overflow.
    const int v = std::min(std::abs(std::max(n, -9999)), 9999);
    const int d[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    int count = 0;
    // 74 is the glyph GlyphIndexOfChar gives for '-'. With four digits it fills all five places of
    // `out`.
    if (n < 0) out[count++] = 74;
    if (d[0]) out[count++] = d[0];
    // A digit is kept once a higher one is non-zero, so 1005 keeps both inner zeros, 40 gives 4
    // and 0, and 0 gives a single 0.
    if (d[0] || d[1]) out[count++] = d[1];
    if (d[0] || d[1] || d[2]) out[count++] = d[2];
    out[count++] = d[3];
    return count;
}

void DrawName(const char* entry, int color, int x, int y, int maxChars, int size, int centre, int padRight) {
    char buf[64];
    const int len = NameWithoutBlanks(entry, maxChars, buf);
    if (len == 0) return;
    SetDrawColorRGB(ColorOfCode(color));
    const int s = size == 0 ? 14 : size;
    // Centring measures the stripped and cut text at the size it is drawn with.
    if (centre) x -= GetJpTextWidth(buf, 0, 0, s) / 2;
    // Right alignment counts 8 units for each missing byte: a 6-byte name in a field of 10 moves
    // right by 32.
    if (padRight > len) x += 8 * (padRight - len);
    DrawCanvasText(buf, x, y, 0, s);
}

} // namespace

int NameWithoutBlanks(const char* entry, int maxChars, char out[64]) {
    // Set first, so every early return leaves `out` a valid empty string.
    out[0] = 0;
    if (!entry) return 0;
    const size_t n = std::strlen(entry);
    // `out` holds 63 bytes and the terminator, so a longer entry counts as no name rather than
    // being cut.
    if (n == 0 || n >= 64) return 0;
    int len = 0;
    for (size_t i = 0; i < n; ++i)
        if (entry[i] != ' ') out[len++] = entry[i];
    out[len] = 0;
    // The cut comes after the blanks are gone, so they don't use up maxChars. maxChars must not be
    // negative, since the terminator is written at out[maxChars].
    if (len > maxChars) {
        len = maxChars;
        out[len] = 0;
    }
    return len;
}

void DrawKindName(int kind, int color, int x, int y, int maxChars, int size) {
    // This accepts kinds up to 99 and draws at least one byte even for maxChars 0; the centred
    // version stops at kind 69 and draws nothing for maxChars 0.
    if (kind < 0 || kind >= 100) return;
    DrawName(KindName[kind], color, x, y, std::clamp(maxChars, 1, 8), size, 0, 0);
}

void DrawKindNameCentred(int kind, int color, int cx, int y, int maxChars, int size) {
    if (kind < 0 || kind >= 70 || maxChars <= 0) return;
    DrawName(KindName[kind], color, cx, y, std::min(maxChars, 10), size, 1, 0);
}

void DrawSoldierName(int soldier, int color, int x, int y, int maxChars, bool rightAlign, int size) {
    if (soldier < 0 || soldier >= 448) return;
    // The same limit cuts the name and serves as the field width for right alignment.
    const int m = std::clamp(maxChars, 1, 10);
    DrawName(SoldierName[soldier], color, x, y, m, size, 0, rightAlign ? m : 0);
}

void DrawSoldierNameCentred(int soldier, int color, int cx, int y, int maxChars, int size) {
    if (soldier < 0 || soldier >= 448 || maxChars <= 0) return;
    DrawName(SoldierName[soldier], color, cx, y, std::min(maxChars, 10), size, 1, 0);
}

int GlyphIndexOfChar(int c) {
    // A plain char may be signed, so 0xB0 can arrive negative; the mask brings it back to the
    // value the switch tests.
    c &= 0xFF;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    switch (c) {
    case '+':
        return 72;
    case '-':
    case 0xB0:
        return 74; // the half-width prolonged-sound mark
    case '.':
        return 75;
    case '/':
        return 76;
    case ':':
        return 77;
    default:
        return -1;
    }
}

void DrawSuujiGlyph(int glyph, int color, float x, float y, float scale, int shadow) {
    Glyph(glyph, ColorOfCode(color), x, y, scale, shadow, GlyphScreen);
}
void DrawSuujiGlyphI(int glyph, int color, int x, int y, float scale, int shadow) {
    DrawSuujiGlyph(glyph, color, float(x), float(y), scale, shadow);
}
void DrawSuujiGlyphMap(int glyph, int color, float x, float y, float scale, int shadow) {
    Glyph(glyph, ColorOfCode(MapColour(color)), x, y, scale, shadow, GlyphMap);
}
void DrawSuujiGlyphMapI(int glyph, int color, int x, int y, float scale, int shadow) {
    DrawSuujiGlyphMap(glyph, color, float(x), float(y), scale, shadow);
}

void DrawSuujiNumber(int n, int color, float rightX, float y, float scale, int shadow) {
    int g[5];
    const int count = NumberGlyphs(n, g);
    // Runs from the last digit leftwards: 40 with rightX 100 puts the 0 at 92 and the 4 at 84. The
    // step stays 8 whatever the scale.
    for (int i = 0; i < count; ++i)
        DrawSuujiGlyph(g[count - 1 - i], color, rightX - 8 * float(i + 1), y, scale, shadow);
}
void DrawSuujiNumberI(int n, int color, int rightX, int y, float scale, int shadow) {
    DrawSuujiNumber(n, color, float(rightX), float(y), scale, shadow);
}
void DrawSuujiNumberLeft(int n, int color, float x, float y, float scale, int shadow) {
    int g[5];
    const int count = NumberGlyphs(n, g);
    for (int i = 0; i < count; ++i)
        DrawSuujiGlyph(g[i], color, x + 8 * float(i), y, scale, shadow);
}
void DrawSuujiNumberLeftI(int n, int color, int x, int y, float scale, int shadow) {
    DrawSuujiNumberLeft(n, color, float(x), float(y), scale, shadow);
}

void DrawSuujiString(const char* text, int color, float x, float y, int maxChars, int, float scale) {
    if (!text) return;
    const int n = std::min(maxChars, int(std::strlen(text)));
    // A blank or a character without a glyph still takes its 8 units, so columns stay aligned. The
    // step ignores the scale here, while DrawSuujiStringMap multiplies it in.
    for (int i = 0; i < n; ++i, x += 8) {
        if (text[i] == ' ') continue;
        DrawSuujiGlyph(GlyphIndexOfChar(text[i]), color, x, y, scale, 0);
    }
}

void DrawSuujiStringMap(const char* text, int color, float x, float y, int maxChars, int, float scale) {
    if (!text) return;
    const int n = std::min(maxChars, int(std::strlen(text)));
    for (int i = 0; i < n; ++i, x += 8 * scale) {
        if (text[i] == ' ') continue;
        DrawSuujiGlyphMap(GlyphIndexOfChar(text[i]), color, x, y, scale, 0);
    }
}

void DrawSuujiHex(int value, int color, float x, float y, float scale) {
    // The clamp keeps both nibbles within 0 to 15. Glyphs 10 to 15 are the letters A to F, so 47
    // splits into 2 and 15 and shows as 2F.
    const int v = std::clamp(value, 0, 255);
    const int hi = v >> 4, lo = v & 15;
    DrawSuujiGlyphMap(hi, color, x, y, scale, 0);
    DrawSuujiGlyphMap(lo, color, x + 8, y, scale, 0);
}

void DrawDigit16(int digit, int x, int y, bool secondSet) {
    if (digit < 0 || digit > 9) return;
    // The second digit set starts ten cells, or 160 texels, to the right of the first.
    DrawUiAtlas(x, y, 16, 16, digit * 16 + (secondSet ? 160 : 0), 96, 16, 16, kWhite, true);
}

void DrawNumber2Digit16(int n, int x, int y, bool secondSet) {
    if (n < 0 || n > 99) return;
    // Below 10 the tens place stays empty and the ones digit keeps its position at x + 16.
    if (n >= 10) DrawDigit16(n / 10, x, y, secondSet);
    DrawDigit16(n % 10, x + 16, y, secondSet);
}

void DrawSmallIconF(float x, float y) {
    DrawMapTextureCorners(g_lpUiTex[UI_SLOT_ATLAS], x, y, x + 32, y + 16, 192, 288, 256, 320, kWhite, true);
}
void DrawSmallIcon(int x, int y) {
    DrawSmallIconF(float(x), float(y));
}

void DrawUiGlyph16F(int glyph, float x, float y, float scale, uint32_t argb) {
    if (glyph < 0 || glyph >= 64) return;
    // Two rows of 32 glyphs: glyph 40 is column 8 of the second row, at texel 128 across. The
    // first and last texel lines of the cell are left out, and the remaining 14 are stretched to
    // the full height.
    const float row = glyph < 32 ? 16.0f : 32.0f;
    const float tx = float((glyph % 32) * 16);
    DrawUiAtlasF(x, y, 16 * scale, 16 * scale, tx, row + 1, 16, 14, argb, true);
}
void DrawUiGlyph16(int glyph, int x, int y, float scale, uint32_t argb) {
    DrawUiGlyph16F(glyph, float(x), float(y), scale, argb);
}

void DrawSoldierField(int soldier, int color, int x, int y, int field, int mode) {
    int v = GetSoldierPara(soldier, field);
    // A value of 0xA3 shows 10 in mode 1 and 3 in mode 2; other modes show it whole.
    if (mode == 1) v = (v >> 4) & 15;
    if (mode == 2) v &= 15;
    DrawSuujiNumber(v, color, float(x + 24), float(y), 1.0f, 0);
}

int MenuPanelWidth(const char* const* texts, int count, int minWidth) {
    int w = minWidth;
    // Measured at size 20, the size the popups draw their rows with. Null texts are skipped here
    // and when drawing, but still take up a row.
    for (int i = 0; i < count; ++i)
        if (texts[i]) w = std::max(w, GetJpTextWidth(texts[i], 0, 0, 20));
    return w + 16;
}

namespace {

bool Inside(int x, int y, int w, int h) {
    // The edges themselves count as outside, so two panels that touch never both claim the cursor.
    return CursorX > x && CursorX < x + w && CursorY > y && CursorY < y + h;
}

// The shared body of the two popups.
struct PopupStyle {
    // Sizes and offsets are added to the 28-unit row grid that both popups share. The `camp` flag
    // also changes behaviour: it clears the canvas under the panel while place names show, and
    // takes the navigation code on a decide.
    int height_extra, text_dy, frame_dx, frame_w_less, frame_h;
    int on_r, on_g, on_b, off_r, off_g, off_b;
    uint32_t frame;
    bool border, camp;
};

// `current` marks the setting now in force by colour, while `*row` is the row being pointed at and
// gets the frame. They are independent, and a `current` outside the list marks nothing.
int Popup(const PopupStyle& st, int* row, int count, int current, const char* const* texts, int x, int y) {
    const int width = MenuPanelWidth(texts, count, 32);
    const int height = count * 28 + st.height_extra;
    if (st.camp && ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, y, width, height);
    }
    DrawUiTexture(8, x, y, width, height, kWhite, true);
    if (st.border) DrawFrameRect(float(x), float(y), float(width), float(height), 0xFFF0F000);
    for (int i = 0; i < count; ++i) {
        if (!texts[i]) continue;
        if (i == current)
            SetDrawColor(st.on_r, st.on_g, st.on_b, 255);
        else
            SetDrawColor(st.off_r, st.off_g, st.off_b, 255);
        DrawCanvasText(texts[i], x + 8, y + st.text_dy + 28 * i, 0, 20);
    }
    // The panel is taller than its rows, so the cursor near the bottom edge can give a row equal
    // to count: 60 units down a two-row OptionPopup gives 60 / 28 = 2. Such a row is refused
    // below, or clamped when keys are in use.
    if (Inside(x, y, width, height)) {
        *row = (CursorY - y) / 28;
        MenuFocus = 1;
        MouseOnList = 1;
    }
    bool focus = MenuFocus == 1;
    if (KeyNavMode) {
        // Code 1 hands the focus back to the menu and 3 takes it; 0 and 2 move up and down once
        // the popup has it. Each code used is set to -1 so that nothing later in the frame acts on
        // it again.
        if (NavCode == 1) {
            MenuFocus = 0;
            focus = false;
            NavCode = -1;
        } else if (NavCode == 3) {
            MenuFocus = 1;
            focus = true;
            NavCode = -1;
        }
        if (focus && (NavCode == 0 || NavCode == 2)) {
            *row += NavCode == 2 ? 1 : -1;
            NavCode = -1;
        }
        if (focus) *row = std::clamp(*row, 0, std::max(count - 1, 0));
    }
    if (*row < 0 || *row >= count || !focus) return -1;
    DrawFrameRect(float(x + st.frame_dx), float(y + 6 + 28 * *row), float(width - st.frame_w_less),
                  float(st.frame_h), st.frame);
    // The decide must come from a cursor on the list or from key navigation, so a click elsewhere
    // chooses nothing. Marking it used keeps it from counting twice in a frame.
    if ((MouseOnList || KeyNavMode) && InputDecide && !InputUsed) {
        InputUsed = 1;
        if (st.camp) NavCode = -1;
        return *row;
    }
    return -1;
}

} // namespace

int OptionPopup(int count, int current, const char* const* texts, int x, int y) {
    static const PopupStyle kStyle = {12, 11, 4, 10, 28, 220, 100, 0, 220, 220, 220, 0xFFF0F0F0, true, false};
    return Popup(kStyle, &PopupRow, count, current, texts, x, y);
}

// Ignores the width hint and the flags. It keeps its row in CampPickRow, so it doesn't disturb the
// row of OptionPopup.
int CampOptionPopup(int count, int, int current, const char* const* texts, int x, int y, int) {
    static const PopupStyle kStyle = {6, 8, 6, 10, 24, 250, 100, 0, 250, 250, 250, 0xFFFFFFFF, false, true};
    return Popup(kStyle, &CampPickRow, count, current, texts, x, y);
}

int ItemCellColor(int kind) {
    switch (kind) {
    case 1:
    case 3:
    case 4:
    case 6:
        return 7;
    case 2:
    case 5:
        return 2;
    case 8:
        return 4;
    default:
        return 0;
    }
}

// Groups the kinds as ItemCellColor does; a kind moved in one switch has to move in the other for
// cell and name to match.
void SetItemNameColor(int kind) {
    switch (kind) {
    case 1:
    case 3:
    case 4:
    case 6:
        SetDrawColor(250, 125, 125, 255);
        break;
    case 2:
    case 5:
        SetDrawColor(0, 250, 250, 255);
        break;
    case 8:
        SetDrawColor(0, 255, 0, 255);
        break;
    default:
        SetDrawColor(250, 250, 250, 255);
        break;
    }
}
