#pragma once
// The settings values, the window state and the folders that the application shell reads and writes.
#include <cstdint>

#include "audio/audio.h" // the volumes
#include "platform/app.h"
#include "platform/folders.h"  // the data and save folders
#include "platform/settings.h" // the settings key
#include "platform/window.h"
#include "render/screen_state.h" // the window and display settings

struct SettingsKey;

extern int g_bActive; // 1 while the window is active
extern uint8_t g_bInPoll;
extern uint8_t g_bMouseInside;

// Creates the save folder; false when it cannot be made.
bool SetupFolders();

// The animation accumulator of RenderFrame (for tests).
extern int g_AnimAccum;

// Settings read at start-up (the registry key's values) and written at shut-down.
void ReadShellSettings(SettingsKey* key);
void WriteShellSettings(SettingsKey* key);

// Puts the settings values, the window state and the frame accumulator back to their start values.
void Shell_ResetState();
