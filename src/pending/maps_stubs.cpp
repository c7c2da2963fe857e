// Least definitions until the real ones land.
#include "game/map.h"
#include "game/screen_layout.h"

// Maps each number to itself without a range check: 7 gives 7, and a negative number comes back
// negative.
int MapGraphicOf(int map) {
    return map;
}
void MapLoad(bool) {}
void MapTex_Load(int, int) {}
void MapLoad_SetPara() {}
void SetMapSize(int, int) {}
void SetNowmapPara() {}
void SetAllmapPara() {}
void SetAllmapPara_only() {}
void MapCenter() {}
void Zoom_In() {}
void Zoom_Out() {}
void Zoom_Fit() {}
// Gives 0 without reading the mouse position.
int MouseToMapTile() {
    return 0;
}
void Allmap_graphicload() {}
void AllmapView_Leave() {}
void LoadManualPage(int) {}
bool IsRestMap(int) {
    return false;
}
// Leaves the map attributes as they are and gives 0 for whatever number is passed.
int MapAtr_Load(int) {
    return 0;
}
void AtrEdit_PressL(int, int) {}
void AtrEdit_PressR(int, int) {}
void AtrEdit_ReleaseL(int, int) {}
void AtrEdit_ReleaseR(int, int) {}

void InitScreenSize(int, int) {}
void SetScreenSize(int, int, int, int) {}
void SetLayout(bool) {}
