// The item catalogue: accessors, colours and the rows the rest of the game relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/save.h"

TEST(ItemTable, TellingRows) {
    EXPECT_EQ(Item_GetAT(42), 0);
    EXPECT_EQ(Item_GetMP(42), 10);
    EXPECT_EQ(Item_GetDR(42), 10);
    EXPECT_EQ(Item_GetAT(1), 40);
    EXPECT_EQ(Item_GetMP(1), 0);
    EXPECT_EQ(Item_GetAR(34), -10);
    EXPECT_EQ(Item_GetCell(1, 0), 12);
    EXPECT_EQ(Item_GetCell(1, 1), 14);
    EXPECT_EQ(Item_GetColor(1), 0xFFFFFF00u);
    EXPECT_EQ(Item_GetColor(9), 0xFFFFFFFFu);
    EXPECT_EQ(Item_GetEffect(10), 3);
    EXPECT_EQ(Item_GetKind(10), 1);
    EXPECT_EQ(Item_IsConsumable(9), 16);
    EXPECT_EQ(Item_GetKind(9), 0);
    EXPECT_EQ(Item_GetPrice(53), 20);
    EXPECT_EQ(Item_GetPrice(97), 1200);
    EXPECT_STREQ(Item_GetName(54), "薬草");
    EXPECT_STREQ(Item_GetDesc(54), "薬草：ライフ回復（自動消費）");
}

TEST(ItemTable, OutOfRangeKinds) {
    for (int k : {0, 98, -1, 1000}) {
        EXPECT_EQ(Item_GetAT(k), 0) << k;
        EXPECT_EQ(Item_GetMP(k), 0) << k;
        EXPECT_EQ(Item_GetHR(k), 0) << k;
        EXPECT_EQ(Item_GetEffect(k), -1) << k;
        EXPECT_EQ(Item_GetKind(k), -1) << k;
        EXPECT_EQ(Item_IsConsumable(k), -1) << k;
        EXPECT_EQ(Item_GetPrice(k), 0) << k;
        EXPECT_EQ(Item_GetCell(k, 0), 0) << k;
        EXPECT_EQ(Item_GetColorClass(k), -1) << k;
        EXPECT_EQ(Item_GetColor(k), 0xFFFFFFFFu) << k;
        EXPECT_EQ(Item_GetName(k), nullptr) << k;
        EXPECT_EQ(Item_GetDesc(k), nullptr) << k;
    }
}

TEST(ItemTable, BlinkColour) {
    EXPECT_EQ(Item_GetBlinkColorAt(1, 16) >> 24, 25u); // t = 1: lowest alpha
    EXPECT_EQ(Item_GetBlinkColorAt(1, 0) >> 24, 178u); // t = -255: highest alpha
    EXPECT_EQ(Item_GetBlinkColorAt(1, 0) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Item_GetBlinkColorAt(0, 0), (178u << 24) | 0xFFFFFF);
    EXPECT_EQ(Item_GetBlinkColorAt(1, 0x7FFFFFF0) >> 24, 25u); // a clock run long: its low bits as at 16
    // class 8 pulses in a deeper orange than its steady colour
    int orange = 0;
    for (int k = 1; k < ITEM_MAX; k++) {
        if (Item_GetColorClass(k) == 8) orange = k;
    }
    ASSERT_GT(orange, 0);
    EXPECT_EQ(Item_GetColor(orange), 0xFFFFA000u);
    EXPECT_EQ(Item_GetBlinkColorAt(orange, 16) & 0xFFFFFF, 0xFF9000u);
}

// Every row must be usable by the rules that read it.
TEST(ItemTable, RowsFitTheirKinds) {
    EXPECT_STREQ(ItemNameTable[0], " ");
    EXPECT_EQ(ItemTable[0].effect, -1);
    auto in = [](int k, int a, int b) { return k >= a && k <= b; };
    for (int k = 1; k < ITEM_MAX; k++) {
        const char* name = Item_GetName(k);
        const char* desc = Item_GetDesc(k);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(std::strncmp(desc, name, std::strlen(name)), 0) << k << " description starts with its name";
        int kind = Item_GetKind(k), effect = Item_GetEffect(k);
        EXPECT_TRUE(effect >= -1 && effect <= 24) << k;
        // attack stones, scrolls, usable magic and special items launch an action
        bool launches = kind == 1 || kind == 3 || kind == 4 || kind == 6;
        EXPECT_TRUE(!launches || effect >= 0) << k;
        // the item window accepts these only with the area-support action
        bool support = k == 12 || k == 74 || k == 75 || k == 76;
        EXPECT_TRUE(!support || effect == 20) << k;
        // weakening and strengthening act by the item's own code
        EXPECT_TRUE(effect != 15 || in(k, 64, 67) || in(k, 81, 84) || in(k, 89, 92)) << k;
        EXPECT_TRUE(effect != 16 || in(k, 68, 73) || in(k, 85, 88) || in(k, 93, 96)) << k;
        EXPECT_LE(Item_GetColorClass(k), 9) << k;
    }
}

// The revival stone opens the way to the last battle: it launches action 10 from the item window and
// is not used up.
TEST(ItemTable, OneUsableItemStartsTheUndeadChange) {
    int found = 0;
    for (int k = 1; k < ITEM_MAX; k++) {
        int kind = Item_GetKind(k);
        if (Item_GetEffect(k) == 10 && (kind == 4 || kind == 6)) found = k;
    }
    ASSERT_EQ(found, 20);
    EXPECT_EQ(Item_IsConsumable(20), 0);
}

TEST(ItemTable, StoryQueries) {
    int savedHero = g_HeroHnum;
    const struct {
        int hero;
        bool flag1899, honpen;
    } cases[] = {{0, true, true}, {0, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        g_HeroHnum = c.hero;
        if (c.flag1899) {
            ItemBuffa_Set(1899);
        } else {
            ItemBuffa_Clear(1899);
        }
        EXPECT_EQ(IsHonpen(), c.honpen) << c.hero << " " << c.flag1899;
    }
    ItemBuffa_Clear(1899);
    g_HeroHnum = savedHero;
    for (int f : {1868, 1869, 1870, 1871}) {
        EXPECT_FALSE(FactionChosen());
        ItemBuffa_Set(f);
        EXPECT_TRUE(FactionChosen()) << f;
        ItemBuffa_Clear(f);
    }
}
