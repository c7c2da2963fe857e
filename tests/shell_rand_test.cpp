/*
 * Checks the generator against known values and against its own recurrence, then the bounds of
 * RandN, reseeding before each fixed sequence.
 */
#include "platform/rand.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ShellRand, SequenceOfTheClassicGenerator) {
    RandSeed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int v : expected)
        EXPECT_EQ(RandNext(), v);
    RandSeed(12345);
    uint32_t s = 12345;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps at 32 bits, as the state does; the result is bits 16 to 30.
        s = s * 214013u + 2531011u;
        ASSERT_EQ(RandNext(), static_cast<int>((s >> 16) & 0x7FFF));
    }
    EXPECT_EQ(RandState(), s);
}

TEST(ShellRand, RandNRange) {
    RandSeed(7);
    EXPECT_EQ(RandN(0), 0);
    for (int i = 0; i < 2000; ++i) {
        int a = RandN(12);
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 12);
        int b = RandN(-5); // a negative n still gives 0..-n-1
        ASSERT_GE(b, 0);
        ASSERT_LT(b, 5);
        int c = RandN(INT_MIN);
        ASSERT_GE(c, 0);
        ASSERT_EQ(RandN(1), 0);
    }
    RandSeed(1);
    // The first two values after seed 1 are 41 and 18467, giving 1 and 67.
    EXPECT_EQ(RandN(10), 41 % 10);
    EXPECT_EQ(RandN(100), 18467 % 100);
}
