#pragma once
// Millisecond clock and sleep. Tests replace the clock with one they advance.
#include <cstdint>

// Milliseconds since an arbitrary start; wraps like a 32-bit counter.
uint32_t PlatformTimeMs();
// Sleeps; on the fake clock it advances the time instead.
void PlatformSleep(uint32_t ms);
// Spins until the time is later than t (on the fake clock: advances it to t + 1).
void PlatformWaitAfter(uint32_t t);

// The fake clock's wait of a headless present (see the test seams).
void ClockPresentWaited();
