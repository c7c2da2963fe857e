/*
 * Drives the input layer with a simulated keyboard and joypad and checks which actions come out. A
 * test sets keys, axes or buttons through the platform hooks, calls PollInput, and then reads
 * g_InputAction and the stick variables; nothing changes in them until that poll. InputTest starts
 * and stops the platform around each test and counts the command and release callbacks.
 * ButtonMapSettingsTest covers storing the joypad button map, using a settings folder of its own.
 */
#include "input/input.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "shell/shell.h"
#include "ui/dialog.h"
#include "platform/test_hooks.h"
#include "sequence/test_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

int g_commands = 0;
int g_releases = 0;
// Stands in for the key command handler, so the tests can count how often a poll calls it.
int CountCommand() {
    return ++g_commands;
}
void CountRelease() {
    ++g_releases;
}

// Collects the set entries in ascending order. The expected lists are compared for equality, so
// they must be sorted and complete, including entry 0, which is set for nearly any input.
std::vector<int> HeldActions() {
    std::vector<int> held;
    for (int i = 0; i < kInputActionCount; ++i) {
        if (g_InputAction[i]) held.push_back(i);
    }
    return held;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppOptions options;
        options.headless = true;
        // The options have to be in place before PlatformInit, so that it starts up headless.
        AppSetOptions(options);
        ASSERT_TRUE(PlatformInit());
        MsgBoxClearLog();
        // The hooks, handlers and button map are global and outlive a test, so each test starts
        // from a known state and TearDown undoes the hooks again.
        PlatformInputTestKeyboard(true);
        PlatformInputTestClearKeys();
        InputSetKeyHandlersForTest(CountCommand, CountRelease);
        g_commands = g_releases = 0;
        UiState = UI_NONE;
        ResetJoybuttonOffsets();
    }
    void TearDown() override {
        ReleaseDirectInput();
        PlatformInputTestDetachJoypad();
        PlatformInputTestFailKeyboard(false);
        PlatformInputTestKeyboard(false);
        InputSetKeyHandlersForTest(nullptr, nullptr);
        UiState = UI_NONE;
        PlatformShutdown();
    }
    // The pad is attached before InitDirectInput so that the initialisation finds it. A failed
    // ASSERT in here ends only this helper, not the calling test.
    void Start(bool withJoypad) {
        if (withJoypad) {
            ASSERT_TRUE(PlatformInputTestAttachJoypad());
        }
        ASSERT_EQ(InitDirectInput(), 0);
        ASSERT_EQ(g_pJoypadDevice != nullptr, withJoypad);
    }
    // Replaces the whole set of held keys instead of adding to it, so an empty list lets go of
    // everything. The game sees the change at the next PollInput.
    void Hold(std::initializer_list<int> keys) {
        PlatformInputTestClearKeys();
        for (int k : keys)
            PlatformInputTestSetKey(k, true);
    }
};

struct KeyCase {
    int key;
    // In ascending order, to match HeldActions. Keypad keys can set an action of their own besides
    // the direction: keypad 8 gives 6 and 33, the Up key only 33.
    std::vector<int> actions;
};

// Every key of the action table with the actions it sets.
const KeyCase kKeyCases[] = {
    {PKEY_KP_8, {0, 6, 33}},   {PKEY_UP, {0, 33}},      {PKEY_KP_0, {0, 1, 10}}, {PKEY_KP_5, {0, 4, 8}},
    {PKEY_KP_2, {0, 2, 34}},   {PKEY_RETURN, {0, 7}},   {PKEY_KP_ENTER, {0, 7}}, {PKEY_LCTRL, {45}},
    {PKEY_RCTRL, {45}},        {PKEY_RSHIFT, {0, 46}},  {PKEY_F1 + 4, {0, 39}},  {PKEY_F9, {0, 43}},
    {PKEY_BACKSPACE, {0, 44}}, {PKEY_O, {0, 17}},       {PKEY_TAB, {0, 9}},      {PKEY_X, {0, 30}},
    {PKEY_KP_4, {0, 3, 31}},   {PKEY_KP_6, {0, 5, 32}}, {PKEY_SPACE, {0, 8}},    {PKEY_U, {0, 10}},
    {PKEY_Q, {0, 11}},         {PKEY_A, {0, 12}},       {PKEY_W, {0, 13}},       {PKEY_S, {0, 14}},
    {PKEY_D, {0, 15}},         {PKEY_F, {0, 16}},       {PKEY_R, {0, 18}},       {PKEY_P, {0, 19}},
    {PKEY_Y, {0, 20}},         {PKEY_N, {0, 21}},       {PKEY_M, {0, 22}},       {PKEY_G, {0, 23}},
    {PKEY_H, {0, 24}},         {PKEY_L, {0, 25}},       {PKEY_K, {0, 26}},       {PKEY_C, {0, 27}},
    {PKEY_V, {0, 28}},         {PKEY_Z, {0, 29}},       {PKEY_LEFT, {0, 31}},    {PKEY_RIGHT, {0, 32}},
    {PKEY_DOWN, {0, 34}},      {PKEY_F1, {0, 35}},      {PKEY_F1 + 1, {0, 36}},  {PKEY_F1 + 2, {0, 37}},
    {PKEY_F1 + 3, {0, 38}},    {PKEY_F1 + 5, {0, 40}},  {PKEY_F1 + 6, {0, 41}},  {PKEY_F1 + 7, {0, 42}},
    {PKEY_LSHIFT, {0, 46}},
};

// Keys outside the table, by USB usage number: B, E, I, J, T, digit 1, Esc, F10, keypad 1, keypad 9,
// left Alt.
const int kKeysOutsideTable[] = {5, 8, 12, 13, 23, 30, 41, 67, 89, 97, 226};

TEST_F(InputTest, EachKeySetsItsActions) {
    Start(false);
    for (const KeyCase& c : kKeyCases) {
        Hold({c.key});
        PollInput();
        EXPECT_EQ(HeldActions(), c.actions) << "key " << c.key;
    }
    // Such a key doesn't even set entry 0, so it doesn't count as input at all.
    for (int key : kKeysOutsideTable) {
        Hold({key});
        PollInput();
        EXPECT_TRUE(HeldActions().empty()) << "key " << key;
    }
}

// Without a keyboard device the system key state is read; both Enter keys are then the one Return key.
TEST_F(InputTest, SystemKeyStateWithoutKeyboardDevice) {
    // Must come before Start, as the keyboard device is opened there. Initialisation still
    // succeeds without it, and the same key table has to hold.
    PlatformInputTestFailKeyboard(true);
    Start(false);
    ASSERT_EQ(g_pKeyDevice, nullptr);
    for (const KeyCase& c : kKeyCases) {
        Hold({c.key});
        PollInput();
        EXPECT_EQ(HeldActions(), c.actions) << "key " << c.key;
    }
}

// The command handler runs on each poll while a key is held, so two polls give two commands. The
// release handler runs once, on the first poll that finds nothing held.
TEST_F(InputTest, CommandWhileHeldReleaseOnce) {
    Start(false);
    Hold({PKEY_A});
    PollInput();
    PollInput();
    EXPECT_EQ(g_commands, 2);
    EXPECT_EQ(g_releases, 0);
    Hold({});
    PollInput();
    PollInput();
    PollInput();
    EXPECT_EQ(g_commands, 2);
    EXPECT_EQ(g_releases, 1);

    // Ctrl alone is no input: neither a command nor, after it, a release.
    Hold({PKEY_LCTRL});
    PollInput();
    Hold({});
    PollInput();
    EXPECT_EQ(g_commands, 2);
    EXPECT_EQ(g_releases, 1);
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    Start(false);
    Hold({PKEY_SPACE});
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 8}));
    // The simulated key stays down throughout. Losing the focus clears the actions and counts as a
    // release, and regaining it brings them back without a new key press.
    PlatformInputTestSendFocus(false);
    PollInput();
    EXPECT_TRUE(HeldActions().empty());
    EXPECT_EQ(g_releases, 1);
    PlatformInputTestSendFocus(true);
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 8}));
}

TEST_F(InputTest, StickAxesLaterTestWins) {
    Start(true);
    PlatformInputTestJoyAxis(0, -600); // X
    PlatformInputTestJoyAxis(2, 700);  // Z
    PollInput();
    // X points left and Z right, and both actions are set. The direction variable keeps the result
    // of the later test, 1 for right, while g_JoyStickX still shows the value of X.
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 31, 32}));
    EXPECT_EQ(g_JoyStickDir, 1);
    EXPECT_EQ(g_JoyStickX, -600);
    EXPECT_EQ(g_JoyStickY, 0);
    EXPECT_EQ(g_bJoyStick, 1);

    PlatformInputTestJoyAxis(0, 0);
    // At exactly 500 the axis doesn't count yet, while 501 in either direction would. Rz also
    // feeds g_JoyStickY when the Y axis is at rest.
    PlatformInputTestJoyAxis(2, 500);  // the dead zone's edge
    PlatformInputTestJoyAxis(5, -501); // Rz up
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 33}));
    EXPECT_EQ(g_JoyStickDir, 0);
    EXPECT_EQ(g_JoyStickX, 0);
    EXPECT_EQ(g_JoyStickY, -501);
}

// Analogue triggers rest at the low end of their range; read as stick axes they would hold a direction.
TEST_F(InputTest, AxesRestingAtAnEndAreLeftOut) {
    // Attached directly instead of through Start, because the pad needs the option for axes that
    // rest at an end.
    ASSERT_TRUE(PlatformInputTestAttachJoypad(true));
    ASSERT_EQ(InitDirectInput(), 0);
    PollInput();
    EXPECT_TRUE(HeldActions().empty());
    EXPECT_EQ(g_bJoyStick, 0);
    EXPECT_EQ(g_JoyState.lRz, 0);
    // The axis stays left out even when moved later, while X on the same pad still works.
    PlatformInputTestJoyAxis(5, 1000);
    PlatformInputTestJoyAxis(0, -900);
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 31}));
    EXPECT_EQ(g_JoyStickX, -900);
}

// Only the four single positions have actions. Two bits together, as in 3 or 12, give nothing, not
// even entry 0.
TEST_F(InputTest, HatPositions) {
    Start(true);
    const struct {
        int bits;
        std::vector<int> actions;
    } cases[] = {
        {1, {0, 25}}, {2, {0, 12}}, {4, {0, 16}}, {8, {0, 11, 46}}, {3, {}}, {12, {}}, {0, {}},
    };
    for (const auto& c : cases) {
        PlatformInputTestJoyHat(c.bits);
        PollInput();
        EXPECT_EQ(HeldActions(), c.actions) << "hat " << c.bits;
    }
}

TEST_F(InputTest, ButtonsThroughTheMap) {
    Start(true);
    const struct {
        int button;
        // The action number the button is mapped to. Values such as -1 and 47 name no action, and
        // the button then sets just entry 0.
        int offset; // -2 keeps the default map
        std::vector<int> actions;
    } cases[] = {
        {0, -2, {0, 10}}, {2, -2, {0, 7, 8}}, // the decide button also attacks
        {4, -2, {45}},                        // the Ctrl button alone is no input
        {9, -2, {0, 43}}, {1, 47, {0}},       // out of range: the button does nothing but is input
        {1, -1, {0}},     {1, 17, {0}},       // an action the joypad does not reach
        {1, 26, {0, 26}},
    };
    for (const auto& c : cases) {
        // Undoes the mapping of the case before, so only the button under test can differ from the
        // default map.
        ResetJoybuttonOffsets();
        if (c.offset != -2) g_JoybuttonOffset[c.button] = c.offset;
        PlatformInputTestJoyButton(c.button, true);
        PollInput();
        EXPECT_EQ(HeldActions(), c.actions) << "button " << c.button << " offset " << c.offset;
        EXPECT_EQ(FirstPressedJoyButton(), c.button);
        // Let go without a poll; the next case's poll shows that this button's actions are gone.
        PlatformInputTestJoyButton(c.button, false);
    }
    PollInput();
    EXPECT_EQ(FirstPressedJoyButton(), -1);
}

// While the assignment window is open, buttons reach only the raw button state and entry 0.
TEST_F(InputTest, AssignmentWindowKeepsButtonsRaw) {
    Start(true);
    // By default these two buttons would give actions 26 and 45. With the window open neither may
    // take effect, so a button can be assigned without triggering its old action.
    UiState = UI_JOYPAD;
    PlatformInputTestJoyButton(3, true);
    PlatformInputTestJoyButton(4, true);
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0}));
    EXPECT_EQ(FirstPressedJoyButton(), 3);
}

TEST_F(InputTest, KeyConfigurationHelpers) {
    Start(false);
    Hold({PKEY_P, PKEY_K, PKEY_RETURN});
    PollInput();
    // Return, P and K set actions 7, 19 and 26. The first two are passed over, so the search
    // covers only some of the actions and doesn't simply return the lowest one held.
    EXPECT_EQ(FirstPressedAssignableAction(), 26);
    Hold({PKEY_P, PKEY_F9});
    PollInput();
    EXPECT_EQ(FirstPressedAssignableAction(), 43);
    Hold({PKEY_A});
    PollInput();
    EXPECT_EQ(FirstPressedAssignableAction(), -1);

    EXPECT_STREQ(ActionKeyName(44), "Back Space");
    EXPECT_STREQ(ActionKeyName(45), "Ctrl key");
    // Null covers both an action without a key name and a number outside the table, so callers
    // must check before using the text.
    EXPECT_EQ(ActionKeyName(8), nullptr);
    EXPECT_EQ(ActionKeyName(-1), nullptr);
    EXPECT_EQ(ActionKeyName(47), nullptr);
}

// A poll that reads nothing from the pad (it was unacquired) holds nothing from the earlier poll.
TEST_F(InputTest, UnreadPollHoldsNothing) {
    Start(true);
    PlatformInputTestJoyButton(0, true);
    PlatformInputTestJoyAxis(0, -800);
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 10, 31}));
    // Button and axis stay held in the simulation. The next poll reads nothing and reports a
    // release, but acquires the pad again, so the one after it sees both once more.
    PlatformJoypadUnacquire(g_pJoypadDevice);
    PollInput();
    EXPECT_TRUE(HeldActions().empty());
    EXPECT_EQ(g_bJoyStick, 0);
    EXPECT_EQ(g_JoyStickDir, -1);
    EXPECT_EQ(g_releases, 1);
    PollInput(); // acquired again by the poll before
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 10, 31}));
}

TEST_F(InputTest, LostJoypadIsDroppedAndKeyboardGoesOn) {
    Start(true);
    PlatformInputTestJoyButton(0, true);
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 10}));
    PlatformInputTestJoyAxis(1, 900);
    PollInput();
    EXPECT_EQ(g_bJoyStick, 1);
    // The pad vanishes while its stick is held. The poll that notices this must drop the device,
    // clear the stick and still read the keyboard.
    PlatformInputTestDetachJoypad();
    Hold({PKEY_UP});
    PollInput();
    EXPECT_EQ(g_pJoypadDevice, nullptr);
    EXPECT_EQ(g_bJoyStick, 0); // no stick left held
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 33}));
    PollInput();
    EXPECT_EQ(HeldActions(), (std::vector<int>{0, 33}));
    // Two polls have run since the loss but only one message was shown, so the player isn't told
    // again on each poll.
    ASSERT_EQ(MsgBoxLog().size(), 1u);
    EXPECT_EQ(MsgBoxLog()[0].text, "ジョイパッドが使えなくなりました！ \n他の入力装置を使って下さい。");
    EXPECT_EQ(MsgBoxLog()[0].caption, "VELMORA");
    EXPECT_TRUE(MsgBoxLog()[0].flags & MSGBOX_ICON_ERROR);
}

// Points the settings at a temporary folder, so the tests never touch the user's own
// configuration. The process number in the name keeps test runs at the same time apart.
class ButtonMapSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("velmora_buttonmap_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        // Set before the key is opened, so that the settings path falls inside the temporary
        // folder.
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        Reopen();
    }
    void TearDown() override {
        SettingsCloseKey(g_hRegKey);
        // Without this, the next test's Reopen would close the same key a second time.
        g_hRegKey = nullptr;
        ResetJoybuttonOffsets();
        std::filesystem::remove_all(dir_);
    }
    // Closes and opens the settings again, so what is loaded afterwards has been through the store
    // and not just through the open key.
    void Reopen() {
        if (g_hRegKey) SettingsCloseKey(g_hRegKey);
        g_hRegKey = SettingsOpenKey();
        ASSERT_NE(g_hRegKey, nullptr);
    }
    // Two pointers can't form a list of ints, so the braces choose the range constructor and copy
    // the whole array.
    std::vector<int> Offsets() const { return {g_JoybuttonOffset, g_JoybuttonOffset + kJoyButtonCount}; }
    std::filesystem::path dir_;
};

// The index is the joypad button and the value its action, so button 2 gives action 7.
const std::vector<int> kDefaultMap = {10, 44, 7, 26, 45, 28, 29, 30, 19, 43};

TEST_F(ButtonMapSettingsTest, RoundTripKeepsEveryValue) {
    // Holds a duplicate, the unmapped -1 and the out-of-range 47, since loading must return values
    // as stored. The -1 also has to survive being kept as an unsigned 32-bit number.
    const std::vector<int> map = {7, 7, -1, 47, 0, 46, 29, 30, 19, 10};
    std::copy(map.begin(), map.end(), g_JoybuttonOffset);
    SaveJoybuttonOffsets();
    ResetJoybuttonOffsets();
    Reopen();
    LoadJoybuttonOffsets();
    EXPECT_EQ(Offsets(), map);
}

// Any one value missing gives the default map; a partial map is replaced in the file at once, while
// a start without any value writes nothing.
TEST_F(ButtonMapSettingsTest, MissingValueRestoresDefaults) {
    // Moves the map off the default, so the check shows that the load really restored it.
    g_JoybuttonOffset[0] = 3;
    LoadJoybuttonOffsets(); // no file yet
    EXPECT_EQ(Offsets(), kDefaultMap);
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));

    for (int i = 0; i < kJoyButtonCount; ++i) {
        // Stores nine of the ten values. The load must then discard those nine as well, not just
        // fill in the missing one.
        if (i != 6) SettingsSetDword(g_hRegKey, ("JoybuttonOffset" + std::to_string(i)).c_str(), 1);
    }
    Reopen();
    LoadJoybuttonOffsets();
    EXPECT_EQ(Offsets(), kDefaultMap);
    // Reopened without saving, so the defaults found below were written by the load itself.
    Reopen();
    for (int i = 0; i < kJoyButtonCount; ++i) {
        uint32_t v = 0;
        ASSERT_TRUE(SettingsQueryDword(g_hRegKey, ("JoybuttonOffset" + std::to_string(i)).c_str(), &v));
        EXPECT_EQ(static_cast<int>(v), kDefaultMap[i]) << i;
    }
}

TEST(InputDirectionKeys, ArrowsAndKeypadDirectionsOnly) {
    for (int key : {PKEY_UP, PKEY_DOWN, PKEY_LEFT, PKEY_RIGHT, PKEY_KP_2, PKEY_KP_4, PKEY_KP_6, PKEY_KP_8})
        EXPECT_TRUE(IsDirectionKey(key)) << key;
    // Keypad 0 and 5 are not directions, although their neighbours on the keypad are.
    for (int key : {PKEY_KP_0, PKEY_KP_5, PKEY_RETURN, PKEY_SPACE, PKEY_A, PKEY_F1})
        EXPECT_FALSE(IsDirectionKey(key)) << key;
}

} // namespace
