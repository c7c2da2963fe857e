// The overlay of the map view: exit arrows, item markers, the marks and gauges of the units, the bonus
// texts, the level-up sign, the point pop-ups and the weather layer.
#include "ui/map_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/input_latches.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/event_script_entry.h"
#include "ui/screen_text.h"

// Draws the layers that lie over the map. MapOverlay_Paint runs the exit arrows, the items and
// then the units, so later ones cover earlier ones; MapOverlay_Sky is an entry of its own. Arrows
// and items turn tile positions into screen points through ScreenX and ScreenY, while unit marks
// start from the positions held in each Hito. Painting also advances state: pop-up lives, the sky
// offset and the weather fade move on as they are drawn, so an extra sky pass speeds up its
// motion.
float SkyScrollX = 0.5f;
float SkyScrollY = 0.3f;
// The last g_AnimClock2 value seen by PointPopups, which ages the pop-ups only when the clock has
// changed.
int PointPopupClock = 0;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kSlotEffect1 = 18;

// The low two bits of a clock: its phase 0..3, for any value.
int Phase4(int clock) {
    // The mask stays in range for a negative clock: -1 gives 3, where a remainder would give -1.
    return clock & 3;
}

bool OneOf(int v, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// A map point in map pixels on the screen.
int ScreenX(int mx) {
    // Scroll comes off before the zoom; the view origin and padding are added after it, unscaled.
    // With mx = 320, ScrollX = 160 and zoom 2 the point lies 320 pixels right of them.
    return int(float(mx - ScrollX) * g_fMapZoom) + g_iMapViewX + g_iMapPadX;
}
int ScreenY(int my) {
    return int(float(my - ScrollY) * g_fMapZoom) + g_iMapViewY + g_iMapPadY;
}
bool OnScreen(int x, int y) {
    return x > 0 && x < g_iLogicalW && y > 0 && y < g_iLogicalH;
}
bool InsideMap(int cx, int cy) {
    return cx < MapTilesW && cy < MapTilesH;
}

// My side: that of my team's leader, -1 when there is none.
int MySide() {
    if (MyTeam < 0 || MyTeam >= TEAM_MAX) return -1;
    const Hito* leader = TeamManeger::GetHitoSlot(Team_Leader[MyTeam]);
    return leader ? leader->iSide : -1;
}

// Life and stamina under a unit; my side sees its own, foes of my side show theirs in cyan.
void Gauge(const Hito& h, int mySide) {
    // The bar is 12 pixels long per unit of size, so size 2 gives 24.
    const float m = float(h.iSize * 12);
    // A bad maximum or a life above it must not stretch the bar past its frame.
    const float t = h.iMaxHP > 0 ? std::clamp(float(h.HP) * m / float(h.iMaxHP), 0.0f, m) : 0.0f;
    // Stamina is the reverse of fatigue: at size 2 a fatigue of 250 leaves 18 of 24 pixels, and
    // 1000 leaves none.
    const float s = std::clamp(float(1000 - h.iFatigue) * m / 1000.0f, 0.0f, m);
    const float bx = float(h.iScrX + 16), by = float(h.iScrY + 52);
    uint32_t life = 0xFF00FF00;
    bool stamina = false;
    // With GaugeEnemyOnly set, a unit of my side falls through to the foe test instead of being
    // shown here.
    if (!GaugeEnemyOnly && h.iSide == mySide) {
        stamina = GaugeStamina != 0;
    } else if (h.iFoeSide == mySide && !(h.iMode & 0x04)) {
        life = 0xFF00FFFF;
    } else {
        return;
    }
    // The black frame goes first because the bars are laid on it. Its height of 7 holds two bars
    // of 2 pixels, the gap between them and a border; 4 holds the life bar alone.
    DrawMapSolidRect(bx - 1, by - 1, m + 2, stamina ? 7.0f : 4.0f, 0xFF000000, true);
    DrawMapSolidRect(bx, by, t, 2, life, true);
    if (t < m) DrawMapSolidRect(bx + t, by, m - t, 2, 0xFFFF0000, true);
    if (stamina) DrawMapSolidRect(bx, by + 3, s, 2, 0xFFFFFF00, true);
}

// The running bonus over a unit, or nothing for a kind without a text.
void BonusText(const Hito& h) {
    static const char* const kNames[8] = {nullptr, nullptr, nullptr, "RE", "AT", "AR", "DF", "DR"};
    char text[64];
    int colour;
    if (h.iBuff == 2) {
        std::snprintf(text, sizeof text, "MUTEKI");
        colour = 5;
    } else if (h.iBuff >= 3 && h.iBuff <= 7) {
        const bool up = h.iBuffVal >= 0;
        // A negative value prints its own minus sign, so only zero and above get a plus: "AT +5"
        // against "AT  -5".
        std::snprintf(text, sizeof text, "%s%s%d", kNames[h.iBuff], up ? " +" : "  ", h.iBuffVal);
        colour = up ? 3 : 2;
    } else {
        return;
    }
    const int len = int(std::strlen(text));
    // Shifts left by half the text's width to centre it at iScrX + 32: the six letters of MUTEKI
    // at scale 0.7 start 16 pixels before it.
    DrawSuujiStringMap(text, colour, float(h.iScrX + 32 - int(4 * len * 0.7f)),
                       float(h.iScrY + h.iBlink - 10), 8, 0, 0.7f);
}

void PointPopups() {
    const bool count = g_AnimClock2 != PointPopupClock;
    if (count) PointPopupClock = g_AnimClock2;
    for (int p = 0; p < PointPopup_Max; ++p) {
        const int life = PointPopup_Life[p];
        if (life <= 0) continue;
        // Life is both the time left and the height offset, so a pop-up rises 2 pixels per clock
        // change. An odd life ends at -1, which the test above also treats as over.
        if (count) PointPopup_Life[p] = life - 2;
        char text[32];
        std::snprintf(text, sizeof text, "+%d pt", PointPopup_Value[p]);
        const int len = int(std::strlen(text));
        DrawSuujiStringMap(text, 1, float(PointPopup_X[p] + 36 - 4 * len), float(PointPopup_Y[p] + life + 4),
                           8, 0, 1.0f);
    }
}

// One step back into 0..1.
float Wrap01(float v) {
    // A single step is enough only while the value moves by less than 1 per call.
    if (v >= 1.0f) return v - 1.0f;
    if (v < 0.0f) return v + 1.0f;
    return v;
}

// A channel of 0..1 into its byte; a fade value beyond 100 must not give a negative alpha.
uint32_t Channel(float v, int shift) {
    // The clamp also keeps a channel from spilling into its neighbour once shifted; 0.5 becomes
    // 127.
    return uint32_t(int(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
}

} // namespace

void MapOverlay_ResetState() {
    // These repeat the initial values at the top, so both places must change together.
    SkyScrollX = 0.5f;
    SkyScrollY = 0.3f;
    PointPopupClock = 0;
}

void MapOverlay_Paint() {
    // Relies on the order of the step constants: each step between these two also goes without the
    // overlay.
    if (GameStep >= STEP_FINALBATTLE && GameStep <= STEP_ENDROLLMUSIC) return;
    if (OneOf(g_NowMap, {18, 22, 25, 26, 32, 46})) MapOverlay_PaintExitArrows();
    MapOverlay_Items();
    MapOverlay_Members();
}

void MapOverlay_PaintExitArrows() {
    if (UiState != UI_NONE) return;
    const int a = Phase4(g_AnimClock3);
    for (const auto& row : MapExitTable) {
        const int x = row[0], y = row[1], w = row[2], h = row[3];
        if (x < 0) continue;
        int cx = x, cy = y + h / 2, kind;
        // A wide exit is marked at the middle of its top edge: x = 10, y = 20, w = 4, h = 1 gives
        // tile 12, 20. A tall or square one is marked at its left edge, halfway down, and the half
        // of the map it lies in picks the side.
        if (w > h) {
            cx = x + w / 2;
            cy = y;
            kind = 0;
        } else {
            kind = x < (MapLeft + MapRight) / 2 ? 1 : 3;
        }
        const int l = ScreenX(cx * 16), t = ScreenY(cy * 16);
        if (!OnScreen(l, t) || !InsideMap(cx, cy)) continue;
        // The phase slides each arrow 0, 5, 10 or 15 pixels away from the exit point: down for
        // kind 0, right for 1, left for 3. The map zoom moves the point but does not scale the
        // arrow.
        switch (kind) {
        case 0:
            DrawUiAtlasCorners(l, t + 32 + 5 * a, l + 32, t + 64 + 5 * a, 0, 448, 32, 480, 0x80FFFFFF, true);
            break;
        case 1:
            DrawUiAtlasCorners(l + 32 + 5 * a, t, l + 64 + 5 * a, t + 32, 32, 448, 64, 480, 0x80FFFFFF, true);
            break;
        default:
            DrawUiAtlasCorners(l - 32 - 5 * a, t, l - 5 * a, t + 32, 96, 448, 128, 480, 0x80FFFFFF, true);
            break;
        }
    }
}

void MapOverlay_Items() {
    if (UiState != UI_NONE || OneOf(g_NowMap, {57, 64, 93, 96, 97, 110, 114, 133})) return;
    for (const MapItemSpot& spot : MAP_ITEM) {
        if (spot.kind == 0 || ItemBuffa_Get(spot.flag)) continue;
        // The anchor is the middle of the tile's bottom edge: tile 3, 5 gives map point 56, 96.
        const int x = ScreenX(16 * spot.x + 8), y = ScreenY(16 * (spot.y + 1));
        if (!OnScreen(x, y) || !InsideMap(spot.x, spot.y)) continue;
        const int icon = Item_GetCell(spot.kind, 0);
        if (icon > 0) DrawUiGlyph16(icon, x, y, g_fMapZoom, Item_GetBlinkColor(spot.kind));
    }
}

void MapOverlay_Members() {
    if (SceneMode != SCENE_MAPPLAY || EventMode) return;
    // The play area is divided by the zoom because it is compared with unit positions that have
    // not been zoomed.
    const int vw = g_iMapViewX + int(float(PlayAreaW) / g_fMapZoom);
    const int vh = g_iMapViewY + int(float(PlayAreaH) / g_fMapZoom);
    const int mySide = MySide();
    const int a = Phase4(g_AnimClock3);
    bool focus = false;
    int focusX = 0, focusY = 0, focusPhase = 0;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito& h = *TeamManeger::GetHitoSlot(i);
        const bool member = !(h.iState & HITO_FREE) && !(h.iMove & 0x30) && h.iTeam == Control_Team;
        const bool controlled = member && h.TOOSI_NUM == Control_Hito;
        if (member) {
            const int px = h.iScrX + 12, py = h.iScrY + 12;
            // The margin of 16 keeps a mark that is only partly past the left or top edge.
            // MarkMode 2 hides all these marks, 0 shows the whole team's, and other values leave
            // just the controlled unit's.
            if (px > -16 && px < vw && py > -16 && py < vh && MarkMode != 2) {
                if (controlled) {
                    focus = true;
                    focusX = px;
                    focusY = py;
                    // Only remembered here and drawn after the loop. The clock differs when the
                    // controlled unit is also the clicked one.
                    focusPhase = 16 * Phase4(Control_Hito == ClickUnit ? g_AnimClock2 : g_AnimClock3);
                } else if (MarkMode == 0) {
                    DrawMapSpriteRectI(UI_SLOT_ATLAS, px, py, 16, 16, 64 + 16 * a, 129, 15, 15, kWhite, true);
                }
            }
        }
        // The target mark of a held pointer ignores MarkMode; the click position is in tiles,
        // hence the factor 16.
        if (controlled && MouseUse && MouseHold && h.bRoute)
            DrawMapSpriteRect(UI_SLOT_ATLAS, h.fClickX * 16 - float(ScrollX) + 8,
                              h.fClickY * 16 - float(ScrollY) + 8, 16, 16, float(128 + 16 * a), 128, 16, 16,
                              kWhite, false);
        if (GaugeLife && h.iGroup != -2 && !(h.iMove & 0x10030) && !(h.iState & HITO_FREE) &&
            (h.iState & HITO_ONSCREEN))
            Gauge(h, mySide);
    }
    // Drawn once after every gauge, so it lies over all of them.
    if (focus) {
        const int tx = AutoMove ? focusPhase : focusPhase + 448, ty = AutoMove ? 129 : 1;
        DrawMapSpriteRectI(UI_SLOT_ATLAS, focusX, focusY, 15, 16, tx, ty, 15, 15, kWhite, true);
    }

    // A second pass, so that signs and texts lie over the gauges and marks of all units.
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito& h = *TeamManeger::GetHitoSlot(i);
        if (!(h.iState & HITO_ONSCREEN) || (h.iState & HITO_INACTIVE) || (h.iMove & 0x30)) continue;
        // The level-up sign takes precedence: a running bonus shows its text only once
        // iLevelUpTime has run out.
        if (h.iLevelUpTime > 0)
            DrawSmallIcon(h.iScrX + 20, h.iScrY - 12 + h.iLevelUpTime);
        else if (h.iBuff > 1 && h.iBuffTime > 0)
            BonusText(h);
    }
    PointPopups();
}

void MapOverlay_Sky() {
    GfxTexture* tex = g_lpUiTex[kSlotEffect1];
    // Without the texture this pass only asks for it and returns, leaving scroll and fade
    // untouched.
    if (!tex) {
        LoadSysBmp_EFFECT1();
        return;
    }
    // A slow swing between 0.5 and 1.0, repeating about every 804 frames, that varies the drift
    // speed below.
    const float c = std::clamp((std::sin(float(g_FrameCount) / 128.0f) + 1.0f) * 0.25f + 0.5f, 0.0f, 1.0f);
    float alpha = 0.8f, r = 0.2f, g = 0.2f, b = 0.6f;
    if (g_NowMap == 47) {
        r = 0.9f;
        g = 0.2f;
        b = 0.1f;
    } else if (g_NowMap == 49) {
        r = g = b = 0.8f;
        // A positive fade counts down and brings the layer in: 100 gives alpha 0, 1 gives 0.99. A
        // negative one counts up and takes it out: -100 gives 1, -1 gives 0.01. Both stop one
        // short of 0, because 0 means no fade and would jump to the default alpha of 0.8.
        if (WeatherFade > 0) {
            alpha = 1.0f - float(WeatherFade) / 100.0f;
            if (WeatherFade > 1) --WeatherFade;
        } else if (WeatherFade < 0) {
            alpha = -float(WeatherFade) / 100.0f;
            if (WeatherFade < -1) ++WeatherFade;
        }
    }
    const uint32_t colour = Channel(alpha, 24) | Channel(r, 16) | Channel(g, 8) | Channel(b, 0);
    // By default the vertical drift runs against the sign of WindY; modes 2 and 3 make it follow
    // that sign.
    float xf = c, yf = -c;
    if (WeatherMode == 2) {
        // Takes the swing down to 0..0.125, so mode 2 moves mostly along y.
        xf = (c - 0.5f) * 0.25f;
        yf = c;
    } else if (WeatherMode == 3) {
        xf = yf = 1.0f;
    }
    SkyScrollX = Wrap01(SkyScrollX + WindX * 0.02f * xf);
    SkyScrollY = Wrap01(SkyScrollY + WindY * 0.02f * yf);
    const float pw = float(g_iLogicalW) * g_fDrawScale, ph = float(g_iLogicalH) * g_fDrawScale;
    const float ox = -SkyScrollX * pw, oy = -SkyScrollY * ph;
    // Four screen-sized copies, two by two, leave no gap at any offset: with SkyScrollX = 0.25
    // they start at -0.25 and 0.75 of the width and reach 1.75.
    for (int k = 0; k < 4; ++k)
        DrawTexturedQuad(ox + float(k & 1) * pw, oy + float(k >> 1) * ph, pw, ph, tex, false, 0, 0, 1, 1,
                         colour);
}
