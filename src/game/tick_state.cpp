/*
 * Defines the shared globals of the map-play tick and the functions that put groups of them back
 * to start values. LogicTick_ResetState restores them all, partly through MessageTimers_Reset and
 * EventScript_Begin. ResetPlayFlags covers just the camera, talk colour and gauges.
 */
#include "game/tick_state.h"

#include "game/item_table.h"
#include "game/save.h"

int g_LogicInterval = 14;
int g_EventInterval = 14;
int g_FrameTime = 0;
int g_LogicTimeAcc = 0;
uint8_t FastForward = 0;
uint8_t RosterPause = 0;
uint8_t g_bEventFreeze = 0;
uint8_t EventMode = 0;
uint8_t CameraDoubleStep = 0;
int TalkTimer = 0;
int ItemNoticeTimer = 0;
int GiftItem = 0;
int GiftDelay = 0;
int GiftItemLater = -1;
int QueuedTalk = 0;
int TalkIndex = 0;
int ItemNoticeItem = 0;
int ItemNoticeVerb = 0;
int MsgTickPhase = 0;
int g_AnimClock3 = 0;
int g_AnimClock2 = 0;
int AnimPhase3 = 0;
int AnimPhase2 = 0;
uint8_t GaugeLife = 1;
uint8_t GaugeStamina = 1;
uint8_t GaugeEnemyOnly = 0;
uint8_t CameraScrollMode = 0;
uint8_t CameraScrollOn = 1;
int TalkFont = 0;
int TalkRise = 0;
int TalkShake = 0;
int TalkColor = 0;
uint16_t g_EventPos = 0;

void ApplyGaugeSetting() {
    // Mode 0 shows life and stamina, 1 life alone, 2 life over enemies only; a value outside 0..2
    // clears all three flags.
    GaugeLife = (GaugeMode >= 0 && GaugeMode <= 2) ? 1 : 0;
    GaugeStamina = GaugeMode == 0 ? 1 : 0;
    GaugeEnemyOnly = GaugeMode == 2 ? 1 : 0;
}

void ResetPlayFlags() {
    CameraScrollMode = 0;
    CameraScrollOn = 1;
    CameraDoubleStep = 0;
    TalkColor = 0;
    ApplyGaugeSetting();
}

void EventScript_Begin() {
    TalkFont = 0;
    TalkRise = 0;
    TalkShake = 0;
    TalkColor = 0;
    g_EventInterval = 14;
    g_EventPos = 0;
}

// Leaves QueuedTalk and MsgTickPhase alone, so a queued line survives this call.
void MessageTimers_Reset() {
    TalkTimer = 0;
    ItemNoticeTimer = 0;
    GiftItem = 0;
    GiftDelay = 0;
    GiftItemLater = -1;
    TalkIndex = 0;
    ItemNoticeItem = 0;
    ItemNoticeVerb = 0;
}

void LogicTick_ResetState() {
    g_LogicInterval = 14;
    g_EventInterval = 14;
    g_FrameTime = 0;
    g_LogicTimeAcc = 0;
    FastForward = 0;
    RosterPause = 0;
    g_bEventFreeze = 0;
    EventMode = 0;
    CameraDoubleStep = 0;
    MessageTimers_Reset();
    QueuedTalk = 0;
    MsgTickPhase = 0;
    g_AnimClock3 = 0;
    g_AnimClock2 = 0;
    AnimPhase3 = 0;
    AnimPhase2 = 0;
    // Fixed mode 0 values: GaugeMode is not read here, so another setting shows only after
    // ApplyGaugeSetting runs.
    GaugeLife = 1;
    GaugeStamina = 1;
    GaugeEnemyOnly = 0;
    CameraScrollMode = 0;
    CameraScrollOn = 1;
    // Also clears the talk style and g_EventPos, which nothing above resets.
    EventScript_Begin();
}

uint32_t Item_GetBlinkColor(int k) {
    return Item_GetBlinkColorAt(k, g_AnimClock2);
}
