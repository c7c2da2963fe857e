#pragma once
// The overview map view: places, group markers, journeys.

// Enters the overview centred on a place.
void AllmapView_Enter(int place);
void Allmap_CentreOnPlace(int place);
void Allmap_Paint();
void Allmap_PaintPlaceNames();
void Allmap_PaintGroups();
void Allmap_PaintGroupsTravel(int group, int fromPlace, int toPlace, float fraction);
