// Least overview view: enters and leaves; markers and names come with the screens.
#include "ui/allmap_view.h"

#include "field/team_maneger.h"
#include "game/map.h"

uint8_t AllmapView = 0;

void AllmapView_Enter(int place) {
    Control_Hito = -1;
    AllmapView = 1;
    SetAllmapPara();
    Zoom_Fit();
    Allmap_CentreOnPlace(place);
}
void Allmap_CentreOnPlace(int) {}
void Allmap_ScrollByKeys() {}
void Allmap_PaintPlaceNames() {}
void Allmap_PaintGroups(int) {}
void Allmap_PaintGroupsTravel(int, int, int, float) {}
