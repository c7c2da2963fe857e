#pragma once
// Dialogs, notices and talk windows of the map screen.

#include <cstdint>

#include "game/notice.h"       // NoticeCode and the notice codes
#include "game/dialog_state.h" // the question, notice, fate and talk state
#include "game/states.h"       // UiState

// Yes/no question kinds: rows of DialogText.
constexpr int DLG_LEAVEPLACE = 0;
constexpr int DLG_MOUSEUSE = 1;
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

// One-line notice.
constexpr int NOTICE_TEXT_ROWS = 60;
extern const char* const NoticeText[NOTICE_TEXT_ROWS];
constexpr int ITEM_VERB_ROWS = 11;
extern const char* const ItemVerbText[ITEM_VERB_ROWS];
constexpr int CAPTION_TEXT_ROWS = 5;
extern const char* const CaptionText[CAPTION_TEXT_ROWS];
// Names of the 60 places of the overview.
extern const char* const PlaceNameTable[60];
// The place a map or alias (60 and above) stands for, -1 for none.
int Dialog_PlaceOf(int place);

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
