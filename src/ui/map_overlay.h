#pragma once
// Member overlays of the map screen.

void MapOverlay_Paint();
// The sky layer of the weather modes.
void MapOverlay_Sky();
