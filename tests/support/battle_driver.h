#pragma once
// A battle of 50 against 50 on an open 96 x 64 map without the unit step: each tick steps the effect pool,
// then does the combat work of the unit step for every unit (hit-flash and death countdowns, hit intake,
// melee contact, attacks, a plain step toward the nearest foe). Fallen units come back at their side's edge.
// Units 0..49 are of side 0, 50..99 of side 7: 20 fighters, 20 archers and 10 casters each.

// Fresh map, pool and units from a fixed seed.
void Battle_Build();
// One tick; `tick` counts from 0.
void Battle_Tick(int tick);
// Fallen units that came back since Battle_Build.
long Battle_Returns();
