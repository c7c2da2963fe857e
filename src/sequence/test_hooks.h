#pragma once
// The seams through which tests steer the game above the platform: scripted chances and the map
// input handlers of the poll. Game code never includes this header.

// Chances (game/rand.h).
// Tests: while a script is set, RandN(n) takes its answers from `values` in order (each reduced to
// 0..|n|-1, 0 once the script runs out) and records every n it was asked for; nullptr ends the script.
void RandScript(const int* values, int count);
// Draws taken since RandScript, and the n of draw k (0 outside the record).
int RandScriptDraws();
int RandScriptRange(int k);

// Input (input/input.h).
// Test seam: the handlers called at the end of each poll (null restores the map input handlers).
void InputSetKeyHandlersForTest(int (*keyCommand)(), void (*keyRelease)());
