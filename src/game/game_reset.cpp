/*
 * Runs each module's own reset, then clears the exchange picks, the only values it writes itself.
 */
#include "game/game_reset.h"

#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/map.h"
#include "game/notice.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "game/states.h"
#include "game/world_tables.h"

void Game_ResetState() {
    States_ResetState();
    GrBuf_ResetState();
    ItemStock_ResetState();
    Save_ResetState();
    Map_ResetState();
    ScreenLayout_ResetState();
    Notice_ResetState();
    World_ResetState();
    // Zero would not do, being a valid soldier and group number.
    SwapMemberA = SwapTeamA = SwapMemberB = SwapTeamB = -1;
}
