/*
 * Drives the headless window, event queue, clock, message boxes and display through their public
 * calls and checks return codes and state. The fixture applies the options, starts the platform
 * and opens a 1280x800 window before each of its tests, then tears down in the reverse order. Time
 * stands still unless a test moves it, so timer cases need no real waiting. Drain and PixelAt turn
 * the event queue and the back buffer into values that can be compared. The last test stays
 * outside the fixture because it makes the creation steps fail, which the fixture's setup asserts
 * to succeed.
 */
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class ShellPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first mode has the size that tests expect for the desktop and for a maximized
        // window; the others give the mode list a known length and last entry.
        AppOptions o = ShellHeadless::DefaultOptions();
        o.modeCount = 3;
        o.modes[0] = {1920, 1080};
        o.modes[1] = {1280, 800};
        o.modes[2] = {1024, 768};
        AppSetOptions(o);
        ASSERT_TRUE(PlatformInit());
        ASSERT_TRUE(PlatformCreateWindow("VELMORA", 1280, 800, 0x80CF0000u));
    }
    void TearDown() override {
        // The display goes before the window it draws to. This also runs after tests that never
        // created a display, so the release must accept that.
        DisplayRelease();
        PlatformCloseWindow();
        PlatformShutdown();
    }
    ShellHeadless env_; // temporary home and the message-box policy
};

// Copies the whole back buffer for one pixel. A failed read or a position past the right or bottom
// edge gives 0, which cannot equal an opaque color.
uint32_t PixelAt(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!DisplayReadPixels(&rgba, &w, &h) || x >= w || y >= h) return 0;
    // Rows are packed, four bytes to a pixel. At width 1280, pixel (1279, 799) starts at (799 *
    // 1280 + 1279) * 4 = 4095996.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    // The buffer holds R, G, B, A; the bytes are reordered to the layout DisplayClear takes, so 33
    // 66 99 FF becomes 0xFF336699.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// Peeking removes the event, so the loop ends once nothing is pending. Only the kinds are kept;
// tests that need a size or exit code peek for themselves.
std::vector<WinMsg> Drain() {
    std::vector<WinMsg> got;
    WinEvent ev;
    while (PlatformPeekEvent(&ev))
        got.push_back(ev.msg);
    return got;
}
} // namespace

TEST_F(ShellPlatform, HeadlessMessageBoxesAnswerByPolicyAndAreLogged) {
    // Without a policy the flags decide: the default button is the answer, so MSGBOX_DEFAULT_2
    // turns Yes into No.
    MsgBoxSetPolicy(nullptr);
    struct Case {
        unsigned flags;
        int answer;
    };
    const Case cases[] = {
        {MSGBOX_OK | MSGBOX_ICON_ERROR, MSGBOX_ANSWER_OK},
        {MSGBOX_YESNO | MSGBOX_ICON_INFO, MSGBOX_ANSWER_YES},
        {MSGBOX_YESNO | MSGBOX_ICON_INFO | MSGBOX_DEFAULT_2, MSGBOX_ANSWER_NO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", c.flags), c.answer);
    // The policy says Yes although the flags make No the default, which shows that a policy wins
    // over the flags.
    MsgBoxSetPolicy([](const char*, const char*, unsigned) { return int(MSGBOX_ANSWER_YES); });
    EXPECT_EQ(PlatformMessageBox(false, "x", "システム", MSGBOX_YESNO | MSGBOX_DEFAULT_2), MSGBOX_ANSWER_YES);
    const auto& log = MsgBoxLog();
    // Three boxes from the table and one under the custom policy; setup must not have shown any.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "ゲームを終了しますか？");
    EXPECT_TRUE(log[0].owned);
    EXPECT_EQ(log[3].caption, "システム");
    EXPECT_FALSE(log[3].owned);
    EXPECT_EQ(log[3].answer, MSGBOX_ANSWER_YES);
}

TEST_F(ShellPlatform, FakeClockMovesOnlyBySleepsAndAdvances) {
    ASSERT_TRUE(ClockIsFake());
    uint32_t t = PlatformTimeMs();
    EXPECT_EQ(PlatformTimeMs(), t);
    PlatformSleep(15);
    EXPECT_EQ(PlatformTimeMs(), t + 15);
    // The wait ends strictly after the given time: from t + 15 it moves 6 ms to t + 21, not to t +
    // 20.
    PlatformWaitAfter(t + 20);
    EXPECT_EQ(PlatformTimeMs(), t + 21);
    PlatformWaitAfter(t); // already later: no change
    EXPECT_EQ(PlatformTimeMs(), t + 21);
    ClockAdvance(100);
    EXPECT_EQ(PlatformTimeMs(), t + 121);
}

TEST_F(ShellPlatform, TimerServedWhenIdleOncePerPeriod) {
    PlatformSetTimer(100);
    EXPECT_TRUE(Drain().empty());
    ClockAdvance(99);
    EXPECT_TRUE(Drain().empty());
    // 99 + 1 reaches the period exactly, and that is enough for the timer to be due.
    ClockAdvance(1);
    WinEvent key;
    key.msg = WinMsg::KeyDown;
    PlatformPostEvent(key);
    // Posted events come first; the due timer follows once, not again until the next period.
    EXPECT_EQ(Drain(), (std::vector<WinMsg>{WinMsg::KeyDown, WinMsg::Timer}));
    // 250 ms span two full periods but yield one event: missed ticks are merged, not queued up.
    ClockAdvance(250);
    EXPECT_EQ(Drain(), (std::vector<WinMsg>{WinMsg::Timer}));
    // A period of 0 switches the timer off.
    PlatformSetTimer(0);
    ClockAdvance(1000);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(ShellPlatform, DestroyPostedOnceAndQuitCarriesItsCode) {
    PlatformDestroyWindow();
    // The repeated call must queue nothing: the peeks below find one Destroy, then Quit, then an
    // empty queue.
    PlatformDestroyWindow();
    PlatformPostQuit(3);
    WinEvent ev;
    ASSERT_TRUE(PlatformPeekEvent(&ev));
    EXPECT_EQ(ev.msg, WinMsg::Destroy);
    ASSERT_TRUE(PlatformPeekEvent(&ev));
    EXPECT_EQ(ev.msg, WinMsg::Quit);
    EXPECT_EQ(ev.exitCode, 3);
    EXPECT_FALSE(PlatformPeekEvent(&ev));
}

TEST_F(ShellPlatform, MaximizeAndRestoreThroughTheDefaultProcedure) {
    // Sets the size that the restore must bring back. The next event peeked is the maximize one,
    // so a move that keeps the size must not queue its own.
    PlatformMoveWindow(100, 50, 1280, 800);
    WinEvent cmd;
    cmd.msg = WinMsg::SysCommand;
    cmd.command = SYSCMD_MAXIMIZE;
    // The state changes during this call; the Size event queued for it carries the full 1920x1080.
    PlatformDefWindowProc(cmd);
    EXPECT_TRUE(PlatformIsWindowMaximized());
    WinEvent ev;
    ASSERT_TRUE(PlatformPeekEvent(&ev));
    EXPECT_EQ(ev.msg, WinMsg::Size);
    EXPECT_EQ(ev.kind, SIZE_MAXIMIZED);
    EXPECT_EQ(ev.w, 1920);
    EXPECT_EQ(ev.h, 1080);

    // The window is already restored when this returns. The queue then holds the restore command
    // first and the new size second, and a caller must expect that order.
    PlatformRestoreWindow();
    EXPECT_FALSE(PlatformIsWindowMaximized());
    ASSERT_TRUE(PlatformPeekEvent(&ev));
    EXPECT_EQ(ev.msg, WinMsg::SysCommand);
    EXPECT_EQ(ev.command, SYSCMD_RESTORE);
    ASSERT_TRUE(PlatformPeekEvent(&ev));
    EXPECT_EQ(ev.kind, SIZE_RESTORED);
    EXPECT_EQ(ev.w, 1280);
    EXPECT_EQ(ev.h, 800);
}

TEST_F(ShellPlatform, BackBufferClearPresentAndReadBack) {
    ASSERT_EQ(DisplayCreate(0, 0, false), DISPLAY_OK); // 0 takes the client size
    int w = 0, h = 0;
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    DisplayClear(0xFF336699u);
    ASSERT_EQ(DisplayBeginScene(), DISPLAY_OK);
    EXPECT_EQ(DisplayEndScene(), DISPLAY_OK);
    EXPECT_EQ(DisplayPresent(), DISPLAY_OK);
    EXPECT_EQ(DisplayPresentCount(), 1u);
    // Read after the present, so the picture must survive presenting. The first and last pixels
    // together show that the clear reached both ends of the buffer.
    EXPECT_EQ(PixelAt(0, 0), 0xFF336699u);
    EXPECT_EQ(PixelAt(1279, 799), 0xFF336699u);

    ASSERT_EQ(DisplayReset(1600, 900, false), DISPLAY_OK);
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 900);
    ASSERT_EQ(DisplayReset(1920, 1080, true), DISPLAY_OK);
    EXPECT_TRUE(DisplayIsFullScreen());
    // A full-screen reset must switch the window too, and the windowed reset below must switch it
    // back.
    EXPECT_TRUE(PlatformIsWindowFullScreen());
    ASSERT_EQ(DisplayReset(1280, 960, false), DISPLAY_OK);
    EXPECT_FALSE(PlatformIsWindowFullScreen());
}

TEST_F(ShellPlatform, LostDeviceWaitsThenResets) {
    ASSERT_EQ(DisplayCreate(1280, 800, false), DISPLAY_OK);
    // The count is used up by DisplayTestCooperativeLevel alone: two polls report the device as
    // lost and the third says it can be reset. The scene, present and reset calls in between do
    // not shorten the wait.
    DisplaySimulateLoss(2);
    EXPECT_NE(DisplayBeginScene(), DISPLAY_OK);
    EXPECT_EQ(DisplayPresent(), DISPLAY_DEVICELOST);
    EXPECT_EQ(DisplayReset(1280, 800, false), DISPLAY_DEVICELOST); // not yet
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_DEVICELOST);
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_DEVICELOST);
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_DEVICENOTRESET);
    EXPECT_EQ(DisplayResetCount(), 0u);
    EXPECT_EQ(DisplayReset(1280, 800, false), DISPLAY_OK);
    EXPECT_EQ(DisplayResetCount(), 1u); // textures made before are gone
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_OK);
    EXPECT_EQ(DisplayBeginScene(), DISPLAY_OK);

    // The failure applies to one reset; the next succeeds.
    DisplayFailNextReset(DISPLAY_OUTOFVIDEOMEMORY);
    EXPECT_EQ(DisplayReset(1280, 800, false), DISPLAY_OUTOFVIDEOMEMORY);
    EXPECT_EQ(DisplayReset(1280, 800, false), DISPLAY_OK);
    // A reset of the render targets alone: resettable at once, textures kept.
    DisplayNotifyReset(false);
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_DEVICENOTRESET);
    EXPECT_EQ(DisplayReset(1280, 800, false), DISPLAY_OK);
    // Still 1 after two more successful resets: the count rises only when textures were lost, so
    // it can tell callers when to reload them.
    EXPECT_EQ(DisplayResetCount(), 1u);
}

TEST_F(ShellPlatform, ModesAndDesktopFromTheOptions) {
    ASSERT_EQ(DisplayModeCount(), 3);
    PlatformMode m;
    // Valid indexes are 0 to 2; the count itself and -1 are refused.
    ASSERT_TRUE(DisplayGetMode(2, &m));
    EXPECT_EQ(m.width, 1024);
    EXPECT_FALSE(DisplayGetMode(3, &m));
    EXPECT_FALSE(DisplayGetMode(-1, &m));
    int w = 0, h = 0;
    PlatformGetDesktopSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

TEST(ShellPlatformFaults, InjectedFailures) {
    ShellHeadless env;
    AppOptions o = ShellHeadless::DefaultOptions();
    o.faults = FAULT_CREATE_WINDOW;
    AppSetOptions(o);
    ASSERT_TRUE(PlatformInit());
    EXPECT_FALSE(PlatformCreateWindow("VELMORA", 1280, 960, 0));
    EXPECT_FALSE(PlatformWindowExists());
    // The new mask replaces the old one without another PlatformInit, so the window now opens and
    // the failure moves on to the display.
    o.faults = FAULT_CREATE_DISPLAY;
    AppSetOptions(o);
    ASSERT_TRUE(PlatformCreateWindow("VELMORA", 1280, 960, 0));
    // Failure codes are negative; which one is returned is left open here.
    EXPECT_LT(DisplayCreate(1280, 960, false), 0);
    EXPECT_FALSE(DisplayExists());
    PlatformCloseWindow();
    PlatformShutdown();
}
