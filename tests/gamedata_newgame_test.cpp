// The new-game file of the data folder and the new game it starts.
#include "support/gamedata_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/groups.h"
#include "sequence/logic_tick.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "game/save_codec.h"
#include "game/world_tables.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "shell/shell.h"
#include "platform/test_hooks.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own save folder under /tmp and runs with the build's data folder as working
// directory, because ParaReLoad_Honpen finds its file through the current directory. The buffer
// and the game's globals belong to the process, so SetUp clears what an earlier test may have
// left.
class NewGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClockUseFake(true, 1000);
        MsgBoxClearLog();
        char pattern[] = "/tmp/velmora-newgame-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s", dir_.c_str());
        oldCwd_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        // Checked before use, since building a path from a null pointer is undefined.
        ASSERT_NE(build, nullptr);
        data_ = fs::path(build) / "data";
        fs::current_path(data_);
        GdClear();
        // Cleared so that a later 1 can only come from a load that succeeded.
        g_bGrbufValid = 0;
    }
    void TearDown() override {
        // Leave first: the last test stands inside dir_ when it ends, and dir_ is removed next.
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
        ClockUseFake(false);
    }
    fs::path dir_, data_, oldCwd_;
};

TEST_F(NewGameTest, TheNewGameFileStartsTheMainChapter) {
    // Spent points come back at a new game: 100 left plus 300 spent gives 400, and the spent count
    // returns to 0. The interval of 2 is a valid setting, so finding 14 later shows it was
    // replaced.
    Points = 100;
    PointsSpent = 300;
    g_LogicInterval = 2;
    ASSERT_TRUE(ParaReLoad_Honpen());
    EXPECT_TRUE(MsgBoxLog().empty());
    EXPECT_EQ(g_bGrbufValid, 1);
    EXPECT_EQ(Points, 400);
    EXPECT_EQ(PointsSpent, 0);
    EXPECT_EQ(g_NowGroup, 0);
    EXPECT_EQ(g_NowMap, 60);
    EXPECT_EQ(g_DayCount, 0);
    // The buffer already counts day 1 while the global still says 0. The global catches up only
    // when the automatic save is loaded below.
    EXPECT_EQ(GetU16LE(grbuf.bytes, SYS_DAYCOUNT), 1);
    EXPECT_EQ(g_HeroHnum, 0);
    EXPECT_EQ(LvMax, 50);
    EXPECT_EQ(g_LogicInterval, 14);
    for (int f : {2000, 2003, 2010, 1930, 1931, 1899})
        EXPECT_TRUE(ItemBuffa_Get(f)) << f;
    EXPECT_FALSE(ItemBuffa_Get(1999));

    // The hero alone on map 60, the first soldiers on map 14.
    EXPECT_EQ(GetGroupPara(0, 0), 60);
    EXPECT_EQ(GetGroupPara(0, 1), 1);
    EXPECT_EQ(GetGroupPara(0, 2), 22);
    EXPECT_EQ(GetGroupPara(0, 4), 17);
    EXPECT_EQ(GetGroupPara(0, 10), 101);
    EXPECT_EQ(GetGroupMember(0, 0), 0);
    // Builds the member list in slot order: 12, then 68 to 79, then 114 to 117, which makes 17
    // soldiers.
    std::vector<int> expected = {12};
    for (int h = 68; h <= 79; ++h)
        expected.push_back(h);
    for (int h = 114; h <= 117; ++h)
        expected.push_back(h);
    EXPECT_EQ(GetGroupPara(1, 0), 14);
    // Fatal on a mismatch, because the loop below reads one slot for each expected soldier.
    ASSERT_EQ(GetGroupPara(1, 1), static_cast<int>(expected.size()));
    for (size_t s = 0; s < expected.size(); ++s)
        EXPECT_EQ(GetGroupMember(1, static_cast<int>(s)), expected[s]);
    // Soldier 0 is in group 0. He joins the list only now, so that the same state checks cover him
    // too.
    expected.push_back(0);
    for (int h : expected) {
        EXPECT_EQ(IsSoldierAlive(h), 1) << h;
        EXPECT_EQ(GetSoldierPara(h, SOLDIER_STATUS), 0) << h;
        EXPECT_EQ(GetSoldierPara(h, SOLDIER_FATIGUE), 0) << h;
        EXPECT_GT(GetSoldierPara(h, SOLDIER_CLASS), 0) << h; // no magician: groups can exchange
        EXPECT_GT(GetSoldierPara(h, 9), 0) << h;
        for (int f = 10; f <= 15; ++f)
            EXPECT_GT(GetSoldierPara(h, f), 0) << h << ":" << f;
    }
    for (int g = 2; g < PLAYER_GROUP_COUNT; ++g)
        EXPECT_EQ(GetGroupPara(g, 1), 0) << g;

    // Starting items with the first soldiers, sorted.
    int last = 0;
    // The list ends at the first kind that is not above 0. Requiring each kind to exceed the last
    // rules out duplicates as well as disorder, and the check after the loop rules out an empty
    // list.
    for (int i = 0; ItemStock_GetKind(1, i) > 0; ++i) {
        const int k = ItemStock_GetKind(1, i);
        EXPECT_GT(k, last);
        EXPECT_GE(StockCount, 1);
        last = k;
    }
    EXPECT_GT(last, 0);

    // The automatic save holds this game.
    const GrBuf started = grbuf;
    // Wiped so that the match below has to come from the file. The test itself saves nothing, so
    // starting the game must have written it.
    GdClear();
    ASSERT_TRUE(ParaLoad_Auto());
    EXPECT_EQ(std::memcmp(started.bytes, grbuf.bytes, GRBUF_SIZE), 0);
    EXPECT_EQ(g_DayCount, 1);
}

TEST_F(NewGameTest, TheWorldsGroupsAreValid) {
    ASSERT_TRUE(ParaReLoad_Honpen());
    for (int g = PLAYER_GROUP_COUNT; g < GROUP_COUNT; ++g) {
        const int count = GetGroupPara(g, 1);
        ASSERT_LE(count, GROUP_MEMBER_SLOTS) << g;
        const int state = GetGroupPara(g, 13);
        EXPECT_TRUE(state == 0 || state == 3) << g;
        for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
            const int h = GetGroupMember(g, s);
            if (s >= count) {
                // Slots past the count must be zero in the raw record. Members start at byte 16
                // with two bytes each, so slot 3 is at byte 22.
                EXPECT_EQ(GetU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE + 16 + 2 * s), 0);
                continue;
            }
            ASSERT_GE(h, 0) << g << ":" << s;
            EXPECT_EQ(IsSoldierAlive(h), 1) << g << ":" << s;
            if (h < SOLDIER_COUNT) {
                EXPECT_EQ(GetSoldierPara(h, SOLDIER_STATUS), 0) << h;
                EXPECT_EQ(FindGroupOfSoldier(h), -1) << h; // in no player group as well
            }
        }
        if (count == 0) continue;
        const int map = GetGroupPara(g, 0);
        EXPECT_LT(map, MAP_COUNT) << g;
        // With an empty map list there is nothing to compare with, so the check starts out as
        // passed.
        bool known = WorldMapCount == 0; // the world's map list, once it is in
        for (int i = 0; i < WorldMapCount; ++i)
            known = known || WorldMapList[i] == map;
        EXPECT_TRUE(known) << "group " << g << " on map " << map;
        EXPECT_EQ(GetGroupPara(g, 14), state == 3 ? 1 : 0) << g;
    }
    EXPECT_EQ(GetGroupMember(23, 0), 1093);
    EXPECT_EQ(GetGroupMember(53, 0), 1093);
    EXPECT_EQ(GetGroupPara(GROUP_PUTASIDE, 1), 0);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(GetGroupPara(AppearCandidateGroup[c], 1), 0);
        EXPECT_EQ(GetGroupPara(AppearCandidateGroup[c], 13) & 3, 3);
    }
    // Story groups stand where the story looks for them.
    const int story[][2] = {{70, 77},  {77, 4},  {75, 83}, {76, 84}, {73, 25}, {74, 100},
                            {71, 102}, {78, 27}, {81, 27}, {72, 97}, {79, 21}, {80, 21}};
    for (const auto& s : story) {
        EXPECT_EQ(GetGroupPara(s[0], 0), s[1]) << s[0];
        EXPECT_GT(GetGroupPara(s[0], 1), 0) << s[0];
        EXPECT_NE(GetGroupPara(s[0], 13), 3) << s[0];
    }
    // The groups that join the player are soldiers who can then be moved between groups.
    for (int g : {70, 71, 72, 77, 78, 79})
        EXPECT_LE(GetGroupMember(g, 0), 447) << g;
}

TEST_F(NewGameTest, AMissingOrDamagedNewGameFileStartsNothing) {
    const std::vector<std::uint8_t> good = [&] {
        std::ifstream in(data_ / "Vlm_data_hon.sav", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    // Also guards bad.back() below, which is undefined on an empty vector.
    ASSERT_EQ(good.size(), static_cast<size_t>(SAVE_FILE_SIZE));
    const fs::path empty = dir_ / "data";
    fs::create_directory(empty);
    fs::current_path(empty);
    // The missing file has to come first, since the second pass leaves its damaged one in the
    // folder.
    for (bool present : {false, true}) {
        if (present) {
            std::vector<std::uint8_t> bad = good;
            // One flipped bit keeps the size right, so only the content check can refuse the file.
            bad.back() ^= 1;
            std::ofstream(empty / "Vlm_data_hon.sav", std::ios::binary)
                .write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
        }
        MsgBoxClearLog();
        // Marks that a started game would disturb: points of 5 and 7 would become 12 and 0.
        ItemBuffa_Set(1850);
        Points = 5;
        PointsSpent = 7;
        const GrBuf before = grbuf;
        EXPECT_FALSE(ParaReLoad_Honpen());
        EXPECT_EQ(MsgBoxLog().size(), 1u);
        EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);
        EXPECT_EQ(Points, 5);
        EXPECT_EQ(PointsSpent, 7);
        EXPECT_EQ(g_bGrbufValid, 0);
        // A refused start must not write the automatic save, or it would replace the player's last
        // one.
        EXPECT_FALSE(fs::exists(dir_ / "Vlm_data.sav"));
    }
}

} // namespace
