#pragma once
// Dialogs, notices and talk windows of the map screen.

#include <cstdint>

#include "game/notice.h" // NoticeCode and the notice codes
#include "game/states.h" // UiState

extern uint8_t DialogOpen;
extern int DialogCursor;
extern int DialogAnswer;
extern int SaveDialogTop; // top of the save and overwrite questions, set by the slot list (400)
// DialogOpen: a question is open and waits; DialogAnswer: 1 yes, -1 no, 0 none yet; DialogCursor: its row.

// Yes/no question kinds: rows of DialogText.
constexpr int DLG_LEAVEPLACE = 0;
constexpr int DLG_MOUSEUSE = 1;
constexpr int DLG_DISCARDITEM = 2; // the waiting item's name and row 2
constexpr int DLG_FINALBATTLE = 3;
constexpr int DLG_CLASSCHANGE = 4;
constexpr int DLG_DISMISS = 5;
constexpr int DLG_QUIT = 6;
constexpr int DLG_USEITEM = 7;
constexpr int DLG_REDUCEGROUP = 8;
constexpr int DLG_RESTART = 9;
constexpr int DLG_RECRUIT = 10;
constexpr int CHOICE_REINFORCE = 11;
constexpr int CHOICE_DIFFICULTY = 18;
constexpr int DLG_POINTEXCHANGE = 29;
constexpr int DLG_SAVE = 30;
constexpr int DLG_OVERWRITE = 31;
constexpr int DLG_LOADCAMPSAVE = 32;
constexpr int DLG_RESTARTSCENE = 34;
constexpr int CHOICE_BATTLESTYLE = 35;
constexpr int DIALOG_TEXT_ROWS = 39;
extern const char* const DialogText[DIALOG_TEXT_ROWS];

// Opens a yes/no question in state s with the cursor on row `cursor`; both answer latches start clean.
void Dialog_Open(UiStateValue s, int cursor);
// Closes the open question: UiState 0 and both answer latches clean.
void Dialog_Close();

// One-line notice.
constexpr int NOTICE_TEXT_ROWS = 60;
extern const char* const NoticeText[NOTICE_TEXT_ROWS];
extern int NoticeCode2;   // optional second line, -1 none
extern int NoticeY;       // top of the notice box when above 0, else centred
extern int ExchangedItem; // item named by the exchange notice
constexpr int ITEM_VERB_ROWS = 11;
extern const char* const ItemVerbText[ITEM_VERB_ROWS];
constexpr int CAPTION_TEXT_ROWS = 5;
extern const char* const CaptionText[CAPTION_TEXT_ROWS];
// Names of the 60 places of the overview.
extern const char* const PlaceNameTable[60];
// The place a map or alias (60 and above) stands for, -1 for none.
int Dialog_PlaceOf(int place);

// Soldiers lost, fallen or captured, announced one at a time.
struct FateEntry {
    int code = -1; // -1 free; 0..100 lost, 101..999 defeated, 1000 and above captured
    int soldier = -1;
    int level = 0;
    int kind = 0;
};
constexpr int FATE_QUEUE_MAX = 20;
extern FateEntry FateQueue[FATE_QUEUE_MAX];
// The one fallen member shown through the event text.
extern int FateUnit;
extern int FateHnum;
extern int FateLevel;
extern int FateChn;
extern int TalkAnchorX; // event text window anchor
extern int TalkAnchorY;
extern uint8_t UseTalkBufMap; // the event text reads the map's talk list, else the common one
extern int DragMember;        // unit dragged on the status panel, -1 none
extern int DragSlot;          // the slot he was dragged from

// Talk window and event text; TalkTimer, TalkIndex, QueuedTalk, TalkFont, TalkShake, TalkRise and
// TalkColor live with the message timers (sequence/logic_tick.h).
extern int TalkWindowIndex; // first line (TalkBuf_Map) of the talk window, 0 none
constexpr int TALK_LINES_MAX = 5;
extern const char* TalkLines[TALK_LINES_MAX];                  // the lines of the window being drawn
extern int TalkLineCount;                                      // how many of them
extern int TalkShakePhase;                                     // 0/1: the direction of the next shake step
extern int TalkRiseStep;                                       // how far the window has risen
extern int TalkWindowX, TalkWindowY, TalkWindowW, TalkWindowH; // the last window drawn
extern int ReloadChoice;                                       // 0 restart the scene, else read the camp save

// Puts every dialog, notice, fate and talk value back to its start value.
void Dialog_ResetState();

// The per-frame dialog and message machine of the map screen.
void Dialog_Run();
// Questions and choices.
void Dialog_YesNo(int kind);
int Dialog_Choice3(int title, int c1, int c2, int c3);
int Dialog_ReinforceChoice();
int Dialog_DifficultyChoice();
int Dialog_BattleStyleChoice();
void Dialog_Route();
// Notices.
void Notice_Box(const char* line1, const char* line2);
void Notice_PlaceBox(int place, int code);
void Notice_Item(int item, int verb);
void Notice_Point(int points);
void Notice_FateBox(int kind, int soldier, int level, int chn);
// The fate-box kind of a queue code: 0 lost, 1 defeated, 2 captured, -1 none.
int FateKindOfCode(int code);
bool Notice_FateQueue();
void Notice_Paint();
void PlaceTitle_Paint(int place);
// Talk windows.
void TalkWindow_Paint(int index);
void TalkWindow_Draw(int count, int x, int y, bool cursor);
// Lines index, index + 1, ... of a talk buffer into TalkLines while at least 2 bytes long, at most 5 and
// never past the buffer's end; the count.
int TalkLines_Copy(const char* const* buf, int index);
// Captions and warnings.
void Caption_Paint(int index, int cx, int cy);
void RestartWarning_Paint();
void MainChapterWarning_Paint();
// Frames.
void NoticeFrame_Paint(int x, int y, int w, int h);
void CaptionFrame_Paint(int x, int y, int w, int h);
void NoticeBoxFrame_Paint(int x, int y, int w, int h);
void PlaceNoticeFrame_Paint(int x, int y, int w, int h, int code);
void BlueBox_Paint(int x, int y, int w, int h);
void Camp_PaintHook();
void Camp_StepHook(int phase);
void Dialog_NoOp();
