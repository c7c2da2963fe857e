#pragma once
// Settings screens: the display, system and manual menus of the map screen, the manual page viewer,
// the sound and screen window and the joypad window.

// Settings bytes are kept with the game (game/save.h); volumes, window size and the button map in
// the settings file (shell/shell.h, input/input.h).

#include <cstdint>

// Screen state of the settings screens.
extern int JoyAssignSlot;   // joypad button 0..9 being assigned, -1 none
extern int ModeListScroll;  // first row shown of the full-screen mode list
extern int ModeListCurrent; // the mode row equal to the desktop size, -1 none
extern uint8_t VolumeMoved; // a volume bar moved since the settings file was last written

// Puts the screen state above back to its start values.
void SettingsMenu_ResetState();

// The sound and screen window; 1 when it is to close.
int SoundScreenMenu_Paint();
// The joypad window; 1 when it is to close.
int JoypadMenu_Paint();
// The map-screen menus. The display and system menus return the popup's choice this frame, -1 none.
void ManualMenu_Paint();
int SystemMenu_Paint();
int DisplayMenu_Paint();
// The manual page viewer (UI slot 20).
void Pait_manual();

// One popup per setting at (x, y), applied at once: the choice this frame, -1 none.
int Opt_GameSpeed(int x, int y);
int Opt_Bubbles(int x, int y);
int Opt_SoundScreen(int x, int y);
int Opt_AutoMove(int x, int y);
int Opt_PinchChange(int x, int y);
int Opt_DirectChange(int x, int y);
int Opt_MoveMethod(int x, int y);
int Opt_Joypad(int x, int y);
int Opt_Reload(int x, int y);
int Opt_Quit(int x, int y);
int Opt_FollowFormation(int x, int y);
int Opt_Formation(int x, int y);
int Opt_Marks(int x, int y);
int Opt_Gauges(int x, int y);
int Opt_StatusLayout(int x, int y);
int Opt_StatusGauge(int x, int y);
// The row stands for the current option while StatusSide is above 3, so that none is marked.
int Opt_StatusSide(int row, int x, int y);
int Opt_StatusDetail(int x, int y);
// The five status-field options; the caller stores the choice.
int Opt_StatusField(int current, int x, int y);

// Hint texts of the menu rows; none outside their ranges.
const char* SystemHint(int row);        // 0..9
const char* DisplayHintSide(int row);   // 0..7
const char* DisplayHintBottom(int row); // 0..8
// Help lines of the member commands by row; none outside their tables.
const char* SpellDesc(int row);   // 0..10
const char* CostumeDesc(int row); // 0..4
const char* WhipDesc(int row);    // 0..5
const char* SongDesc(int row);    // 0..5
