#include "platform/up_calls.h"

#include "mapplay/field_input.h"
#include "sequence/vl_web.h"
#include "ui/screen_layout.h"

UpCalls g_UpCalls = {
    FieldInput_KeyCommand, FieldInput_KeyRelease, EventMode_End, SetScreenSize, SetLayout,
};
