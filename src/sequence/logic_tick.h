#pragma once
// Map-play logic in fixed ticks, message timers, animation clocks and the
// small resets of play flags at scene boundaries.

#include <cstdint>

#include "game/notice.h" // NoticeTimer, PointNoticeTimer, PointGain

extern int g_LogicInterval; // ms per map-play tick: 32, 22, 14, 6 or 2
extern int g_EventInterval; // base ms per tick during event scenes
extern int g_FrameTime;     // ms since the previous frame
extern int g_LogicTimeAcc;  // ms gathered toward the next tick
extern uint8_t FastForward;
extern uint8_t RosterPause;
extern uint8_t g_bEventFreeze;
extern uint8_t EventMode;
extern uint8_t CameraDoubleStep;
constexpr int CameraIdleStep = 4;
extern int TalkTimer;
extern int ItemNoticeTimer;
extern int GiftItem;
extern int GiftDelay;
extern int GiftItemLater;
extern int QueuedTalk;
extern int TalkIndex;
extern int ItemNoticeItem;
extern int ItemNoticeVerb;
extern int MsgTickPhase;
extern int g_AnimClock3;
extern int g_AnimClock2;
extern int AnimPhase3;
extern int AnimPhase2;
extern uint8_t GaugeLife;
extern uint8_t GaugeStamina;
extern uint8_t GaugeEnemyOnly;
extern uint8_t CameraScrollMode;
extern uint8_t CameraScrollOn;
extern int TalkFont;
extern int TalkRise;
extern int TalkShake;
extern int TalkColor;
extern uint16_t g_EventPos;

// The tick length in ms for the current state (fast-forward, event scene,
// whole-map view, speed setting).
int MapPlay_TickLength();
void MapPlay_Tick();
void Ending_Tick();
void MessageTimer_Tick();
// Called by the frame loop each time 32 ms of frame time have gathered.
void AnimClock_Tick(int period, int frameTime);
void ApplyGaugeSetting();
// The blink colour of item kind k at the current g_AnimClock2.
uint32_t Item_GetBlinkColor(int k);
void ResetPlayFlags();
// The talk style, the event tick and the script position at the start of a script.
void EventScript_Begin();
// The talk, item-notice and gift timers and their values back to none.
void MessageTimers_Reset();

// Puts the tick, timer and clock state back to its start values.
void LogicTick_ResetState();
