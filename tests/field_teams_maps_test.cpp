// Every map of the world entered from the new-game data: its teams are built and stand on free cells,
// and the field then runs with its invariants holding.
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "game/world_tables.h"
#include "support/field_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The save and map files are opened by relative name, so each test runs inside the data directory
// of the build and goes back afterwards.
class TeamsOnEveryMap : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        FieldHarness::Reset();
        old_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        // Stops the set-up before a null pointer reaches std::string. The old directory is already
        // stored by then, because TearDown runs even after this failure.
        ASSERT_NE(build, nullptr);
        fs::current_path(std::string(build) + "/data");
    }
    void TearDown() override {
        fs::current_path(old_);
        FieldHarness::Reset();
        // Wipes the loaded game data so that the next map does not start from it.
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        g_bGrbufValid = 0;
        g_NowMap = 0;
        g_NowGroup = 0;
    }
    fs::path old_;
};

// Units of the map that are made at entry.
int UsedUnits() {
    int n = 0;
    // Dying units count too, since only HITO_FREE is tested.
    for (int i = 0; i < HitoNum; ++i)
        if (!(TeamManeger::GetHitoSlot(i)->iState & HITO_FREE)) ++n;
    return n;
}

TEST_P(TeamsOnEveryMap, EntersWithTeamsOnFreeCellsAndRuns) {
    const int m = GetParam();
    ASSERT_TRUE(ParaLoad_sub("Vlm_data_hon.sav"));
    const WorldGraphic* g = World_FindGraphic(MapGraphicOf(m));
    ASSERT_NE(g, nullptr) << "map " << m;
    SetMapSize(g->cellsW * 16, g->cellsH * 16);
    ASSERT_GT(MapAtr_Load(g->graphic), 0) << "map " << m;
    // My group arrives at the map's centre rule.
    g_NowGroup = 0;
    g_NowMap = m;
    SetGroupPara(0, 0, m);
    // Fields 2 to 5 hold x and y, and the point (0, 0) stands for the map's centre.
    for (int f = 2; f <= 5; ++f)
        SetGroupPara(0, f, 0);
    // A fixed seed for each map makes a failing run repeatable.
    RandSeed(uint32_t(1000 + m));
    TeamManeger tm;
    tm.Team_Init();
    EXPECT_GE(Control_Hito, 0) << "map " << m;
    EXPECT_GT(UsedUnits(), 0) << "map " << m;
    FieldHarness field;
    std::string why = field.Check();
    ASSERT_EQ(why, "") << "map " << m << " at entry";
    // Stops at the first broken rule, so the message describes that tick and not later damage.
    for (int t = 0; t < 2000 && why.empty(); ++t) {
        field.Tick();
        why = field.Check();
    }
    EXPECT_EQ(why, "") << "map " << m;
}

std::vector<int> AllMaps() {
    return std::vector<int>(WorldMapList, WorldMapList + WorldMapCount);
}

INSTANTIATE_TEST_SUITE_P(World, TeamsOnEveryMap, ::testing::ValuesIn(AllMaps()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Map" + std::to_string(param.param);
                         });

} // namespace
