// Logic tick lengths, the one-tick-per-frame rule, early exits, message
// timers, gifts, animation clocks and gauge settings, on the fake clock.
#include <gtest/gtest.h>

#include "field/team_maneger.h"
#include "sequence/logic_tick.h"
#include "game/save.h"
#include "platform/clock.h"
#include "ui/dialog.h"
#include "platform/test_hooks.h"

namespace {

// Drives the game's tick functions through global variables on a fake clock, so each test sets
// exact millisecond counts and then reads the globals back. SetUp puts those globals into a
// neutral map play state. Frame feeds one frame time into MapPlay_Tick and judges from the time
// accumulator whether a tick ran. TimerSteps calls MessageTimer_Tick directly, past the
// accumulator, to move the popup, notice and gift timers. The remaining tests call Ending_Tick,
// AnimClock_Tick and ApplyGaugeSetting themselves.
class LogicTickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClockUseFake(true, 1000);
        g_LogicTimeAcc = 0;
        g_LogicInterval = 14;
        g_EventInterval = 14;
        FastForward = 0;
        EventMode = 0;
        UiState = UI_NONE;
        RosterPause = 0;
        g_bEventFreeze = 0;
        Control_Hito = -1;
        // TimerSteps counts in fives from here; a leftover phase would make every step land early.
        MsgTickPhase = 0;
        TalkTimer = ItemNoticeTimer = PointNoticeTimer = 0;
        NoticeTimer = 0;
        NoticeCode = NoticeCode2 = NoticeY = -1;
        GiftItem = 0;
        GiftDelay = 0;
        // -1 means no delayed gift, while an empty GiftItem is 0.
        GiftItemLater = -1;
        QueuedTalk = 0;
        TalkIndex = 0;
        ItemNoticeItem = 0;
        ItemNoticeVerb = 0;
    }
    // The fake clock is process-wide, so it is switched off again for tests that run later.
    void TearDown() override { ClockUseFake(false); }

    // One frame of map play; true when it ticked.
    static bool Frame(int ms) {
        g_FrameTime = ms;
        // A tick empties the accumulator, so zero afterwards marks one. The old value is kept
        // because a 0 ms frame on an empty accumulator also ends at zero without ticking.
        const int before = g_LogicTimeAcc;
        MapPlay_Tick();
        return g_LogicTimeAcc == 0 && before + ms > 0;
    }

    // Calls of the message timer until the timer steps n times.
    static void TimerSteps(int n) {
        // One timer step takes five calls, provided MsgTickPhase stands at a multiple of five on
        // entry.
        for (int i = 0; i < 5 * n; ++i)
            MessageTimer_Tick();
    }
};

TEST_F(LogicTickTest, TickLengthByState) {
    struct Case {
        uint8_t fastForward;
        uint8_t eventMode;
        UiStateValue uiState;
        int logicInterval;
        int eventInterval;
        int expected;
    };
    // In map play the logic interval counts; the overall map uses the event interval instead, and
    // fast-forward cuts both to 2. Event mode doubles the event interval, or halves it under
    // fast-forward: 14 gives 28 or 7, and 22 gives 11.
    const Case cases[] = {
        {0, 0, UI_NONE, 14, 14, 14},   {0, 0, UI_NONE, 2, 14, 2},    {0, 0, UI_NONE, 32, 14, 32},
        {0, 0, UI_ALLMAP, 32, 14, 14}, {1, 0, UI_ALLMAP, 32, 14, 2}, {1, 0, UI_NONE, 32, 14, 2},
        {0, 1, UI_NONE, 32, 14, 28},   {1, 1, UI_NONE, 32, 14, 7},   {0, 1, UI_ALLMAP, 2, 6, 12},
        {1, 1, UI_NONE, 14, 22, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ff " << int(c.fastForward) << " event " << int(c.eventMode) << " ui " << c.uiState
                     << " interval " << c.logicInterval << "/" << c.eventInterval);
        FastForward = c.fastForward;
        EventMode = c.eventMode;
        UiState = c.uiState;
        g_LogicInterval = c.logicInterval;
        g_EventInterval = c.eventInterval;
        EXPECT_EQ(MapPlay_TickLength(), c.expected);
        g_LogicTimeAcc = 0;
        // The flag is put back before the second frame, since a change to it would alter the tick
        // length being measured.
        const uint8_t ff = FastForward;
        // Checks the exact threshold: for 28, a frame of 27 ms only accumulates and 1 ms more
        // ticks.
        if (c.expected > 1) {
            EXPECT_FALSE(Frame(c.expected - 1));
            EXPECT_EQ(g_LogicTimeAcc, c.expected - 1);
            FastForward = ff;
            EXPECT_TRUE(Frame(1));
        } else {
            EXPECT_TRUE(Frame(c.expected));
        }
    }
}

TEST_F(LogicTickTest, AtMostOneTickPerFrameAndTheRemainderIsDropped) {
    struct Case {
        int interval;
        int frameMs;
        int frames;
        int expectedTicks;
    };
    const Case cases[] = {
        {2, 16, 10, 10}, // fastest speed: one tick per frame, never more
        {14, 10, 10, 5}, // 10 + 10 reaches 14; the 6 left over are dropped
        {14, 14, 6, 6},  {32, 16, 8, 4}, {22, 100, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " frame " << c.frameMs);
        g_LogicInterval = c.interval;
        g_LogicTimeAcc = 0;
        int ticks = 0;
        for (int i = 0; i < c.frames; ++i)
            ticks += Frame(c.frameMs) ? 1 : 0;
        EXPECT_EQ(ticks, c.expectedTicks);
    }
}

TEST_F(LogicTickTest, AFrameWithoutATickSleepsOneMillisecond) {
    g_LogicInterval = 14;
    const uint32_t t0 = PlatformTimeMs();
    EXPECT_FALSE(Frame(5));
    EXPECT_EQ(PlatformTimeMs() - t0, 1u);
    // The 5 ms are still in the accumulator, so 9 more reach 14. A frame that ticks does not
    // sleep, and the fake clock stands still.
    const uint32_t t1 = PlatformTimeMs();
    EXPECT_TRUE(Frame(9));
    EXPECT_EQ(PlatformTimeMs(), t1);
}

TEST_F(LogicTickTest, EarlyExitsOfATick) {
    // Paused without a controlled unit: the tick is used by the camera only.
    UiState = UI_PAUSE;
    FastForward = 1;
    EXPECT_TRUE(Frame(14));
    // MsgTickPhase still at 0 shows that the tick ended before the message timer.
    EXPECT_EQ(MsgTickPhase, 0);
    EXPECT_EQ(FastForward, 1);

    // Any other window: fast-forward goes off and nothing else runs.
    UiState = UI_MEMBERCARD;
    // 2 ms are enough because fast-forward is still on when the tick length is taken.
    EXPECT_TRUE(Frame(2));
    EXPECT_EQ(FastForward, 0);
    EXPECT_EQ(MsgTickPhase, 0);

    // Opening the roster costs exactly one tick.
    UiState = UI_NONE;
    RosterPause = 1;
    FastForward = 1;
    EXPECT_TRUE(Frame(2));
    EXPECT_EQ(RosterPause, 0);
    EXPECT_EQ(FastForward, 0);
    EXPECT_EQ(MsgTickPhase, 0);
    // With fast-forward cleared, the full 14 ms are needed again, and this tick gets as far as the
    // message timer.
    EXPECT_TRUE(Frame(14));
    EXPECT_EQ(MsgTickPhase, 1);
}

TEST_F(LogicTickTest, QueuedTalkOpensOnlyWhenNoPopupIsUp) {
    QueuedTalk = 5;
    // A single tick is only one fifth of a timer step, so this popup is still up when the queue is
    // looked at.
    PointNoticeTimer = 2;
    EXPECT_TRUE(Frame(14));
    EXPECT_EQ(QueuedTalk, 5);
    EXPECT_EQ(TalkTimer, 0);

    PointNoticeTimer = 0;
    EXPECT_TRUE(Frame(14));
    EXPECT_EQ(QueuedTalk, 0);
    EXPECT_EQ(TalkTimer, 3);
    EXPECT_EQ(TalkIndex, 5);
}

TEST_F(LogicTickTest, PopupTimersStopAtOneAndNoticesClearAtZero) {
    TalkTimer = 3;
    ItemNoticeTimer = 1;
    PointNoticeTimer = 0;
    for (int i = 0; i < 9; ++i)
        MessageTimer_Tick();
    // The fifth call took it from 3 to 2; the tenth makes the next step.
    EXPECT_EQ(TalkTimer, 2); // one timer step in nine calls
    MessageTimer_Tick();
    EXPECT_EQ(TalkTimer, 1);
    // A popup timer holds at 1 instead of running out, so the popup stays up until something else
    // sets it to 0.
    TimerSteps(20);
    EXPECT_EQ(TalkTimer, 1);
    EXPECT_EQ(ItemNoticeTimer, 1);
    EXPECT_EQ(PointNoticeTimer, 0);

    NoticeTimer = 16;
    NoticeCode = 4;
    NoticeCode2 = 2;
    NoticeY = 100;
    // 79 calls make 15 whole steps, 16 down to 1; the 80th call brings the last step and clears
    // the notice's code, second code and position together.
    for (int i = 0; i < 79; ++i)
        MessageTimer_Tick();
    EXPECT_EQ(NoticeTimer, 1);
    EXPECT_EQ(NoticeCode, 4);
    MessageTimer_Tick();
    EXPECT_EQ(NoticeTimer, 0);
    EXPECT_EQ(NoticeCode, -1);
    EXPECT_EQ(NoticeCode2, -1);
    EXPECT_EQ(NoticeY, -1);

    // A negative timer is left alone, and so is its notice.
    NoticeTimer = -1;
    NoticeCode = 7;
    TimerSteps(3);
    EXPECT_EQ(NoticeTimer, -1);
    EXPECT_EQ(NoticeCode, 7);
}

TEST_F(LogicTickTest, DelayedGiftReplacesAShowingNotice) {
    GiftDelay = 2;
    GiftItemLater = 7;
    ItemNoticeTimer = 5;
    ItemNoticeItem = 3;
    // Set so that the check below can see the arriving gift switch it off.
    FastForward = 1;
    TimerSteps(1);
    EXPECT_EQ(GiftDelay, 1);
    EXPECT_EQ(ItemNoticeItem, 3);
    TimerSteps(1);
    EXPECT_EQ(GiftDelay, 0);
    EXPECT_EQ(ItemNoticeTimer, 3);
    EXPECT_EQ(ItemNoticeVerb, 8);
    EXPECT_EQ(ItemNoticeItem, 7);
    EXPECT_EQ(GiftItemLater, -1);
    EXPECT_EQ(FastForward, 0);

    // Without an item the delay does not run.
    GiftDelay = 2;
    // GiftItemLater is -1 again after the delivery, which is what holds the delay at 2.
    TimerSteps(3);
    EXPECT_EQ(GiftDelay, 2);
}

TEST_F(LogicTickTest, QueuedGiftWaitsForTheNoticeAndTheText) {
    GiftItem = 9;
    TalkTimer = 2;
    // The text timer drops to 1 and holds there, and that still blocks the gift however many steps
    // pass.
    TimerSteps(4);
    EXPECT_EQ(GiftItem, 9);
    EXPECT_EQ(ItemNoticeTimer, 0);
    TalkTimer = 0; // the player closed the text
    TimerSteps(1);
    EXPECT_EQ(GiftItem, 0);
    EXPECT_EQ(ItemNoticeTimer, 10);
    EXPECT_EQ(ItemNoticeVerb, 8);
    EXPECT_EQ(ItemNoticeItem, 9);
}

TEST_F(LogicTickTest, EndingTickMovesOnlyTheEffectsAtTheSpeedSetting) {
    // Fast-forward and the overall map would give map play a 2 ms tick; the ending keeps to the 32
    // ms of g_LogicInterval, so 31 ms do not tick.
    g_LogicInterval = 32;
    FastForward = 1;
    UiState = UI_ALLMAP;
    QueuedTalk = 4;
    g_FrameTime = 31;
    Ending_Tick();
    EXPECT_EQ(g_LogicTimeAcc, 31);
    g_FrameTime = 1;
    Ending_Tick();
    EXPECT_EQ(g_LogicTimeAcc, 0);
    EXPECT_EQ(TalkIndex, 4);
    EXPECT_EQ(TalkTimer, 3);

    EventMode = 1;
    g_FrameTime = 27;
    Ending_Tick();
    EXPECT_EQ(g_LogicTimeAcc, 27);
    EventMode = 0;
}

TEST_F(LogicTickTest, AnimationClocksAdvanceEveryThirdAndSecondPeriod) {
    // SetUp does not reset the clocks, so only the differences are compared; zeroed phases make 12
    // calls hold exactly 4 and 6 full periods.
    const int c3 = g_AnimClock3;
    const int c2 = g_AnimClock2;
    AnimPhase3 = 0;
    AnimPhase2 = 0;
    for (int i = 0; i < 12; ++i)
        AnimClock_Tick(32, 40);
    EXPECT_EQ(g_AnimClock3 - c3, 4);
    EXPECT_EQ(g_AnimClock2 - c2, 6);
}

TEST_F(LogicTickTest, GaugeSettingTable) {
    struct Case {
        int mode;
        int life, stamina, enemyOnly;
    };
    // Mode 0 shows both gauges, 1 life only, 2 life for enemies only and 3 none; values outside
    // the table, such as -1 and 9, also turn everything off.
    const Case cases[] = {{0, 1, 1, 0}, {1, 1, 0, 0},  {2, 1, 0, 1},
                          {3, 0, 0, 0}, {-1, 0, 0, 0}, {9, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GaugeMode = c.mode;
        ApplyGaugeSetting();
        EXPECT_EQ(GaugeLife, c.life);
        EXPECT_EQ(GaugeStamina, c.stamina);
        EXPECT_EQ(GaugeEnemyOnly, c.enemyOnly);
    }
    // SetUp leaves this setting alone, so the test puts it back itself.
    GaugeMode = 0;
}

} // namespace
