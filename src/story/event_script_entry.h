#pragma once
// Event-script interpreter entry points.

#include <cstdint>

class EventScript {
  public:
    EventScript() = default;
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;
};

extern uint8_t g_bEventRun;
extern uint8_t SceneNoSkip;
extern int i_EventCameraNum;
extern int i_EventTooshiNum;       // unit the talk window of anchor y -3 stands over, -1 none
extern uint8_t g_bEventPlaceTitle; // an event waits with the place title shown
// Sky layer set by script commands: mode 0 off, its fade, and the wind drift.
extern int WeatherMode;
extern int WeatherFade;
extern float WindX;
extern float WindY;

// One step of the running script, once per logic tick.
void EventScript_Run();
// Selects the script that starts on entering map m.
void EventScript_SelectMap(int m);
// Scripts started by the special actions: script 19 unless flag 1812 is set, script 1 unless 1925 is.
void StartEventScript1812();
void StartEventScript1925();
// Makes the reward script of the current map the running one.
void EventScript_StartMapReward();
// The trigger script of zone number n (1000..1999) in row r of the event table.
void EventScript_SelectTrigger(int n, int row);
// The ambient scripts of map 145, once per tick there.
void EventScript_Ambient145();
// The common end of a script.
void EventScript_Reset();
