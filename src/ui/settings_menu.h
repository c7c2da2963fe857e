#pragma once
// Settings screens.

#include <cstdint>

extern uint8_t DirectChange;
extern uint8_t PinchAutoChange;

// The sound and screen window; 1 when it is to close.
int SoundScreenMenu_Paint();
