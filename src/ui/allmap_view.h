#pragma once
// The overview map view: places, group markers, journeys.

#include <cstdint>

constexpr int ALLMAP_PLACES = 60;      // places with a position of their own
constexpr int ALLMAP_LAST_ALIAS = 170; // highest map number drawn at the place it belongs to

// Cell and view point of the last place looked up by Allmap_PlacePos.
extern int PlaceCellX;
extern int PlaceCellY;
extern int PlaceViewX;
extern int PlaceViewY;
// The same for Allmap_PlacePosFrom.
extern int FromCellX;
extern int FromCellY;
extern int FromViewX;
extern int FromViewY;
// Markers already drawn at each place in this marker pass.
extern int PlaceMarkerCount[ALLMAP_PLACES];

// Puts the values above back to their start values.
void AllmapView_ResetState();

// The place whose position is used (aliases from 60 to 170), or -1; sets PlaceCell*/PlaceView*.
int Allmap_PlacePos(int place);
// The same into FromCell*/FromView*.
int Allmap_PlacePosFrom(int place);
// Enters the overview centred on a place.
void AllmapView_Enter(int place);
void Allmap_CentreOnPlace(int place);
// Scrolls the overview by keys and the held pointer.
void Allmap_ScrollByKeys();
void Allmap_PaintPlaceNames();
// Markers of all groups; -1 makes the current player group blink, a group from 16 makes that group blink.
void Allmap_PaintGroups(int blinkGroup);
// One marker stacked at its place; state is the group state mod 4.
void Allmap_PaintGroupMarker(int kind, int place, int state, bool blink, bool badge);
// The markers during a journey; fraction is the part of the way not yet covered (1 at the start).
void Allmap_PaintGroupsTravel(int group, int fromPlace, int toPlace, float fraction);
void Allmap_PaintTravellingGroup(int kind, int fromPlace, int toPlace, float fraction, int state);

// Sheet cell of a kind in "Allchara" and "AllcharaUra", -1 none.
int CampKindToCharaCell(int kind);
// A soldier's kind sprite, 64 x 64, from "Allchara": the animated frame, else the band's first.
void Allchara_PaintKind(int soldier, int x, int y, bool animate);
