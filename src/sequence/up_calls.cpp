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

UpCalls g_UpCalls = {
    FieldInput_KeyCommand,
    FieldInput_KeyRelease,
    EventMode_End,
    SetScreenSize,
    SetLayout,
    [] { return FastForward != 0 || TextSkipCount != 0; },
    [] { return UiState == UI_MANUAL; },
    [] { return UiState == UI_JOYPAD; },
    EventScript_SelectMap,
    Map_SpawnGroups,
    StartEventScript1812,
    StartEventScript1925,
    EventScript_StartMapReward,
    StoryEvent_1871,
    GetTalkVariant,
    Talk_SetMapFlags,
    OpenMemberCard,
    Allmap_graphicload,
    Cmd_Allmap,
    ParaSave_Slot,
    ParaLoad_Slot,
    ParaLoad_Auto,
};
