// Least event-script interpreter: no script runs yet.
#include "game/event_script_entry.h"

uint8_t g_bEventRun = 0;
uint8_t SceneNoSkip = 0;
int i_EventCameraNum = -1;

void EventScript_Run() {}
void EventScript_Reset() {}
