#pragma once
// Bits of the unit's behaviour words iAct, iMove and iMode that the step and the movement code test.

#include <cstdint>

// iState removal mark: the unit left the map alive (written back as away).
constexpr uint32_t HITO_AWAY = 0x100;

// iAct.
constexpr uint32_t ACT_FLEEWISH = 0x01;    // wants to flee this tick
constexpr uint32_t ACT_ESCAPE = 0x02;      // retreats and leaves the map at its edge
constexpr uint32_t ACT_MELEE = 0x04;       // attacking or in melee
constexpr uint32_t ACT_RECOVER = 0x08;     // recovering pose
constexpr uint32_t ACT_ATTACKORDER = 0x40; // attack order
constexpr uint32_t ACT_FEARLESS = 0x80;    // always engages, never flees
constexpr uint32_t ACT_FLEEING = 0x100;    // fleeing by the HP thresholds
constexpr uint32_t ACT_ENGAGED = 0x200;    // chased this tick
constexpr uint32_t ACT_PARTNER = 0x800;    // a partner is in sight
constexpr uint32_t ACT_CRITICAL = 0x1000;  // HP below an eighth
constexpr uint32_t ACT_BACKWARDS = 0x4000; // runs backwards
constexpr uint32_t ACT_HELDBACK = 0x10000; // waits until its team is engaged

// iMove.
constexpr uint32_t MOVE_ASLEEP = 0x10;
constexpr uint32_t MOVE_PASSIVE = 0x20;
constexpr uint32_t MOVE_REST = 0x80;        // not in a cell move
constexpr uint32_t MOVE_SCRIPTFACE = 0x100; // scripted facing
constexpr uint32_t MOVE_SCRIPTMOVE = 0x200; // scripted forced move
constexpr uint32_t MOVE_SCRIPTTURN = 0x400; // scripted turn pending
constexpr uint32_t MOVE_DODGE = 0x1000;     // was hit: dodge pending
constexpr uint32_t MOVE_SIDESWAP = 0x10000; // side swapped by a charm

// iMode.
constexpr uint32_t MODE_TOUCH = 0x01;        // touching another unit this tick
constexpr uint32_t MODE_STOP = 0x04;         // stays on its cell
constexpr uint32_t MODE_MOVING = 0x08;       // a cell move is in progress
constexpr uint32_t MODE_WANDER = 0x10;       // wanders when idle
constexpr uint32_t MODE_COVER = 0x100;       // standing in cover
constexpr uint32_t MODE_LETHAL = 0x200;      // lethal ground struck this tick
constexpr uint32_t MODE_REINFORCED = 0x1000; // held back; character 6 called its reinforcements
constexpr uint32_t MODE_HELDMARKS = 0x7000;  // held-back marks of the team builders
constexpr uint32_t MODE_NEVERMOVE = 0x4000;

// Character flag bits.
constexpr uint32_t HM2_FLYING = 0x10;
constexpr uint32_t HM2_RANGED = 0xC0; // bow or magic
