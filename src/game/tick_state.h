#pragma once
// State of the map-play tick, the message timers, the animation clocks and the talk style: read by
// the field, the story and the screens, stepped by the logic tick.

#include <cstdint>

extern int g_LogicInterval;      // ms per map-play tick: 32, 22, 14, 6 or 2
extern int g_EventInterval;      // base ms per tick during event scenes
extern int g_FrameTime;          // ms since the previous frame
extern int g_LogicTimeAcc;       // ms gathered toward the next tick
extern uint8_t FastForward;      // ticks run fast until a window, a notice or a gift stops it
extern uint8_t RosterPause;      // one tick skipped, and fast-forward stopped, after a roster change
extern uint8_t g_bEventFreeze;   // an event command froze the field: only timers and the script run
extern uint8_t EventMode;        // an event scene runs on g_EventInterval
extern uint8_t CameraDoubleStep; // the camera follows at twice the unit's speed
extern int TalkTimer;            // steps the talk window stays up, 0 none
extern int ItemNoticeTimer;      // steps the item notice stays up, 0 none
extern int GiftItem;             // item announced once the talk and item notices are gone, 0 none
extern int GiftDelay;            // steps before GiftItemLater is announced
extern int GiftItemLater;        // item announced when GiftDelay runs out, -1 none
extern int QueuedTalk;           // talk line started at the next tick, 0 none
extern int TalkIndex;            // talk line of the window, 0 none
extern int ItemNoticeItem;       // item named by the item notice
extern int ItemNoticeVerb;       // row of ItemVerbText for it
extern int MsgTickPhase;         // the message timers step every fifth tick
extern int g_AnimClock3;         // animation clock stepped every third 32 ms
extern int g_AnimClock2;         // animation clock stepped every second 32 ms
extern int AnimPhase3;           // the phases that divide them
extern int AnimPhase2;
extern uint8_t GaugeLife;        // gauges shown (from GaugeMode): life
extern uint8_t GaugeStamina;     // stamina
extern uint8_t GaugeEnemyOnly;   // only over enemies
extern uint8_t CameraScrollMode; // an event command steers the camera
extern uint8_t CameraScrollOn;   // the camera follows the controlled unit
extern int TalkFont;             // talk size set by the script: 1 small, 3 large, else the usual
extern int TalkRise;             // the talk window rises (set by the script)
extern int TalkShake;            // steps the window still shakes
extern int TalkColor;            // text colour code, 0 the usual
extern uint16_t g_EventPos;      // next command of the running event script

// GaugeLife, GaugeStamina and GaugeEnemyOnly from GaugeMode.
void ApplyGaugeSetting();
// The camera and talk-colour flags back to their defaults at a scene boundary.
void ResetPlayFlags();
// The talk style, the event tick and the script position at the start of a script.
void EventScript_Begin();
// The talk, item-notice and gift timers and their values back to none.
void MessageTimers_Reset();
// Puts the tick, timer and clock state back to its start values (the notice timers are game/notice.h's).
void LogicTick_ResetState();
// The blink colour of item kind k at the current g_AnimClock2.
uint32_t Item_GetBlinkColor(int k);
