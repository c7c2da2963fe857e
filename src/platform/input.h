#pragma once
// Keyboard and joypad devices over SDL: the keyboard state by key code, read when the game polls,
// and the first attached joystick with its axes, hat and buttons.
#include <cstdint>

// Key codes of the keyboard state (USB usage numbers, the same as SDL scancodes); a key is down when
// bit 7 of its state byte is set.
enum PlatformKey : int {
    PKEY_A = 4,
    PKEY_C = 6,
    PKEY_D = 7,
    PKEY_F = 9,
    PKEY_G = 10,
    PKEY_H = 11,
    PKEY_K = 14,
    PKEY_L = 15,
    PKEY_M = 16,
    PKEY_N = 17,
    PKEY_O = 18,
    PKEY_P = 19,
    PKEY_Q = 20,
    PKEY_R = 21,
    PKEY_S = 22,
    PKEY_U = 24,
    PKEY_V = 25,
    PKEY_W = 26,
    PKEY_X = 27,
    PKEY_Y = 28,
    PKEY_Z = 29,
    PKEY_RETURN = 40,
    PKEY_BACKSPACE = 42,
    PKEY_TAB = 43,
    PKEY_SPACE = 44,
    PKEY_F1 = 58,
    PKEY_F9 = 66,
    PKEY_RIGHT = 79,
    PKEY_LEFT = 80,
    PKEY_DOWN = 81,
    PKEY_UP = 82,
    PKEY_KP_ENTER = 88,
    PKEY_KP_2 = 90,
    PKEY_KP_4 = 92,
    PKEY_KP_5 = 93,
    PKEY_KP_6 = 94,
    PKEY_KP_8 = 96,
    PKEY_KP_0 = 98,
    PKEY_LCTRL = 224,
    PKEY_LSHIFT = 225,
    PKEY_RCTRL = 228,
    PKEY_RSHIFT = 229,
};
constexpr int kPlatformKeyCount = 256;

// Results of the device calls: 0 success, negative failure.
constexpr int PINPUT_OK = 0;
constexpr int PINPUT_FAIL = -1;
constexpr int PINPUT_LOST = -2; // the device lost its input; acquire it again

// Joypad reading in the extended form: axes -1000..1000, hats in hundredths of degrees clockwise from
// up (0xFFFFFFFF centred), buttons with bit 7 set while held.
struct PlatformJoyState {
    int32_t lX, lY, lZ;
    int32_t lRx, lRy, lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];
    uint8_t rgbButtons[128];
};
constexpr uint32_t kPovCentred = 0xFFFFFFFFu;

struct PlatformInput;    // the input system
struct PlatformKeyboard; // the system keyboard
struct PlatformJoypad;   // one game controller

// Input system: brings up SDL's joystick support. Null on failure.
PlatformInput* PlatformInputCreate();
void PlatformInputRelease(PlatformInput* input);

// Keyboard. Null on failure.
PlatformKeyboard* PlatformKeyboardCreate(PlatformInput* input);
int PlatformKeyboardAcquire(PlatformKeyboard* kb);
void PlatformKeyboardUnacquire(PlatformKeyboard* kb);
int PlatformKeyboardPoll(PlatformKeyboard* kb);
// Fills the 256-byte state (0x80 = down) by key code.
int PlatformKeyboardRead(PlatformKeyboard* kb, uint8_t state[kPlatformKeyCount]);
void PlatformKeyboardRelease(PlatformKeyboard* kb);
// The system key state, read without a device; both Enter keys read as PKEY_RETURN.
bool PlatformAsyncKeyDown(int key);

// Joypad: the first attached joystick; null when there is none.
PlatformJoypad* PlatformJoypadCreate(PlatformInput* input);
int PlatformJoypadAcquire(PlatformJoypad* pad);
void PlatformJoypadUnacquire(PlatformJoypad* pad);
// Reads the device's current values into the device; PINPUT_FAIL once it is detached.
int PlatformJoypadPoll(PlatformJoypad* pad);
int PlatformJoypadRead(PlatformJoypad* pad, PlatformJoyState* out);
void PlatformJoypadRelease(PlatformJoypad* pad);
