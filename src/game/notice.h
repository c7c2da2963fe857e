#pragma once
// The one-line notice and the point notice: set by the game data, the story and the field, drawn by
// the screens (ui/dialog.h).

extern int NoticeCode;       // row of NoticeText, -1 none
extern int NoticeTimer;      // steps the notice stays up, 0 none
extern int PointGain;        // points credited when the point notice closes
extern int PointNoticeTimer; // steps the point notice stays up, 0 none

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
constexpr int NOTICE_BAGFULL = 52;   // the item bag has no room for a found item
constexpr int NOTICE_STOCKFULL = 53; // a camp stock has no room for the item moved into it
constexpr int NOTICE_EXCHANGED = 59;

// Puts the notice state back to its start values.
void Notice_ResetState();
