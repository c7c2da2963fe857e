// Least forms of the story hooks and member commands that the combat rules, the attacks
// and the effect pool call; their owners replace them.
#include "field/field_input.h"
#include "field/team_maneger.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/member_command.h"

int Spell_ActionType(int) {
    return -1;
}
int Song_ActionType(int, int) {
    return -1;
}
int Song_ActionParam(int, int) {
    return 0;
}
void Member_SetForm(int) {}
