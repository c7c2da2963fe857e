// The settings screens in the whole game, headless: the title's sound and screen window changes the
// volumes and the window size, and the next start has them; on the map the system, display and manual
// menus, a manual page and the joypad window open from their keys. Frames go to build/shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "audio/audio.h"
#include "game/map.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "sequence/logic_tick.h"
#include "shell/shell.h"
#include "support/game_reset.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/dialog.h"
#include "ui/settings_menu.h"

namespace {

// Both tests start the shell headless, drive it with posted mouse events or held keys, run frames,
// and then read the game's globals to see what changed. The first starts the shell twice in one
// process with a state reset between, and expects the second start to bring back what the first
// one saved. The second walks through the map's menus, where a key press relies on the UiState
// left by the one before it. Of the screenshots, only the writing is checked.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A left click at logical (x, y), held over a few frames so that the screen sees it.
void ClickAt(ShellHeadless& shell, int x, int y) {
    WinEvent ev;
    // Events carry window pixels, so logical coordinates are scaled: at a draw scale of 1.5, x 100
    // is posted as 150. The move goes before the press so that the pointer is already in place
    // when the button goes down.
    ev.x = int(float(x) * g_fDrawScale);
    ev.y = int(float(y) * g_fDrawScale);
    ev.msg = WinMsg::MouseMove;
    shell.Post(ev);
    ev.msg = WinMsg::LButtonDown;
    shell.Post(ev);
    shell.RunFrames(3);
    ev.msg = WinMsg::LButtonUp;
    shell.Post(ev);
    shell.RunFrames(3);
}

void ClientSize(int* w, int* h) {
    PlatformGetClientSize(w, h);
}

TEST(SequenceSettings, TheTitlesSoundAndScreenWindowIsKeptOverARestart) {
    ShellHeadless shell;
    ResetAllGameState();
    ASSERT_TRUE(shell.Start());
    ASSERT_TRUE(Until(
        shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600));
    Hold(shell, KEY_RETURN, 60, 60);
    ASSERT_EQ(GameSubStep, SUB_TITLEMENU);
    // The window is entered by setting the sub-step directly, not by picking its row in the menu.
    GameSubStep = SUB_SOUNDSCREEN;
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_sound_window.png")));

    const int cx = g_iLogicalW / 2, t = TopBarHeight;
    // 60 pixels along give 25 and 192 give 80, so one volume step is 2.4 logical pixels, counted
    // from cx - 118.
    ClickAt(shell, cx - 118 + 60, t + 112);  // music at a quarter
    ClickAt(shell, cx - 118 + 192, t + 176); // effects at 80
    EXPECT_EQ(g_BGMVOL, 25);
    EXPECT_EQ(g_SOUNDVOL, 80);
    // The audio layer gets the setting divided by 30, so 80 becomes about 2.67 and values above 1
    // are expected.
    EXPECT_FLOAT_EQ(GetBgmVolume(), 25 / 30.0f);
    EXPECT_FLOAT_EQ(GetSeVolume(), 80 / 30.0f);
    EXPECT_EQ(GameSubStep, SUB_SOUNDSCREEN);
    // Unlike the two volume clicks, picking a size also closes the window.
    ClickAt(shell, cx, t + 330); // "1920 * 1080"
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    shell.Pump();
    int w = 0, h = 0;
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1920);
    // Written when the window closed, before any quit.
    const std::string text = ReadAll(SettingsFilePath());
    for (const char* name : {"BGMVOL=25", "SOUNDVOL=80", "SCREEN_SIZE_X=1920", "SCREEN_SIZE_Y=1080"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_title_1920.png")));
    EXPECT_EQ(shell.Stop(), 0);

    // Globals outlive the shell within one process; without a reset, leftover values could satisfy
    // the checks below.
    ResetAllGameState();
    ASSERT_TRUE(shell.Start());
    EXPECT_EQ(g_BGMVOL, 25);
    EXPECT_EQ(g_SOUNDVOL, 80);
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(shell.Stop(), 0);
    ResetAllGameState();
}

TEST(SequenceSettings, MapScreenMenusOpenFromTheirKeys) {
    ShellHeadless shell;
    ResetAllGameState();
    ASSERT_TRUE(shell.Start());
    ASSERT_TRUE(Until(
        shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600));
    Hold(shell, KEY_RETURN, 150, 60);
    Hold(shell, KEY_RETURN, 150, 60);
    ASSERT_TRUE(Until(
        shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
    // Return dismisses whatever talk or window is open on arrival. The limit of eight presses lets
    // a stuck window fail at the assertion instead of looping forever.
    for (int i = 0; i < 8 && (UiState != UI_NONE || TalkTimer != 0); ++i)
        Hold(shell, KEY_RETURN, 60, 60);
    ASSERT_EQ(UiState, UI_NONE);

    Hold(shell, PKEY_G, 60, 60);
    ASSERT_EQ(UiState, UI_SYSTEMMENU);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_system_menu.png")));
    // H is pressed with the system menu open and M with the display menu open, so a failed step
    // ends the test.
    Hold(shell, PKEY_H, 60, 60);
    ASSERT_EQ(UiState, UI_DISPLAYMENU);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_display_menu.png")));
    Hold(shell, PKEY_M, 60, 60);
    ASSERT_EQ(UiState, UI_MANUAL);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_manual_menu.png")));
    Hold(shell, KEY_RETURN, 60, 60);
    EXPECT_EQ(ManualPage, 0);
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_manual_page.png")));
    Hold(shell, PKEY_BACKSPACE, 60, 60);
    // -1 means that no page is open; one Backspace leaves both the page and the manual.
    EXPECT_EQ(ManualPage, -1);
    EXPECT_EQ(UiState, UI_NONE);

    // This window and the next are put up by writing UiState, so their drawing is exercised but no
    // key that opens them.
    UiState = UI_JOYPAD;
    JoyAssignSlot = -1;
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_joypad_window.png")));
    UiState = UI_SOUNDSCREEN;
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("settings_sound_window_map.png")));
    EXPECT_EQ(shell.Stop(), 0);
    ResetAllGameState();
}

} // namespace
