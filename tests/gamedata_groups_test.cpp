/*
 * Exercises the rules for group records: adding, removing, splitting, swapping, joining and
 * resting members, and the random appearance of groups. A member slot holds the soldier number
 * plus one, while the Group_ calls take the plain number, so soldier 40 shows up as value 41 in a
 * list. Zero marks an empty slot, and named characters use values from NAMED_VALUE_MIN up. The
 * tests write straight into global game data, make a call, then read back the records and the
 * notice globals. This shared state is why the fixtures reset it before each test and why the
 * appearance tests set a random seed first.
 */
#include "support/gamedata_fixture.h"

#include <vector>

#include "game/groups.h"
#include "sequence/logic_tick.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/vl_web.h"
#include "story/map_trigger_entry.h"
#include "game/world_tables.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"

namespace {

// Only trailing zeros are dropped. A hole between two members stays in the result, so comparing
// with a list that has no zeros also proves that the record was compacted.
std::vector<int> Members(int g) {
    std::vector<int> v;
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s)
        v.push_back(GdValue(g, s));
    while (!v.empty() && v.back() == 0)
        v.pop_back();
    return v;
}

// NoticeCode starts at -1, which lets a test tell a silent refusal from one that raises a notice.
// All soldiers get type 5, so a test that needs a magician sets type 0 itself.
class GroupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GdClear();
        NoticeCode = -1;
        NoticeTimer = 0;
        CampStep = CAMP_IDLE;
        g_HeroHnum = 0;
        g_NowGroup = 0;
        g_DayCount = 0;
        g_Difficulty = 1;
        AppearCountA = AppearCountB = 0;
        for (int h = 0; h < SOLDIER_COUNT; ++h)
            GdSoldierSet(h, 5); // not magicians
    }
};

TEST_F(GroupsTest, MemberListRules) {
    // The count is given as 6 although only three slots are filled; compacting has to recount it
    // to 3 as well as close the holes.
    GdSetMembers(4, {5, 0, 7, 0, 9, 0}, 6);
    Group_Compact(4);
    EXPECT_EQ(Members(4), (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(GdGroup(4)[1], 3);

    GdSetMembers(5, {1, 2, 0, 4, 5, 0, 7});
    // Soldier 99 goes in as value 100 at the first hole, slot 2, and the later hole before 7 is
    // closed in the same call.
    EXPECT_TRUE(Group_AddMember(99, 5));
    EXPECT_EQ(Members(5), (std::vector<int>{1, 2, 100, 4, 5, 7}));
    EXPECT_TRUE(Group_RemoveMember(1, 5));
    EXPECT_EQ(Members(5), (std::vector<int>{1, 100, 4, 5, 7}));
    EXPECT_FALSE(Group_RemoveMember(1, 5));

    // All slots are taken here, so the add has no hole to use. The next two calls fail on the
    // group index and on the soldier number instead.
    GdSetMembers(6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    EXPECT_FALSE(Group_AddMember(50, 6));
    EXPECT_FALSE(Group_AddMember(50, 82));
    EXPECT_FALSE(Group_AddMember(700, 5));
}

TEST_F(GroupsTest, RemoveDeadDropsTheFallenAndTheEmptyValues) {
    GdSoldierSet(3, 5, STATUS_FALLEN);
    GdSetMembers(7, {4});
    Group_RemoveDead(7);
    EXPECT_EQ(GdGroup(7)[1], 0);
    EXPECT_EQ(GdValue(7, 0), 0);

    // Value 4 is the fallen soldier 3, and 600 is neither a soldier nor a named character, so both
    // go while the order of the rest is kept.
    GdSetMembers(8, {1, 4, 600, 1002, 2});
    GdSoldierSet(3, 5, STATUS_FALLEN);
    Group_RemoveDead(8);
    EXPECT_EQ(Members(8), (std::vector<int>{1, 1002, 2})); // named characters stay
}

TEST_F(GroupsTest, ClearAndMove) {
    GdSetMembers(2, {3, 4});
    GdGroup(2)[0] = 14;
    Group_Move(2, 2); // onto itself: nothing happens
    EXPECT_EQ(Members(2), (std::vector<int>{3, 4}));
    // The destination comes first: group 9 receives the members and the map byte of group 2, whose
    // own count and map byte become 0.
    Group_Move(9, 2);
    EXPECT_EQ(Members(9), (std::vector<int>{3, 4}));
    EXPECT_EQ(GdGroup(9)[0], 14);
    EXPECT_EQ(GdGroup(2)[1], 0);
    EXPECT_EQ(GdGroup(2)[0], 0);
    GdGroup(9)[10] = 101;
    Group_ClearMembers(9);
    EXPECT_TRUE(Members(9).empty());
    EXPECT_EQ(GdGroup(9)[10], 101);
}

TEST_F(GroupsTest, SplitRules) {
    GdSoldierSet(30, 0); // a magician
    GdSetMembers(1, {1, 10, 31, 41});
    GdGroup(1)[0] = 14;
    GdGroup(1)[2] = 22;
    GdGroup(1)[10] = 3;
    GdGroup(1)[13] = 3;
    GdStockSet(0, 1, 5, 9);
    struct Case {
        int h, g;
        bool result;
        int notice;
    } refusals[] = {{0, 1, false, NOTICE_HEROFIXED},
                    {9, 1, false, NOTICE_CANNOTMOVE},
                    {30, 1, false, NOTICE_MAGICIANALONE},
                    {448, 1, false, -1},
                    {40, 2, false, -1}};
    // Soldier 9 is refused although its type is the same as the others'. Taking out 30 is refused
    // as a magician, and the last two rows, a number that is no soldier and a soldier outside the
    // group, fail without a notice.
    for (const Case& c : refusals) {
        NoticeCode = -1;
        EXPECT_EQ(Group_SplitMember(c.h, c.g), c.result) << c.h;
        EXPECT_EQ(NoticeCode, c.notice) << c.h;
    }
    // Group 0 is the first free player group. It takes over bytes 0, 2 and 10 of the old group,
    // but byte 13 starts at 0 rather than 3.
    EXPECT_TRUE(Group_SplitMember(40, 1));
    EXPECT_EQ(Members(0), (std::vector<int>{41}));
    EXPECT_EQ(GdGroup(0)[0], 14);
    EXPECT_EQ(GdGroup(0)[2], 22);
    EXPECT_EQ(GdGroup(0)[10], 3);
    EXPECT_EQ(GdGroup(0)[13], 0);
    EXPECT_EQ(Members(1), (std::vector<int>{1, 10, 31}));
    EXPECT_EQ(ItemStock_GetCount(1, 9), 5); // items stay

    // Groups 0 and 1 still have members from the split above, so filling the rest leaves no player
    // group free.
    for (int p = 2; p < PLAYER_GROUP_COUNT; ++p)
        GdSetMembers(p, {100 + p});
    EXPECT_FALSE(Group_SplitMember(101, 2)); // no free player group
    EXPECT_EQ(NoticeCode, NOTICE_GROUPSFULL);
}

TEST_F(GroupsTest, SplittingTheLastMemberLeavesAnEmptyGroupWithItsItems) {
    GdSetMembers(3, {51});
    GdStockSet(0, 3, 2, 7);
    EXPECT_TRUE(Group_SplitMember(50, 3));
    EXPECT_EQ(GdGroup(3)[1], 0);
    EXPECT_EQ(Members(0), (std::vector<int>{51}));
    EXPECT_EQ(ItemStock_GetCount(3, 7), 2);
}

// The result does not say whether anyone moved: the moves into and out of group 60 return false,
// yet the lists change. Entering group 60 sets the status to STATUS_LOST and leaving it clears the
// status to 0. A soldier number of -1 stands for no member on that side.
TEST_F(GroupsTest, SwapRules) {
    struct Case {
        const char* name;
        int hA, gA, hB, gB;
        bool result;
        std::vector<int> a, b; // members of gA and gB afterwards
        int statusA, statusB;  // status bytes of hA and hB afterwards (-1: not looked at)
    } cases[] = {
        {"exchange", 20, 1, 30, 2, true, {31, 11}, {21, 12}, 0, 0},
        {"into 60", 20, 1, -1, 60, false, {11}, {61, 21}, STATUS_LOST, -1},
        {"out of 60", 60, 60, -1, 1, false, {}, {21, 11, 61}, 0, -1},
        {"both empty", -1, 1, -1, 2, false, {21, 11}, {31, 12}, -1, -1},
        {"not a member", 25, 1, 30, 2, false, {21, 11}, {31, 12}, -1, -1},
        {"soldier 448", 448, 1, 30, 2, false, {21, 11}, {31, 12}, -1, -1},
        {"group 82", 20, 1, 30, 82, false, {21, 11}, {}, -1, -1},
    };
    for (const Case& c : cases) {
        // Each row needs fresh data, since the row before may have changed both lists and status
        // bytes.
        SetUp();
        GdSetMembers(1, {21, 11});
        GdSetMembers(2, {31, 12});
        GdSetMembers(60, {61});
        GdSoldierSet(60, 5, STATUS_LOST);
        EXPECT_EQ(Group_SwapMembers(c.hA, c.gA, c.hB, c.gB, false), c.result) << c.name;
        EXPECT_EQ(Members(c.gA), c.a) << c.name;
        // The last row passes a group index outside the records, so its list must not be read.
        if (c.gB < GROUP_COUNT) {
            EXPECT_EQ(Members(c.gB), c.b) << c.name;
        }
        if (c.statusA >= 0) {
            EXPECT_EQ(GdSoldier(c.hA)[0], c.statusA) << c.name;
        }
        if (c.statusB >= 0) {
            EXPECT_EQ(GdSoldier(c.hB)[0], c.statusB) << c.name;
        }
    }
}

TEST_F(GroupsTest, SwapMovesBetweenGroupsAndPassesTheItemsOfAnEmptiedGroup) {
    GdSetMembers(1, {21, 11});
    GdSetMembers(2, {31});
    GdStockSet(0, 2, 4, 6);
    // Taking the only member out of group 2 asks first.
    EXPECT_FALSE(Group_SwapMembers(-1, 1, 30, 2, false));
    EXPECT_EQ(CampStep, CAMP_EXCHANGE_REDUCE);
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(Members(2), (std::vector<int>{31}));
    // The refused call left its arguments in the Swap globals; repeating it with them and true as
    // the last argument carries the move out. Group 2 is then empty, so its 4 of item 6 pass to
    // group 1, and the count of -1 shows that group 2 no longer lists the item.
    EXPECT_TRUE(Group_SwapMembers(SwapMemberA, SwapTeamA, SwapMemberB, SwapTeamB, true));
    EXPECT_EQ(Members(1), (std::vector<int>{21, 11, 31}));
    EXPECT_EQ(GdGroup(2)[1], 0);
    EXPECT_EQ(ItemStock_GetCount(1, 6), 4);
    EXPECT_EQ(ItemStock_GetCount(2, 6), -1);
}

// These calls pass true, so confirmation does not override the refusals. The last two rows are one
// exchange in both argument orders: soldier 12 would leave magician 40 behind in group 3, which is
// refused even though soldier 13 would come in.
TEST_F(GroupsTest, SwapRefusals) {
    GdSoldierSet(40, 0);
    GdSetMembers(1, {1, 11});
    GdSetMembers(2, {10, 12});
    GdSetMembers(3, {41, 13});
    GdSetMembers(4, {14});
    struct Case {
        int hA, gA, hB, gB, notice;
    } cases[] = {{0, 1, 11, 2, NOTICE_HEROFIXED},
                 {9, 2, 10, 1, NOTICE_CANNOTMOVE},
                 {12, 3, 13, 4, NOTICE_MAGICIANALONE},
                 {13, 4, 12, 3, NOTICE_MAGICIANALONE}};
    for (const Case& c : cases) {
        NoticeCode = -1;
        // The whole buffer is compared afterwards, so a refusal that changed any byte of the game
        // data would fail.
        const GrBuf before = grbuf;
        EXPECT_FALSE(Group_SwapMembers(c.hA, c.gA, c.hB, c.gB, true));
        EXPECT_EQ(NoticeCode, c.notice);
        EXPECT_EQ(NoticeTimer, 8);
        EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);
    }
    EXPECT_FALSE(Group_SwapMembers(13, 4, -1, 4, true)); // one group needs two members
}

TEST_F(GroupsTest, DismissMarkAndJoin) {
    GdSetMembers(60, {5, 1002, 6});
    Group_Disband60();
    EXPECT_EQ(GdSoldier(4)[0], STATUS_LOST);
    EXPECT_EQ(GdSoldier(5)[0], STATUS_LOST);
    EXPECT_EQ(GdGroup(60)[1], 0);
    EXPECT_TRUE(Members(60).empty());

    GdSetMembers(33, {1002, 0, 1003});
    GdGroup(33)[0] = 21;
    // The first argument must equal the group's map byte, here 21; joining below follows the same
    // rule.
    EXPECT_FALSE(Group_Mark(20, 33));
    EXPECT_TRUE(Group_Mark(21, 33));
    EXPECT_EQ(GdGroup(33)[13], 3);
    EXPECT_EQ(GdGroup(33)[14], 1);

    GdSetMembers(0, {1});
    GdStockSet(0, 33, 2, 8);
    EXPECT_FALSE(Group_JoinPlayer(20, 33));
    // Group 0 is occupied, so the members land in group 1 with the hole closed. Byte 14 carries
    // over while byte 13 becomes 0, and the items stay behind with group 33.
    EXPECT_TRUE(Group_JoinPlayer(21, 33));
    EXPECT_EQ(Members(1), (std::vector<int>{1002, 1003}));
    EXPECT_EQ(GdGroup(1)[13], 0);
    EXPECT_EQ(GdGroup(1)[14], 1);
    EXPECT_EQ(GdGroup(33)[1], 0);
    EXPECT_EQ(ItemStock_GetCount(33, 8), 2);

    for (int p = 0; p < PLAYER_GROUP_COUNT; ++p)
        GdSetMembers(p, {1});
    GdSetMembers(34, {1002});
    GdGroup(34)[0] = 21;
    EXPECT_FALSE(Group_JoinPlayer(21, 34));
    EXPECT_EQ(NoticeCode, NOTICE_GROUPSFULL);
    EXPECT_EQ(Members(34), (std::vector<int>{1002}));
}

TEST_F(GroupsTest, RestRecoversEveryPlayerGroup) {
    GdSetMembers(0, {1, 1002});
    GdGroup(0)[0] = 61; // a rest map
    GdSetMembers(1, {2, 3});
    GdGroup(1)[0] = 14;
    GdSetMembers(20, {4});
    GdGroup(20)[0] = 14;
    for (int h : {0, 1, 3})
        GdSoldier(h)[SOLDIER_FATIGUE] = 80;
    GdSoldier(2)[SOLDIER_FATIGUE] = 30;
    // On the rest map fatigue drops from 80 to 0. Elsewhere it drops by 50 but not below 0: 80
    // becomes 30, and 30 becomes 0.
    Group_RestRecover();
    EXPECT_EQ(GdSoldier(0)[SOLDIER_FATIGUE], 0);
    EXPECT_EQ(GdSoldier(1)[SOLDIER_FATIGUE], 30);
    EXPECT_EQ(GdSoldier(2)[SOLDIER_FATIGUE], 0);
    EXPECT_EQ(GdSoldier(3)[SOLDIER_FATIGUE], 80); // group 20 is not a player group
}

// A template row has the layout of a group record, with members from index 16. Its count in t[1]
// must match the filled slots, and a named value less 1001 is the character's index, so 1002 is
// character 1.
TEST(GroupTemplates, RowsStandOnWorldMapsWithNamedMembers) {
    for (int row = 0; row < GROUP_TEMPLATE_ROWS; ++row) {
        const int* t = GroupTemplate[row];
        bool known = false;
        for (int i = 0; i < WorldMapCount; ++i)
            known = known || WorldMapList[i] == t[0];
        EXPECT_TRUE(known) << "row " << row << " on map " << t[0];
        int members = 0;
        for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
            const int v = t[16 + s];
            if (v == 0) continue;
            ++members;
            EXPECT_TRUE(v >= NAMED_VALUE_MIN && v - 1001 < CHARA_COUNT) << row << ":" << s;
        }
        EXPECT_EQ(t[1], members) << row;
        EXPECT_EQ(t[13], 3) << row; // active once it appears
    }
}

class AppearTest : public GroupsTest {
  protected:
    // The base SetUp has to run first, because it clears the records that byte 13 is then written
    // to. Day 31 is the first day on which a group can appear.
    void SetUp() override {
        GroupsTest::SetUp();
        ItemBuffa_Set(1899);
        for (int g : AppearCandidateGroup)
            GdGroup(g)[13] = 3;
        g_DayCount = 31;
    }
};

TEST_F(AppearTest, NoAppearanceUpToDayThirty) {
    g_DayCount = 30;
    RandSeed(1);
    for (int i = 0; i < 200; ++i) {
        Group_AppearRandom();
        ASSERT_EQ(AppearGroup, -1);
    }
}

TEST_F(AppearTest, CappedPairsAppearAtMostTheirLimitAndTheCountersSaturate) {
    RandSeed(7);
    int pairB = 0, pairA = 0;
    for (int i = 0; i < 3000; ++i) {
        // Emptying and reactivating the candidates before each draw keeps an earlier appearance
        // from blocking a later one, so only the counters limit the pairs.
        for (int g : AppearCandidateGroup) {
            Group_ClearMembers(g);
            GdGroup(g)[13] = 3;
        }
        AppearGroup = -1;
        Group_AppearRandom();
        if (AppearGroup == 73 || AppearGroup == 75) ++pairB;
        if (AppearGroup == 70 || AppearGroup == 77) ++pairA;
    }
    EXPECT_EQ(pairB, 3);
    EXPECT_EQ(pairA, 1);
    // The counters run on past their limits and stop at 255. Wrapping to 0 would let a capped pair
    // appear again.
    EXPECT_EQ(AppearCountB, 255);
    EXPECT_EQ(AppearCountA, 255);
    EXPECT_EQ(NoticeTimer, 32);
    EXPECT_EQ(NoticeCode, NOTICE_ENEMYAPPEAR);
}

TEST_F(AppearTest, AnAppearanceOnAPlayerMapIsCancelledButCounts) {
    // One group is placed on the map of each template row, so whichever row is drawn finds its map
    // occupied.
    for (int row = 0; row < GROUP_TEMPLATE_ROWS; ++row) {
        GdSetMembers(row, {1});
        GdGroup(row)[0] = static_cast<std::uint8_t>(GroupTemplate[row][0]);
    }
    RandSeed(3);
    for (int i = 0; i < 500; ++i) {
        Group_AppearRandom();
        ASSERT_EQ(AppearGroup, -1);
    }
    EXPECT_GT(AppearCountB, 3);
    EXPECT_GT(AppearCountA, 1);
}

TEST_F(AppearTest, ARecordIsFilledFromItsTemplateWithTheLevelGain) {
    g_DayCount = 95;
    g_Difficulty = 2;
    RandSeed(11);
    // A draw may bring no group, so it is repeated until one appears.
    for (int i = 0; i < 200 && AppearGroup < 0; ++i)
        Group_AppearRandom();
    ASSERT_GE(AppearGroup, 0);
    int row = 0;
    // A group's position among the candidates is also its template row.
    while (AppearCandidateGroup[row] != AppearGroup)
        ++row;
    const int* t = GroupTemplate[row];
    EXPECT_EQ(GdGroup(AppearGroup)[0], t[0]);
    EXPECT_EQ(EnemyPlace, t[0]);
    // The level gain is 6 on day 95 at difficulty 2, and the sum is cut to a byte as in the
    // record.
    EXPECT_EQ(GdGroup(AppearGroup)[6], (t[6] + 3 * 2) & 0xFF);
    EXPECT_EQ(GdValue(AppearGroup, 0), t[16]);
    EXPECT_GT(GdGroup(AppearGroup)[1], 0);
}

} // namespace
