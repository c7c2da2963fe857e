#pragma once
// Map loading: graphic map numbers, the two-slot picture cache, the attribute grid, map size parameters,
// zoom, the pointer-to-cell conversion, the overview and manual pictures.
#include <cstdint>

#include "render/screen_state.h" // the view, the zoom and the camera

// Attribute grid of the current map: one byte per 16 x 16 cell, row length g_MapCellsX.
// Bit 7 blocked, bits 0-1 foreground / cover, bits 4-6 arrow stop.
constexpr int MAPATR_SIZE = 0x10380;
extern uint8_t mapatrdata[MAPATR_SIZE];

// Cache of the last two picture sets.
extern int MapGraphicNo;      // graphic map of the map being loaded
extern int MapCashFlag;       // slot in use, 0 or 1
extern int MapCashNum[2];     // graphic map held by each slot, -1 empty
extern int MapCashSize[2][3]; // per slot: width, height, upper-layer height (pixels)

// Current map parameters.
extern int g_MapWidth, g_MapHeight;
extern float g_fMapWidth, g_fMapHeight;
extern int MapPixH2;
extern int g_MapCellsX, g_MapCellsY;
extern int MapLeft, MapTop, MapRight, MapBottom;
extern int MapTilesW, MapTilesH;

// Cell byte of the attribute grid at column x, row y; a cell outside the map or the grid reads as blocked
// (0x80). Every read of mapatrdata goes through here.
inline uint8_t MapAtr_Get(int x, int y) {
    if (x < 0 || y < 0 || x >= MapRight || y >= MapBottom || x >= g_MapCellsX) return 0x80;
    const long i = long(y) * g_MapCellsX + x;
    return i < MAPATR_SIZE ? mapatrdata[i] : uint8_t(0x80);
}
extern int g_bMapReady;
extern int g_bMapAtrReady;
extern uint8_t EventDone[100]; // once-only marks of the current map
void EventDone_Clear();        // all once-only marks := 0
extern int EventPicture;

// Zoom.
extern float g_fMapZoomLast;
extern float g_fManualZoom;

// Pointer on the map.
extern int MouseMapX, MouseMapY;
extern int MouseTileX, MouseTileY;

// Overview and manual pictures.
extern int AllmapKind;   // 0 "Allmap2", 1 "Allmap1"
extern int AllmapLoaded; // kind loaded in UI slot 24, -1 none
extern int ManualPage;   // -1 none, else 0..15
extern int ManualScroll;

// Attribute editor (developer only; nothing in the game sets EditMode).
extern uint8_t EditMode;
constexpr int AtrCheckMode = 2;

// Graphic map of a map number: MapGraphicTable, then the story overrides.
int MapGraphicOf(int map);

// Pixel size into the current map parameters; a map with more cells than the grid holds is cut to
// the rows that fit.
void ApplyMapSize(int w, int h, int upperH);
void SetMapSize(int w, int h);
void MapCenter();
int MouseToMapTile(); // returns MouseTileY

// Reads the attribute file of a graphic map into mapatrdata (zeroed first); returns the bytes read.
// A file that is not one byte for each cell of the map (g_MapCellsX x g_MapCellsY), or all zero, is
// refused as a missing one: the grid stays zero, 0 is returned and the player is told.
int MapAtr_Load(int graphic);

void AtrEdit_PressL(int x, int y);
void AtrEdit_PressR(int x, int y);
void AtrEdit_ReleaseL(int x, int y);
void AtrEdit_ReleaseR(int x, int y);

// Puts the map state back to its start values: no map, empty caches, the start zooms.
void Map_ResetState();
