#pragma once
// Member commands: spells, songs, whips, costumes and the change of form of the controlled unit; the
// member command menu and the class change sequence.

// Command tables.
constexpr int SPELL_ROWS = 11;
constexpr int SONG_ROWS = 6;
constexpr int WHIP_ROWS = 6;
constexpr int COSTUME_ROWS = 5;
constexpr int FORM_FLYING = 68;                         // the flying form of the spell 変身
extern const char* const SpellText[2 * SPELL_ROWS];     // names 0..10, then their help lines
extern const int SpellActionTable[SPELL_ROWS];          // special-action type of each spell row
extern const int SongActionTable[2][SONG_ROWS][2];      // {action type, item value}: LV below 70, from 70
extern const char* const SongText[2 * SONG_ROWS];       // names 0..5, help lines 6..11
extern const char* const WhipText[2 * WHIP_ROWS];       // names 0..5, help lines 6..11
extern const char* const CostumeText[2 * COSTUME_ROWS]; // names 0..4, help lines 5..9
extern const int CostumeForm[COSTUME_ROWS];             // the character each costume turns into
extern const int CostumeFlag[COSTUME_ROWS];             // story flag that lists the costume, 0 always
constexpr int CLASSCHANGE_TEXT_ROWS = 9;
extern const char* const ClassChangeText[CLASSCHANGE_TEXT_ROWS]; // entries 2..8: "は、...になれます"

// Menu and class change state.
extern int MemberCommandSel; // row shown as the controlled member's current command
extern int ClassChangeA;     // step of the class change: 0 search, 1 announcement, 2 question
extern int ClassChangeB;     // member slot 0..19 to examine next
extern int ClassChangeUnit;  // unit being offered the change, -1 none
extern int ClassChangeKind;  // the class it may change into
extern int ClassChangeDelay; // frames before the announcement takes a click

// Puts the menu and class change state back to its start values.
void MemberCommand_ResetState();

// Special-action type of spell row `row`; -1 (no action) outside 0..10.
int Spell_ActionType(int row);
// The action type (-1 outside rows 0..5) and the item value (0 outside) of song row `row` at a level.
int Song_ActionType(int row, int level);
int Song_ActionParam(int row, int level);
// The controlled unit takes form (character) `form`; nothing without one or for a form outside 0..99.
void Member_SetForm(int form);
// The member command menu of UI_MEMBERCOMMAND.
void MemberCommandMenu_Paint();
// The class change sequence of UI_CLASSCHANGE, and its announcement box.
void ClassChange_Run();
void ClassChange_Box(int unit, int kind);
