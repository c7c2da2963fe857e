#pragma once
// Member commands: spells, songs, whips, costumes and the change of form of the controlled unit; the
// member command menu and the class change sequence.

#include "field/member_rules.h" // the command tables and the change of form
#include "game/dialog_state.h"  // the class change step

constexpr int CLASSCHANGE_TEXT_ROWS = 9;
extern const char* const ClassChangeText[CLASSCHANGE_TEXT_ROWS]; // entries 2..8: "は、...になれます"

// Menu and class change state.
extern int MemberCommandSel; // row shown as the controlled member's current command
extern int ClassChangeUnit;  // unit being offered the change, -1 none
extern int ClassChangeKind;  // the class it may change into
extern int ClassChangeDelay; // frames before the announcement takes a click

// Puts the menu and class change state back to its start values.
void MemberCommand_ResetState();

// The member command menu of UI_MEMBERCOMMAND.
void MemberCommandMenu_Paint();
// The class change sequence of UI_CLASSCHANGE, and its announcement box.
void ClassChange_Run();
void ClassChange_Box(int unit, int kind);
