// Least camp: the camp returns to the map at once.
#include "ui/camp_menu.h"

#include "game/vl_web.h"

int CampStep = 0;
int CampChosenSlot = 1;

void Camp_Paint() {
    CampStep = 0;
    GameStep = 75;
}
void Camp_PaintConfirm() {}
void Camp_PaintTopBar() {}
void Camp_PaintBottomBar() {}
