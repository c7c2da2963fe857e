// Map view and camera: the scroll kept inside the map, follow, centre, key
// and drag scrolls, the map picture drawn into the view and the per-map
// gimmick pictures with their attribute blocks.
#include "field/map_view.h"

#include <algorithm>

#include "field/team_maneger.h"
#include "game/grbuf.h"

#include "game/tick_state.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "game/sequence_state.h"
#include "render/draw.h"
#include "render/texture.h"
#include "ui/allmap_view.h"
#include "game/dialog_state.h"

int ScrollSaveX = 0;
int ScrollSaveY = 0;
int ScrollDirX = 0;
int ScrollDirY = 0;
// While this is non-zero MapView_Follow does nothing; MapView_CenterOn, MapView_Scroll and
// MapView_ScrollStep do not test it.
uint8_t CameraLock = 0;
// Screen position of the last point that MapView_Follow was told to record, with zoom and view
// offset applied.
int FollowScrX = 0;
int FollowScrY = 0;

namespace {

constexpr int GIMMICK_SHOWN = 1;  // EventDone: shown, attribute block still to copy
constexpr int GIMMICK_COPIED = 2; // shown and copied

// A zoom of zero or less reads as 1, so the divisions by it below never meet a zero.
float Zoom() {
    return g_fMapZoom > 0 ? g_fMapZoom : 1.0f;
}
// Width of the view in map pixels, not screen pixels: a play area of 960 at zoom 2 shows 480.
float ViewWidth() {
    return static_cast<float>(PlayAreaW) / Zoom();
}
float ViewHeight() {
    return static_cast<float>(PlayAreaH) / Zoom();
}

// The camera may leave the map by this much while the mouse steers.
int Margin() {
    // MapView_Follow and ClampAxis must use this same value, or the clamp would pull back a scroll
    // that the follow has just allowed.
    if (!MouseUse) return 0;
    if (UiState == UI_ALLMAP || AllmapView || EventMode || GameStep == STEP_CAMP) return 0;
    return 64;
}

// Limits one scroll axis. startCell is in cells, s and mapSize in map pixels, area in screen
// pixels. With startCell 0, mapSize 480, area 800, zoom 2 and margin 64, lo is -64, end is 544 and
// hi is 544 - 400 = 144, so s stays within -64..144.
int ClampAxis(int s, int startCell, int mapSize, int area) {
    const float zoom = Zoom();
    const int m = Margin();
    int lo = startCell * 16 - m;
    int end = lo + mapSize + 2 * m;
    if (area > static_cast<int>(static_cast<float>(mapSize + 2 * m) * zoom)) s = lo;
    // A map smaller than the view is pinned to its own start and loses the margin: with area 1000
    // in the same example, 1000 > 960 gives lo = s = 0.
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
    // For a map smaller than the view hi lies below lo (480 - 500 = -20 against 0), so the lower
    // limit has to be applied last.
    return std::max(s, lo);
}

// Picture of the view from the scroll position (step 3 of the map drawing).
void DrawPictureFromScroll(GfxTexture* tex, int shake, float maxW, float maxH) {
    // A negative scroll, possible within the margin, cannot be a texture position. The source then
    // starts at 0 and the picture moves into the view instead: ScrollX -40 gives sx 0 and dx 40.
    const float sx = static_cast<float>(std::max(ScrollX, 0));
    const float sy = static_cast<float>(std::max(ScrollY, 0));
    const float dx = ScrollX < 0 ? static_cast<float>(-ScrollX) : 0.0f;
    // The shake moves the picture only while ScrollY is not negative.
    const float dy = ScrollY < 0 ? static_cast<float>(-ScrollY) : static_cast<float>(-shake);
    // The size ends at the picture's far edge, so the source rectangle does not run past it.
    const float w = std::min(g_fMapWidth - sx, maxW);
    const float h = std::min(g_fMapHeight - sy, maxH);
    if (w <= 0 || h <= 0) return;
    MapView_BlitClippedF(tex, dx, dy, w, h, sx, sy, w, h);
}

// Copies the attribute block of a gimmick row, h / 16 rows by w / 16 columns, cell by cell by grid index;
// an index outside the grid is skipped on either side.
void CopyGimmickBlock(const int* row, int srcCellY) {
    // The row holds pixels and the grid cells, so a gimmick of 48 x 32 copies 3 columns by 2 rows.
    // srcCellY is already in cells, because callers may choose a source row other than the
    // table's.
    const int cols = row[GM_W] / 16, rows = row[GM_H] / 16;
    const int sx = row[GM_SRCX] / 16, dx = row[GM_DSTX] / 16, dy = row[GM_DSTY] / 16;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const long from = long(srcCellY + r) * g_MapCellsX + sx + c;
            const long to = long(dy + r) * g_MapCellsX + dx + c;
            if (from < 0 || from >= MAPATR_SIZE || to < 0 || to >= MAPATR_SIZE) continue;
            mapatrdata[to] = mapatrdata[from];
        }
}

// A null result draws nothing, since MapView_BlitF ignores a null texture, but the attribute
// copies of the callers still take place.
GfxTexture* UpperLayer() {
    if (MapCashFlag < 0 || MapCashFlag >= MAP_TEX_SLOTS) return nullptr;
    return MapUPtexBuf[MapCashFlag];
}

struct GimmickDraw {
    int x, y, w, h, sx, sy;
};

// Position relative to the view and picture source of a row; pictures above 4 x 4 are inset by 2.
GimmickDraw GimmickPlace(const int* row, int srcY) {
    GimmickDraw d{row[GM_DSTX] - ScrollX,
                  row[GM_DSTY] - g_ShakeOffset - ScrollY,
                  row[GM_W],
                  row[GM_H],
                  row[GM_SRCX],
                  srcY};
    if (d.w > 4 && d.h > 4) {
        d.x += 2;
        d.y += 2;
        d.sx += 2;
        d.sy += 2;
        d.w -= 4;
        d.h -= 4;
    }
    return d;
}

// While story flag `flag` is set on `map`, EventDone[id] is raised to at least `value`. Value 1
// leaves the attribute copy to MapView_DrawGimmicks; value 2 shows the picture without any copy.
struct GimmickPreset {
    int map, flag, id, value;
};

// Story flags that show a map's gimmicks before it is drawn.
constexpr GimmickPreset kGimmickPresets[] = {
    {27, 1800, 0, 1}, {39, 1802, 0, 1}, {42, 1803, 0, 1}, {49, 1804, 0, 1},
    {49, 1806, 5, 1}, {49, 1805, 4, 1}, {57, 160, 0, 2},  {64, 106, 0, 2},
    {93, 130, 0, 2},  {96, 131, 0, 2},  {97, 132, 0, 2},  {95, 1820, 0, 1},
    {110, 155, 0, 2}, {114, 170, 0, 2}, {133, 180, 0, 2}, {133, 181, 1, 2},
};

// Maps that also draw the event's picture row.
constexpr int kEventPictureMaps[] = {27, 39, 42, 49, 95, 145, 152};

void ApplyGimmickPresets(int map) {
    for (const GimmickPreset& p : kGimmickPresets) {
        // A preset only raises the state, so a block already copied is not copied again.
        if (p.map == map && ItemBuffa_Get(p.flag) && EventDone[p.id] < p.value)
            EventDone[p.id] = uint8_t(p.value);
    }
    // Gimmick 2 of this map depends on either of two flags, which a single preset row cannot
    // express.
    if (map == 133 && EventDone[2] == 0 && (ItemBuffa_Get(180) || ItemBuffa_Get(181)))
        EventDone[2] = GIMMICK_SHOWN;
}

void DrawMapGimmicks() {
    if (g_NowMap == 145 && !ItemBuffa_Get(1855)) return;
    const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(g_NowMap);
    if (table == nullptr) return;
    // The presets must come first, because MapView_DrawGimmicks skips every id whose state is
    // still 0.
    ApplyGimmickPresets(g_NowMap);
    MapView_DrawGimmicks(table);
    // The event's row is drawn after the table's shown rows, so it lies on top of them.
    if (EventPicture == -1) return;
    for (int m : kEventPictureMaps)
        if (m == g_NowMap) MapView_DrawGimmick(table, EventPicture);
}

} // namespace

void MapView_Reset() {
    ScrollX = ScrollY = 0;
    ScrollSaveX = ScrollSaveY = 0;
    ScrollDirX = ScrollDirY = 0;
    CameraLock = 0;
    FollowScrX = FollowScrY = 0;
}

void MapView_Blit(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th) {
    MapView_BlitF(tex, float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw), float(th));
}

void MapView_BlitClipped(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th) {
    MapView_BlitClippedF(tex, float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw),
                         float(th));
}

void MapView_BlitF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                   float th) {
    if (tex == nullptr) return;
    DrawMapTextureRect(tex, x, y, w, h, tx, ty, tw, th, 0xFFFFFFFF, true);
}

// Only the sizes are cut, on the view and the source side alike; the positions pass through
// unchanged.
void MapView_BlitClippedF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                          float th) {
    MapView_BlitF(tex, x, y, std::min(w, g_fMapWidth), std::min(h, g_fMapHeight), tx, ty,
                  std::min(tw, g_fMapWidth), std::min(th, g_fMapHeight));
}

// Relies on PlayAreaW and PlayAreaH being current; MapView_Draw and MapView_DrawAllmap set them
// for their own layouts.
void MapView_Clamp() {
    ScrollX = ClampAxis(ScrollX, MapLeft, g_MapWidth, PlayAreaW);
    ScrollY = ClampAxis(ScrollY, MapTop, g_MapHeight, PlayAreaH);
    MapCenter();
}

// Centres the view on the point plus 16 pixels, then holds it inside the map widened by the
// margin. With px 400, a view 640 wide and no limit reached, sx is 400 + 16 - 320 = 96.
void MapView_Follow(float px, float py, bool record) {
    if (CameraLock) return;
    const float m = static_cast<float>(Margin());
    const float loX = static_cast<float>(MapLeft * 16) - m;
    const float loY = static_cast<float>(MapTop * 16) - m;
    const float vw = ViewWidth();
    const float vh = ViewHeight();
    float sx = std::max(loX, px + 16 - vw / 2);
    float sy = std::max(loY, py + 16 - vh / 2);
    // The limit is the map's right edge plus one margin: loX already has one margin taken off, so
    // two are added back.
    if (sx + vw > g_fMapWidth + loX + 2 * m) sx = g_fMapWidth + loX + 2 * m - vw;
    if (sy + vh > g_fMapHeight + loY + 2 * m) sy = g_fMapHeight + loY + 2 * m - vh;
    ScrollX = static_cast<int>(sx);
    ScrollY = static_cast<int>(sy);
    if (record) {
        // Distance from the scroll times the zoom, plus the view's own offset; the recorded y lies
        // 16 map pixels above the point.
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

// The edge is tested before the step, so a step can pass it by up to n - 1 pixels; MapView_Clamp
// then applies its own limits. The margin plays no part in the test: a view already at or beyond
// the map's edge is not moved further out.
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
    // The scroll runs against the sign of the vector. SetFreeScrollDir sets ScrollDirX to 1 for
    // code 1 without reversal, and ScrollX then falls, which moves the view left.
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

void MapView_ScrollStep2(int n) {
    MapView_ScrollStep(n);
}

void MapView_FollowMouse() {
    // Right and bottom bounds are exclusive. Recording is off, so FollowScrX and FollowScrY keep
    // their values.
    if (MouseTileX >= MapLeft && MouseTileX < MapRight && MouseTileY >= MapTop && MouseTileY < MapBottom)
        MapView_Follow(float(MouseMapX), float(MouseMapY), false);
}

void CenterViewOnUnit(int i) {
    const Hito* h = TeamManeger::GetHito(i);
    if (h == nullptr) return;
    // Cell position times 16 plus the offset within the cell: cell 10 with offset 8 gives pixel
    // 168.
    MapView_Follow(h->f_X * 16 + float(h->iSubX), h->f_Y * 16 + float(h->iSubY), true);
}

void MapView_DrawGimmicks(const int (*table)[GIMMICK_FIELDS]) {
    if (table == nullptr) return;
    GfxTexture* tex = UpperLayer();
    // Stops at the first negative id or after GIMMICK_ROWS_MAX rows, whichever comes first.
    for (int n = 0; n < GIMMICK_ROWS_MAX && table[n][GM_ID] >= 0; ++n) {
        const int* row = table[n];
        const int id = row[GM_ID];
        // The id limit is tested first, so EventDone is not read for an id of 100 or more.
        if (id >= 100 || EventDone[id] == 0) continue;
        const GimmickDraw d = GimmickPlace(row, row[GM_SRCY] < 0 ? g_MapHeight : row[GM_SRCY]);
        if (d.x < g_iLogicalW && d.x + d.w > 0 && d.y < g_iLogicalH && d.y + d.h > 0)
            MapView_Blit(tex, d.x, d.y, d.w, d.h, d.sx, d.sy, d.w, d.h);
        // This stands outside the visibility test on purpose of the grid: a gimmick off screen
        // must still change its cells. Raising the state afterwards keeps later draws from copying
        // the block again.
        if (row[GM_SRCY] >= 0 && EventDone[id] < GIMMICK_COPIED) {
            CopyGimmickBlock(row, g_NowMap == 55 ? 290 : row[GM_SRCY] / 16);
            EventDone[id] = GIMMICK_COPIED;
        }
    }
}

void MapView_DrawGimmick(const int (*table)[GIMMICK_FIELDS], int n) {
    if (table == nullptr || n < 0 || n >= GIMMICK_ROWS_MAX) return;
    // Only rows before the table's end.
    for (int k = 0; k <= n; ++k)
        if (table[k][GM_ID] < 0) return;
    const int* row = table[n];
    int srcY = row[GM_SRCY];
    // This changes the picture source only; the attribute copy below still reads the row's own
    // source y.
    if (g_NowMap == 49 && n == 6)
        srcY = 32;
    else if (g_NowMap != 145 && srcY < 0)
        srcY = g_MapHeight;
    const GimmickDraw d = GimmickPlace(row, srcY);
    MapView_Blit(UpperLayer(), d.x, d.y, d.w, d.h, d.sx, d.sy, d.w, d.h);
    if (g_NowMap != 145 && row[GM_SRCY] >= 0) CopyGimmickBlock(row, row[GM_SRCY] / 16);
}

void MapView_Draw() {
    if (AllmapView) {
        MapView_DrawAllmap();
        return;
    }
    // The play area is set before the texture slot is tested, so the scroll functions get current
    // sizes even when no map picture can be drawn.
    PlayAreaH = g_iLogicalH - BottomPanelH - TopBarHeight;
    if (GameStep == STEP_CAMP) {
        g_iMapViewX = 0;
        PlayAreaW = g_iLogicalW;
    } else {
        g_iMapViewX = SidePanelLeftW;
        PlayAreaW = g_iLogicalW - SidePanelLeftW - SidePanelRightW;
    }
    if (MapCashFlag < 0 || MapCashFlag >= MAP_TEX_SLOTS) return;
    // The lower layer goes first, since the gimmicks are drawn over it. Map 145 shows neither
    // until flag 1855 is set.
    if (g_NowMap != 145 || ItemBuffa_Get(1855))
        DrawPictureFromScroll(MapLtexBuf[MapCashFlag], g_ShakeOffset, g_fMapWidth, g_fMapHeight);
    DrawMapGimmicks();
}

void MapView_DrawAllmap() {
    // Without the picture this call only starts its loading and returns, leaving the play area as
    // it was.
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
