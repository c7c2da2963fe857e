#include "game/map.h"

#include "game/input_latches.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/sequence_state.h"
#include "game/world_tables.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "render/texture.h"
#include "shell/file_notice.h"
#include "shell/whole_file.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "game/dialog_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <cstring>

namespace {

// At most 128 pairs are searched, and never past the table's last row.
constexpr int MAP_GRAPHIC_PAIRS_MAX =
    std::size(MapGraphicTable) < 128 ? int(std::size(MapGraphicTable)) : 128;
constexpr int UI_SLOT_MANUAL = 20;
constexpr int UI_SLOT_ALLMAP = 24;
constexpr float ZOOM_STEP = 0.05f;
constexpr float MAP_ZOOM_MAX = 2.5f;
constexpr float MANUAL_ZOOM_MIN = 1.5f, MANUAL_ZOOM_MAX = 2.5f;

struct GraphicOverride {
    int map, flag, graphic;
};
constexpr GraphicOverride kGraphicOverrides[] = {
    {4, 1810, 153}, {33, 1811, 170}, {46, 1812, 171}, {50, 1813, 200}, {51, 1814, 201},
};

float SnapZoom(float z) {
    return (z > 0.99f && z < 1.01f) ? 1.0f : z;
}

bool InManualView() {
    return ManualPage >= 0 && ((SceneMode == SCENE_MAPPLAY && UiState == UI_MANUAL) ||
                               (SceneMode == SCENE_CAMP && CampStep == CAMP_MANUAL));
}

// Pixel size into the current map parameters. The grid holds MAPATR_SIZE cells: a map with more is
// refused by cutting its movement rectangle to the rows that fit, so no cell index runs past the grid.
void ApplyMapSize(int w, int h, int upperH) {
    g_MapWidth = w;
    g_MapHeight = h;
    MapPixH2 = upperH;
    g_fMapWidth = float(w);
    g_fMapHeight = float(h);
    g_MapCellsX = w / 16;
    g_MapCellsY = h / 16;
    if (g_MapCellsX < 0) g_MapCellsX = 0;
    if (g_MapCellsY < 0) g_MapCellsY = 0;
    if (g_MapCellsX > 0 && g_MapCellsY > MAPATR_SIZE / g_MapCellsX) {
        DebugPrintf("--- map grid %d x %d over the grid buffer! refused \n", g_MapCellsX, g_MapCellsY);
        g_MapCellsY = MAPATR_SIZE / g_MapCellsX;
    }
    MapLeft = 0;
    MapTop = 0;
    MapRight = g_MapCellsX;
    MapBottom = g_MapCellsY;
    MapTilesW = g_MapCellsX;
    MapTilesH = g_MapCellsY;
}

void PlaceView() {
    if (g_NowMap == 202 || g_NowMap == 203) {
        ScrollX = 0;
        ScrollY = 0;
    } else if (g_pTeamManeger) {
        g_pTeamManeger->SyutugenPoint_FromGroup(g_NowGroup);
    }
}

void ZoomRecentre() {
    if (g_fMapZoom == g_fMapZoomLast) return;
    g_fMapZoomLast = g_fMapZoom;
    if (AllmapView || UiState == UI_ALLMAP)
        Allmap_CentreOnPlace(g_NowMap);
    else if (Control_Hito >= 0)
        CenterViewOnUnit(Control_Hito);
    MapCenter();
}

bool TextureSize(GfxTexture* tex, int* w, int* h) {
    return GfxGetTextureSize(tex, w, h) && *w > 0 && *h > 0;
}

void AtrEditPress(int x, int y) {
    if (!EditMode) return;
    CursorX = int(float(x) / g_fDrawScale);
    CursorY = int(float(y) / g_fDrawScale);
    MouseToMapTile();
    EditBoxX0 = MouseTileX;
    EditBoxY0 = MouseTileY;
}

// Adds (left) or subtracts (right) one in the field of the check mode over the marked box.
void AtrEditRelease(bool left) {
    if (!EditMode) return;
    if (EditBoxX0 >= 0 && EditBoxY0 >= 0 && EditBoxX1 >= 0 && EditBoxY1 >= 0) {
        int x0 = EditBoxX0 < EditBoxX1 ? EditBoxX0 : EditBoxX1;
        int y0 = EditBoxY0 < EditBoxY1 ? EditBoxY0 : EditBoxY1;
        int w = std::abs(EditBoxX1 - EditBoxX0), h = std::abs(EditBoxY1 - EditBoxY0);
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        for (int y = y0; y < y0 + h && y < MapBottom; ++y)
            for (int x = x0; x < x0 + w && x < MapRight; ++x) {
                long idx = long(y) * g_MapCellsX + x;
                if (x < 0 || y < 0 || idx >= MAPATR_SIZE) continue;
                uint8_t c = MapAtr_Get(x, y);
                if (AtrCheckMode == 1)
                    c = uint8_t((c & ~0x03) | ((c + (left ? 1 : 3)) & 0x03));
                else if (AtrCheckMode == 2)
                    c = left ? uint8_t(c | 0x80) : uint8_t(c & ~0x80);
                else if (AtrCheckMode == 3)
                    c = uint8_t((c & ~0x70) | ((((c >> 4) + (left ? 1 : 7)) & 0x07) << 4));
                mapatrdata[idx] = c;
            }
    }
    EditBoxX0 = EditBoxY0 = EditBoxX1 = EditBoxY1 = -1;
}

} // namespace

void EventDone_Clear() {
    std::memset(EventDone, 0, sizeof EventDone);
}

int MapGraphicOf(int map) {
    int g = map;
    for (int i = 0; i < MAP_GRAPHIC_PAIRS_MAX && MapGraphicTable[i][0] != -1; ++i)
        if (MapGraphicTable[i][0] == map) {
            g = MapGraphicTable[i][1];
            break;
        }
    for (const GraphicOverride& o : kGraphicOverrides)
        if (o.map == map && ItemBuffa_Get(o.flag)) g = o.graphic;
    return g;
}

int MapAtr_Load(int graphic) {
    g_bMapAtrReady = 0;
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    char path[64];
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.atr", graphic, graphic);
    int n = loadfile2(path, mapatrdata, 0, MAPATR_SIZE);
    if (n <= 0) {
        OutputDebugString("--- No mapatrdata ! load error!!! \n");
        FileNotice_Unreadable("マップの地形", path);
    }
    g_bMapAtrReady = 1;
    return n;
}

bool MapLoad(bool reset) {
    const int g = MapGraphicOf(g_NowMap);
    // The slot already holding this picture set stays in use; otherwise the other slot is filled,
    // so the older of the two sets is the one replaced.
    const int slot = MapCashNum[MapCashFlag] == g ? MapCashFlag : (MapCashFlag ^ 1);
    MapCashFlag = slot;
    g_bMapReady = 0;
    EventPicture = -1;
    MapGraphicNo = g;
    if (MapCashNum[slot] == g) {
        ApplyMapSize(MapCashSize[slot][0], MapCashSize[slot][1], MapCashSize[slot][2]);
        MapCenter();
        EventDone_Clear();
        g_bMapReady = 1;
        PlaceView();
        OutputDebugString("--- MapCashd ! load map \n");
    } else {
        MapTex_Load(g, slot);
        // A set without its base picture is not kept: the next load tries the files again.
        MapCashNum[slot] = MapLtexBuf[slot] ? g : -1;
        MapCashSize[slot][0] = g_MapWidth;
        MapCashSize[slot][1] = g_MapHeight;
        MapCashSize[slot][2] = MapPixH2;
    }
    const bool grid = MapAtr_Load(g) > 0;
    if (reset)
        for (auto& row : MapExitTable)
            for (int& v : row)
                v = -1;
    return grid && MapCashNum[slot] == g;
}

void MapTex_Load(int graphic, int slot) {
    LoadMapTextures(graphic, slot);
    ApplyMapSize(g_MapWidth, g_MapHeight, MapPixH2);
    MapCenter();
    EventDone_Clear();
    g_bMapReady = 1;
    PlaceView();
}

void MapLoad_SetPara() {
    ApplyMapSize(g_MapWidth, g_MapHeight, MapPixH2);
    MapCenter();
    EventDone_Clear();
    Zoom_Fit();
}

void SetMapSize(int w, int h) {
    ApplyMapSize(w, h, h);
}

void SetNowmapPara() {
    GfxTexture* tex = (MapCashFlag == 0 || MapCashFlag == 1) ? MapLtexBuf[MapCashFlag] : nullptr;
    if (!tex) {
        OutputDebugString("SetNowmapPara NULL!!!!!! error \n");
        return;
    }
    int w = 0, h = 0;
    if (!TextureSize(tex, &w, &h)) {
        OutputDebugString("SetNowmapPara GetLevelDesc error \n");
        return;
    }
    SetMapSize(w, h);
    MapCenter();
}

namespace {

// Map size from the overview picture in UI slot 24; false when there is none or it cannot be read.
bool AllmapSize(const char* errorLine) {
    if (!g_lpUiTex[UI_SLOT_ALLMAP]) return false;
    int w = 0, h = 0;
    if (!TextureSize(g_lpUiTex[UI_SLOT_ALLMAP], &w, &h)) {
        OutputDebugString(errorLine);
        return false;
    }
    SetMapSize(w, h);
    return true;
}

} // namespace

void SetAllmapPara() {
    Allmap_graphicload();
    if (!AllmapSize("SetAllmapPara GetLevelDesc error \n")) return;
    g_bMapReady = 1;
    SetLayout(true);
}

void SetAllmapPara_only() {
    AllmapSize("SetAllmapPara_only GetLevelDesc error \n");
}

void MapCenter() {
    int zw = int(float(g_MapWidth) * g_fMapZoom);
    int zh = int(float(g_MapHeight) * g_fMapZoom);
    g_iMapPadX = zw < PlayAreaW ? (PlayAreaW - zw) / 2 : 0;
    g_iMapPadY = zh < PlayAreaH ? (PlayAreaH - zh) / 2 : 0;
}

void Zoom_In() {
    // Steps add up in float (1.5 + 20 x 0.05 lands just below 2.5): the limit caps the last step.
    if (InManualView()) {
        if (g_fManualZoom < MANUAL_ZOOM_MAX)
            g_fManualZoom = std::min(g_fManualZoom + ZOOM_STEP, MANUAL_ZOOM_MAX);
        return;
    }
    if (g_fMapZoom < MAP_ZOOM_MAX) g_fMapZoom = std::min(SnapZoom(g_fMapZoom + ZOOM_STEP), MAP_ZOOM_MAX);
    ZoomRecentre();
}

void Zoom_Out() {
    if (InManualView()) {
        if (g_fManualZoom > MANUAL_ZOOM_MIN)
            g_fManualZoom = std::max(g_fManualZoom - ZOOM_STEP, MANUAL_ZOOM_MIN);
        return;
    }
    float z = SnapZoom(g_fMapZoom - ZOOM_STEP);
    if (g_fLogicalW > (g_fMapWidth - float(g_iMapPadX)) * z ||
        g_fLogicalH > (g_fMapHeight - float(g_iMapPadY)) * z)
        return; // the map must still cover the screen
    if (g_fMapZoom > 0.7f) g_fMapZoom = SnapZoom(g_fMapZoom - ZOOM_STEP);
    ZoomRecentre();
}

void Zoom_Fit() {
    if (InManualView()) return;
    g_fMapZoom = g_fMapZoomLast = g_fManualZoom = 1.5f;
    for (int i = 0; i < 20; ++i)
        if (g_fLogicalW > g_fMapWidth * g_fMapZoom || g_fLogicalH > g_fMapHeight * g_fMapZoom) Zoom_In();
}

int MouseToMapTile() {
    MouseMapX = ScrollX + int(float(CursorX - g_iMapViewX - g_iMapPadX) / g_fMapZoom);
    MouseMapY = ScrollY + int(float(CursorY - g_iMapPadY - g_iMapViewY) / g_fMapZoom);
    MouseTileX = MouseMapX / 16;
    MouseTileY = MouseMapY / 16;
    return MouseTileY;
}

void Allmap_graphicload() {
    if (AllmapKind == AllmapLoaded) return;
    AllmapLoaded = AllmapKind;
    const char* name = AllmapKind == 1 ? "Allmap1" : "Allmap2";
    // The map view asks again every frame the slot is empty: a picture found unreadable stays unread.
    if (FileNotice_WasUnreadable(UiPictureName(UI_SLOT_ALLMAP, name).c_str())) return;
    ReleaseTextureSlot(&g_lpUiTex[UI_SLOT_ALLMAP]);
    LaodSysBMP_TEXTURE(UI_SLOT_ALLMAP, name);
    if (!g_lpUiTex[UI_SLOT_ALLMAP]) OutputDebugString("Allmap_graphicload　LaodSysBMP_TEXTURE error! \n");
}

// Back from the overview: only the size parameters of the current map come back. Its grid (with
// the gimmick edits) and its once-only marks stay as they are.
void AllmapView_Leave() {
    const int slot = MapCashFlag;
    if ((slot == 0 || slot == 1) && MapCashNum[slot] >= 0 && MapCashNum[slot] == MapGraphicOf(g_NowMap)) {
        MapGraphicNo = MapCashNum[slot];
        ApplyMapSize(MapCashSize[slot][0], MapCashSize[slot][1], MapCashSize[slot][2]);
        g_bMapReady = 1;
    } else {
        MapLoad(false); // the current map is not in its slot: load it
    }
    MapCenter();
    SetLayout(true);
}

void LoadManualPage(int page) {
    if (page < 0 || page > 15) page = 0;
    ReleaseTextureSlot(&g_lpUiTex[UI_SLOT_MANUAL]);
    char path[64];
    std::snprintf(path, sizeof path, "VLM_MANUAL/manual_%d.png", page);
    LoadTexture(&g_lpUiTex[UI_SLOT_MANUAL], path);
    if (!g_lpUiTex[UI_SLOT_MANUAL]) FileNotice_Unreadable("説明書のページ", path);
    ManualScroll = 0;
}

void AtrEdit_PressL(int x, int y) {
    AtrEditPress(x, y);
}
void AtrEdit_PressR(int x, int y) {
    AtrEditPress(x, y);
}
void AtrEdit_ReleaseL(int, int) {
    AtrEditRelease(true);
}
void AtrEdit_ReleaseR(int, int) {
    AtrEditRelease(false);
}
