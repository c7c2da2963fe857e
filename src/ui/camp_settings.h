#pragma once
// The camp settings menu and the camp manual list.

extern int CampSettingsRow; // highlighted row of the settings menu
extern int CampManualRow;   // highlighted topic of the manual list

// Step 70: the menu and the popup of its highlighted row; the popup's choice this frame, -1 none.
int CampSettings_Paint();
// The rows' settings, each as its popup at (x, y); the choice this frame, -1 none.
int CampOpt_AllmapKind(int x, int y);
int CampOpt_Background(int x, int y);
int CampOpt_PlaceNames(int x, int y);
int CampOpt_SoundScreen(int x, int y);
int CampOpt_Quit(int x, int y);
// A row's hint, none outside 0..4.
const char* CampSettingsHint(int row);
// Step 80: the eight camp topics; a choice opens its manual page.
void CampManualList_Paint();
void CampSettings_ResetState();
