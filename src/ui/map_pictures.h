#pragma once
// Map loading with its pictures: the two-slot picture cache, the overview and manual pictures, and the
// zoom of the map view (the parameters and the grid are game/map.h's).

#include "game/map.h"

// Loads the pictures and the grid of g_NowMap; false when its base picture or its grid could not
// be read (the map cannot be shown).
bool MapLoad(bool reset);
void MapTex_Load(int graphic, int slot);
// Both pictures of graphic map `graphic` into cache slot 0 or 1: the size becomes the base picture's
// (kept when it cannot be read), the upper layer's height its own; the sky layer starts off.
void LoadMapPictures(int graphic, int slot);
void MapLoad_SetPara();
void SetNowmapPara();
void SetAllmapPara();
void SetAllmapPara_only();
void Zoom_In();
void Zoom_Out();
void Zoom_Fit();
void Allmap_graphicload();
void AllmapView_Leave();
void LoadManualPage(int page);
