// Least stand-ins for the team swap and two map-screen
// commands, until their own code lands.
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "audio/audio.h"
#include "field/field_input.h"
#include "game/save.h"
#include "ui/dialog.h"
#include "ui/map_command_entry.h"

void OpenMemberCard(bool sound) {
    UiState = UI_MEMBERCARD;
    if (sound) PlaySe_Decide();
}

void SetFreeScrollDir() {
    ScrollDirX = 0;
    ScrollDirY = 0;
    const int s = FreeScrollReverse ? -1 : 1;
    switch (NavCode) {
    case 0:
        ScrollDirY = s;
        break;
    case 1:
        ScrollDirX = s;
        break;
    case 2:
        ScrollDirY = -s;
        break;
    case 3:
        ScrollDirX = -s;
        break;
    default:
        break;
    }
}
