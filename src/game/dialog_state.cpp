/*
 * Holds the shared state of dialogs, notices and the talk window, and opens or closes a dialog by
 * changing UiState and DialogOpen together.
 */
#include "game/dialog_state.h"

uint8_t DialogOpen = 0;
int DialogCursor = 0;
int DialogAnswer = 0;
int SaveDialogTop = 400;
int NoticeCode2 = -1;
int NoticeY = -1;
int ExchangedItem = 0;
FateEntry FateQueue[FATE_QUEUE_MAX];
int FateUnit = -1;
int FateHnum = -1;
int FateLevel = 0;
int FateChn = 0;
int TalkAnchorX = -1;
int TalkAnchorY = -1;
uint8_t UseTalkBufMap = 0;
int DragMember = -1;
int DragSlot = -1;
int TalkWindowIndex = 0;
const char* TalkLines[TALK_LINES_MAX] = {};
int TalkLineCount = 0;
int TalkShakePhase = 0;
int TalkRiseStep = 0;
int TalkWindowX = 0, TalkWindowY = 0, TalkWindowW = 0, TalkWindowH = 0;
int ReloadChoice = 0;

void Dialog_Open(UiStateValue s, int cursor) {
    UiState = s;
    DialogOpen = 1;
    DialogAnswer = 0;
    DialogCursor = cursor;
}

// DialogAnswer is cleared here, so it must be read before closing; DialogCursor keeps its value.
void Dialog_Close() {
    UiState = UI_NONE;
    DialogOpen = 0;
    DialogAnswer = 0;
}
