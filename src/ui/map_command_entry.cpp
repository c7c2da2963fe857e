// Least map-screen commands.
#include "ui/map_command_entry.h"

#include "sequence/vl_web.h"

void Cmd_Cancel() {
    if (GameSubStep == -2) GameSubStep = -1;
}
void Cmd_Camp() {}
