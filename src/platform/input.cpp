/*
 * Reads the keyboard and one joystick through SDL, giving keys and buttons as 0x80 while down and
 * axes scaled to -1000..1000. PlatformInputCreate comes first: it starts SDL's joystick support
 * and adds the event watch that keeps s_focus current. While s_focus is false, device reads still
 * succeed but return an idle state. A device is created, acquired, polled and read, then released
 * before the PlatformInput. The test calls swap in a key array, make creation fail, or attach a
 * virtual joystick that the ordinary joypad calls can open like a real one.
 */
#include "platform/input.h"
#include "platform/log.h"
#include "platform/test_hooks.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

// The key codes are SDL's scancodes.
#define SAME_KEY(k) static_assert(static_cast<int>(PKEY_##k) == static_cast<int>(SDL_SCANCODE_##k))
// KeyDownNow and PlatformKeyboardRead index SDL's key array with these codes untranslated, so a
// code that differs must stop the build. A key added to PlatformKey needs its line here.
SAME_KEY(A);
SAME_KEY(C);
SAME_KEY(D);
SAME_KEY(F);
SAME_KEY(G);
SAME_KEY(H);
SAME_KEY(K);
SAME_KEY(L);
SAME_KEY(M);
SAME_KEY(N);
SAME_KEY(O);
SAME_KEY(P);
SAME_KEY(Q);
SAME_KEY(R);
SAME_KEY(S);
SAME_KEY(U);
SAME_KEY(V);
SAME_KEY(W);
SAME_KEY(X);
SAME_KEY(Y);
SAME_KEY(Z);
SAME_KEY(RETURN);
SAME_KEY(BACKSPACE);
SAME_KEY(TAB);
SAME_KEY(SPACE);
SAME_KEY(F1);
SAME_KEY(F9);
SAME_KEY(RIGHT);
SAME_KEY(LEFT);
SAME_KEY(DOWN);
SAME_KEY(UP);
SAME_KEY(KP_ENTER);
SAME_KEY(KP_2);
SAME_KEY(KP_4);
SAME_KEY(KP_5);
SAME_KEY(KP_6);
SAME_KEY(KP_8);
SAME_KEY(KP_0);
SAME_KEY(LCTRL);
SAME_KEY(LSHIFT);
SAME_KEY(RCTRL);
SAME_KEY(RSHIFT);
#undef SAME_KEY

struct PlatformInput {
    bool joystickUp;
};
struct PlatformKeyboard {
    bool acquired;
};
struct PlatformJoypad {
    SDL_Joystick* joy;
    bool acquired;
};

namespace {

// Keys and buttons read as released while the game window does not have the focus, so nothing stays
// held across a focus change.
std::atomic<bool> s_focus{true};
bool s_testKeyboard = false;
uint8_t s_testKeys[kPlatformKeyCount] = {};
bool s_failKeyboard = false;
bool s_failSystem = false;
// While s_virtualJoy is set, the test joystick is attached and open and holds one reference to
// SDL's joystick subsystem.
int s_virtualIndex = -1;
SDL_Joystick* s_virtualJoy = nullptr;

// SDL runs an event watch as the event is added, possibly on another thread, which is why s_focus
// is atomic. The return value of a watch is ignored.
int WatchFocus(void*, SDL_Event* ev) {
    if (ev->type == SDL_WINDOWEVENT) {
        if (ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST) s_focus = false;
        if (ev->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s_focus = true;
    }
    return 1;
}

// The current key state, 1 = down.
const uint8_t* CurrentKeys(int* count) {
    if (s_testKeyboard) {
        *count = kPlatformKeyCount;
        return s_testKeys;
    }
    return SDL_GetKeyboardState(count);
}

// The check against count comes on top of the range check because SDL decides the length of its
// own array.
bool KeyDownNow(int key) {
    if (key < 0 || key >= kPlatformKeyCount || !s_focus) return false;
    int count = 0;
    const uint8_t* keys = CurrentKeys(&count);
    return keys && key < count && keys[key] != 0;
}

// 32767 gives 1000 and 16384 gives 500; -32768 comes to -1000.03, which rounds to -1000.
int32_t ScaleAxis(int16_t v) {
    long r = std::lround(v * 1000.0 / 32767.0);
    return static_cast<int32_t>(std::clamp(r, -1000L, 1000L));
}

uint32_t HatAngle(uint8_t hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    // The centred hat and impossible combinations such as up with down end here.
    default:
        return kPovCentred;
    }
}

// An axis that rested at an end of its range when first seen is a trigger, not a stick: left out.
bool IsRestingAtEnd(SDL_Joystick* joy, int axis) {
    int16_t initial = 0;
    // Without a recorded initial value the axis counts as a stick and stays in use.
    if (!SDL_JoystickGetAxisInitialState(joy, axis, &initial)) return false;
    return initial <= -32000 || initial >= 32000;
}

} // namespace

PlatformInput* PlatformInputCreate() {
    if (s_failSystem) {
        DebugPrintf("PlatformInputCreate: injected failure");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        DebugPrintf("PlatformInputCreate: %s", SDL_GetError());
        return nullptr;
    }
    SDL_AddEventWatch(WatchFocus, nullptr);
    return new PlatformInput{true};
}

void PlatformInputRelease(PlatformInput* input) {
    if (!input) return;
    SDL_DelEventWatch(WatchFocus, nullptr);
    // SDL counts subsystem starts, so this gives back only the reference taken in
    // PlatformInputCreate; a test joystick keeps its own.
    if (input->joystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    delete input;
}

PlatformKeyboard* PlatformKeyboardCreate(PlatformInput* input) {
    if (!input || s_failKeyboard) return nullptr;
    return new PlatformKeyboard{false};
}

int PlatformKeyboardAcquire(PlatformKeyboard* kb) {
    if (!kb) return PINPUT_FAIL;
    kb->acquired = true;
    return PINPUT_OK;
}

void PlatformKeyboardUnacquire(PlatformKeyboard* kb) {
    if (kb) kb->acquired = false;
}

int PlatformKeyboardPoll(PlatformKeyboard* kb) {
    if (!kb) return PINPUT_FAIL;
    return kb->acquired ? PINPUT_OK : PINPUT_LOST;
}

int PlatformKeyboardRead(PlatformKeyboard* kb, uint8_t state[kPlatformKeyCount]) {
    if (!kb || !kb->acquired) return PINPUT_LOST;
    // Clearing first leaves codes beyond SDL's count, and all keys while unfocused, as released.
    std::memset(state, 0, kPlatformKeyCount);
    if (!s_focus) return PINPUT_OK;
    int count = 0;
    const uint8_t* keys = CurrentKeys(&count);
    for (int i = 0; keys && i < count && i < kPlatformKeyCount; ++i)
        state[i] = keys[i] ? 0x80 : 0;
    return PINPUT_OK;
}

void PlatformKeyboardRelease(PlatformKeyboard* kb) {
    delete kb;
}

// Needs no PlatformKeyboard, so acquiring plays no part here, but the focus rule still holds
// through KeyDownNow.
bool PlatformAsyncKeyDown(int key) {
    if (key == PKEY_RETURN || key == PKEY_KP_ENTER)
        return KeyDownNow(PKEY_RETURN) || KeyDownNow(PKEY_KP_ENTER);
    return KeyDownNow(key);
}

// Opens the first device that SDL can open and owns that handle until PlatformJoypadRelease.
// Stopping the joystick subsystem closes handles still open, so release the pad before the input
// system.
PlatformJoypad* PlatformJoypadCreate(PlatformInput* input) {
    if (!input) return nullptr;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        SDL_Joystick* joy = SDL_JoystickOpen(i);
        if (!joy) continue; // a device that cannot be opened is skipped
        return new PlatformJoypad{joy, false};
    }
    return nullptr;
}

int PlatformJoypadAcquire(PlatformJoypad* pad) {
    if (!pad || !SDL_JoystickGetAttached(pad->joy)) return PINPUT_FAIL;
    pad->acquired = true;
    return PINPUT_OK;
}

void PlatformJoypadUnacquire(PlatformJoypad* pad) {
    if (pad) pad->acquired = false;
}

int PlatformJoypadPoll(PlatformJoypad* pad) {
    if (!pad) return PINPUT_FAIL;
    if (!pad->acquired) return PINPUT_LOST;
    // Refreshes the values SDL holds for its joysticks; PlatformJoypadRead then picks them up.
    SDL_JoystickUpdate();
    return PINPUT_OK;
}

int PlatformJoypadRead(PlatformJoypad* pad, PlatformJoyState* out) {
    if (!pad || !SDL_JoystickGetAttached(pad->joy)) return PINPUT_FAIL;
    // Zero means centred for an axis and released for a button, but straight up for a hat, so the
    // hats need their own idle value.
    std::memset(out, 0, sizeof(*out));
    for (uint32_t& pov : out->rgdwPOV)
        pov = kPovCentred;
    if (!s_focus) return PINPUT_OK;
    // The position in this table is SDL's axis number: axis 0 goes to lX, axis 5 to lRz, axes 6
    // and 7 to the sliders. Further axes are dropped.
    int32_t* axes[8] = {&out->lX,  &out->lY,  &out->lZ,           &out->lRx,
                        &out->lRy, &out->lRz, &out->rglSlider[0], &out->rglSlider[1]};
    int nAxes = std::min(SDL_JoystickNumAxes(pad->joy), 8);
    for (int i = 0; i < nAxes; ++i) {
        // A skipped trigger keeps its 0 from the memset and does not move the others: with axis 2
        // left out, axis 3 still lands in lRx.
        if (!IsRestingAtEnd(pad->joy, i)) *axes[i] = ScaleAxis(SDL_JoystickGetAxis(pad->joy, i));
    }
    int nHats = std::min(SDL_JoystickNumHats(pad->joy), 4);
    for (int i = 0; i < nHats; ++i)
        out->rgdwPOV[i] = HatAngle(SDL_JoystickGetHat(pad->joy, i));
    int nButtons = std::min(SDL_JoystickNumButtons(pad->joy), 128);
    for (int i = 0; i < nButtons; ++i)
        out->rgbButtons[i] = SDL_JoystickGetButton(pad->joy, i) ? 0x80 : 0;
    return PINPUT_OK;
}

void PlatformJoypadRelease(PlatformJoypad* pad) {
    if (!pad) return;
    SDL_JoystickClose(pad->joy);
    delete pad;
}

void PlatformInputTestKeyboard(bool on) {
    s_testKeyboard = on;
}

void PlatformInputTestSetKey(int key, bool down) {
    if (key >= 0 && key < kPlatformKeyCount) s_testKeys[key] = down ? 1 : 0;
}

void PlatformInputTestClearKeys() {
    std::memset(s_testKeys, 0, sizeof(s_testKeys));
}
void PlatformInputTestFailKeyboard(bool fail) {
    s_failKeyboard = fail;
}
void PlatformInputTestFailSystem(bool fail) {
    s_failSystem = fail;
}

void PlatformInputTestSendFocus(bool gained) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    // Pushing the event runs WatchFocus at once, so s_focus has changed before the flush. The
    // flush then takes queued window events away, so that the program's event loop does not see
    // this one.
    SDL_PushEvent(&ev);
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

// The device has 6 axes, 10 buttons and 1 hat either way; withTriggers changes only its type. Each
// failure path undoes the steps before it, including the subsystem reference.
bool PlatformInputTestAttachJoypad(bool withTriggers) {
    if (s_virtualJoy) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    SDL_JoystickType type = withTriggers ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    int index = SDL_JoystickAttachVirtual(type, 6, 10, 1);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    s_virtualJoy = SDL_JoystickOpen(index);
    if (!s_virtualJoy) {
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    s_virtualIndex = index;
    // Centred values first, so that no axis counts as resting at an end.
    for (int i = 0; i < 6; ++i)
        SDL_JoystickSetVirtualAxis(s_virtualJoy, i, 0);
    SDL_JoystickUpdate();
    return true;
}

void PlatformInputTestDetachJoypad() {
    if (!s_virtualJoy) return;
    // The handle is closed before its device goes away, and the subsystem reference from attaching
    // is given back last.
    SDL_JoystickClose(s_virtualJoy);
    SDL_JoystickDetachVirtual(s_virtualIndex);
    SDL_JoystickUpdate();
    s_virtualJoy = nullptr;
    s_virtualIndex = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void PlatformInputTestJoyAxis(int axis, int value) {
    if (!s_virtualJoy) return;
    // Inverse of ScaleAxis: 500 becomes 16384, which PlatformJoypadRead turns back into 500.
    long v = std::lround(std::clamp(value, -1000, 1000) * 32767.0 / 1000.0);
    SDL_JoystickSetVirtualAxis(s_virtualJoy, axis, static_cast<int16_t>(v));
}

void PlatformInputTestJoyButton(int button, bool down) {
    if (s_virtualJoy) SDL_JoystickSetVirtualButton(s_virtualJoy, button, down ? 1 : 0);
}

void PlatformInputTestJoyHat(int bits) {
    if (s_virtualJoy) SDL_JoystickSetVirtualHat(s_virtualJoy, 0, static_cast<uint8_t>(bits));
}
