#pragma once
// Title menu, save slots and the ending.

// Slot list: type 0 title menu, 1 save, 2 load, 3 save confirmation.
// Results: -2 nothing this frame, 0..9 a slot; title only: -1 start from
// the beginning, -5 sound and screen settings.
int SaveSlot_List(int type);
// Highlighted row of the list: -1..10 in the title menu, 0..9 otherwise.
extern int CampListRow;
// Reads the summaries of slots 0..9.
void SaveSlot_ReadAll();

extern int EndRollInit;         // the roll was set up for this ending
extern int EndRollDone;         // the roll has run through once: it can be skipped
extern int EndRollPictureTried; // the portrait sheet was loaded once for this ending
extern int RollCounter;         // the roll's scroll, from -64
extern int RollCount;           // soldiers listed
extern int RollBase;            // rows the roll is moved by
extern int EndingTextX;
extern int EndingTextCounter;
void EndingText_Init();
// The seven lines of the ending text at x, moved down by the counter.
void EndingText_Lines(int x, int counter);
void EndingText_Step();
// Sets up the roll: player-group members get roll mark 2, the marked soldiers are counted.
void EndingRoll_Init();
void EndingRoll_Step();
// One line of the roll: soldier, top y, ordinal from 1.
void EndingRoll_Line(int soldier, int y, int ordinal);
// The fate of a soldier as the roll shows it, into out; the defeating enemy's portrait cell, -1 none.
int EndingRoll_Fate(int soldier, char out[64]);
// Portrait cell of a defeating enemy's kind in "AllcharaEnd", -1 none.
int EndKindToCharaCell(int kind);
// Puts the list row and the ending state back to their start values.
void TitleMenu_ResetState();
