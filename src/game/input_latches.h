#pragma once
// The input latches of a frame: set by the map input dispatch or a click, read by every screen,
// cleared by a release or a reset.

#include <cstdint>

extern uint8_t InputDecide;   // a decide input arrived (Return or left click)
extern uint8_t InputUsed;     // this input was already acted on
extern uint8_t KeyNavMode;    // widgets follow NavCode instead of the pointer
extern int NavCode;           // -1 none, 0..3 directions, 9 hold back, 98 decide, 99 cancel
extern uint8_t MouseOnList;   // the pointer lies over the rows of the list being drawn
extern uint8_t MouseSteer;    // left button down on the map: the controlled unit steers toward the pointer
extern int ClickIgnore;       // map clicks that must not set a route target
extern int ClickUnit;         // unit pressed by the mouse until release, -1 none
extern uint8_t AttackReady;   // the controlled unit has an attack (set by its step)
extern uint8_t ItemReady;     // the controlled unit holds a usable item (set by its step)
extern uint8_t AttackRequest; // an attack was asked for
extern uint8_t ItemRequest;   // the item window was asked for
extern uint8_t ForceHold;     // the controlled team holds back
extern uint8_t KeyPolled;     // the decide key was dispatched: its release acknowledges once more
extern int KeyWindowCycle;    // position 0..3 of the K-key window cycle
extern uint8_t InputLock;     // event scenes: only the decide key counts
extern uint8_t ClickHold;     // a click is held by an event scene
extern int CursorX;           // pointer in logical coordinates
extern int CursorY;
extern int g_iMouseDevX; // pointer in back-buffer pixels
extern int g_iMouseDevY;

// Direction of the held pointer from the screen centre: 0 up, 1 left, 2 down, 3 right, -1 none.
int FieldInput_PointerDir(bool verticalOnly);
// Puts every latch above back to its start value.
void InputLatches_Reset();
