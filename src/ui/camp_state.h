#pragma once
// The picks and scroll bars the camp's screens share, and the decide input they act on.

extern int CampChosenSlot; // the slot marked in the save confirmation
extern int CampMenuRow;    // highlighted row of the command menu
extern int CampPickGroupA; // picks of the group and member screens, -1 none
extern int CampPickGroupB;
extern int CampPickSoldier;
extern int CampPickSoldierGroup;
extern int CampPickItem;
extern int CampPickItemGroup;
extern int GridFirstColumn[2]; // first column shown of the left [0] and right [1] item grid
extern int CampScroll[4];      // scroll bars: [0] [1] member panels, [2] pick list, [3] switch list
extern int GridScroll[2];      // scroll bars of the two item grids

// A decide a camp screen may act on (the pointer over its list or the keys in use): takes the input
// with the decide sound.
bool CampDecide();
