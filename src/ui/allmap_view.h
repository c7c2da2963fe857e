#pragma once
// The overview map view: places, group markers, journeys.

#include <cstdint>

extern uint8_t AllmapView; // the overview is shown instead of the map

// Cell and view point of the last place looked up.
extern int PlaceCellX;
extern int PlaceCellY;
extern int PlaceViewX;
extern int PlaceViewY;

// The place whose position is used (aliases from 60 to 170), or -1; sets PlaceCell*/PlaceView*.
int Allmap_PlacePos(int place);
// Enters the overview centred on a place.
void AllmapView_Enter(int place);
void Allmap_CentreOnPlace(int place);
// Scrolls the overview by keys and the held pointer.
void Allmap_ScrollByKeys();
void Allmap_PaintPlaceNames();
// Markers of all groups; -1 makes the current player group blink.
void Allmap_PaintGroups(int blinkGroup);
void Allmap_PaintGroupsTravel(int group, int fromPlace, int toPlace, float fraction);

// Sheet cell of a kind in "Allchara" and "AllcharaUra", -1 none.
int CampKindToCharaCell(int kind);
// A soldier's kind sprite, 64 x 64, from "Allchara": the animated frame, else the band's first.
void Allchara_PaintKind(int soldier, int x, int y, bool animate);
