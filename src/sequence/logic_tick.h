#pragma once
// Map-play logic in fixed ticks, message timers, animation clocks and the
// small resets of play flags at scene boundaries.

#include <cstdint>

#include "game/notice.h"     // NoticeTimer, PointNoticeTimer, PointGain
#include "game/tick_state.h" // the tick, timer and clock state

constexpr int CameraIdleStep = 4; // camera step while paused without a unit

// The tick length in ms for the current state (fast-forward, event scene,
// whole-map view, speed setting).
int MapPlay_TickLength();
void MapPlay_Tick();
void Ending_Tick();
void MessageTimer_Tick();
// Called by the frame loop each time 32 ms of frame time have gathered.
void AnimClock_Tick(int period, int frameTime);
