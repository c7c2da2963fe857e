#pragma once
// Member commands: spells, songs, costumes and the change of form of the controlled unit.

// Special-action type of spell row `row`.
int Spell_ActionType(int row);
// The action type and the item value of song row `row` at a level.
int Song_ActionType(int row, int level);
int Song_ActionParam(int row, int level);
// The controlled unit takes form (character) `form`.
void Member_SetForm(int form);
// The class change sequence of UI_CLASSCHANGE.
void ClassChange_Run();
// The member command menu of UI_MEMBERCOMMAND.
void MemberCommandMenu_Paint();
