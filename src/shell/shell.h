#pragma once
// The settings values, the window state and the folders that the application shell reads and writes.
#include <cstdint>

#include "render/screen_state.h" // the view, the zoom and the camera

#include "platform/app.h"
#include "platform/window.h"

struct SettingsKey;

extern SettingsKey* g_hRegKey; // the settings key, open from start-up to shut-down
extern int g_BGMVOL;           // 0..100, default 50
extern int g_SOUNDVOL;         // 0..100, default 50
extern int g_bActive;          // 1 while the window is active
extern char g_szDataDir[260];  // program folder + "/data": the working directory
extern char g_szSaveDir[260];  // documents folder + "/ZavaDuva/VELMORA"
extern uint8_t g_bInPoll;
extern uint8_t g_bMouseInside;

// Window class name and title.
inline constexpr const char* kAppName = "VELMORA";

// Creates the save folder; false when it cannot be made.
bool SetupFolders();

// The animation accumulator of RenderFrame (for tests).
extern int g_AnimAccum;

// Settings read at start-up (the registry key's values) and written at shut-down.
void ReadShellSettings(SettingsKey* key);
void WriteShellSettings(SettingsKey* key);

// Puts the settings values, the window state and the frame accumulator back to their start values.
void Shell_ResetState();
