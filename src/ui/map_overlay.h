#pragma once
// The map overlay drawn over the units: exit arrows, item markers, member markers, the route target, life
// and stamina gauges, bonus texts, the level-up sign and the point pop-ups; and the drifting weather layer.

extern float SkyScrollX;    // offset of the weather layer as a fraction of its width, 0..1
extern float SkyScrollY;    // the same of its height
extern int PointPopupClock; // g_AnimClock2 at which the point pop-ups were last counted down

// Puts the overlay state back to its start values.
void MapOverlay_ResetState();

// Once per painted frame of map play and the game-over picture, after the units and the effects.
void MapOverlay_Paint();
void MapOverlay_PaintExitArrows();
void MapOverlay_Items();
void MapOverlay_Members();
// The sky layer of the weather modes, first in the in-game UI while WeatherMode is not 0.
void MapOverlay_Sky();
