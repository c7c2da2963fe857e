// Least dialog machine: the state exists; no windows are drawn yet.
#include "ui/dialog.h"

uint8_t DialogOpen = 0;
int DialogCursor = 0;
int DialogAnswer = 0;
int SaveDialogTop = 0;
int NoticeCode = -1;
int NoticeCode2 = -1;
int NoticeY = -1;
FateEntry FateQueue[FATE_QUEUE_MAX];
int FateUnit = -1;
int FateHnum = -1;
int FateLevel = 0;
int FateChn = 0;
int TalkAnchorX = -1;
uint8_t UseTalkBufMap = 0;
int TalkAnchorY = -1;
int DragMember = -1;

void Dialog_Run() {}
