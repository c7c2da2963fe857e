/*
 * Drives the whole game shell headlessly and checks start, quit, window sizes, hot keys, audio and
 * device loss. A test builds a ShellHeadless, calls Start, feeds it keys or window messages, and
 * mostly finishes with Stop. Messages such as SysCommand, Resize and Activate are followed by Pump
 * before their results are checked. Much of the game's state lives in globals such as
 * g_SCREEN_SIZE_X and g_MoviePlaying, which the tests read and sometimes set, so a value set by
 * hand is put back before the next step.
 */
#include "sequence/logic_tick.h"
#include "game/states.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/input.h"
#include "audio/audio.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "render/display_device.h"
#include "render/movie.h"
#include "app/app.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
void ClientSize(int* w, int* h) {
    PlatformGetClientSize(w, h);
}

void BackBuffer(int* w, int* h) {
    DisplayGetBackBufferSize(w, h);
}

// Counts the logged boxes whose whole text equals the argument; each comparison adds 0 or 1. A
// test that expects 1 therefore fails both when the box is absent and when it was shown twice.
size_t BoxesWithText(const char* text) {
    size_t n = 0;
    for (const auto& r : MsgBoxLog())
        n += r.text == text;
    return n;
}

// A file that cannot be opened gives an empty string, so the caller's searches fail with a message
// instead of a crash.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

TEST(ShellGame, StartsCentredRunsFramesAndWritesSettingsAtQuit) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(PlatformWindowExists());
    int w = 0, h = 0;
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    PlatformRect r;
    PlatformGetWindowRect(&r);
    // On the 1920 x 1080 desktop the centred window starts 320 from the left and 60 from the top.
    EXPECT_EQ(r.left, (1920 - 1280) / 2);
    EXPECT_EQ(r.top, (1080 - 960) / 2);
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(game.RunFrames(5), 5);
    game.ReadBackBuffer(&w, &h);
    EXPECT_EQ(w, 1280);
    // With the drawing discarded the frame is the clear colour, opaque black.
    EXPECT_EQ(game.PixelArgb(640, 480), 0xFF000000u);
    std::string png = game.Home() + "/frame.png";
    EXPECT_TRUE(game.WritePng(png));
    EXPECT_GT(fs::file_size(png), 0u);

    // The volume of 60 has to survive the whole round trip: from this key into the settings at
    // Stop, and back into g_BGMVOL at the second Start.
    game.PressKey(KEY_5);
    EXPECT_EQ(g_BGMVOL, 60);
    EXPECT_EQ(game.Stop(), 0);
    EXPECT_FALSE(PlatformWindowExists());
    // Read only after Stop, since the settings are written at quit. The same ShellHeadless serves
    // the second Start, which therefore finds this file.
    std::string text = ReadAll(SettingsFilePath());
    for (const char* name : {"BGMVOL=60", "SOUNDVOL=60", "SCREEN_SIZE_X=1280", "SCREEN_SIZE_Y=960"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
    // The values are left open and only the ten names are checked. The equals sign makes each
    // search match a complete name, not the beginning of a longer one.
    for (int i = 0; i < 10; ++i) {
        std::string name = "JoybuttonOffset" + std::to_string(i) + "=";
        EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
    }

    // The next start reads them back.
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(g_BGMVOL, 60);
    EXPECT_EQ(g_SOUNDVOL, 60);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, StoredScreenSizeTooSmallIsClampedButASmallDisplayStillEnds) {
    {
        ShellHeadless game;
        game.DiscardDraws(true);
        // An ofstream creates no folders, so the folder comes first. The temporary stream closes
        // at the end of its statement, so the text is in the file before Start reads it.
        fs::create_directories(game.ConfigDir() + "/Zavaduva");
        std::ofstream(SettingsFilePath()) << "SCREEN_SIZE_X=640\nSCREEN_SIZE_Y=480\n";
        ASSERT_TRUE(game.Start());
        int w = 0, h = 0;
        BackBuffer(&w, &h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 800);
        EXPECT_EQ(game.Stop(), 0);
    }
    {
        ShellHeadless game;
        game.DiscardDraws(true);
        // Here the desktop itself is below 1280 x 800 both ways, so raising the size cannot help:
        // Start fails with code 1 after one box and leaves neither window nor display.
        AppOptions o = ShellHeadless::DefaultOptions();
        o.desktopWidth = 1024;
        o.desktopHeight = 768;
        EXPECT_FALSE(game.Start(o));
        EXPECT_EQ(game.StartExitCode(), 1);
        EXPECT_EQ(BoxesWithText("横 1280 以上、縦 800 以上の画面サイズが必要です！"), 1u);
        EXPECT_FALSE(PlatformWindowExists());
        EXPECT_FALSE(DisplayExists());
    }
}

TEST(ShellGame, InputAndAudioFailuresOnlyWarn) {
    ShellHeadless game;
    game.DiscardDraws(true);
    AppOptions o = ShellHeadless::DefaultOptions();
    // The audio fault travels in the options, but the input fault is a switch outside them. It is
    // turned off right after Start so that it does not reach later starts.
    o.faults = FAULT_AUDIO_DEVICE;
    PlatformInputTestFailSystem(true);
    ASSERT_TRUE(game.Start(o));
    PlatformInputTestFailSystem(false);
    EXPECT_EQ(BoxesWithText("入力装置の設定に失敗しました！\n通常のデバイスのみの動作になります！\nキーボード"
                            "とジョイパッドの接続をご確認ください。"),
              1u);
    EXPECT_EQ(BoxesWithText("BGM失敗！ 音源なしで開始します。\nサウンド装置の接続と設定をご確認ください！"),
              1u);
    EXPECT_EQ(g_BgmStatus, 0);
    EXPECT_EQ(game.RunFrames(3), 3);
    game.PressKey(KEY_0); // music toggle without audio: nothing breaks
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, CloseAsksWhenWindowedOnly) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    MsgBoxClearLog();
    // The answer is queued first because the question is asked and answered inside Pump. The log
    // was cleared above, so entry 0 is this question.
    game.QueueAnswer(MSGBOX_ANSWER_NO);
    game.SysCommand(SYSCMD_CLOSE);
    game.Pump();
    EXPECT_TRUE(game.Running());
    ASSERT_EQ(MsgBoxLog().size(), 1u);
    const MsgBoxRecord& box = MsgBoxLog()[0];
    EXPECT_EQ(box.text, "ゲームを終了しますか？");
    EXPECT_EQ(box.caption, "VELMORA");
    EXPECT_EQ(box.flags, unsigned(MSGBOX_YESNO | MSGBOX_ICON_INFO | MSGBOX_DEFAULT_2));
    EXPECT_TRUE(box.owned);

    game.QueueAnswer(MSGBOX_ANSWER_YES);
    game.SysCommand(SYSCMD_CLOSE);
    game.Pump();
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.Stop(), 0);

    // Full screen closes at once.
    ASSERT_TRUE(game.Start());
    game.PressKey(KEY_ESCAPE);
    ASSERT_EQ(g_bWindowed, 0);
    EXPECT_TRUE(PlatformIsWindowFullScreen());
    // Cleared so that the empty log below proves that no question was asked.
    MsgBoxClearLog();
    game.SysCommand(SYSCMD_CLOSE);
    game.Pump();
    EXPECT_FALSE(game.Running());
    EXPECT_TRUE(MsgBoxLog().empty());
}

TEST(ShellGame, WindowSizeRule) {
    struct Case {
        int w, h;
        int wantW, wantH;
    };
    // The expected sizes are at least 1280 x 800 with a shape from 4:3 to 16:9, reached by
    // enlarging the side that is too short. 2000 x 800 is too wide, so its height becomes 2000 * 9
    // / 16 = 1125. 1400 x 1300 is too tall, so its width becomes 1300 * 4 / 3 = 1733 without the
    // fraction. 1920 x 1080 is exactly 16:9 and stays.
    const Case cases[] = {
        {1000, 700, 1280, 800}, {2000, 800, 2000, 1125},  {1280, 1200, 1600, 1200},
        {1280, 800, 1280, 800}, {1920, 1080, 1920, 1080}, {1400, 1300, 1733, 1300},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        ApplyWindowSizeRule(SIZE_RESTORED, &w, &h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
        // The rule writes through its pointers, so the inputs are restored before the second call.
        // A maximized size is kept even when it is below the minimum, as 1000 x 700 is.
        w = c.w, h = c.h;
        ApplyWindowSizeRule(SIZE_MAXIMIZED, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }

    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    // After Pump the window, the stored screen size and the back buffer must all agree on the
    // corrected size.
    game.Resize(1000, 700);
    game.Pump();
    int w = 0, h = 0;
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1280);
    EXPECT_EQ(g_SCREEN_SIZE_Y, 800);
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);

    // Maximized: the device takes the whole size, not stored as the screen size.
    game.SysCommand(SYSCMD_MAXIMIZE);
    game.Pump();
    EXPECT_EQ(g_MaximizeState, 1);
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1280);

    // A minimized size changes nothing.
    game.Resize(0, 0, SIZE_MINIMIZED);
    game.Pump();
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, HotKeysOnlyWhileActive) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    // One press gives 60 in the first test. With the step of 10 that KEY_6 shows below, five
    // presses reach 100 and the last two must stop there.
    for (int i = 0; i < 7; ++i)
        game.PressKey(KEY_5);
    EXPECT_EQ(g_BGMVOL, 100);
    EXPECT_EQ(g_SOUNDVOL, 100);
    game.PressKey(KEY_6);
    EXPECT_EQ(g_BGMVOL, 90);

    game.PressKey(KEY_1);
    int w = 0, h = 0;
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    game.PressKey(KEY_3);
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    game.PressKey(KEY_4); // nothing
    ClientSize(&w, &h);
    EXPECT_EQ(w, 1280);

    // During a movie the size keys do nothing.
    g_MoviePlaying = 1;
    game.PressKey(KEY_2);
    g_MoviePlaying = -1;
    ClientSize(&w, &h);
    EXPECT_EQ(h, 800);

    // Inactive: no frames and no hot keys.
    game.Activate(false);
    game.Pump();
    EXPECT_EQ(g_bActive, 0);
    EXPECT_EQ(g_AudioState.pauseState, 1); // the music is paused
    // RunFrames returns the number of frames that ran, so 0 means that none ran although one was
    // asked for.
    EXPECT_EQ(game.RunFrames(1, 50), 0);
    game.PressKey(KEY_6);
    EXPECT_EQ(g_BGMVOL, 90);
    game.Activate(true);
    game.Pump();
    EXPECT_EQ(g_AudioState.pauseState, 0);
    EXPECT_EQ(game.RunFrames(2), 2);

    // Full screen: the size keys do nothing either.
    game.PressKey(KEY_ESCAPE);
    ASSERT_EQ(g_bWindowed, 0);
    int bw = 0, bh = 0;
    BackBuffer(&bw, &bh);
    // In a window this key gives 1280 x 800, so an unchanged back buffer shows that it was
    // refused.
    game.PressKey(KEY_3);
    int bw2 = 0, bh2 = 0;
    BackBuffer(&bw2, &bh2);
    EXPECT_EQ(bw2, bw);
    EXPECT_EQ(bh2, bh);
    // And Esc again returns to a 1280 x 960 window.
    game.PressKey(KEY_ESCAPE);
    EXPECT_EQ(g_bWindowed, 1);
    ClientSize(&w, &h);
    // The window was 1280 x 800 before full screen, so Esc does not bring the earlier height back.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, CursorHiddenOnlyInFullScreen) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    game.MouseMove(10, 10);
    game.Pump();
    EXPECT_TRUE(PlatformIsCursorShown());
    EXPECT_EQ(g_bMouseInside, 1);
    game.PressKey(KEY_ESCAPE);
    game.MouseMove(12, 12);
    game.Pump();
    EXPECT_FALSE(PlatformIsCursorShown());
    int w = 0, h = 0;
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    WinEvent leave;
    leave.msg = WinMsg::MouseLeave;
    game.Post(leave);
    game.Pump();
    EXPECT_EQ(g_bMouseInside, 0);
    EXPECT_EQ(game.Stop(), 0);
    // Stop must show the cursor again even when the game ends in full screen.
    EXPECT_TRUE(PlatformIsCursorShown());
}

TEST(ShellGame, DeviceLossWaitsThenResets) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(game.RunFrames(1), 1);
    // A loss of 6 outlasts the two passes below and is over within the next three frames, at the
    // cost of exactly one reset.
    DisplaySimulateLoss(6);
    uint32_t before = PlatformTimeMs();
    // While the device stays lost nothing is presented; each idle pass waits 100 ms.
    EXPECT_EQ(game.RunFrames(1, 2), 0);
    EXPECT_EQ(g_bDeviceLost, 1);
    EXPECT_GE(PlatformTimeMs() - before, 100u);
    EXPECT_EQ(game.RunFrames(3), 3);
    EXPECT_EQ(g_bDeviceLost, 0);
    EXPECT_EQ(DisplayResetCount(), 1u);
    int w = 0, h = 0;
    BackBuffer(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);

    // While lost, size messages are ignored.
    DisplaySimulateLoss(100);
    game.RunFrames(1, 1);
    ASSERT_EQ(g_bDeviceLost, 1);
    // 1600 x 1200 is a size the window rule accepts unchanged, so a handled message would store
    // 1600; the width still being 1280 shows that it was ignored.
    game.Resize(1600, 1200);
    game.Pump();
    EXPECT_EQ(g_SCREEN_SIZE_X, 1280);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, AnimationAccumulatorDropsTheExcess) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    game.Pump();
    // From 0, one short frame must add exactly the time that passed, without reaching the 32 ms of
    // a tick.
    g_AnimAccum = 0;
    uint32_t t = PlatformTimeMs();
    ASSERT_EQ(game.RunFrames(1), 1);
    int dt = static_cast<int>(PlatformTimeMs() - t);
    EXPECT_GE(dt, 1); // the frame's own 1 ms sleep
    EXPECT_EQ(g_AnimAccum, dt);
    // Two frames past 32 ms are two animation ticks; the second clock moves once per two.
    int clock2 = g_AnimClock2;
    for (int i = 0; i < 2; ++i) {
        // The frame adds at least 1 ms, so the sum is 33 or more; ending at 0 instead of 1 shows
        // that the rest is dropped, not carried over.
        g_AnimAccum = 32;
        ASSERT_EQ(game.RunFrames(1), 1);
        EXPECT_EQ(g_AnimAccum, 0);
    }
    EXPECT_EQ(g_AnimClock2, clock2 + 1);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, SecondStartRaisesTheRunningWindowAndExitsZero) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    // Without a display the program could not run as a first instance, so exit code 0 shows that
    // it stopped at the instance lock.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + PlatformProgramDir() + "/velmora' 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The running game has not stepped while system() waited, so this count is taken before it can
    // see the request. One request must raise the window once, however many frames follow.
    uint32_t raised = PlatformRaiseCount();
    game.RunFrames(300);
    EXPECT_EQ(PlatformRaiseCount(), raised + 1);
    EXPECT_EQ(game.Stop(), 0);
}

TEST(ShellGame, ADisplayErrorEndsTheGameThroughItsOwnShutDown) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.RunFrames(2), 2);
    // As when another program destroys the window: the game shuts down as after a close.
    PlatformTestDisplayError();
    // The bound turns a game that never ends into a failed check instead of a hang.
    for (int i = 0; i < 1000 && game.Step(); ++i) {}
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.Stop(), 0);
    EXPECT_FALSE(PlatformWindowExists());
    EXPECT_FALSE(DisplayExists());
}

TEST(ShellGame, FullScreenAndWindowSizeRefusedWhileTheManualOrAMovieShows) {
    ShellHeadless game;
    game.DiscardDraws(true);
    ASSERT_TRUE(game.Start());
    int w0 = 0, h0 = 0, w = 0, h = 0;
    ClientSize(&w0, &h0);
    // The state is set directly, without opening the manual, and is reset before the movie case so
    // that each refusal has a single cause.
    UiState = UI_MANUAL;
    game.PressKey(KEY_ESCAPE);
    EXPECT_EQ(g_bWindowed, 1);
    UiState = UI_NONE;
    g_MoviePlaying = 1;
    game.PressKey(KEY_ESCAPE);
    EXPECT_EQ(g_bWindowed, 1);
    game.PressKey(KEY_1);
    g_MoviePlaying = -1;
    ClientSize(&w, &h);
    EXPECT_EQ(w, w0);
    EXPECT_EQ(h, h0);
    // Neither showing: Esc switches to full screen and back.
    game.PressKey(KEY_ESCAPE);
    EXPECT_EQ(g_bWindowed, 0);
    EXPECT_TRUE(PlatformIsWindowFullScreen());
    game.PressKey(KEY_ESCAPE);
    EXPECT_EQ(g_bWindowed, 1);
    EXPECT_EQ(game.Stop(), 0);
}
