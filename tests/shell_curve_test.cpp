/*
 * Checks a keyed linear curve and a stdio file wrapper against values worked out by hand. A curve
 * is first given its key count, start time and loop flag, then its keys, and is then asked with
 * absolute times that it turns into local ones. The file tests write to a temporary path made from
 * the test's name, read it back through a second object, and remove it at the end.
 */
#include "shell/curve.h"
#include "shell/file_wrapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// Keys (0, 0.0), (100, 10.0), (200, 0.0) from `start`.
void MakeTriangle(AnimationLinear& a, int start, bool loop) {
    // Init sets the number of keys, so it has to come before SetKey. A failed assertion here
    // leaves just this helper, not the test that called it.
    ASSERT_TRUE(a.Init(3, start, loop));
    a.SetKey(0, 0, 0.0f);
    a.SetKey(1, 100, 10.0f);
    a.SetKey(2, 200, 0.0f);
}
} // namespace

TEST(ShellCurve, LinearValuesOnceAndLooping) {
    struct Case {
        bool loop;
        int t;
        float value;
    };
    const Case cases[] = {
        {false, 999, 0.0f}, // before the start: local time 0
        {false, 1000, 0.0f}, {false, 1050, 5.0f}, {false, 1100, 10.0f},
        {false, 1150, 5.0f}, {false, 1200, 0.0f}, {false, 5000, 0.0f}, // held at the last key
        {true, 1250, 5.0f},  {true, 1350, 5.0f},  {true, 1400, 0.0f},
    };
    // With the start at 1000, time 1250 is 250 into the curve; looping over the length of 200
    // leaves 50, halfway up the first side, so 5.0. Time 1400 wraps to exactly 0 and gives the
    // first key's value, not the last one's.
    for (const Case& c : cases) {
        AnimationLinear a;
        MakeTriangle(a, 1000, c.loop);
        EXPECT_FLOAT_EQ(a.GetValue(c.t), c.value) << "loop " << c.loop << " t " << c.t;
    }
    AnimationLinear looped;
    MakeTriangle(looped, 1000, true);
    EXPECT_EQ(looped.LocalTime(1250), 50u);
}

// The end test is strict: at 1200 the local time equals the last key's 200 and the curve still
// counts as running, so the final value can be shown once; 1201 is finished.
TEST(ShellCurve, FinishedOnlyAfterTheLastKeyWithoutLoop) {
    AnimationLinear once;
    MakeTriangle(once, 1000, false);
    EXPECT_FALSE(once.IsFinished(999));
    EXPECT_FALSE(once.IsFinished(1200)); // exactly at the last key
    EXPECT_TRUE(once.IsFinished(1201));
    EXPECT_TRUE(once.IsFinished(5000));

    AnimationLinear looped;
    MakeTriangle(looped, 1000, true);
    EXPECT_FALSE(looped.IsFinished(5000));
    // A curve without keys does not report itself finished either, so waiting for its end would
    // not return.
    AnimationLinear empty;
    EXPECT_FALSE(empty.IsFinished(5000));
}

// KeyIndex gives the last key at or before the time, so 99 still belongs to key 0 and 100 already
// to key 1.
TEST(ShellCurve, KeyIndexAndOutOfRangeKey) {
    AnimationLinear a;
    MakeTriangle(a, 0, false);
    EXPECT_EQ(a.KeyIndex(0), 0u);
    EXPECT_EQ(a.KeyIndex(99), 0u);
    EXPECT_EQ(a.KeyIndex(100), 1u);
    EXPECT_EQ(a.KeyIndex(200), 2u);
    // Past the last key the index falls back to 0, not to 2, so it cannot be used to find the held
    // end value.
    EXPECT_EQ(a.KeyIndex(201), 0u);
    a.SetKey(3, 50, 99.0f); // beyond the count: ignored
    EXPECT_EQ(a.KeyCount(), 3u);
    // Had the extra key been stored, time 50 would have met it; the value is still halfway between
    // 0 and 10.
    EXPECT_FLOAT_EQ(a.GetValue(50), 5.0f);
}

TEST(ShellCurve, TimeBeforeTheFirstKeyStaysOnTheLine) {
    // The first key is not at 0: before it the value follows the first segment's line instead of
    // wrapping the unsigned time difference into a huge number.
    AnimationLinear a;
    ASSERT_TRUE(a.Init(2, 0, false));
    a.SetKey(0, 100, 1.0f);
    a.SetKey(1, 200, 2.0f);
    // The line through (100, 1.0) and (200, 2.0) is continued backwards: 1.0 + (50 - 100) / 100 =
    // 0.5.
    EXPECT_FLOAT_EQ(a.GetValue(50), 0.5f);
    EXPECT_FLOAT_EQ(a.GetValue(150), 1.5f);
}

TEST(ShellCurve, LoopWithZeroLengthAndImpossibleCounts) {
    // A looping curve whose keys all sit at time 0 has local time 0, not a division by zero.
    AnimationLinear flat;
    ASSERT_TRUE(flat.Init(1, 10, true));
    flat.SetKey(0, 0, 7.0f);
    EXPECT_EQ(flat.LocalTime(500), 0u);
    EXPECT_FLOAT_EQ(flat.GetValue(500), 7.0f);

    AnimationLinear huge;
    MakeTriangle(huge, 0, false);
    // A refused allocation also drops the three keys that were there, so the count is 0 and the
    // value 0.0 instead of the old 10.0.
    EXPECT_FALSE(huge.Allocate(0x40000000u));
    EXPECT_EQ(huge.KeyCount(), 0u);
    EXPECT_FLOAT_EQ(huge.GetValue(100), 0.0f);
    // A constructor has no result to return, so an impossible count shows up as a curve with no
    // keys that can still be queried.
    AnimationLinear constructed(0xFFFFFFFFu, 0, false);
    EXPECT_EQ(constructed.KeyCount(), 0u);
    EXPECT_EQ(constructed.LocalTime(10), 0u);
}

class ShellFileWrapper : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture from sharing a file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("velmora_myfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    // The result is ignored because a test may not have created the file at all.
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(ShellFileWrapper, WriteThenShortReadKeepsCount) {
    {
        // The writer lives in its own block so that it is gone, and its data is on disk, before
        // the reader opens the same path.
        MyFile f(path_.c_str());
        ASSERT_TRUE(f.Open("wb", 0, true));
        const int data[4] = {1, 2, 3, 4};
        EXPECT_TRUE(f.Write(data, sizeof(int), 4, true));
        EXPECT_EQ(f.LastCount(), 4);
        EXPECT_TRUE(f.Puts("x", true));
        EXPECT_TRUE(f.Putc('\n', true));
    }
    MyFile f(path_.c_str());
    ASSERT_TRUE(f.Open("rb", 0, true));
    // The file holds four ints of 4 bytes and the two characters "x\n", 18 bytes in all. Asking
    // for ten ints gives four whole ones and hits the end inside the fifth.
    int back[10] = {};
    // Fewer items than asked: false with the count, and no exit although fatal is set.
    EXPECT_FALSE(f.Read(back, sizeof(int), 10, true));
    EXPECT_EQ(f.LastCount(), 4);
    EXPECT_EQ(back[3], 4);
    EXPECT_NE(f.Eof(), 0);
    EXPECT_EQ(f.Error(), 0);
    // Seeking goes back to byte 16, just behind the ints, and lifts the end-of-file state so that
    // the text can be read.
    EXPECT_EQ(f.Seek(static_cast<long>(4 * sizeof(int)), SEEK_SET), 0);
    char line[8] = {};
    EXPECT_TRUE(f.Gets(line, sizeof(line), true));
    EXPECT_STREQ(line, "x\n");
}

TEST_F(ShellFileWrapper, MissingFileFailsOrEndsTheProcess) {
    // The parent of this path does not exist, so opening it must fail.
    std::string missing = path_ + "/none";
    MyFile f(missing.c_str());
    EXPECT_FALSE(f.Open("rb", 0, false));
    int b = 0;
    EXPECT_FALSE(f.Read(&b, 1, 1, true)); // no stream: nothing read
    // The fatal flag makes a failed open end the process, so this runs in a child process, which
    // must exit with code 2 and name the file on its error output.
    EXPECT_EXIT(
        {
            MyFile g(missing.c_str());
            g.Open("rb", 0, true);
        },
        ::testing::ExitedWithCode(2), "none");
}
