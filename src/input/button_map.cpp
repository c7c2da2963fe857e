#include "input/input.h"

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

} // namespace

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
