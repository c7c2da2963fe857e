/*
 * Holds the picks, rows and scroll positions the camp screens share, and takes a decide input for
 * one screen, blocking further use until InputUsed is cleared.
 */
#include "ui/camp_state.h"

#include "audio/audio.h"
#include "game/input_latches.h"

int CampChosenSlot = 1;
int CampMenuRow = 0;
int CampPickGroupA = -1;
int CampPickGroupB = -1;
int CampPickSoldier = -1;
int CampPickSoldierGroup = -1;
int CampPickItem = -1;
int CampPickItemGroup = -1;
int GridFirstColumn[2] = {};
int CampScroll[4] = {};
int GridScroll[2] = {};

bool CampDecide() {
    if (!(MouseOnList || KeyNavMode) || !InputDecide || InputUsed) return false;
    InputUsed = 1;
    NavCode = -1;
    PlaySe_Decide();
    return true;
}
