#include "game/map.h"

#include "game/grbuf.h"
#include "game/input_latches.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/log.h"
#include "platform/whole_file.h"
#include "render/file_notice.h"
#include "render/picture_limits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// At most 128 pairs are searched, and never past the table's last row.
constexpr int MAP_GRAPHIC_PAIRS_MAX =
    std::size(MapGraphicTable) < 128 ? int(std::size(MapGraphicTable)) : 128;
struct GraphicOverride {
    int map, flag, graphic;
};
constexpr GraphicOverride kGraphicOverrides[] = {
    {4, 1810, 153}, {33, 1811, 170}, {46, 1812, 171}, {50, 1813, 200}, {51, 1814, 201},
};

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

static_assert(MAP_GRID_MAX_CELLS == MAPATR_SIZE);

namespace {

// True when the n bytes read into mapatrdata are the whole file, one byte for each cell of the map,
// and not all zero (every map has cells that block).
bool GridFitsMap(const char* path, int n) {
    const long long cells = static_cast<long long>(g_MapCellsX) * g_MapCellsY;
    std::uint8_t more = 0;
    if (n != cells || loadfile2(path, &more, n, 1) != 0) {
        DebugPrintf("--- %s: %d bytes read, the map has %d x %d cells\n", path, n, g_MapCellsX, g_MapCellsY);
        return false;
    }
    if (std::none_of(mapatrdata, mapatrdata + n, [](std::uint8_t c) { return c != 0; })) {
        DebugPrintf("--- %s: a grid of zeros\n", path);
        return false;
    }
    return true;
}

} // namespace

int MapAtr_Load(int graphic) {
    g_bMapAtrReady = 0;
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    char path[64];
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.atr", graphic, graphic);
    int n = loadfile2(path, mapatrdata, 0, MAPATR_SIZE);
    if (n > 0 && !GridFitsMap(path, n)) {
        // A grid of the wrong size, or one erased, is taken as no grid at all.
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        n = 0;
    }
    if (n <= 0) {
        OutputDebugString("--- No mapatrdata ! load error!!! \n");
        FileNotice_Unreadable("マップの地形", path);
    }
    g_bMapAtrReady = 1;
    return n;
}

void SetMapSize(int w, int h) {
    ApplyMapSize(w, h, h);
}

void MapCenter() {
    int zw = int(float(g_MapWidth) * g_fMapZoom);
    int zh = int(float(g_MapHeight) * g_fMapZoom);
    g_iMapPadX = zw < PlayAreaW ? (PlayAreaW - zw) / 2 : 0;
    g_iMapPadY = zh < PlayAreaH ? (PlayAreaH - zh) / 2 : 0;
}

int MouseToMapTile() {
    MouseMapX = ScrollX + int(float(CursorX - g_iMapViewX - g_iMapPadX) / g_fMapZoom);
    MouseMapY = ScrollY + int(float(CursorY - g_iMapPadY - g_iMapViewY) / g_fMapZoom);
    MouseTileX = MouseMapX / 16;
    MouseTileY = MouseMapY / 16;
    return MouseTileY;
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
