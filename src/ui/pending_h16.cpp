// Least stand-ins for the screens and event state the dialogs call before their owners land them.
#include "story/event_script_entry.h"
#include "ui/settings_menu.h"

int JoypadMenu_Paint() {
    return 0;
}
void ManualMenu_Paint() {}
void SystemMenu_Paint() {}
void DisplayMenu_Paint() {}
void Pait_manual() {}
