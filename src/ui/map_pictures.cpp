#include "ui/map_pictures.h"

#include "game/story_state.h"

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
#include "render/file_notice.h"
#include "platform/whole_file.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "game/dialog_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <cstring>

namespace {

constexpr int UI_SLOT_MANUAL = 20;
constexpr int UI_SLOT_ALLMAP = 24;
constexpr float ZOOM_STEP = 0.05f;
constexpr float MAP_ZOOM_MAX = 2.5f;
constexpr float MANUAL_ZOOM_MIN = 1.5f, MANUAL_ZOOM_MAX = 2.5f;

float SnapZoom(float z) {
    return (z > 0.99f && z < 1.01f) ? 1.0f : z;
}

bool InManualView() {
    return ManualPage >= 0 && ((SceneMode == SCENE_MAPPLAY && UiState == UI_MANUAL) ||
                               (SceneMode == SCENE_CAMP && CampStep == CAMP_MANUAL));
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

} // namespace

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
    // A map without its base picture is refused: its grid is not measured against a size it lacks.
    bool grid = false;
    if (MapCashNum[slot] == g) {
        grid = MapAtr_Load(g) > 0;
    } else {
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        g_bMapAtrReady = 1;
    }
    if (reset)
        for (auto& row : MapExitTable)
            for (int& v : row)
                v = -1;
    return grid;
}

void LoadMapPictures(int graphic, int slot) {
    int w = 0, h = 0, upperH = 0;
    if (!LoadMapTextures(graphic, slot, &w, &h, &upperH)) return;
    if (w > 0 && h > 0) {
        g_MapWidth = w;
        g_MapHeight = h;
        MapPixH2 = h;
    }
    if (upperH > 0) MapPixH2 = upperH;
    WeatherMode = 0;
    MapCenter();
}

void MapTex_Load(int graphic, int slot) {
    LoadMapPictures(graphic, slot);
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
