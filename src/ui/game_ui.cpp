// Least in-game UI: the difficulty choice answers at once; nothing is drawn yet.
#include "ui/game_ui.h"

#include "game/grbuf.h"
#include "ui/dialog.h"

uint8_t StatusShow = 1;

void GameUi_Paint() {
    // The difficulty choice of a new game: keep the difficulty and mark it chosen.
    if (UiState == UI_DIFFICULTY) {
        ItemBuffa_Set(1999);
        UiState = UI_NONE;
    }
    Dialog_Run();
}
