#include "support/game_reset.h"

#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/map.h"
#include "game/save.h"
#include "game/screen_layout.h"
#include "game/states.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "ui/dialog.h"

void ResetAllGameState() {
    Shell_ResetState();
    States_ResetState();
    Sequence_ResetState();
    LogicTick_ResetState();
    GrBuf_ResetState();
    ItemStock_ResetState();
    Save_ResetState();
    Map_ResetState();
    ScreenLayout_ResetState();
    Dialog_ResetState();
    TeamManeger_ResetState();
}
