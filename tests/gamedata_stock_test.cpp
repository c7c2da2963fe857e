/*
 * Exercises the rules of the shared item stock on a game buffer that the fixture clears first.
 * Tests plant entries directly with GdStockSet, whose arguments are slot, group, count and kind,
 * call an ItemStock function, then read back counts, raw entry bytes and the notice globals. All
 * groups share one table of 256 entries, so a group can be refused room because of entries that
 * belong to another. The table-driven tests call SetUp again for each case, since entries and
 * notices would otherwise carry over.
 */
#include "support/gamedata_fixture.h"

#include "sequence/logic_tick.h"
#include "game/save.h"
#include "ui/dialog.h"

namespace {

class StockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GdClear();
        NoticeCode = -1;
        NoticeTimer = 0;
        PointNoticeTimer = 0;
        g_NowGroup = 0;
    }
};

// Clipping depends on whether the kind is already held: 0+150 makes a new entry of 99 and succeeds
// without a notice, while 95+10 also ends at 99 but returns false and raises the discard notice.
// Zero and negative amounts return false and change nothing.
TEST_F(StockTest, AddRules) {
    struct Case {
        int start; // count already held, 0 none
        int add;
        bool result;
        int after;
        bool notice;
    } cases[] = {
        {0, 5, true, 5, false},   {0, 150, true, 99, false}, {95, 10, false, 99, true},
        {95, 4, true, 99, false}, {99, 1, false, 99, true},  {3, 0, false, 3, false},
        {3, -2, false, 3, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.start) GdStockSet(7, 4, c.start, 40);
        EXPECT_EQ(ItemStock_Add(4, 40, c.add, true), c.result) << c.start << "+" << c.add;
        EXPECT_EQ(ItemStock_GetCount(4, 40), c.after) << c.start << "+" << c.add;
        EXPECT_EQ(NoticeCode == NOTICE_ITEMDISCARDED && NoticeTimer == 8, c.notice)
            << c.start << "+" << c.add;
    }
    EXPECT_FALSE(ItemStock_Add(4, 0, 1, false));
    EXPECT_FALSE(ItemStock_Add(4, 98, 1, false));
    EXPECT_FALSE(ItemStock_Add(82, 5, 1, false));
}

TEST_F(StockTest, FullStockRefusesANewKindButTopsUpAnOldOne) {
    GdFillStock(9, 0); // 256 entries of 1, kinds 1..97 repeating
    const GrBuf before = grbuf;
    EXPECT_FALSE(ItemStock_Add(3, 5, 1, true));
    EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);
    EXPECT_TRUE(ItemStock_Add(9, 5, 2, true));
    EXPECT_EQ(ItemStock_GetCount(9, 5), 3);
    // GetCount reads a single entry, here 1+2=3, while CountStock sums the entries of the kind,
    // 3+1+1=5. Room is 99 less the GetCount value and does not ask whether a free entry exists.
    EXPECT_EQ(ItemStock_CountStock(9, 5), 5); // kinds 1..62 occur three times
    EXPECT_EQ(ItemStock_Room(3, 5), 99);
    EXPECT_EQ(ItemStock_Room(9, 5), 96);
}

TEST_F(StockTest, SpecialKindsOnANewEntry) {
    EXPECT_TRUE(ItemStock_Add(0, 26, 1, false));
    EXPECT_EQ(PointNoticeTimer, 8);
    EXPECT_TRUE(ItemStock_Add(0, 21, 1, false));
    EXPECT_TRUE(ItemBuffa_Get(1898));
    EXPECT_TRUE(ItemStock_Add(0, 20, 1, false));
    EXPECT_TRUE(ItemBuffa_Get(1890));
}

TEST_F(StockTest, RemoveFreesAnEmptiedEntry) {
    GdStockSet(2, 1, 3, 12);
    // The result is the count left after subtracting, negative for a shortfall: 3-5=-2 here, and
    // 0-4=-4 below for a kind the group does not hold.
    EXPECT_EQ(ItemStock_Remove(1, 12, 5), -2);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(GdStock(2)[b], 0);
    GdStockSet(2, 1, 3, 12);
    EXPECT_EQ(ItemStock_Remove(1, 12, 1), 2);
    EXPECT_EQ(ItemStock_GetCount(1, 12), 2);
    EXPECT_EQ(ItemStock_Remove(1, 13, 4), -4);
}

TEST_F(StockTest, SortKeepsPositionsAndGroups) {
    GdStockSet(3, 2, 1, 40);
    GdStockSet(5, 6, 9, 1);
    GdStockSet(7, 2, 2, 12);
    GdStockSet(9, 2, 3, 25);
    // The kinds 40, 12 and 25 of group 2 are put in order within the slots it already uses, 3, 7
    // and 9, and counts travel with their kinds. Slot 5 belongs to group 6 and must stay as it is.
    ItemStock_Sort(2);
    EXPECT_EQ(GdStock(3)[2], 12);
    EXPECT_EQ(GdStock(3)[1], 2);
    EXPECT_EQ(GdStock(7)[2], 25);
    EXPECT_EQ(GdStock(9)[2], 40);
    EXPECT_EQ(GdStock(9)[1], 1);
    EXPECT_EQ(GdStock(5)[2], 1);
    EXPECT_EQ(ItemStock_GetKind(2, 1), 25);
    EXPECT_EQ(StockCount, 3);
    EXPECT_EQ(ItemStock_GetKind(2, 3), -1);
}

// The amount moved is the least of ten, the giver's count and the receiver's room: 15 to 95 moves
// 4 and leaves 11. A giver with nothing still returns true, a receiver at 99 false. A full table
// stops a receiver without an entry, but not one that can top up its own.
TEST_F(StockTest, GiveMovesAtMostTenAndOnlyWhatArrived) {
    struct Case {
        int giver, receiver; // counts, 0 none
        bool fullStock;      // no free entry anywhere
        bool result;
        int giverAfter, receiverAfter; // -1 none
    } cases[] = {
        {15, 0, false, true, 5, 10},    {4, 0, false, true, -1, 4},  {15, 95, false, true, 11, 99},
        {15, 99, false, false, 15, 99}, {0, 0, false, true, -1, -1}, {15, 0, true, false, 15, -1},
        {15, 3, true, true, 5, 13},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.fullStock) GdFillStock(50, 0);
        if (c.giver) GdStockSet(0, 1, c.giver, 97);
        if (c.receiver) GdStockSet(1, 2, c.receiver, 97);
        EXPECT_EQ(ItemStock_Give(1, 97, 2), c.result) << c.giver << "->" << c.receiver;
        EXPECT_EQ(ItemStock_GetCount(1, 97), c.giverAfter) << c.giver << "->" << c.receiver;
        EXPECT_EQ(ItemStock_GetCount(2, 97), c.receiverAfter) << c.giver << "->" << c.receiver;
    }
}

TEST_F(StockTest, TradeIsWholeOrNothing) {
    GdFillStock(50, 0);
    GdStockSet(0, 1, 15, 30); // group 1 gives 10 of 30 to group 2, which has an entry of it
    GdStockSet(1, 2, 1, 30);
    GdStockSet(2, 2, 4, 31); // group 2 gives 31 to group 1, which has no entry and no room
    const GrBuf before = grbuf;
    // The first half could succeed alone, so the comparison of the whole buffer proves that a
    // failed second half leaves none of it behind.
    EXPECT_FALSE(ItemStock_Trade(1, 30, 2, 31));
    EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);

    SetUp();
    GdStockSet(0, 1, 5, 30);
    GdStockSet(1, 2, 4, 31);
    EXPECT_TRUE(ItemStock_Trade(1, 30, 2, 31));
    EXPECT_EQ(ItemStock_GetCount(2, 30), 5);
    EXPECT_EQ(ItemStock_GetCount(1, 31), 4);
    EXPECT_EQ(ItemStock_GetCount(1, 30), -1);

    GdStockSet(10, 2, 99, 44);
    EXPECT_FALSE(ItemStock_Trade(1, 44, 2, 31));
}

TEST_F(StockTest, MoveAllCapsAndClearsAndIgnoresItself) {
    GdStockSet(0, 1, 60, 10);
    GdStockSet(1, 1, 2, 11);
    GdStockSet(2, 0, 50, 10);
    // 50+60 is cut to 99 and the remaining 11 are lost, hence the notice. Moving a group into
    // itself must do nothing, or clearing the source would wipe the stock just moved.
    ItemStock_MoveAll(1, 0, true);
    EXPECT_EQ(ItemStock_GetCount(0, 10), 99);
    EXPECT_EQ(ItemStock_GetCount(0, 11), 2);
    EXPECT_EQ(ItemStock_CountStock(1, 10) + ItemStock_CountStock(1, 11), 0);
    EXPECT_EQ(NoticeCode, NOTICE_ITEMDISCARDED);
    ItemStock_MoveAll(0, 0, false);
    EXPECT_EQ(ItemStock_GetCount(0, 10), 99);
    for (int to : {-1, 82}) { // into no group: nothing is lost
        ItemStock_MoveAll(0, to, false);
        EXPECT_EQ(ItemStock_GetCount(0, 10), 99) << to;
    }
}

TEST_F(StockTest, CountsIncludeHeldItems) {
    GdSetMembers(0, {1, 2});
    GdSetMembers(20, {3});
    GdSoldier(0)[SOLDIER_ITEM] = 8;
    GdSoldier(1)[SOLDIER_ITEM] = 8;
    GdSoldier(2)[SOLDIER_ITEM] = 8;
    GdStockSet(4, 0, 3, 8);
    GdStockSet(5, 20, 1, 8);
    // Members count from 1 and soldiers from 0, so members 1 and 2 of group 0 are soldiers 0 and
    // 1. The total of 6 is 3+1 in stock plus these two.
    EXPECT_EQ(ItemStock_CountHeld(0, 8), 2);
    EXPECT_EQ(ItemStock_Count(0, 8), 5);
    EXPECT_EQ(ItemStock_Count(20, 8), 2);
    EXPECT_EQ(ItemStock_Count(-1, 8), 0);
    EXPECT_EQ(ItemStock_Total(8), 6); // held items of group 20 are not counted
}

TEST_F(StockTest, CurrentGroupHelpers) {
    g_NowGroup = 3;
    GdStockSet(0, 3, 95, 9);
    EXPECT_TRUE(ItemStock_HasRoomCurrent(9, 4));
    EXPECT_FALSE(ItemStock_HasRoomCurrent(9, 5));
    EXPECT_TRUE(ItemStock_AddToCurrent(9, 4));
    EXPECT_TRUE(ItemStock_AddToGroup0(9, 4));
    EXPECT_EQ(ItemStock_GetCount(0, 9), 4);
}

TEST_F(StockTest, DropQueueHoldsThirtyTwoAndFlushes) {
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(ItemStock_Queue(1 + i % 3));
    EXPECT_FALSE(ItemStock_Queue(1));
    EXPECT_FALSE(ItemStock_Queue(0));
    EXPECT_FALSE(ItemStock_Queue(98));
    GdStockSet(0, 0, 98, 1);
    // Among the 32 queued items kinds 1 and 2 occur 11 times and kind 3 ten times; 98+11 of kind 1
    // is cut to 99, which raises the notice.
    ItemStock_Flush(0);
    EXPECT_EQ(ItemStock_GetCount(0, 1), 99);
    EXPECT_EQ(ItemStock_GetCount(0, 2), 11);
    EXPECT_EQ(ItemStock_GetCount(0, 3), 10);
    EXPECT_EQ(NoticeCode, NOTICE_ITEMDISCARDED);
    for (std::uint8_t b : DropQueue)
        EXPECT_EQ(b, 0);
    DropQueue[0] = 200; // out of range bytes are cleared too
    ItemStock_Flush(0);
    EXPECT_EQ(DropQueue[0], 0);
}

} // namespace
