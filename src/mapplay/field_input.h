#pragma once
// Map input dispatch: the input latches every screen reads in a frame, the
// key dispatch after each poll and the mouse handlers of the window.

#include <cstdint>

#include "game/input_latches.h" // the latches every screen reads

// The latches and the dispatch state back to their start values.
void FieldInput_Reset();

// Dispatches the action table; run after every poll that saw input and once per tick.
int FieldInput_KeyCommand();
// All keys released.
void FieldInput_KeyRelease();
void FieldInput_MouseMove(int x, int y);
void FieldInput_MouseClick(int x, int y);
void FieldInput_MouseRelease(int x, int y);
// End of a frame: a release put off for a press no frame had seen yet takes effect.
void FieldInput_FrameEnd();
// Forgets a press and a put-off release.
void FieldInput_ClickReset();
// Right button down or pointer leaving the window.
void FieldInput_MouseReset();
// The wheel message's word pair (delta in the high word).
void FieldInput_MouseWheel(uint32_t wParam);

// The team step brackets: a key dispatch that a poll inside a unit's step asks for waits until the
// team step has finished, so that the controlled unit and the teams change only between steps.
void FieldInput_TeamStepBegin();
void FieldInput_TeamStepEnd();
