/*
 * Reads the joypad once per poll and turns sticks, hat and buttons into g_JoypadAction, which
 * MapKeysToActions later merges with the keys. The raw buttons and stick values are kept beside it
 * for the key configuration and the map input. The button map is applied last, because it can
 * still lower the input count that decides entry 0.
 */
#include "input/input.h"

#include "platform/up_calls.h"

#include <cstring>

uint8_t g_JoypadAction[kInputActionCount] = {};
uint8_t g_JoyButton[kJoyButtonCount] = {};
int g_JoyStickDir = -1;
int g_JoyStickX = 0;
int g_JoyStickY = 0;
uint8_t g_bJoyStick = 0;

namespace {

constexpr int kDeadZone = 500;
constexpr int kAcquireTries = 4;
constexpr uint32_t kHatStep = 4500;

// Inputs seen in the current poll; entry 0 is set only when some remain after the button map.
int s_JoyInputCount = 0;

// One stick test: beyond the dead zone sets the action, the direction and the stick value.
void StickTest(bool fired, int action, int dir, int value, int* stick) {
    if (!fired) return;
    g_JoypadAction[action] = 1;
    g_JoyStickDir = dir;
    *stick = value;
    g_bJoyStick = 1;
    ++s_JoyInputCount;
}

// The limits themselves are inside the dead zone: 500 does nothing, while -600 sets the low action
// and stores -600.
void StickAxis(int32_t value, int lowAction, int lowDir, int highAction, int highDir, int* stick) {
    StickTest(value < -kDeadZone, lowAction, lowDir, value, stick);
    StickTest(value > kDeadZone, highAction, highDir, value, stick);
}

} // namespace

int PollJoypad(void*) {
    s_JoyInputCount = 0;
    if (!g_pJoypadDevice) return 0;
    // Cleared before reading, so that a poll that reads nothing (or a pad that stopped working) leaves
    // no button or stick held from an earlier poll.
    std::memset(g_JoypadAction, 0, sizeof(g_JoypadAction));
    std::memset(g_JoyButton, 0, sizeof(g_JoyButton));
    g_JoyStickDir = -1;
    g_JoyStickX = 0;
    g_JoyStickY = 0;
    g_bJoyStick = 0;
    if (PlatformJoypadPoll(g_pJoypadDevice) != PINPUT_OK) {
        for (int i = 0; i < kAcquireTries; ++i) {
            if (PlatformJoypadAcquire(g_pJoypadDevice) != PINPUT_LOST) break;
        }
        // Returns 0 so that PollInput keeps the joypad and tries again next time; only a failed
        // read gives it up.
        return 0;
    }
    int hr = PlatformJoypadRead(g_pJoypadDevice, &g_JoyState);
    if (hr < 0) return hr;

    // Both sticks feed the same actions and the last axis beyond the dead zone wins. With lZ at
    // 800 and lX at -600, actions 32 and 31 are both set, but g_JoyStickX ends as -600 and the
    // direction as left.
    StickAxis(g_JoyState.lZ, 31, 1, 32, 3, &g_JoyStickX);
    StickAxis(g_JoyState.lRz, 33, 0, 34, 2, &g_JoyStickY);
    StickAxis(g_JoyState.lX, 31, 1, 32, 3, &g_JoyStickX);
    StickAxis(g_JoyState.lY, 33, 0, 34, 2, &g_JoyStickY);

    // Hat 0 in hundredths of degrees; diagonals and centred do nothing.
    switch (g_JoyState.rgdwPOV[0] / kHatStep) {
    case 0:
        g_JoypadAction[25] = 1;
        ++s_JoyInputCount;
        break;
    // Integer division picks the case: 9000 / 4500 is 2, while the diagonal 4500 gives 1 and falls
    // to the default.
    case 2:
        g_JoypadAction[12] = 1;
        ++s_JoyInputCount;
        break;
    case 4:
        g_JoypadAction[16] = 1;
        ++s_JoyInputCount;
        break;
    case 6:
        g_JoypadAction[11] = 1;
        g_JoypadAction[46] = 1;
        ++s_JoyInputCount;
        break;
    default:
        break;
    }

    for (int i = 0; i < kJoyButtonCount; ++i) {
        if (g_JoyState.rgbButtons[i] & 0x80) {
            g_JoyButton[i] = 1;
            ++s_JoyInputCount;
        }
    }

    MergeJoypadButtons();
    if (s_JoyInputCount > 0) g_JoypadAction[0] = 1;
    return 0;
}

void MergeJoypadButtons() {
    // While the joypad map is open the buttons set no actions, but g_JoyButton is already filled,
    // so a held button can still be found.
    if (g_UpCalls.JoypadMapOpen()) return;
    for (int i = 0; i < kJoyButtonCount; ++i) {
        int action = g_JoybuttonOffset[i];
        // The range check keeps a stored map value from writing outside the table.
        if (action >= 0 && action < kInputActionCount) g_JoypadAction[action] |= g_JoyButton[i];
    }
    if (g_JoypadAction[7]) g_JoypadAction[8] = 1;
    // A button mapped to 45 does not count as input: held alone the count goes from 1 to 0 and
    // entry 0 stays clear, with a second button it goes from 2 to 1.
    if (g_JoypadAction[45] && s_JoyInputCount > 0) --s_JoyInputCount;
}

void Joypad_ResetState() {
    for (auto& a : g_JoypadAction)
        a = 0;
    for (auto& b : g_JoyButton)
        b = 0;
    g_JoyStickDir = -1;
    g_JoyStickX = g_JoyStickY = 0;
    g_bJoyStick = 0;
    s_JoyInputCount = 0;
}
