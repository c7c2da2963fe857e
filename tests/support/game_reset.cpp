/*
 * Gathers the reset calls of the shell, rendering, input, audio, game, story, field, sequence and
 * interface code into one function that tests can call between runs.
 */
#include "support/game_reset.h"

#include "audio/audio.h"
#include "field/team_maneger.h"
#include "game/game_reset.h"
#include "input/input.h"
#include "mapplay/field_input.h"
#include "render/draw.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "render/file_notice.h"
#include "shell/shell.h"
#include "story/map_trigger_entry.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/group_list.h"
#include "ui/map_overlay.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"
#include "ui/status_panel.h"
#include "ui/title_menu.h"

// The calls run in a fixed order, from the shell through the game and field to the menus. State
// that a new subsystem keeps between runs needs its reset added here, or a second run in the same
// process starts with leftovers.
void ResetAllGameState() {
    Shell_ResetState();
    FileNotice_Reset();
    Render_ResetState();
    Input_ResetState();
    Audio_ResetState();
    Game_ResetState();
    Story_ResetState();
    Field_ResetState();
    FieldInput_Reset();
    FieldInput_MouseReset();
    Sequence_ResetState();
    LogicTick_ResetState();
    Dialog_ResetState();
    GameUi_ResetState();
    StatusPanel_ResetState();
    ScreenText_ResetState();
    TitleMenu_ResetState();
    CampMenu_ResetState();
    MapOverlay_ResetState();
    GroupList_ResetState();
    MemberCommand_ResetState();
    SettingsMenu_ResetState();
    AllmapView_ResetState();
}
