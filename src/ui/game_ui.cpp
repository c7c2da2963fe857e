// Least in-game UI: the dialogs run; the tool bar and panels are not drawn yet.
#include "ui/game_ui.h"

#include "ui/dialog.h"

uint8_t StatusShow = 1;

void GameUi_Paint() {
    Dialog_Run();
}
