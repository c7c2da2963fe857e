// Least event-script interpreter: no script runs yet.
#include "story/event_script_entry.h"

uint8_t g_bEventRun = 0;
uint8_t SceneNoSkip = 0;
int i_EventCameraNum = -1;
int WeatherMode = 0;
int WeatherFade = 0;
float WindX = 0.0f;
float WindY = 0.0f;

void EventScript_Run() {}
void EventScript_Reset() {}
// Only clears the run byte, so entering a map leaves no script marked as running; the map number
// is not used.
void EventScript_SelectMap(int) {
    g_bEventRun = 0;
}
void EventScript_StartMapReward() {}
void EventScript_SelectTrigger(int, int) {}
void EventScript_Ambient145() {}
