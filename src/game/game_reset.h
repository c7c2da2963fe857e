#pragma once
// The whole game model back to its start values: the states, the game-data buffer and item stock, the
// saves' globals and buffers, the map and screen-layout values, the notice, the current map's world
// tables and the exchange picks. The seeded chance (platform/rand.h) is left to whoever seeds it.
void Game_ResetState();
