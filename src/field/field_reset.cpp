/*
 * Resets the shared field state by running six module resets one after another.
 */
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"

void Field_ResetState() {
    TeamManeger_ResetState();
    MapView_Reset();
    Magic_Reset();
    MapRoute_Reset();
    Combat_Reset();
    CharStock_Reset();
}
