// Painting of a unit: visibility, tint, sprite, marks, speech bubble and the foreground over it.
#include "field/hito.h"

#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "game/save.h"
#include "render/draw.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "game/dialog_state.h"

#include <algorithm>

namespace {

constexpr int kMarkSlot = 16;       // UI picture with the binding sprite and the status marks
constexpr int kGridLast = 66431;    // last cell index of the attribute grid
constexpr float kPulseStep = 0.02f; // bonus pulse per frame

// The value is clamped before scaling so it cannot wrap in the byte, and the fraction is cut off:
// 0.5 gives 127.
uint8_t Channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

} // namespace

// Alpha goes into the top byte, then red, green and blue: SetColor(1, 1, 1, 0.5f) gives
// 0x7FFFFFFF. The colour stays in dwColor for later blits until something resets it.
void Hito::SetColor(float r, float g, float b, float a) {
    dwColor = uint32_t(Channel(a)) << 24 | uint32_t(Channel(r)) << 16 | uint32_t(Channel(g)) << 8 |
              uint32_t(Channel(b));
}

void Hito::BlitF(GfxTexture* tex, float x, float y, float w, float h, float u, float v, float uw, float vh) {
    if (!tex) return;
    DrawMapTextureRect(tex, x, y, w, h, u, v, uw, vh, dwColor, true);
}

void Hito::Blit(GfxTexture* tex, int x, int y, int w, int h, int u, int v, int uw, int vh) {
    BlitF(tex, float(x), float(y), float(w), float(h), float(u), float(v), float(uw), float(vh));
}

// Cuts the source rectangle to the map picture and takes the matching part off the target, so the
// scale is kept. With u = -8 and 32 pixel widths at scale 1, x moves right by 8, u becomes 0 and
// both widths become 24.
void Hito::BlitClippedF(GfxTexture* tex, float x, float y, float w, float h, float u, float v, float uw,
                        float vh) {
    if (!tex || uw <= 0 || vh <= 0) return;
    const float picW = g_fMapWidth;
    const float picH = MapPixH2 > 0 ? float(MapPixH2) : g_fMapHeight;
    const float sx = w / uw, sy = h / vh;
    if (u < 0) {
        x -= u * sx;
        w += u * sx;
        uw += u;
        u = 0;
    }
    if (v < 0) {
        y -= v * sy;
        h += v * sy;
        vh += v;
        v = 0;
    }
    // The target width is trimmed first, because the overhang is worked out from the uw that the
    // next statement replaces.
    if (u + uw > picW) {
        w -= (u + uw - picW) * sx;
        uw = picW - u;
    }
    if (v + vh > picH) {
        h -= (v + vh - picH) * sy;
        vh = picH - v;
    }
    if (uw <= 0 || vh <= 0 || w <= 0 || h <= 0) return;
    BlitF(tex, x, y, w, h, u, v, uw, vh);
}

void Hito::BlitClipped(GfxTexture* tex, int x, int y, int w, int h, int u, int v, int uw, int vh) {
    BlitClippedF(tex, float(x), float(y), float(w), float(h), float(u), float(v), float(uw), float(vh));
}

bool Hito::IsVisible() const {
    if (iHmFlag6 & 0x40) return false;
    if (iMove & 0x20) return false;
    if ((iMove & 0x10) && (iHmFlag6 & 0x20)) return false;
    if (SceneMode != SCENE_MAPPLAY) return false;
    // A dying unit is still painted during its death countdown; StepClocks adds HITO_FREE when
    // that has run out.
    if ((iState & HITO_DYING) && (iState & HITO_FREE)) return false;
    if (TOOSI_NUM == Control_Hito && UiState == UI_MEMBERCARD && !(g_AnimClock3 & 2)) return false;
    return (iState & HITO_ONSCREEN) != 0;
}

void Hito::DrawSpriteLarge() {
    GfxTexture* tex = SheetTexture();
    if (!tex) return;
    // Large sheets run down columns of three, while DrawSprite reads rows of five: frame 8 is
    // column 2, row 2 here but column 3, row 1 there.
    const int u = (iFrame / 3) * iCellW, v = (iFrame % 3) * iCellH;
    Blit(tex, iScrX, iScrY - g_ShakeOffset, iCellW, iCellH, u, v, iCellW, iCellH);
}

// The first matching branch wins, so a running bonus hides a status tint, and a running status of
// 1 or 2 keeps the current colour and still blocks the tints below it.
void Hito::ApplyTint() {
    if (iBuff >= 2 && iBuffTime > 0) {
        // The pulse swings between fAlphaMin and 1 and is advanced by painting, so it stands still
        // while the unit is not drawn.
        if (bAlphaUp) {
            fAlpha += kPulseStep;
            if (fAlpha >= 1.0f) {
                fAlpha = 1.0f;
                bAlphaUp = 0;
            }
        } else {
            fAlpha -= kPulseStep;
            if (fAlpha <= fAlphaMin) {
                fAlpha = fAlphaMin;
                bAlphaUp = 1;
            }
        }
        // A negative value fades red and green, which turns the sprite blue; a positive one fades
        // green and blue, which turns it red.
        if (iBuffVal < 0)
            SetColor(fAlpha, fAlpha, 1, 1);
        else if (iBuffVal > 0)
            SetColor(1, fAlpha, fAlpha, 1);
        else
            dwColor = 0xFFFFFFFF;
    } else if (iStatus != 0 && iStatusTime > 0) {
        if (iStatus == 3) dwColor = 0xFFFFB2B2;
        if (iStatus == 4) dwColor = 0xFFB2B2FF;
        if (iStatus == 5) dwColor = 0xFFB2FFB2;
    } else if (iStimTime > 0) {
        dwColor = 0xFF4CFF00;
    } else if (iPotionTime > 0) {
        SetColor(0.3f, 1, 1, 1);
    } else if (iMove & 0x4000) {
        SetColor(1, 1, 1, 0.5f);
    }
}

void Hito::DrawStatusMark() {
    GfxTexture* tex = g_lpUiTex[kMarkSlot];
    // The eight phases lie in two rows, 0 to 4 at v = 16 and 5 to 7 at v = 64. Phase 6 gives u =
    // 96 + du and v = 64.
    auto mark = [&](int clock, int du) {
        const int h = clock & 7;
        const int u = (h > 4 ? h - 5 : h) * 96 + du;
        const int v = h > 4 ? 64 : 16;
        Blit(tex, iScrX + 8, iScrY + 8, 48, 48, u, v, 48, 48);
    };
    if (iStatus == 3) mark(g_AnimClock2 >> 2, 0);
    if (iStatus == 4 || iStatus == 5) mark(g_AnimClock2 >> 2, 48);
    if (iStatus == 2) {
        mark(g_AnimClock2 >> 2, 0);
        mark(g_AnimClock2, 48);
    }
}

void Hito::DrawSprite() {
    // While the binding count is positive its two-frame picture replaces the sprite, and the
    // picture changes for the last 64 counts.
    if (iMarkTime > 0) {
        const int g = 64 * ((g_AnimClock2 >> 2) & 1);
        const int u = g + (iMarkTime <= 64 ? 208 : 80);
        Blit(g_lpUiTex[kMarkSlot], iScrX, iScrY - g_ShakeOffset, 64, 64, u, 352, 64, 64);
    } else {
        ApplyTint();
        if (GfxTexture* tex = SheetTexture()) {
            const int u = (iFrame % 5) * iCellW, v = (iFrame / 5) * iCellH;
            Blit(tex, iScrX, iScrY - g_ShakeOffset, iCellW, iCellH, u, v, iCellW, iCellH);
        }
        // White again, so that the tint does not carry over into the status marks.
        dwColor = 0xFFFFFFFF;
    }
    if (iStatus > 1) DrawStatusMark();
    // The shout is counted down by painting, so the time runs only while the unit is drawn. Fast
    // forward leaves out the bubble but still uses up the time.
    if ((iMode & 0xC00) && iShoutTime != 0) {
        --iShoutTime;
        if (!FastForward) TeamManeger::Fukidashi_Set(iShout, iScrX + 16, iScrY, iSide);
        if (iShoutTime == 0) {
            iMode &= ~0xC00u;
            iShout = 0;
        }
    }
}

// Merges the low two bits of a cell and one neighbour, so codes 1 and 2 together give 3. A
// neighbour outside the unit's movement bounds adds nothing.
int Hito::CoverCode(int cx, int cy, int nx, int ny) const {
    int code = MapAtr_Get(cx, cy) & 3;
    const bool inBounds = nx >= iMinX && nx < iMaxX + iSize && ny >= iMinY && ny < iMaxY + iSize;
    if ((nx != cx || ny != cy) && inBounds) code |= MapAtr_Get(nx, ny) & 3;
    return code;
}

void Hito::DrawForeground() {
    if (iHmFlag2 & 0x10) return;
    const int x = int(f_X), y = int(f_Y);
    const long cell = long(g_MapCellsX) * y + x;
    if (cell < 0 || cell > kGridLast) return;
    GfxTexture* tex = (MapCashFlag == 0 || MapCashFlag == 1) ? MapUPtexBuf[MapCashFlag] : nullptr;
    if (!tex) return;

    float a = 0.5f;
    if ((g_NowMap == 4 || g_NowMap == 7 || g_NowMap == 32) && (iMode & 0x100))
        a = 0.7f;
    else if (iSide != SIDE_PLAYER && (iMode & 0x04))
        a = 1.0f;
    SetColor(1, 1, 1, a);

    // The neighbour each code takes in while a cell move is in progress.
    const bool moving = (iMode & 0x08) != 0;
    const int dx = moving ? iStepDX : 0;
    const int up = moving && iStepDY < 0 ? -1 : 0;
    const int down = moving && iStepDY > 0 ? 1 : 0;
    // Only the top row looks up and only the bottom row looks down; each row takes in the sideways
    // neighbour.
    auto code = [&](int cx, int cy, bool top, bool bottom) {
        int k = CoverCode(cx, cy, cx + dx, cy);
        if (top && up) k |= CoverCode(cx, cy, cx, cy + up);
        if (bottom && down) k |= CoverCode(cx, cy, cx, cy + down);
        return k;
    };
    const int sy = iScrY - g_ShakeOffset;
    auto redraw = [&](int ox, int oy, int w, int h) {
        // The source is the map pixel under the sprite, without the shake; the target has the
        // shake, so the cover stays aligned with the shaken sprite.
        BlitClipped(tex, iScrX + ox, sy + oy, w, h, iScrX + ox + ScrollX, iScrY + oy + ScrollY, w, h);
    };

    if (iSize == HITO_SIZE_NORMAL) {
        for (int i = 0; i < 2; ++i) {
            const int cu = code(x + i, y, true, false);
            const int cl = code(x + i, y + 1, false, true);
            if (cu == 3 || (cu == 1 && cl == 1)) redraw(32 * i, 0, 32, 32);
            // Code 2 covers just the lowest 24 pixels, while 1 or 3 covers the whole lower half.
            // The upper half needs a 3, or a 1 in both rows.
            if (cl == 2)
                redraw(32 * i, 40, 32, 24);
            else if (cl != 0)
                redraw(32 * i, 32, 32, 32);
        }
    } else if (iSize == HITO_SIZE_93) {
        for (int c = 0; c < 3; ++c) {
            const int cx = x + c;
            if (cx < iMinX || cx >= iMaxX + iSize) continue;
            const int k0 = code(cx, y, true, false);
            const int k1 = code(cx, y + 1, false, false);
            const int k2 = code(cx, y + 2, false, true);
            const int ox = 8 + 16 * c;
            if (k0 == 3 || k1 == 3) redraw(ox, 8, 16, 16);
            if (k1 == 3 || (k1 == 1 && k2 == 1)) redraw(ox, 24, 16, 16);
            if (k2 == 2)
                redraw(ox, 48, 16, 8);
            else if (k2 != 0)
                redraw(ox, 40, 16, 16);
        }
    }
    dwColor = 0xFFFFFFFF;
}

void Hito::paint() {
    if (!IsVisible()) return;
    // Large units end here, without tint pulse, marks, bubble or foreground.
    if (iSize >= 5) {
        DrawSpriteLarge();
        return;
    }
    DrawSprite();
    DrawForeground();
}
