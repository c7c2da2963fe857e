#pragma once
// The command tables of the hero classes (spells, songs, whips, costumes), the actions they launch and
// the change of form of the controlled unit: read by the unit's attack and by the member command menu.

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

// Special-action type of spell row `row`; -1 (no action) outside 0..10.
int Spell_ActionType(int row);
// The action type (-1 outside rows 0..5) and the item value (0 outside) of song row `row` at a level.
int Song_ActionType(int row, int level);
int Song_ActionParam(int row, int level);
// The controlled unit takes form (character) `form`; nothing without one or for a form outside 0..99.
void Member_SetForm(int form);
