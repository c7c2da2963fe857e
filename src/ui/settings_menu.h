#pragma once
// Settings screens.

// Settings bytes are kept with the game (game/save.h).

// The sound and screen window; 1 when it is to close.
int SoundScreenMenu_Paint();
