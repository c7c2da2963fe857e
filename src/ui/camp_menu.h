#pragma once
// The camp menu and camp screens.

#include <cstdint>

#include "game/states.h" // CampStep

class CampMenu {
  public:
    CampMenu() = default;
    CampMenu(const CampMenu&) = delete;
    CampMenu& operator=(const CampMenu&) = delete;
};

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

// The camp frame, every frame of the camp phase after the background.
void Camp_Paint();
// Runs the current camp step.
void Camp_Step();
// The camp notice and the question steps.
void Camp_Confirm();
// The camp notice and questions, also shown while a group travels.
void Camp_PaintConfirm();
// The command menu of step 2.
void CampMenu_Paint();
// Step 61: the save/load panel and what its rows do; the panel itself returns the row chosen, -1 none.
void CampSaveLoad_Paint();
int CampSaveLoadPanel_Paint();
// Saves into slot 0 and the chosen slot 1..9 and tells how it went.
void Camp_SaveGame(int slot);
// Loads slot 1..9 (the automatic save when it cannot be read) and starts the load sequence; when
// neither can be read the camp stays, with a notice.
void Camp_LoadGame(int slot);
// Starts a new game from the camp.
void Camp_RestartGame();
void Camp_ResetPicks();
void Camp_PaintStatusBar();
void Camp_PaintTopBar();
void Camp_PaintBottomBar();
// The save/load plate stretched over a rectangle; false while its picture is being loaded.
bool CampPanel_Paint(int x, int y, int w, int h);
// Puts the camp's screen state back to its start values.
void CampMenu_ResetState();
// A decide a camp screen may act on (the pointer over its list or the keys in use): takes the input
// with the decide sound.
bool CampDecide();

// Steps of the group, member and point screens.
void CampDeploy_Step();
void CampExchange_Step();
void CampNewLeader_Step();
void CampItemExchange_Step();
// The group list of the group switch; the group made current this frame, else -1.
int CampGroupList_Paint();
