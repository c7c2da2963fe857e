#pragma once
// Member overlays of the map screen.

void MapOverlay_Paint();
