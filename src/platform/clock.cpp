/*
 * One millisecond time is read from either the steady clock or a hand-driven counter; while the
 * counter is in use, sleeps and waits add to it and return at once.
 */
#include "platform/clock.h"
#include "platform/test_hooks.h"

#include <chrono>
#include <thread>

namespace {
bool g_fake = false;
uint32_t g_fakeNow = 0;
uint32_t g_presentWait = 0; // fake milliseconds a present waits for the display
const auto g_epoch = std::chrono::steady_clock::now();
} // namespace

uint32_t PlatformTimeMs() {
    if (g_fake) return g_fakeNow;
    auto d = std::chrono::steady_clock::now() - g_epoch;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

void PlatformSleep(uint32_t ms) {
    if (g_fake) {
        g_fakeNow += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlatformWaitAfter(uint32_t t) {
    if (g_fake) {
        // The signed difference keeps the order right across the 32-bit wrap: with t = 0xFFFFFFFF
        // and the time at 0, the difference is 1, so t has passed and nothing is added.
        if (static_cast<int32_t>(g_fakeNow - t) <= 0) g_fakeNow = t + 1;
        return;
    }
    while (static_cast<int32_t>(PlatformTimeMs() - t) <= 0)
        std::this_thread::yield();
}

void ClockUseFake(bool on, uint32_t startMs) {
    g_fake = on;
    g_fakeNow = startMs;
    g_presentWait = 0;
}

void ClockSetPresentWait(uint32_t ms) {
    g_presentWait = ms;
}

void ClockPresentWaited() {
    if (g_fake) g_fakeNow += g_presentWait;
}

bool ClockIsFake() {
    return g_fake;
}

void ClockAdvance(uint32_t ms) {
    g_fakeNow += ms;
}
