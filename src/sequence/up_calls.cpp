#include "platform/up_calls.h"

#include "game/sequence_state.h"
#include "game/states.h"
#include "game/tick_state.h"
#include "mapplay/field_input.h"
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
};
