#pragma once
// Every subsystem of the game back to its start values, for tests that run the game more than once
// in one process.

void ResetAllGameState();
