// Least definitions for the map input until the status panels land.
#include "audio/audio.h"
#include "field/field_input.h"
#include "field/map_view.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "game/save.h"
#include "game/screen_layout.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/map_command_entry.h"
#include "ui/screen_text.h"

// Status panels.
float MemberCardPos[40][2] = {};
int StatusSlotMember[20] = {};
int MemberCardX = 0, MemberCardY = 0, MemberCardW = 128, MemberCardH = 240;
// Puts the card 24 pixels inside the lower right corner left by the panels. With a logical width
// of 1280 and a right panel of 200, X is 1280 - 200 - 128 - 24 = 928. Layout changes need another
// call.
void MemberCard_Place() {
    MemberCardX = g_iLogicalW - SidePanelRightW - MemberCardW - 24;
    MemberCardY = g_iLogicalH - MemberCardH - BottomPanelH - 24;
}
