/*
 * Fills g_UpCalls, the table that binds named call slots to game functions, so that code knowing
 * only platform/up_calls.h can reach input, event scripts, layout and saves without including
 * their headers.
 */
#include "platform/up_calls.h"

#include "game/sequence_state.h"
#include "game/states.h"
#include "game/tick_state.h"
#include "mapplay/field_input.h"
#include "mapplay/map_command_entry.h"
#include "sequence/save_load.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/map_pictures.h"
#include "sequence/vl_web.h"
#include "ui/screen_layout.h"

// The initialisers name their members and must follow the order in which UpCalls declares them.
// The lambdas capture nothing and read the globals anew at each call, so their answers follow the
// current state.
UpCalls g_UpCalls = {
    .KeyCommand = FieldInput_KeyCommand,
    .KeyRelease = FieldInput_KeyRelease,
    .EventModeEnd = EventMode_End,
    .SetScreenSize = SetScreenSize,
    .SetLayout = SetLayout,
    .CanvasSkipped = [] { return FastForward != 0 || TextSkipCount != 0; },
    .ManualOpen = [] { return UiState == UI_MANUAL; },
    .JoypadMapOpen = [] { return UiState == UI_JOYPAD; },
    .EventScriptSelectMap = EventScript_SelectMap,
    .MapSpawnGroups = Map_SpawnGroups,
    .StartEventScript1812 = StartEventScript1812,
    .StartEventScript1925 = StartEventScript1925,
    .EventScriptStartMapReward = EventScript_StartMapReward,
    .StoryEvent1871 = StoryEvent_1871,
    .TalkVariant = GetTalkVariant,
    .TalkSetMapFlags = Talk_SetMapFlags,
    .OpenMemberCard = OpenMemberCard,
    .AllmapGraphicLoad = Allmap_graphicload,
    .CmdAllmap = Cmd_Allmap,
    .SaveSlot = ParaSave_Slot,
    .LoadSlot = ParaLoad_Slot,
    .LoadAuto = ParaLoad_Auto,
};
