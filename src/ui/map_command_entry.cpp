// Least map-screen commands.
#include "ui/map_command_entry.h"

#include "sequence/vl_web.h"

// Leaves the sound screen for the title menu; in other sub-steps cancel changes nothing.
void Cmd_Cancel() {
    if (GameSubStep == SUB_SOUNDSCREEN) GameSubStep = SUB_TITLEMENU;
}
void Cmd_Camp() {}
