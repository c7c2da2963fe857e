#pragma once
// Lost soldiers who come back on a map: the picks the lost-soldier team is made from.

// Soldier numbers picked for this map, -1 none.
constexpr int MAIGO_MAX = 20;
extern int Map_MaigoTeamhito[MAIGO_MAX];

// Soldiers lost (status exactly 0x10), each taken with chance 1 in 10, at most 20.
void PickMaigoRandom();
// The soldiers missing on the maps of the list (ended by -1, at most 15 maps), at most 20.
void Make_Maigo_grbuf(const int* maps);
