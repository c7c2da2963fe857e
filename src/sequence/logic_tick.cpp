/*
 * Turns measured frame time into fixed logic ticks for map play and for the ending, and steps the
 * timers of on-screen messages. Both tick functions add g_FrameTime to the shared g_LogicTimeAcc,
 * sleep and leave until a whole tick has gathered, then step the message timers and stop there
 * while a popup is up. Map play goes on through queued talk, event script, triggers, magic, input,
 * teams and camera, in that order; the ending runs only the talk and magic steps.
 */
#include "sequence/logic_tick.h"

#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "game/item_table.h"
#include "game/save.h"
#include "sequence/vl_web.h"
#include "platform/clock.h"
#include "ui/dialog.h"

int MapPlay_TickLength() {
    // With a g_EventInterval of 14, an event tick lasts 28 ms, or 7 ms under fast-forward.
    if (FastForward) return EventMode ? g_EventInterval / 2 : 2;
    if (EventMode) return 2 * g_EventInterval;
    if (UiState == UI_ALLMAP) return 14;
    return g_LogicInterval;
}

// Opens the queued event text; the rest of the tick still runs.
static void StartQueuedTalk() {
    if (QueuedTalk == 0) return;
    TalkTimer = 3;
    TalkIndex = QueuedTalk;
    QueuedTalk = 0;
}

static bool PopupShown() {
    return ItemNoticeTimer != 0 || TalkTimer != 0 || PointNoticeTimer != 0;
}

static void CameraStep() {
    const Hito* h = TeamManeger::GetHito(Control_Hito);
    if (h == nullptr) {
        MapView_ScrollStep(CameraIdleStep);
        return;
    }
    MapView_ScrollStep(CameraDoubleStep ? h->iSpeed * 2 : h->iSpeed);
}

void MapPlay_Tick() {
    g_LogicTimeAcc += g_FrameTime;
    if (g_LogicTimeAcc < MapPlay_TickLength()) {
        PlatformSleep(1);
        return;
    }
    g_LogicTimeAcc = 0; // at most one tick per frame: the remainder is dropped
    // Must come before the general UiState test, which would return first and leave the camera
    // still.
    if (Control_Hito < 0 && UiState == UI_PAUSE) {
        MapView_ScrollStep(CameraIdleStep);
        return;
    }
    if (UiState != UI_NONE) {
        FastForward = 0;
        return;
    }
    // Holds the logic back for one tick only, as the flag clears itself here.
    if (RosterPause) {
        FastForward = 0;
        RosterPause = 0;
        return;
    }
    MessageTimer_Tick();
    if (PopupShown()) return;
    StartQueuedTalk();
    EventScript_Run();
    if (GameStep < STEP_ENTRYFOCUS || GameStep >= STEP_CAMP) return; // the script handed over to the sequence
    if (g_bEventFreeze) return;
    MapTrigger_Check();
    if (g_pMagicManager) g_pMagicManager->move();
    FieldInput_KeyCommand();
    // A poll inside the controlled unit's step dispatches its keys once the team step is over.
    FieldInput_TeamStepBegin();
    if (g_pTeamManeger) g_pTeamManeger->move();
    FieldInput_TeamStepEnd();
    CameraStep();
}

void Ending_Tick() {
    g_LogicTimeAcc += g_FrameTime;
    const int length = EventMode ? 2 * g_EventInterval : g_LogicInterval;
    if (g_LogicTimeAcc < length) {
        PlatformSleep(1);
        return;
    }
    g_LogicTimeAcc = 0;
    MessageTimer_Tick();
    if (PopupShown()) return;
    StartQueuedTalk();
    if (g_pMagicManager) g_pMagicManager->move();
}

void MessageTimer_Tick() {
    // The timers step on each fifth call: phases 1 to 4 return, 5 passes and restarts at 0.
    if (++MsgTickPhase <= 4) return;
    MsgTickPhase = 0;
    // The popup timers stop at 1, so PopupShown stays true until other code sets them to 0.
    if (TalkTimer > 1) --TalkTimer;
    if (ItemNoticeTimer > 1) --ItemNoticeTimer;
    if (PointNoticeTimer > 1) --PointNoticeTimer;
    if (GiftDelay > 0 && GiftItemLater >= 0) {
        if (--GiftDelay == 0) {
            FastForward = 0;
            ItemNoticeVerb = 8;
            ItemNoticeTimer = 3;
            ItemNoticeItem = GiftItemLater;
            GiftItemLater = -1;
        }
    }
    // A gift waits while a talk or another item notice is up, including one the delayed gift has
    // just opened above.
    if (GiftItem != 0 && ItemNoticeTimer == 0 && TalkTimer == 0) {
        FastForward = 0;
        ItemNoticeTimer = 10;
        ItemNoticeVerb = 8;
        ItemNoticeItem = GiftItem;
        GiftItem = 0;
    }
    if (NoticeTimer > 0) --NoticeTimer;
    if (NoticeTimer == 0) {
        NoticeCode = -1;
        NoticeCode2 = -1;
        NoticeY = -1;
    }
}

void AnimClock_Tick(int, int) {
    if (++AnimPhase3 > 2) {
        ++g_AnimClock3;
        AnimPhase3 = 0;
    }
    if (++AnimPhase2 > 1) {
        ++g_AnimClock2;
        AnimPhase2 = 0;
    }
}
