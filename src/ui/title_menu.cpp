// Least title menu and ending: the decide key starts a new game; the ending
// text and roll run their length and move on.
#include "ui/title_menu.h"

#include "field/field_input.h"
#include "game/save.h"
#include "game/vl_web.h"

int EndRollInit = 0;
int EndRollDone = 0;

static int EndingTextCounter = 0;

int SaveSlot_List(int type) {
    if (type != 0) return -2;
    if (!InputDecide || InputUsed) return -2;
    InputUsed = 1;
    return -1;
}

void SaveSlot_ReadAll() {
    for (int n = 0; n < SAVE_SLOT_COUNT; ++n)
        GetSaveSlotInfo(n);
}

void EndingText_Init() {
    EndingTextCounter = -20;
}

void EndingText_Step() {
    if (++EndingTextCounter >= 1300) GameStep = 105;
}

void EndingRoll_Step() {
    EndRollDone = 1;
    GameStep = 120;
}
