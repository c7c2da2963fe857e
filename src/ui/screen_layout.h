#pragma once
// The layout of the map screen, derived from the screen size and the panels that show.
#include <cstdint>

#include "render/screen_state.h" // the logical screen, the scale and the layout rectangles

// Start-up: scale from the screen width.
void InitScreenSize(int w, int h);
// After a display change: scale from the client height.
void SetScreenSize(int windowW, int windowH, int clientW, int clientH);
void SetLayout(bool sides);
