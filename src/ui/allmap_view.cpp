// Overview view: entering and centring on a place; markers and names come with the screens.
#include "ui/allmap_view.h"

#include "field/team_maneger.h"
#include "field/map_view.h"
#include "game/map.h"
#include "game/grbuf.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"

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

int CampKindToCharaCell(int kind) {
    if (kind >= 0 && kind < 64) return kind;
    switch (kind) {
    case 68:
        return 0;
    case 69:
        return 23;
    case 70:
        return 24;
    case 71:
        return 25;
    case 72:
        return 28;
    case 73:
        return 32;
    case 74:
        return 33;
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
        return 34;
    case 84:
        return 51;
    case 85:
    case 87:
        return 20;
    case 93:
        return 63;
    default:
        return -1;
    }
}

void Allchara_PaintKind(int soldier, int x, int y, bool animate) {
    const int cell = CampKindToCharaCell(GetSoldierPara(soldier, 8));
    if (cell < 0 || g_lpUiTex[21] == nullptr) return;
    const int frame = animate ? (g_AnimClock3 / 2) % 4 : 0;
    DrawUiTextureRect(21, x, y, 64, 64, (cell / 4) * 64, (cell % 4) * 256 + frame * 64, 64, 64, 0xFFFFFFFF,
                      true);
}
