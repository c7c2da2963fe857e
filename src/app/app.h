#pragma once
// The application: start-up, the message loop, the window procedure, the frame and shut-down.
#include <cstdint>

#include "platform/app.h"
#include "platform/window.h"
#include "shell/shell.h" // the settings values and the window state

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
// Makes the game object and the font object, then starts the game.
int InitGameObjects();
// Releases the font object, then the game object (which deletes the managers).
void ReleaseGameObjects();
void VolumeUp();
void VolumeDown();
// The free desktop area (without panels). Returns 1.
int GetTaskbarRect(PlatformRect* rect);

// The window size rule: client w x h dragged to at least 1280 x 800 with an aspect between 4:3 and
// 16:9 (kind restored); a maximized size is taken as it is.
void ApplyWindowSizeRule(int kind, int* w, int* h);

// The program's entry, called by main.
int VelmoraMain(int argc, char** argv);
