#pragma once
// Map input dispatch: the input latches every screen reads in a frame, the
// key dispatch after each poll and the mouse handlers of the window.

#include <cstdint>

extern uint8_t InputDecide; // a decide input arrived (Return or left click)
extern uint8_t InputUsed;   // this input was already acted on
extern uint8_t KeyNavMode;  // widgets follow NavCode instead of the pointer
extern int NavCode;         // -1 none, 0..3 directions, 9 hold back, 98 decide, 99 cancel
extern uint8_t MouseOnList;
extern uint8_t MouseSteer;
extern int ClickIgnore;
extern int ClickUnit;
extern uint8_t ForceHold;
extern uint8_t KeyPolled;
extern uint8_t InputLock; // event scenes: only the decide key counts
extern uint8_t ClickHold;
extern int CursorX; // pointer in logical coordinates
extern int CursorY;
extern int g_iMouseDevX; // pointer in client pixels
extern int g_iMouseDevY;

// Plays sound cue 0..9 when the volume is up and fast-forward is off; with chance c > 0 one time in c.
int Sound_PlayChance(int cue, int chance);
// Dispatches the action table; run after every poll that saw input and once per tick.
int FieldInput_KeyCommand();
// All keys released.
void FieldInput_KeyRelease();
void FieldInput_MouseMove(int x, int y);
void FieldInput_MouseClick(int x, int y);
void FieldInput_MouseRelease(int x, int y);
// Right button down or pointer leaving the window.
void FieldInput_MouseReset();
// The wheel message's word pair (delta in the high word).
void FieldInput_MouseWheel(uint32_t wParam);
