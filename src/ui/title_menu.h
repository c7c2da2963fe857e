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

extern int EndRollInit;
extern int EndRollDone;
extern int EndingTextX;
extern int EndingTextCounter;
void EndingText_Init();
// The seven lines of the ending text at x, moved down by the counter.
void EndingText_Lines(int x, int counter);
void EndingText_Step();
void EndingRoll_Step();
