#pragma once
// Settings screens.

// Settings bytes are kept with the game (game/save.h).

// The sound and screen window; 1 when it is to close.
int SoundScreenMenu_Paint();
// The joypad window; 1 when it is to close.
int JoypadMenu_Paint();
// The map-screen menus: manual topics, system settings, display settings.
void ManualMenu_Paint();
void SystemMenu_Paint();
void DisplayMenu_Paint();
// The manual page viewer.
void Pait_manual();
