/*
 * Defines the current map's globals and puts them back to their start values. The reset repeats
 * the initialisers above it, so the two must stay in step. It also sets the map padding, current
 * zoom and edit box, which are defined elsewhere.
 */
#include "game/map.h"

#include <cstring>

uint8_t mapatrdata[MAPATR_SIZE];

int MapGraphicNo = -1;
int MapCashFlag = 0;
int MapCashNum[2] = {-1, -1};
int MapCashSize[2][3];

int g_MapWidth, g_MapHeight;
float g_fMapWidth, g_fMapHeight;
int MapPixH2;
int g_MapCellsX, g_MapCellsY;
int MapLeft, MapTop, MapRight, MapBottom;
int MapTilesW, MapTilesH;
int g_bMapReady;
int g_bMapAtrReady;
uint8_t EventDone[100];
int EventPicture = -1;

float g_fMapZoomLast = 1.0f;
float g_fManualZoom = 1.5f;

int MouseMapX, MouseMapY;
int MouseTileX, MouseTileY;

int AllmapKind;
int AllmapLoaded = -1;
int ManualPage = -1;
int ManualScroll;

uint8_t EditMode;

void Map_ResetState() {
    for (auto& v : mapatrdata)
        v = {};
    MapGraphicNo = -1;
    MapCashFlag = 0;
    MapCashNum[0] = -1;
    MapCashNum[1] = -1;
    std::memset(MapCashSize, 0, sizeof MapCashSize);
    g_MapWidth = 0;
    g_MapHeight = 0;
    g_fMapWidth = 0;
    g_fMapHeight = 0;
    MapPixH2 = 0;
    g_MapCellsX = 0;
    g_MapCellsY = 0;
    MapLeft = 0;
    MapTop = 0;
    // With MapRight and MapBottom at 0, MapAtr_Get answers 0x80 for every cell, even though the
    // grid bytes are zero.
    MapRight = 0;
    MapBottom = 0;
    MapTilesW = 0;
    MapTilesH = 0;
    g_iMapPadX = 0;
    g_iMapPadY = 0;
    g_bMapReady = 0;
    g_bMapAtrReady = 0;
    for (auto& v : EventDone)
        v = {};
    EventPicture = -1;
    g_fMapZoom = 1.0f;
    g_fMapZoomLast = 1.0f;
    g_fManualZoom = 1.5f;
    MouseMapX = 0;
    MouseMapY = 0;
    MouseTileX = 0;
    MouseTileY = 0;
    AllmapKind = 0;
    AllmapLoaded = -1;
    ManualPage = -1;
    ManualScroll = 0;
    EditMode = 0;
    // AtrEditRelease changes cells only when all four corners are 0 or above, so -1 means no box
    // is marked.
    EditBoxX0 = -1;
    EditBoxY0 = -1;
    EditBoxX1 = -1;
    EditBoxY1 = -1;
}
