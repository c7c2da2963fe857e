/*
 * Checks the accessors over the byte buffer grbuf: flag bits, group records, soldier records, and
 * the scans that walk player and enemy groups. A test starts from the cleared state of the
 * fixture, plants data through the Gd helpers and compares what the game functions return. Member
 * slots hold the soldier number plus one, so the lists given to GdSetMembers are one higher than
 * the numbers the accessors report.
 */
#include "support/gamedata_fixture.h"

#include "game/save.h"
#include "game/world_tables.h"

namespace {

class GrBufTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GdClear();
        g_NowGroup = 0;
        g_HeroHnum = 0;
    }
};

TEST_F(GrBufTest, FlagsOutsideTheValidRangeReadSetAndAreNeverWritten) {
    // 15 and 2048 are the neighbours of the valid range 16..2047.
    for (int n : {-1, 0, 15, 2048, 100000}) {
        EXPECT_TRUE(ItemBuffa_Get(n)) << n;
        ItemBuffa_Set(n);
        ItemBuffa_Clear(n);
    }
    // The whole buffer is scanned because a flag number that slipped through could land in another
    // record.
    for (int i = 0; i < GRBUF_SIZE; ++i)
        ASSERT_EQ(grbuf.bytes[i], 0) << i;
}

TEST_F(GrBufTest, FlagBitsAtTheirRangeEnds) {
    struct Case {
        // Flag n sits in byte n / 8, bit n % 8: 1899 = 237 * 8 + 3. Comparing the whole byte also
        // shows that neighbouring bits stay clear.
        int flag, byte, bit;
    } cases[] = {{16, 2, 0}, {23, 2, 7}, {1899, 237, 3}, {2047, 255, 7}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ItemBuffa_Get(c.flag));
        ItemBuffa_Set(c.flag);
        EXPECT_EQ(grbuf.bytes[c.byte], 1 << c.bit) << c.flag;
        EXPECT_TRUE(ItemBuffa_Get(c.flag));
        ItemBuffa_Clear(c.flag);
        EXPECT_EQ(grbuf.bytes[c.byte], 0) << c.flag;
    }
}

TEST_F(GrBufTest, GroupParaRangeEnds) {
    GdGroup(81)[15] = 7;
    EXPECT_EQ(GetGroupPara(81, 15), 7);
    // A write returns 0 when accepted and -1 when group or field is out of range.
    EXPECT_EQ(SetGroupPara(0, 0, 0x1FF), 0);
    EXPECT_EQ(GetGroupPara(0, 0), 0xFF);
    for (auto [g, f] : {std::pair{-1, 0}, {82, 0}, {0, -1}, {0, 16}}) {
        EXPECT_EQ(GetGroupPara(g, f), -1);
        EXPECT_EQ(SetGroupPara(g, f, 1), -1);
    }
}

TEST_F(GrBufTest, MemberValuesThatCountAsEmptyGiveMinusOne) {
    struct Case {
        // Real members are 1..536 (soldiers 0..535) and 1002..1100 (named characters 1001..1099);
        // the values between and beyond name nobody.
        int value, hnum;
    } cases[] = {{0, -1},    {1, 0},       {536, 535},   {537, -1},  {1000, -1},
                 {1001, -1}, {1002, 1001}, {1100, 1099}, {1101, -1}, {0xFFFF, -1}};
    for (const Case& c : cases) {
        GdSetMembers(3, {c.value});
        EXPECT_EQ(GetGroupMember(3, 0), c.hnum) << c.value;
    }
    EXPECT_EQ(GetGroupMember(3, 20), -1);
    EXPECT_EQ(GetGroupMember(82, 0), -1);
}

TEST_F(GrBufTest, SetGroupRecordKeepsTheHighBytesOfTheCell) {
    GdGroup(5)[3] = 0x12;
    GdGroup(5)[5] = 0x34;
    int rec[36];
    // The first 16 entries go to the header bytes, the other 20 to the 16-bit member slots:
    // rec[16] = 0x110 lands in slot 0 and rec[35] = 0x123 in slot 19.
    for (int i = 0; i < 36; ++i)
        rec[i] = 0x100 + i;
    SetGroupRecord(5, rec);
    EXPECT_EQ(GdGroup(5)[0], 0x00);
    EXPECT_EQ(GdGroup(5)[2], 0x02);
    EXPECT_EQ(GdGroup(5)[3], 0x12);
    EXPECT_EQ(GdGroup(5)[5], 0x34);
    EXPECT_EQ(GdGroup(5)[15], 0x0F);
    EXPECT_EQ(GdValue(5, 0), 0x110);
    EXPECT_EQ(GdValue(5, 19), 0x123);
}

TEST_F(GrBufTest, SoldierParaRangeEnds) {
    GdSoldier(535)[31] = 9;
    EXPECT_EQ(GetSoldierPara(535, 31), 9);
    // Named characters read from the character table at number - 1000; fields 18 to 31 give 0 for
    // them.
    EXPECT_EQ(GetSoldierPara(1001, 0), GetCharaPara(1, 0));
    EXPECT_EQ(GetSoldierPara(1099, 17), GetCharaPara(99, 17));
    EXPECT_EQ(GetSoldierPara(1001, 18), 0);
    for (auto [h, f] : {std::pair{600, 0}, {-1, 0}, {536, 0}, {1000, 0}, {1100, 0}, {0, 32}, {1001, 32}})
        EXPECT_EQ(GetSoldierPara(h, f), -1) << h << "," << f;

    // Values are clamped, not cut to the low bits: 300 would otherwise read back as 44, and 70000
    // as 4464.
    SetSoldierPara(7, 9, 300);
    EXPECT_EQ(GetSoldierPara(7, 9), 255);
    SetSoldierPara(7, 9, -5);
    EXPECT_EQ(GetSoldierPara(7, 9), 0);
    SetSoldierPara16(7, 22, 70000);
    EXPECT_EQ(GetSoldierPara16(7, 22), 65535);
    SetSoldierPara16(7, 30, 513);
    EXPECT_EQ(GetSoldierPara16(7, 30), 513);
    EXPECT_EQ(GetSoldierPara16(1001, 22), 0);
    EXPECT_EQ(GetSoldierPara16(7, 21), -1);
    // A 16-bit value at 31 would need a byte past the 32-byte record.
    EXPECT_EQ(GetSoldierPara16(7, 31), -1);

    // Named characters can be read but not written, so the write to 1001 must leave the buffer as
    // it was.
    const GrBuf before = grbuf;
    SetSoldierPara(536, 0, 1);
    SetSoldierPara(1001, 0, 1);
    SetSoldierPara(0, 32, 1);
    SetSoldierPara16(536, 22, 1);
    SetSoldierPara16(0, 32, 1);
    EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);
}

TEST_F(GrBufTest, NamedCharactersAreAliveWhateverTheirPointValue) {
    GdSoldierSet(4, 1, STATUS_FALLEN);
    // Lost still counts as alive; fallen does not.
    GdSoldierSet(5, 1, STATUS_LOST);
    EXPECT_EQ(IsSoldierAlive(4), 0);
    EXPECT_EQ(IsSoldierAlive(5), 1);
    for (int h = 1001; h <= 1099; ++h)
        EXPECT_EQ(IsSoldierAlive(h), 1) << h;
    for (int h : {-1, 536, 1000, 1100})
        EXPECT_EQ(IsSoldierAlive(h), 0) << h;
}

TEST_F(GrBufTest, PlayerScansCountOnlySlotsBelowTheCountAndClampIt) {
    GdSoldierSet(0, 3);
    GdSoldierSet(1, 3);
    GdSoldierSet(2, 4);
    GdSetMembers(0, {1, 2, 3}, 2); // slot 2 lies beyond the count
    GdSetMembers(15, {3, 0});
    GdSetMembers(16, {1, 2}); // other groups are not counted
    EXPECT_EQ(CountPlayerClass(3), 2);
    EXPECT_EQ(CountPlayerClass(4), 1);
    EXPECT_EQ(CountPlayerMembers(), 3);
    EXPECT_EQ(CountPlayerGroups(), 2);
    // No member was put in group 1, yet it adds 20 to the earlier 3: the total sums the clamped
    // counts without looking at the slots.
    GdGroup(1)[1] = 200; // a stored count past the slots reads as 20
    EXPECT_EQ(CountPlayerMembers(), 23);
    // Soldier 2 also stands in group 0, but past its count, so the search goes on to group 15.
    EXPECT_EQ(FindGroupOfSoldier(2), 15);
    EXPECT_EQ(FindGroupOfSoldier(1), 0);
    EXPECT_EQ(FindGroupOfSoldier(9), -1);
}

TEST_F(GrBufTest, EnemyAndPlayerGroupsOnMaps) {
    GdSetMembers(2, {1});
    GdGroup(2)[0] = 14;
    GdSetMembers(30, {1002});
    GdGroup(30)[0] = 14;
    GdGroup(30)[13] = 3;
    GdGroup(30)[8] = 1;
    GdSetMembers(31, {1002});
    GdGroup(31)[0] = 14;
    GdGroup(31)[13] = 2; // not active
    EXPECT_EQ(FindEnemyGroupOnMap(14, false), 30);
    EXPECT_EQ(FindEnemyGroupOnMap(14, true), -1);
    EXPECT_EQ(FindEnemyGroupOnMap(-1, false), -1);
    EXPECT_EQ(FindPlayerGroupOnMap(14), 2);
    g_NowGroup = 2;
    // The current group is left out of this search, while FindGroupAtEnemy still returns it.
    EXPECT_EQ(FindPlayerGroupOnMap(14), -1);
    EXPECT_EQ(FindGroupAtEnemy(), 2);

    g_NowGroup = 0;
    g_NowMap = 60;
    EXPECT_FALSE(SelectGroupAtEnemy()); // flag 1899 clear: not the main chapter
    EXPECT_EQ(g_NowGroup, 0);
    ItemBuffa_Set(1899);
    EXPECT_TRUE(SelectGroupAtEnemy());
    EXPECT_EQ(g_NowGroup, 2);
    EXPECT_EQ(g_NowMap, 14);
}

TEST_F(GrBufTest, MemberIteratorSkipsMagicianLedGroupsAndReportsTheFallen) {
    GdSoldierSet(10, 2);
    GdSoldierSet(11, 2, STATUS_FALLEN);
    GdSoldierSet(20, 0); // magician leader
    GdSetMembers(0, {1});
    GdSetMembers(1, {11, 12});
    GdSetMembers(2, {21, 11});
    GdSoldierSet(30, 2);
    GdSetMembers(3, {31, 1005});
    IterGroup = 0;
    // Starts past the only member of group 0, so the first step must move on to group 1.
    IterMember = 1;
    EXPECT_EQ(NextPlayerMember(), 10);
    EXPECT_EQ(IterGroup, 1);
    EXPECT_EQ(NextPlayerMember(), -1); // fallen
    EXPECT_EQ(NextPlayerMember(), 30);
    EXPECT_EQ(IterGroup, 3);
    EXPECT_EQ(NextPlayerMember(), 1004); // named characters count as alive
    // -1 stands for a fallen member as well as for the end; NextPlayerMemberSlot returning false
    // marks the end.
    EXPECT_EQ(NextPlayerMember(), -1);
    EXPECT_FALSE(NextPlayerMemberSlot());
}

} // namespace
