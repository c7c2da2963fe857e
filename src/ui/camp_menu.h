#pragma once
// The camp menu and camp screens.

#include <cstdint>

#include "game/states.h"    // CampStep
#include "ui/camp_groups.h" // the steps of the group, member and point screens
#include "ui/camp_state.h"  // the picks and scroll bars the screens share

class CampMenu {
  public:
    CampMenu() = default;
    CampMenu(const CampMenu&) = delete;
    CampMenu& operator=(const CampMenu&) = delete;
};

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
