#pragma once
// A seeded field without a window: a generated map, 100 units in teams, ticks of the team step with the
// visibility pass that painting shares, a state hash and the invariants checked after every tick.
#include <cstdint>
#include <string>

enum class FieldMapKind : int {
    Open = 0,      // open ground with scattered rocks
    Rooms = 1,     // walled rooms joined by doorways
    Corridors = 2, // narrow walled lanes that keep units re-planning
};

enum class FieldScenario : int {
    Battle = 0,    // my team, allies, two enemy teams and residents
    IdleWalk = 1,  // my team of 20 and 80 others in formation, no foes; the leader walks to clicked cells
    Congested = 2, // everyone crowds through the lanes toward far goals
    Chase = 3,     // 50 of my side chasing 50 foes
};

class FieldHarness {
  public:
    // Builds the map and the units from the seed; the whole field state is reset first.
    void Build(FieldMapKind map, FieldScenario scenario, uint32_t seed, int units = 100);
    // One logic tick: the visibility pass, the team step, the animation clock; open popups are answered.
    void Tick();
    // Hash of the units, the team tables and the random state.
    uint64_t Hash() const;
    // The first invariant that does not hold, or an empty string.
    std::string Check();
    int Ticks() const { return ticks_; }
    // Puts the field state back to its start values.
    static void Reset();

  private:
    FieldScenario scenario_ = FieldScenario::Battle;
    int ticks_ = 0;
    int dyingSince_[100] = {}; // tick a unit was first seen dying, -1 none
};
