// Map view and camera: the scroll kept inside the map, follow, centre, key
// and drag scrolls, and the map picture drawn into the view. The per-map
// gimmick pictures are not drawn yet.
#include "field/map_view.h"

#include <algorithm>

#include "sequence/logic_tick.h"
#include "game/map.h"
#include "game/save.h"
#include "game/screen_layout.h"
#include "sequence/vl_web.h"
#include "render/draw.h"
#include "render/texture.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"

int ScrollX = 0;
int ScrollY = 0;
int ScrollSaveX = 0;
int ScrollSaveY = 0;
int ScrollDirX = 0;
int ScrollDirY = 0;
uint8_t CameraLock = 0;
int FollowScrX = 0;
int FollowScrY = 0;

namespace {

float Zoom() {
    return g_fMapZoom > 0 ? g_fMapZoom : 1.0f;
}
float ViewWidth() {
    return static_cast<float>(PlayAreaW) / Zoom();
}
float ViewHeight() {
    return static_cast<float>(PlayAreaH) / Zoom();
}

// The camera may leave the map by this much while the mouse steers.
int Margin() {
    if (!MouseUse) return 0;
    if (UiState == UI_ALLMAP || AllmapView || EventMode || GameStep == STEP_CAMP) return 0;
    return 64;
}

int ClampAxis(int s, int startCell, int mapSize, int area) {
    const float zoom = Zoom();
    const int m = Margin();
    int lo = startCell * 16 - m;
    int end = lo + mapSize + 2 * m;
    if (area > static_cast<int>(static_cast<float>(mapSize + 2 * m) * zoom)) s = lo;
    if (area > static_cast<int>(static_cast<float>(mapSize) * zoom)) {
        lo = startCell * 16;
        end = lo + mapSize;
        s = lo;
    }
    if (s < lo) {
        s = lo;
    } else {
        const int hi = end - static_cast<int>(static_cast<float>(area) / zoom);
        s = std::min(s, hi);
    }
    return std::max(s, lo);
}

// Picture of the view from the scroll position (step 3 of the map drawing).
void DrawPictureFromScroll(GfxTexture* tex, int shake, float maxW, float maxH) {
    const float sx = static_cast<float>(std::max(ScrollX, 0));
    const float sy = static_cast<float>(std::max(ScrollY, 0));
    const float dx = ScrollX < 0 ? static_cast<float>(-ScrollX) : 0.0f;
    const float dy = ScrollY < 0 ? static_cast<float>(-ScrollY) : static_cast<float>(-shake);
    const float w = std::min(g_fMapWidth - sx, maxW);
    const float h = std::min(g_fMapHeight - sy, maxH);
    if (w <= 0 || h <= 0) return;
    MapView_BlitClippedF(tex, dx, dy, w, h, sx, sy, w, h);
}

} // namespace

void MapView_BlitF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                   float th) {
    if (tex == nullptr) return;
    DrawMapTextureRect(tex, x, y, w, h, tx, ty, tw, th, 0xFFFFFFFF, true);
}

void MapView_BlitClippedF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                          float th) {
    MapView_BlitF(tex, x, y, std::min(w, g_fMapWidth), std::min(h, g_fMapHeight), tx, ty,
                  std::min(tw, g_fMapWidth), std::min(th, g_fMapHeight));
}

void MapView_Clamp() {
    ScrollX = ClampAxis(ScrollX, MapLeft, g_MapWidth, PlayAreaW);
    ScrollY = ClampAxis(ScrollY, MapTop, g_MapHeight, PlayAreaH);
    MapCenter();
}

void MapView_Follow(float px, float py, bool record) {
    if (CameraLock) return;
    const float m = static_cast<float>(Margin());
    const float loX = static_cast<float>(MapLeft * 16) - m;
    const float loY = static_cast<float>(MapTop * 16) - m;
    const float vw = ViewWidth();
    const float vh = ViewHeight();
    float sx = std::max(loX, px + 16 - vw / 2);
    float sy = std::max(loY, py + 16 - vh / 2);
    if (sx + vw > g_fMapWidth + loX + 2 * m) sx = g_fMapWidth + loX + 2 * m - vw;
    if (sy + vh > g_fMapHeight + loY + 2 * m) sy = g_fMapHeight + loY + 2 * m - vh;
    ScrollX = static_cast<int>(sx);
    ScrollY = static_cast<int>(sy);
    if (record) {
        FollowScrX = static_cast<int>((px - sx) * Zoom()) + g_iMapViewX;
        FollowScrY = static_cast<int>((py - sy - 16) * Zoom()) + g_iMapViewY;
    }
    MapView_Clamp();
}

void MapView_CenterOn(float px, float py) {
    const float loX = static_cast<float>(MapLeft * 16);
    const float loY = static_cast<float>(MapTop * 16);
    const float vw = ViewWidth();
    const float vh = ViewHeight();
    float sx = std::max(loX, px + 16 - vw / 2);
    float sy = std::max(loY, py + 16 - vh / 2);
    if (sx + vw > g_fMapWidth + loX) sx = g_fMapWidth + loX - vw;
    if (sy + vh > g_fMapHeight + loY) sy = g_fMapHeight + loY - vh;
    ScrollX = static_cast<int>(sx);
    ScrollY = static_cast<int>(sy);
    MapView_Clamp();
}

void MapView_Scroll(int dir, int n) {
    switch (dir) {
    case 0:
        if (ScrollY > MapTop * 16) ScrollY -= n;
        break;
    case 1:
        if (ScrollX > MapLeft * 16) ScrollX -= n;
        break;
    case 2:
        if (ScrollY < MapTop * 16 + g_MapHeight - static_cast<int>(ViewHeight())) ScrollY += n;
        break;
    case 3:
        if (ScrollX < MapLeft * 16 + g_MapWidth - static_cast<int>(ViewWidth())) ScrollX += n;
        break;
    default:
        break;
    }
    MapView_Clamp();
}

void MapView_ScrollStep(int n) {
    if (ScrollDirX < 0)
        ScrollX += n;
    else if (ScrollDirX > 0)
        ScrollX -= n;
    if (ScrollDirY < 0)
        ScrollY += n;
    else if (ScrollDirY > 0)
        ScrollY -= n;
    MapView_Clamp();
}

void MapView_Draw() {
    if (AllmapView) {
        MapView_DrawAllmap();
        return;
    }
    PlayAreaH = g_iLogicalH - BottomPanelH - TopBarHeight;
    if (GameStep == STEP_CAMP) {
        g_iMapViewX = 0;
        PlayAreaW = g_iLogicalW;
    } else {
        g_iMapViewX = SidePanelLeftW;
        PlayAreaW = g_iLogicalW - SidePanelLeftW - SidePanelRightW;
    }
    if (MapCashFlag < 0 || MapCashFlag >= MAP_TEX_SLOTS) return;
    if (g_NowMap == 145 && !ItemBuffa_Get(1855)) return;
    DrawPictureFromScroll(MapLtexBuf[MapCashFlag], g_ShakeOffset, g_fMapWidth, g_fMapHeight);
}

void MapView_DrawAllmap() {
    if (g_lpUiTex[24] == nullptr) {
        AllmapLoaded = -1;
        Allmap_graphicload();
        return;
    }
    PlayAreaW = g_iLogicalW;
    PlayAreaH = g_iLogicalH - TopBarHeight;
    g_iMapViewX = 0;
    DrawPictureFromScroll(g_lpUiTex[24], 0, ViewWidth() - static_cast<float>(g_iMapPadX),
                          ViewHeight() - static_cast<float>(g_iMapPadY));
}
