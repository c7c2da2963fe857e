#pragma once
// The application shell: start-up, the message loop, the window procedure, the frame and shut-down.
#include <cstdint>

#include "platform/app.h"
#include "platform/window.h"

struct SettingsKey;

extern SettingsKey* g_hRegKey; // the settings key, open from start-up to shut-down
extern int g_BGMVOL;           // 0..100, default 50
extern int g_SOUNDVOL;         // 0..100, default 50
extern int g_SCREEN_SIZE_X;    // windowed client size, default 1280 x 960
extern int g_SCREEN_SIZE_Y;
extern int g_bWindowed;          // 1 windowed, 0 full screen
extern uint32_t g_dwWindowStyle; // 0x80CF0000
extern int g_bActive;            // 1 while the window is active
extern int g_MaximizeState;      // 0 normal, 1 maximized, 2 restored
extern int g_DesktopW, g_DesktopH;
extern char g_szDataDir[260]; // program folder + "/data": the working directory
extern char g_szSaveDir[260]; // documents folder + "/ZavaDuva/VELMORA"
extern uint8_t g_bInPoll;
extern uint8_t g_bMouseInside;

// Window class name and title.
inline constexpr const char* kAppName = "VELMORA";

// The program: start-up, loop and exit. Returns the process exit code.
int WinMain(int argc, char** argv);
// The parts of WinMain, for tests that drive the game. Start-up returns true when the loop should
// run; otherwise *exitCode holds the code to exit with (0 for a second instance).
bool WinMain_Startup(int argc, char** argv, int* exitCode);
// One pass of the message loop: one message, or the idle frame. False once the quit message is taken.
bool WinMain_LoopOnce();
// After the loop: audio release and the rest of the tear-down. Returns the exit code.
int WinMain_Exit();

// The window procedure. Returns the message's result.
intptr_t WndProc(const WinEvent& ev);

void RenderFrame();
void RenderEmptyFrame();
void ShutdownApp();
bool SetupFolders();
// Makes the game object and the font object, then starts the game.
int InitGameObjects();
// Releases the font object, then the game object (which deletes the managers).
void ReleaseGameObjects();
void VolumeUp();
void VolumeDown();
// The free desktop area (without panels). Returns 1.
int GetTaskbarRect(PlatformRect* rect);

// Settings read at start-up (the registry key's values) and written at shut-down.
void ReadShellSettings(SettingsKey* key);
void WriteShellSettings(SettingsKey* key);

// The window size rule: client w x h dragged to at least 1280 x 800 with an aspect between 4:3 and
// 16:9 (kind restored); a maximized size is taken as it is.
void ApplyWindowSizeRule(int kind, int* w, int* h);

// The animation accumulator of RenderFrame (for tests).
extern int g_AnimAccum;
// The program's entry, called by main.
int VelmoraMain(int argc, char** argv);

// Puts the settings values, the window state and the frame accumulator back to their start values.
void Shell_ResetState();
