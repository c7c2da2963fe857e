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

// The camp frame, every frame of the camp phase after the background.
void Camp_Paint();
// The camp notice and questions, also shown while a group travels.
void Camp_PaintConfirm();
void Camp_PaintTopBar();
void Camp_PaintBottomBar();
