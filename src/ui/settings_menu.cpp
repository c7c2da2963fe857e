// Least settings window: closes at once.
#include "ui/settings_menu.h"

int SoundScreenMenu_Paint() {
    return 1;
}
