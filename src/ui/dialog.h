#pragma once
// Dialogs, notices and talk windows of the map screen.

#include <cstdint>

#include "game/states.h" // UiState

extern uint8_t DialogOpen;
extern int DialogCursor;
extern int DialogAnswer;
extern int SaveDialogTop; // top of the save dialog, set by the slot list // 1 yes, -1 no, 0 none yet

// Notice codes: rows of the notice texts.
constexpr int NOTICE_ENEMYATTACK = 3;
constexpr int NOTICE_BATTLE = 4;
constexpr int NOTICE_ENEMYAPPEAR = 5;
constexpr int NOTICE_ENEMYMOVE = 8;
constexpr int NOTICE_ENEMYJOINED = 9;
constexpr int NOTICE_NOSTAMINA = 14;
constexpr int NOTICE_DANGERAHEAD = 15;
constexpr int NOTICE_INVADED = 16;
constexpr int NOTICE_GATECLOSED = 18;
constexpr int NOTICE_NOHELP = 19;
constexpr int NOTICE_PINCHOFF = 20;
constexpr int NOTICE_HEROFIXED = 23;
constexpr int NOTICE_NEEDBRIDGE = 24;
constexpr int NOTICE_HEROGROUPONLY = 25;
constexpr int NOTICE_GROUPSFULL = 26;
constexpr int NOTICE_ENEMYREMAINS = 27;
constexpr int NOTICE_LOCKED = 29;
constexpr int NOTICE_REDUCEGROUPS = 31;
constexpr int NOTICE_REDUCESOLDIERS = 32;
constexpr int NOTICE_CANNOTMOVE = 33;
constexpr int NOTICE_MAGICIANALONE = 34;
constexpr int NOTICE_NOSUMMONNOW = 35;
constexpr int NOTICE_NOMORESUMMON = 36;
constexpr int NOTICE_CANNOTUSE = 37;
constexpr int NOTICE_ITEMDISCARDED = 38;
constexpr int NOTICE_NOTNEEDED = 39;
constexpr int NOTICE_NEWGROUP = 40;
constexpr int NOTICE_NOCLASSCHANGE = 41;
constexpr int NOTICE_SAVEFAILED = 42;
constexpr int NOTICE_SAVED = 43;
constexpr int NOTICE_INBATTLE = 44;
constexpr int NOTICE_ELFFLUTE = 47;
constexpr int NOTICE_LOADFAILED = 48;
constexpr int NOTICE_CANNOTLAND = 51;
constexpr int NOTICE_EXCHANGED = 59;

// One-line notice.
extern int NoticeCode;
extern int NoticeCode2;
extern int NoticeY;

// Soldiers lost, fallen or captured, announced one at a time.
struct FateEntry {
    int code = -1; // -1 free; 0..100 lost, 101..1000 defeated, above 1000 captured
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

// The per-frame dialog and message machine of the map screen.
void Dialog_Run();
