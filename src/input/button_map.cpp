#include "input/input.h"
#include "platform/settings.h"

#include <cstdio>

int g_JoybuttonOffset[kJoyButtonCount] = {10, 44, 7, 26, 45, 28, 29, 30, 19, 43};

namespace {

constexpr int kDefaultOffsets[kJoyButtonCount] = {10, 44, 7, 26, 45, 28, 29, 30, 19, 43};
// The order in which held keys are offered to the key-configuration screen.
constexpr int kAssignOrder[] = {26, 7, 44, 10, 45, 28, 29, 30, 43, 19};

struct ActionName {
    int action;
    const char* name;
};
constexpr ActionName kActionNames[] = {
    {7, "Return key"}, {10, "U key"}, {19, "P key"},  {26, "K key"},      {28, "V key"},
    {29, "Z key"},     {30, "X key"}, {43, "F9 key"}, {44, "Back Space"}, {45, "Ctrl key"},
};

// "JoybuttonOffset%d" value names.
void OffsetName(int i, char (&name)[32]) {
    std::snprintf(name, sizeof(name), "JoybuttonOffset%d", i);
}

} // namespace

// Reads the ten values in order; when any one is missing all ten become the defaults. Defaults that
// replace a partial map are written back at once; with no value stored, nothing is written until
// shut-down (a start-up that fails leaves no settings behind).
void LoadJoybuttonOffsets() {
    if (!g_hRegKey) return;
    int read[kJoyButtonCount];
    int present = 0;
    for (int i = 0; i < kJoyButtonCount; ++i) {
        char name[32];
        OffsetName(i, name);
        uint32_t value = 0;
        if (SettingsQueryDword(g_hRegKey, name, &value)) {
            read[i] = static_cast<int32_t>(value);
            ++present;
        }
    }
    if (present == kJoyButtonCount) {
        for (int i = 0; i < kJoyButtonCount; ++i)
            g_JoybuttonOffset[i] = read[i];
        return;
    }
    ResetJoybuttonOffsets();
    if (present > 0) SaveJoybuttonOffsets();
}

void SaveJoybuttonOffsets() {
    if (!g_hRegKey) return;
    for (int i = 0; i < kJoyButtonCount; ++i) {
        char name[32];
        OffsetName(i, name);
        SettingsSetDword(g_hRegKey, name, static_cast<uint32_t>(g_JoybuttonOffset[i]));
    }
}

void ResetJoybuttonOffsets() {
    for (int i = 0; i < kJoyButtonCount; ++i)
        g_JoybuttonOffset[i] = kDefaultOffsets[i];
}

int FirstPressedJoyButton() {
    for (int i = 0; i < kJoyButtonCount; ++i) {
        if (g_JoyButton[i]) return i;
    }
    return -1;
}

int FirstPressedAssignableAction() {
    for (int action : kAssignOrder) {
        if (g_InputAction[action]) return action;
    }
    return -1;
}

const char* ActionKeyName(int action) {
    for (const ActionName& n : kActionNames) {
        if (n.action == action) return n.name;
    }
    return nullptr;
}
