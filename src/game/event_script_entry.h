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

// One step of the running script, once per logic tick.
void EventScript_Run();
// The common end of a script.
void EventScript_Reset();
