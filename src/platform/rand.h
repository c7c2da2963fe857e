#pragma once
// The one random source: state = state * 214013 + 2531011, 15-bit output.
#include <cstdint>

// 0..|n|-1; 0 when n is 0.
int RandN(int n);
// The next value, 0..32767.
int RandNext();
void RandSeed(uint32_t seed);
// Seeds from the calendar time (seconds); game start calls it once.
void RandSeedFromTime();
uint32_t RandState();

// Test seam: while a script is set, RandN(n) takes its answers from `values` in order (each reduced
// to 0..|n|-1, 0 once the script runs out) and records every n it was asked for; nullptr ends it.
void RandScript(const int* values, int count);
// Draws taken since RandScript, and the n of draw k (0 outside the record).
int RandScriptDraws();
int RandScriptRange(int k);
