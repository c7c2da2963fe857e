#pragma once
// Saving and loading the whole game: the game data (game/save.h) with the play state the system block
// also keeps (the team order, the tick length, the pending pinch setting and the screen layout).

// The system block from the globals and back.
void SysBlock_Pack();
void SysBlock_Unpack();

// Saves: true when every byte reached the file (written through a temporary file and renamed).
bool ParaSave(const char* path);
bool ParaSave_Slot(int n);
bool ParaSave_Auto();

// Loads: true when the file was read whole, its check sum is right and every group the game will
// place (the current one and each player group with members) stands on a map that exists; then
// grbuf holds it, the system block is unpacked and g_bGrbufValid is 1. On failure grbuf, the globals and
// every file are left as they were and the result is false; the caller decides what follows.
bool ParaLoad_sub(const char* path);
bool ParaLoad_Slot(int n);
bool ParaLoad_Auto();

// New main-chapter game from "Vlm_data_hon.sav". False (with a message box, grbuf and every save
// left as they were) when the file is missing or corrupt.
bool ParaReLoad_Honpen();
