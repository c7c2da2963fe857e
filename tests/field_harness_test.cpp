// The seeded field: same seed same state, the invariants after every tick on three generated maps.
#include "support/field_harness.h"

#include "field/team_maneger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Harness : public ::testing::Test {
  protected:
    // The field lives in globals such as HitoNum and Control_Hito, so each test must clear it for
    // the next.
    void TearDown() override { FieldHarness::Reset(); }
};

uint64_t RunHash(FieldMapKind map, uint32_t seed, int ticks) {
    FieldHarness f;
    f.Build(map, FieldScenario::Battle, seed, 100);
    for (int t = 0; t < ticks; ++t)
        f.Tick();
    return f.Hash();
}

TEST_F(Harness, SameSeedSameStateAnotherSeedAnother) {
    const uint64_t a = RunHash(FieldMapKind::Open, 7, 600);
    // The second run with seed 7 follows the first in the same process, so state left over from
    // one Build to the next could also break the equality.
    EXPECT_EQ(a, RunHash(FieldMapKind::Open, 7, 600));
    EXPECT_NE(a, RunHash(FieldMapKind::Open, 8, 600));
}

TEST_F(Harness, BuildsAHundredUnitsOnFreeCells) {
    FieldHarness f;
    f.Build(FieldMapKind::Rooms, FieldScenario::Battle, 3, 100);
    EXPECT_EQ(HitoNum, 100);
    EXPECT_EQ(f.Check(), "");
    EXPECT_GE(Control_Hito, 0);
}

struct Run {
    FieldMapKind map;
    FieldScenario scenario;
    uint32_t seed;
};

std::string RunName(const ::testing::TestParamInfo<Run>& p) {
    // The names follow the order of the Values list below; a fourth entry would repeat the first
    // name, so both must be extended together.
    static const char* const kNames[] = {"OpenBattle", "RoomsIdleWalk", "CorridorsCongested"};
    return kNames[p.index % 3];
}

class HarnessRun : public Harness, public ::testing::WithParamInterface<Run> {};

TEST_P(HarnessRun, InvariantsHoldEveryTick) {
    FieldHarness f;
    f.Build(GetParam().map, GetParam().scenario, GetParam().seed, 100);
    ASSERT_EQ(f.Check(), "");
    for (int t = 0; t < 20000; ++t) {
        f.Tick();
        // An empty string means that the invariants hold. Checking after each tick stops the run
        // at the first broken one, and the failure shows the text.
        const std::string why = f.Check();
        ASSERT_EQ(why, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, HarnessRun,
                         ::testing::Values(Run{FieldMapKind::Open, FieldScenario::Battle, 11},
                                           Run{FieldMapKind::Rooms, FieldScenario::IdleWalk, 12},
                                           Run{FieldMapKind::Corridors, FieldScenario::Congested, 13}),
                         RunName);

} // namespace
