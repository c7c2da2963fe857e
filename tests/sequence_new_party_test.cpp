// The party of a new main-chapter game.
#include <gtest/gtest.h>

#include <cstring>

#include "game/grbuf.h"
#include "story/map_trigger_entry.h"
#include "game/save.h"

namespace {

// The buffer is zeroed and then given leftovers on purpose, so the checks after Honpen_GroupSetup
// cover both what it writes and what it must clear.
TEST(NewPartyTest, HeroAloneOnTheStartMapAndTheFirstSoldiersOnMap14) {
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
    // Leftovers of the game before: a third group and fatigue.
    int old[36] = {};
    old[0] = 30;
    old[1] = 1;
    old[16] = 41;
    SetGroupRecord(2, old);
    SetSoldierPara(40, SOLDIER_FATIGUE, 500);
    // Day 0 and level limit 80 differ from the expected 1 and 50, so the checks below pass only if
    // the setup itself writes both.
    g_DayCount = 0;
    LvMax = 80;

    Honpen_GroupSetup();

    EXPECT_EQ(GetGroupPara(0, 0), 60);
    EXPECT_EQ(GetGroupPara(0, 1), 1);
    EXPECT_EQ(GetGroupPara(0, 2), 22);
    EXPECT_EQ(GetGroupPara(0, 4), 17);
    EXPECT_EQ(GetGroupPara(0, 10), 101);
    EXPECT_EQ(GetGroupMember(0, 0), 0);
    // An empty slot reads back as -1, which is how the hero is shown to be alone.
    EXPECT_EQ(GetGroupMember(0, 1), -1);

    EXPECT_EQ(GetGroupPara(1, 0), 14);
    EXPECT_EQ(GetGroupPara(1, 1), 17);
    const int expected[17] = {12, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 114, 115, 116, 117};
    for (int s = 0; s < 17; ++s)
        EXPECT_EQ(GetGroupMember(1, s), expected[s]) << s;

    // The leftover third group must be gone: its count reads 0.
    EXPECT_EQ(GetGroupPara(2, 1), 0);
    EXPECT_EQ(GetSoldierPara(40, SOLDIER_FATIGUE), 0);
    EXPECT_TRUE(ItemBuffa_Get(1899));
    EXPECT_EQ(g_DayCount, 1);
    // The day is kept twice, in g_DayCount and as 16 bits in grbuf, and both must agree.
    EXPECT_EQ(GetU16LE(grbuf.bytes, SYS_DAYCOUNT), 1);
    EXPECT_EQ(LvMax, 50);
    EXPECT_EQ(GetU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + 23 * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS), 1094);
    EXPECT_EQ(GetU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + 53 * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS), 1094);
}

TEST(StoryPairTest, FirstFlagWinsThenSecondThenUndecided) {
    struct Case {
        bool first, second;
        int expected;
    };
    // The last row fixes the precedence: with both flags set the answer is 1, not -1.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, -1}, {true, true, 1}};
    for (const Case& c : cases) {
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        if (c.first) ItemBuffa_Set(1868);
        if (c.second) ItemBuffa_Set(1869);
        EXPECT_EQ(StoryPair_1868(), c.expected) << c.first << c.second;
    }
}

} // namespace
