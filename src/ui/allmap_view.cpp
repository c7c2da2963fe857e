// Overview view: entering and centring on a place; markers and names come with the screens.
#include "ui/allmap_view.h"

#include "field/team_maneger.h"
#include "field/map_view.h"
#include "game/map.h"
#include "game/world_tables.h"

uint8_t AllmapView = 0;

void AllmapView_Enter(int place) {
    Control_Hito = -1;
    AllmapView = 1;
    SetAllmapPara();
    Zoom_Fit();
    Allmap_CentreOnPlace(place);
}
int PlaceCellX = 0;
int PlaceCellY = 0;
int PlaceViewX = 0;
int PlaceViewY = 0;

int Allmap_PlacePos(int place) {
    if (place > 170 || place < 0) return -1;
    const int p = place >= 60 ? GetPlaceCoord(place + 180) : place;
    if (p < 0 || p >= 60) return -1;
    if (AllmapKind == 1) {
        PlaceCellX = GetPlaceCoord(4 * p + 2) - 20;
        PlaceCellY = GetPlaceCoord(4 * p + 3);
    } else {
        PlaceCellX = GetPlaceCoord(4 * p);
        PlaceCellY = GetPlaceCoord(4 * p + 1);
    }
    PlaceViewX = PlaceCellX * 32 - ScrollX - 16;
    PlaceViewY = PlaceCellY * 32 - ScrollY - 16;
    return p;
}

void Allmap_CentreOnPlace(int place) {
    if (Allmap_PlacePos(place) < 0) return;
    MapView_CenterOn(static_cast<float>(PlaceCellX * 32), static_cast<float>(PlaceCellY * 32));
}
void Allmap_ScrollByKeys() {}
void Allmap_PaintPlaceNames() {}
void Allmap_PaintGroups(int) {}
void Allmap_PaintGroupsTravel(int, int, int, float) {}
