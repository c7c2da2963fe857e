#pragma once
// Keyboard and joypad folded into the action table, and the joypad button map.
#include "platform/input.h"

#include <cstdint>

constexpr int kInputActionCount = 47;
constexpr int kJoyButtonCount = 10;

extern PlatformInput* g_pDI;
extern PlatformKeyboard* g_pKeyDevice;  // null: the system key state is read instead
extern PlatformJoypad* g_pJoypadDevice; // null: no joypad, or it stopped working
extern uint8_t g_DIKeyState[kPlatformKeyCount];
extern PlatformJoyState g_JoyState;

// Entry i = 1 while action i is held in this poll; entry 0 = 1 when any input (except Ctrl alone) arrived.
extern uint8_t g_InputAction[kInputActionCount];
extern uint8_t g_JoypadAction[kInputActionCount];
extern uint8_t g_JoyButton[kJoyButtonCount];
// Action index of each joypad button; a value outside 0..46 maps the button to nothing.
extern int g_JoybuttonOffset[kJoyButtonCount];
extern int g_JoyStickDir; // -1 none, 0 up, 1 left, 2 down, 3 right
extern int g_JoyStickX;
extern int g_JoyStickY;
extern uint8_t g_bJoyStick;

// Returns 0, or a negative code when the input system or the joypad could not be prepared.
// The window argument is not used.
int InitDirectInput(void* window = nullptr);
// One poll: rebuilds g_InputAction and hands control to the map input handlers. Returns 0.
int PollInput(void* window = nullptr);
int PollJoypad(void* window = nullptr);
void MapKeysToActions(bool stateValid);
void MergeJoypadButtons();
// Re-acquire on window activation; each does nothing without its device.
void AcquireKeyDevice();
void AcquireJoypadDevice();
void ReleaseDirectInput();

void LoadJoybuttonOffsets();
void SaveJoybuttonOffsets();
void ResetJoybuttonOffsets();

// Key configuration: lowest held joypad button 0..9, else -1.
int FirstPressedJoyButton();
// First held action of 26, 7, 44, 10, 45, 28, 29, 30, 43, 19, else -1.
int FirstPressedAssignableAction();
// Name of an assignable action, else null.
const char* ActionKeyName(int action);
