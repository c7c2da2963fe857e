/*
 * Opens the keyboard and joypad, rebuilds g_InputAction on each poll and then tells the map input
 * whether something is held or was just let go. PollInput refreshes the joypad's own table first,
 * remembers entry 0 of the last poll, clears the table and has MapKeysToActions fill it from
 * kKeyTable and the joypad. When the keyboard device is absent or fails, the system key state
 * stands in for it, so one poll uses a single key source for the whole table.
 */
#include "input/input.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/up_calls.h"

#include <cstring>

PlatformInput* g_pDI = nullptr;
PlatformKeyboard* g_pKeyDevice = nullptr;
PlatformJoypad* g_pJoypadDevice = nullptr;
uint8_t g_DIKeyState[kPlatformKeyCount] = {};
PlatformJoyState g_JoyState = {};
uint8_t g_InputAction[kInputActionCount] = {};

namespace {

constexpr int kNoAction = -1;
constexpr int kActionCtrl = 45;
// Re-acquire attempts while a device keeps reporting its input as lost.
constexpr int kAcquireTries = 4;

struct KeyActions {
    int key;
    int action;
    int alsoAction;  // kNoAction when the key sets one action
    bool deviceOnly; // counts only through the keyboard device (the system state folds it into Return)
};

// Several keys may share an action: Return and keypad Enter both set 7, either Shift sets 46.
// Keypad 4 sets 3 and also 31, the action of the left arrow.
const KeyActions kKeyTable[] = {
    {PKEY_KP_0, 1, 10, false},
    {PKEY_KP_2, 2, 34, false},
    {PKEY_KP_4, 3, 31, false},
    {PKEY_KP_5, 4, 8, false},
    {PKEY_KP_6, 5, 32, false},
    {PKEY_KP_8, 6, 33, false},
    {PKEY_RETURN, 7, kNoAction, false},
    {PKEY_KP_ENTER, 7, kNoAction, true},
    {PKEY_SPACE, 8, kNoAction, false},
    {PKEY_TAB, 9, kNoAction, false},
    {PKEY_U, 10, kNoAction, false},
    {PKEY_Q, 11, kNoAction, false},
    {PKEY_A, 12, kNoAction, false},
    {PKEY_W, 13, kNoAction, false},
    {PKEY_S, 14, kNoAction, false},
    {PKEY_D, 15, kNoAction, false},
    {PKEY_F, 16, kNoAction, false},
    {PKEY_O, 17, kNoAction, false},
    {PKEY_R, 18, kNoAction, false},
    {PKEY_P, 19, kNoAction, false},
    {PKEY_Y, 20, kNoAction, false},
    {PKEY_N, 21, kNoAction, false},
    {PKEY_M, 22, kNoAction, false},
    {PKEY_G, 23, kNoAction, false},
    {PKEY_H, 24, kNoAction, false},
    {PKEY_L, 25, kNoAction, false},
    {PKEY_K, 26, kNoAction, false},
    {PKEY_C, 27, kNoAction, false},
    {PKEY_V, 28, kNoAction, false},
    {PKEY_Z, 29, kNoAction, false},
    {PKEY_X, 30, kNoAction, false},
    {PKEY_LEFT, 31, kNoAction, false},
    {PKEY_RIGHT, 32, kNoAction, false},
    {PKEY_UP, 33, kNoAction, false},
    {PKEY_DOWN, 34, kNoAction, false},
    {PKEY_F1 + 0, 35, kNoAction, false},
    {PKEY_F1 + 1, 36, kNoAction, false},
    {PKEY_F1 + 2, 37, kNoAction, false},
    {PKEY_F1 + 3, 38, kNoAction, false},
    {PKEY_F1 + 4, 39, kNoAction, false},
    {PKEY_F1 + 5, 40, kNoAction, false},
    {PKEY_F1 + 6, 41, kNoAction, false},
    {PKEY_F1 + 7, 42, kNoAction, false},
    {PKEY_F9, 43, kNoAction, false},
    {PKEY_BACKSPACE, 44, kNoAction, false},
    {PKEY_LCTRL, kActionCtrl, kNoAction, false},
    {PKEY_RCTRL, kActionCtrl, kNoAction, false},
    {PKEY_LSHIFT, 46, kNoAction, false},
    {PKEY_RSHIFT, 46, kNoAction, false},
};

// Actions whose joypad entry reaches the table.
bool IsMergedAction(int a) {
    // Left out are 1 to 6, 17 and 35 to 42. A joypad button mapped to 35 therefore sets no action
    // 35 here, yet it still raises entry 0.
    return a == 0 || (a >= 7 && a <= 16) || (a >= 18 && a <= 34) || (a >= 43 && a <= 46);
}

// Entry 0 of the previous poll; non-zero means a release is still to be reported once nothing is
// held.
uint8_t s_PrevInput = 0;
int (*s_keyCommand)() = nullptr; // test handlers; null calls the map input dispatch
void (*s_keyRelease)() = nullptr;

// The joypad is released on its first failed read and never reopened, so this shows once.
void ReportJoypadLost() {
    PlatformMessageBox(true, "ジョイパッドが使えなくなりました！ \n他の入力装置を使って下さい。", "VELMORA",
                       MSGBOX_OK | MSGBOX_ICON_ERROR);
}

// Stops at the first result other than PINPUT_LOST, be it success or another error. The caller has
// checked that the device exists.
void ReacquireKeyboard() {
    for (int i = 0; i < kAcquireTries; ++i) {
        if (PlatformKeyboardAcquire(g_pKeyDevice) != PINPUT_LOST) break;
    }
}

} // namespace

bool IsDirectionKey(int key) {
    for (const KeyActions& k : kKeyTable)
        if (k.key == key) {
            const auto direction = [](int a) { return a >= 31 && a <= 34; };
            // Both actions are tested because keypad 4 has 3 as its first action and 31 only as
            // its second. kNoAction is -1 and falls outside the range by itself.
            return direction(k.action) || direction(k.alsoAction);
        }
    return false;
}

void InputSetKeyHandlersForTest(int (*keyCommand)(), void (*keyRelease)()) {
    s_keyCommand = keyCommand;
    s_keyRelease = keyRelease;
}

// A missing keyboard or joypad is no failure. A negative code from the joypad still leaves the
// input system and the keyboard open for use.
int InitDirectInput(void*) {
    g_pDI = PlatformInputCreate();
    if (!g_pDI) {
        OutputDebugString("InitDirectInput DirectInput8Create  ERROR！\n");
        return PINPUT_FAIL;
    }
    g_pKeyDevice = PlatformKeyboardCreate(g_pDI);
    if (!g_pKeyDevice) {
        OutputDebugString("InitDirectInput GUID_SysKeyboard  ERROR！\n");
    } else {
        PlatformKeyboardAcquire(g_pKeyDevice);
    }
    g_pJoypadDevice = PlatformJoypadCreate(g_pDI);
    if (!g_pJoypadDevice) {
        OutputDebugString("ジョイパッドがありません！\n");
        return 0;
    }
    int hr = PlatformJoypadAcquire(g_pJoypadDevice);
    if (hr < 0) {
        // A joypad that cannot be prepared is not used.
        PlatformJoypadRelease(g_pJoypadDevice);
        g_pJoypadDevice = nullptr;
        return hr;
    }
    return 0;
}

void AcquireKeyDevice() {
    if (g_pKeyDevice) PlatformKeyboardAcquire(g_pKeyDevice);
}

void AcquireJoypadDevice() {
    if (g_pJoypadDevice) PlatformJoypadAcquire(g_pJoypadDevice);
}

void ReleaseDirectInput() {
    if (g_pKeyDevice) PlatformKeyboardUnacquire(g_pKeyDevice);
    if (g_pJoypadDevice) PlatformJoypadUnacquire(g_pJoypadDevice);
    // The devices go before the input system they were created from. The nulled pointers make
    // later polls read the system key state and skip the joypad.
    PlatformKeyboardRelease(g_pKeyDevice);
    g_pKeyDevice = nullptr;
    PlatformJoypadRelease(g_pJoypadDevice);
    g_pJoypadDevice = nullptr;
    PlatformInputRelease(g_pDI);
    g_pDI = nullptr;
}

int PollInput(void* window) {
    if (g_pJoypadDevice && PollJoypad(window) < 0) {
        PlatformJoypadRelease(g_pJoypadDevice);
        // Nulled before the keys are mapped, so this same poll already leaves the joypad out of
        // the merge.
        g_pJoypadDevice = nullptr;
        ReportJoypadLost();
    }
    // Must be taken before the table is cleared, or the change from held to released would be
    // lost.
    s_PrevInput = g_InputAction[0];
    std::memset(g_InputAction, 0, sizeof(g_InputAction));
    if (!g_pKeyDevice) {
        MapKeysToActions(false);
        return 0;
    }
    if (PlatformKeyboardPoll(g_pKeyDevice) == PINPUT_OK) {
        if (PlatformKeyboardRead(g_pKeyDevice, g_DIKeyState) == PINPUT_OK) {
            MapKeysToActions(true);
        } else {
            PlatformKeyboardAcquire(g_pKeyDevice);
            MapKeysToActions(false);
        }
    } else {
        ReacquireKeyboard();
        MapKeysToActions(false);
    }
    return 0;
}

// Only sets entries and never clears them, so the caller empties g_InputAction first.
void MapKeysToActions(bool stateValid) {
    for (const KeyActions& k : kKeyTable) {
        bool down;
        if (stateValid) {
            down = (g_DIKeyState[k.key] & 0x80) != 0;
        } else {
            down = !k.deviceOnly && PlatformAsyncKeyDown(k.key);
        }
        if (!down) continue;
        g_InputAction[k.action] = 1;
        if (k.alsoAction != kNoAction) g_InputAction[k.alsoAction] = 1;
        // Ctrl alone sets entry 45 but leaves entry 0 at 0, so no command is dispatched; Ctrl with
        // the up arrow sets 45, 33 and 0.
        if (k.action != kActionCtrl) g_InputAction[0] = 1;
    }
    if (g_pJoypadDevice) {
        for (int a = 0; a < kInputActionCount; ++a) {
            // ORed so that an idle joypad does not clear what a key has set. Entry 0 is merged
            // too, which lets the joypad alone trigger the dispatch.
            if (IsMergedAction(a)) g_InputAction[a] |= g_JoypadAction[a];
        }
    }
    // The release handler runs once when entry 0 falls to 0, the command handler on every poll
    // while it is set.
    if (s_PrevInput && !g_InputAction[0]) {
        (s_keyRelease ? s_keyRelease : g_UpCalls.KeyRelease)();
        // Keeps a further call before the next PollInput from reporting the same release twice.
        s_PrevInput = 0;
    } else if (g_InputAction[0]) {
        (s_keyCommand ? s_keyCommand : g_UpCalls.KeyCommand)();
    }
}

void Input_ResetState() {
    for (auto& k : g_DIKeyState)
        k = 0;
    g_JoyState = {};
    for (auto& a : g_InputAction)
        a = 0;
    // Cleared along with entry 0, so keys held before the reset cause no release call afterwards.
    s_PrevInput = 0;
    Joypad_ResetState();
    ResetJoybuttonOffsets();
}
