#pragma once
// State of the map screen's questions, notices, fate queue and talk window: set by the field and the
// story, drawn and answered by the dialogs.

#include <cstdint>

#include "game/notice.h" // NoticeCode and the notice codes
#include "game/states.h" // UiState

extern uint8_t DialogOpen; // a question is open and waits
extern int DialogCursor;   // its highlighted row
extern int DialogAnswer;   // 1 yes, -1 no, 0 none yet
extern int SaveDialogTop;  // top of the save and overwrite questions, set by the slot list (400)
extern int NoticeCode2;    // optional second line of the notice, -1 none
extern int NoticeY;        // top of the notice box when above 0, else centred
extern int ExchangedItem;  // item named by the exchange notice

// Soldiers lost, fallen or captured, announced one at a time.
struct FateEntry {
    int code = -1; // -1 free; 0..100 lost, 101..999 defeated, 1000 and above captured
    int soldier = -1;
    int level = 0;
    int kind = 0;
};
constexpr int FATE_QUEUE_MAX = 20;
extern FateEntry FateQueue[FATE_QUEUE_MAX]; // the announcements still to show
extern int FateUnit;                        // the one fallen member shown through the event text
extern int FateHnum;                        // his soldier number
extern int FateLevel;                       // his level
extern int FateChn;                         // his kind
extern int TalkAnchorX;                     // event text window anchor
extern int TalkAnchorY;
extern uint8_t UseTalkBufMap; // the event text reads the map's talk list, else the common one
extern int DragMember;        // unit dragged on the status panel, -1 none
extern int DragSlot;          // the slot he was dragged from

// Talk window and event text; TalkTimer, TalkIndex, QueuedTalk, TalkFont, TalkShake, TalkRise and
// TalkColor live with the message timers (game/tick_state.h).
extern int TalkWindowIndex; // first line (TalkBuf_Map) of the talk window, 0 none
constexpr int TALK_LINES_MAX = 5;
extern const char* TalkLines[TALK_LINES_MAX];                  // the lines of the window being drawn
extern int TalkLineCount;                                      // how many of them
extern int TalkShakePhase;                                     // 0/1: the direction of the next shake step
extern int TalkRiseStep;                                       // how far the window has risen
extern int TalkWindowX, TalkWindowY, TalkWindowW, TalkWindowH; // the last window drawn
extern int ReloadChoice;                                       // 0 restart the scene, else read the camp save

// Opens a yes/no question in state s with the cursor on row `cursor`; both answer latches start clean.
void Dialog_Open(UiStateValue s, int cursor);
// Closes the open question: UiState 0 and both answer latches clean.
void Dialog_Close();
