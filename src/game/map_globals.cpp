#include "game/map.h"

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
int g_iMapPadX, g_iMapPadY;
int g_bMapReady;
int g_bMapAtrReady;
uint8_t EventDone[100];
int EventPicture = -1;

float g_fMapZoom = 1.0f;
float g_fMapZoomLast = 1.0f;
float g_fManualZoom = 1.5f;

int MouseMapX, MouseMapY;
int MouseTileX, MouseTileY;

int AllmapKind;
int AllmapLoaded = -1;
int ManualPage = -1;
int ManualScroll;

uint8_t EditMode;
int EditBoxX0 = -1, EditBoxY0 = -1, EditBoxX1 = -1, EditBoxY1 = -1;
