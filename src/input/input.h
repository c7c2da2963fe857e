#pragma once
// Keyboard and joypad folded into the action table, and the joypad button map.
#include "platform/input.h"

#include <cstdint>

constexpr int kInputActionCount = 47;
constexpr int kJoyButtonCount = 10;

extern PlatformInput* g_pDI;                    // the input system, null before InitDirectInput
extern PlatformKeyboard* g_pKeyDevice;          // null: the system key state is read instead
extern PlatformJoypad* g_pJoypadDevice;         // null: no joypad, or it stopped working
extern uint8_t g_DIKeyState[kPlatformKeyCount]; // key states of the last poll, by scan code
extern PlatformJoyState g_JoyState;             // joypad state of the last poll

// Entry i = 1 while action i is held in this poll; entry 0 = 1 when any input (except Ctrl alone) arrived.
extern uint8_t g_InputAction[kInputActionCount];
extern uint8_t g_JoypadAction[kInputActionCount]; // the joypad's part of the table
extern uint8_t g_JoyButton[kJoyButtonCount];      // 1 while button i is held
// Action index of each joypad button; a value outside 0..46 maps the button to nothing.
extern int g_JoybuttonOffset[kJoyButtonCount];
extern int g_JoyStickDir; // -1 none, 0 up, 1 left, 2 down, 3 right
extern int g_JoyStickX;   // stick value beyond the dead zone, 0 inside it
extern int g_JoyStickY;
extern uint8_t g_bJoyStick; // 1 while the stick is out of the dead zone

// Puts the key and joypad states, the action tables and the button map back to their start values;
// the devices stay (start-up opens them, shut-down releases them).
void Input_ResetState();
// The joypad's part of Input_ResetState.
void Joypad_ResetState();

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
// A key of the table that sets a direction action (31..34): the arrows and the keypad's 2, 4, 6 and 8.
bool IsDirectionKey(int key);

// Test seam: the handlers called at the end of each poll (null restores the map input handlers).
void InputSetKeyHandlersForTest(int (*keyCommand)(), void (*keyRelease)());
