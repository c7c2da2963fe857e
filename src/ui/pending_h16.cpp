// Least stand-ins for the screens and event state the dialogs call before their owners land them.
#include "story/event_script_entry.h"
#include "ui/group_list.h"
#include "ui/member_command.h"
#include "ui/status_panel.h"

int GroupList_Choose(int) {
    return -1;
}
void Reinforcement_Call() {}
void ClassChange_Run() {}
int KindToCharaCell(int) {
    return -1;
}
