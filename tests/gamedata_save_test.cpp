/*
 * Tests the save codec and the save slots, from raw buffers up to whole files on disk. The codec
 * tests work on buffers built by Plain, while the slot tests run in a fresh temporary folder that
 * SetUp fills along with the game globals and grbuf. Data goes from the globals through
 * SysBlock_Pack into grbuf, is summed and scrambled into a slot file, and comes back through the
 * load and SysBlock_Unpack. Since grbuf and the settings are process-wide, the tests overwrite
 * them between save and load, so that a value left in memory can't pass for a restored one. The
 * failure tests compare the buffer, the globals or the files on disk before and after.
 */
#include "support/gamedata_fixture.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "field/team_maneger.h"
#include "sequence/logic_tick.h"
#include "game/map.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "game/save_codec.h"
#include "game/world_tables.h"
#include "sequence/vl_web.h"
#include "platform/clock.h"
#include "shell/shell.h"
#include "platform/test_hooks.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened gives an empty vector, the same as a zero-length file, so callers
// that care must check the size.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writing an empty vector still creates the file, with length zero. The stream is flushed and
// closed when it goes out of scope, so the bytes are on disk on return.
void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Maps each file name to its content, so comparing two snapshots shows a file added, removed or
// changed. The map also sorts the names, as the directory is read in no fixed order.
std::map<std::string, Bytes> Snapshot(const fs::path& dir) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

// A plain buffer with a pattern and its check sum in bytes 0 and 1.
Bytes Plain(int seed) {
    Bytes b(SAVE_CODEC_SIZE);
    // The product j * 7 repeats every 256 bytes in its low byte, so the page number j >> 8 is
    // mixed in to make pages differ. With seed 0, byte 2 is 14 and byte 258 is 15.
    for (int j = 2; j < SAVE_CODEC_SIZE; ++j)
        b[j] = static_cast<std::uint8_t>((j * 7 + seed * 13) ^ (j >> 8));
    // The sum leaves out bytes 0 and 1, so it can be taken before they are filled in. It is stored
    // low byte first.
    const std::uint16_t sum = SaveCheckSum(b.data());
    b[0] = static_cast<std::uint8_t>(sum);
    b[1] = static_cast<std::uint8_t>(sum >> 8);
    return b;
}

TEST(SaveCodec, CheckSumCases) {
    struct Case {
        int fill;
        // The sum wraps at 16 bits. A buffer full of 1 gives 0x5FFE, the number of bytes summed,
        // and one full of 0xFF gives 0x5F9E02, cut to 0x9E02.
        std::uint16_t sum;
    } cases[] = {{0x00, 0x0000}, {0x01, 0x5FFE}, {0xFF, static_cast<std::uint16_t>(0x5FFE * 0xFF)}};
    for (const Case& c : cases) {
        Bytes b(SAVE_CODEC_SIZE, static_cast<std::uint8_t>(c.fill));
        b[0] = b[1] = 0xAA; // not summed
        EXPECT_EQ(SaveCheckSum(b.data()), c.sum) << c.fill;
    }
}

// Pins the scrambled form of the first two bytes as well as the round trip, so a change made alike
// to encoder and decoder that would make existing files unreadable can still show here.
TEST(SaveCodec, RoundTripAndTheStoredSum) {
    for (int seed : {0, 1, 2}) {
        const Bytes plain = Plain(seed);
        Bytes file(SAVE_CODEC_SIZE), back(SAVE_CODEC_SIZE);
        SaveEncode(plain.data(), file.data());
        EXPECT_EQ(file[0], plain[0]); // the low byte stays plain
        // Byte 1 is scrambled with a key made from plain byte 0, which is why byte 0 has to be
        // readable without a key.
        EXPECT_EQ(file[1], static_cast<std::uint8_t>((plain[0] + SaveScrambleK) ^ plain[1]));
        EXPECT_NE(std::memcmp(file.data() + 2, plain.data() + 2, 64), 0);
        ASSERT_TRUE(SaveDecode(file.data(), back.data()));
        EXPECT_EQ(back, plain);
        // Decoding in place gives the same.
        ASSERT_TRUE(SaveDecode(file.data(), file.data()));
        EXPECT_EQ(file, plain);
    }
}

TEST(SaveCodec, DamagedFilesFailTheCheck) {
    const Bytes plain = Plain(5);
    Bytes file(SAVE_CODEC_SIZE), out(SAVE_CODEC_SIZE);
    SaveEncode(plain.data(), file.data());
    // A flipped bit of the stored sum or of the last byte always shows.
    for (int pos : {0, 1, SAVE_CODEC_SIZE - 1})
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bad = file;
            // One bit is flipped in a fresh copy each time, so damage never adds up and can't
            // cancel out.
            bad[pos] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_FALSE(SaveDecode(bad.data(), out.data())) << pos << ":" << bit;
        }
    // A changed plain byte scrambled again without a new sum.
    Bytes changed = plain;
    // Bytes 0 and 1 still hold the old sum, while the content now adds up to one more or one less.
    // Unscrambling works as usual here, so only the sum comparison can refuse the buffer.
    changed[0x1D00 + 9] ^= 0x01;
    SaveEncode(changed.data(), file.data());
    EXPECT_FALSE(SaveDecode(file.data(), out.data()));
}

// Gives each test its own save folder, a fake clock and a known game state. The values set here
// are the ones the round trip expects back, so changing one means changing the expectations too.
class SaveFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fake clock has to be running before g_PlayTimeStart is read from it below. Otherwise
        // the elapsed time would mix real and fake milliseconds.
        ClockUseFake(true, 5000);
        char pattern[] = "/tmp/velmora-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s", dir_.c_str());
        GdClear();
        // Fills the buffer from 0x1D00 up with a pattern instead of zeros, so bytes lost or moved
        // there by a save and load show up in a comparison.
        for (int i = 0x1D00; i < GRBUF_SIZE; ++i)
            grbuf.bytes[i] = static_cast<std::uint8_t>(i * 3);
        GdSetMembers(0, {1, 13});
        // The first byte of a group record is its map number. Group 0 needs an existing map here,
        // or the load would refuse the save.
        GdGroup(0)[0] = 14;
        ItemBuffa_Set(1899);
        Control_Team = 0;
        Team_Order[0] = 2;
        g_NowGroup = 3;
        g_NowMap = 14;
        Points = 1234;
        PointsSpent = 300;
        g_Difficulty = 2;
        g_LogicInterval = 22;
        g_PlayTimeTotal = 100;
        g_PlayTimeStart = static_cast<int>(PlatformTimeMs());
        // A pending change would be applied by SysBlock_Pack and alter PinchAutoChange during a
        // save, so it starts out clear.
        PinchAutoChangePending = 0;
        g_bGrbufValid = 0;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ClockUseFake(false);
    }
    fs::path dir_;
};

TEST_F(SaveFilesTest, SaveAndLoadRoundTrip) {
    // 7500 ms counts as 7 whole seconds, so the total goes from 100 to 107.
    ClockAdvance(7500);
    ASSERT_TRUE(ParaSave_Slot(4));
    EXPECT_EQ(g_PlayTimeTotal, 107);
    EXPECT_EQ(g_PlayTimeSession, 7);
    // Taking the sum again over the finished buffer proves that it was stored after the last
    // change to the content. A field packed later would make the two differ.
    const std::uint16_t sum = SaveCheckSum(grbuf.bytes);
    EXPECT_EQ(GetU16LE(grbuf.bytes, 0), sum);
    const Bytes file = ReadAll(dir_ / "Vlms_data_4.sav");
    ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_FILE_SIZE));
    EXPECT_EQ(file[0], grbuf.bytes[0]);
    EXPECT_EQ(grbuf.bytes[SYS_NOWMAP], 14);

    // Keeps the buffer as the save left it, with date, play time and sum filled in, since that is
    // what the load must reproduce byte for byte.
    const GrBuf saved = grbuf;
    GdClear();
    g_NowGroup = 0;
    g_NowMap = 0;
    Points = PointsSpent = 0;
    Team_Order[0] = 0;
    g_LogicInterval = 14;
    ASSERT_TRUE(ParaLoad_Slot(4));
    EXPECT_EQ(std::memcmp(saved.bytes, grbuf.bytes, GRBUF_SIZE), 0);
    EXPECT_EQ(g_bGrbufValid, 1);
    EXPECT_EQ(g_NowGroup, 3);
    EXPECT_EQ(g_NowMap, 14);
    EXPECT_EQ(Points, 1234);
    EXPECT_EQ(PointsSpent, 300);
    EXPECT_EQ(g_Difficulty, 2);
    EXPECT_EQ(Team_Order[0], 2);
    EXPECT_EQ(g_LogicInterval, 22);
    EXPECT_EQ(g_PlayTimeTotal, 107);
    EXPECT_TRUE(ItemBuffa_Get(1899));

    // The slot list gets its values from the file. The mode byte 0x22 carries difficulty 2 in its
    // low digit.
    GetSaveSlotInfo(4);
    EXPECT_EQ(SaveSlotPlayTime[4], 107);
    EXPECT_EQ(SaveSlotMap[4], 14);
    EXPECT_EQ(SaveSlotMode[4], 0x22);
    EXPECT_GE(SaveSlotMonth[4], 1);
}

// Guards against stray state getting into a save: with the same game, two files may differ only in
// the sum, the date and the play time.
TEST_F(SaveFilesTest, TwoSavesDifferOnlyInDateAndPlayTime) {
    ASSERT_TRUE(ParaSave(SaveSlotPath(1)));
    ClockAdvance(3000);
    ASSERT_TRUE(ParaSave(SaveSlotPath(2)));
    Bytes a(SAVE_FILE_SIZE), b(SAVE_FILE_SIZE);
    // The files are compared unscrambled. The vector from ReadAll lives until the end of the whole
    // expression, so its pointer stays valid during the decode.
    ASSERT_TRUE(SaveDecode(ReadAll(dir_ / "Vlms_data_1.sav").data(), a.data()));
    ASSERT_TRUE(SaveDecode(ReadAll(dir_ / "Vlms_data_2.sav").data(), b.data()));
    // Starts at 2 because the stored sums follow the date and play time. The date is skipped too,
    // as a minute may pass between the saves, and so are the 8 bytes that start at the total play
    // time.
    for (int j = 2; j < SAVE_FILE_SIZE; ++j) {
        if ((j >= SYS_DATE_YEAR && j <= SYS_DATE_MINUTE) ||
            (j >= SYS_PLAYTIME_TOTAL && j < SYS_PLAYTIME_TOTAL + 8))
            continue;
        ASSERT_EQ(a[j], b[j]) << std::hex << j;
    }
    EXPECT_EQ(GetU32LE(b.data(), SYS_PLAYTIME_SESSION), 3u);
}

TEST_F(SaveFilesTest, BadFilesFailAndChangeNothing) {
    ASSERT_TRUE(ParaSave_Slot(0));
    ASSERT_TRUE(ParaSave_Auto());
    const Bytes good = ReadAll(dir_ / "Vlms_data_0.sav");
    Bytes wrongSum(SAVE_FILE_SIZE);
    {
        Bytes plain(SAVE_FILE_SIZE);
        ASSERT_TRUE(SaveDecode(good.data(), plain.data()));
        // Adds or takes away 16 in the content but keeps the old sum, giving a file of the right
        // length that unscrambles normally and fails only on the sum.
        plain[0x200] ^= 0x10;
        SaveEncode(plain.data(), wrongSum.data());
    }
    struct Case {
        const char* name;
        Bytes content; // empty: no file
    } cases[] = {
        {"bit flipped",
         [&] {
             Bytes b = good;
             b.back() ^= 0x04;
             return b;
         }()},
        {"truncated", Bytes(good.begin(), good.end() - 1)},
        {"over-long",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }()},
        {"empty", Bytes{}},
        {"wrong sum", wrongSum},
        {"missing", Bytes{}},
    };
    // Play on: the buffer and globals move away from what is on disk.
    ItemBuffa_Set(1800);
    // These values differ from the ones in the saves made above, so a load that wrote to the
    // globals before finding the fault would be noticed.
    g_NowGroup = 5;
    Points = 77;
    for (const Case& c : cases) {
        const fs::path slot = dir_ / "Vlms_data_3.sav";
        fs::remove(slot);
        // Two cases have no content, and the name tells them apart: "empty" leaves a zero-length
        // file, "missing" leaves none.
        if (std::string(c.name) != "missing") WriteAll(slot, c.content);
        // Taken after the bad file is in place and including slot 0 and the automatic save, so the
        // final comparison shows that a refused load neither repairs, deletes nor creates a file.
        const auto files = Snapshot(dir_);
        const GrBuf before = grbuf;
        g_bGrbufValid = 0;
        EXPECT_FALSE(ParaLoad_Slot(3)) << c.name;
        EXPECT_FALSE(ParaLoadDummy(3)) << c.name;
        GetSaveSlotInfo(3);
        EXPECT_EQ(SaveSlotPlayTime[3], 0) << c.name;
        EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0) << c.name;
        EXPECT_EQ(g_bGrbufValid, 0) << c.name;
        EXPECT_EQ(g_NowGroup, 5) << c.name;
        EXPECT_EQ(Points, 77) << c.name;
        EXPECT_EQ(Snapshot(dir_), files) << c.name;
    }
    // Slot numbers outside the range are refused by load and save alike, here one above and one
    // below.
    EXPECT_FALSE(ParaLoad_Slot(10));
    EXPECT_FALSE(ParaSave_Slot(-1));
}

// Group records whose map byte names no map: the load is refused and nothing changes.
TEST_F(SaveFilesTest, GroupsOnMapsThatDoNotExistRefuseTheLoad) {
    struct Case {
        const char* name;
        int group; // its map byte is changed
        int map;
        int members; // 0: the group is made empty
        int nowGroup;
        bool loads;
    } cases[] = {
        {"group 0 on map 250", 0, 250, 2, 0, false},
        {"group 0 on a number the world skips", 0, 121, 2, 0, false},
        {"group 0 on the last map number", 0, MAP_COUNT, 2, 0, false},
        {"current group, empty, on map 250", 4, 250, 0, 4, false},
        {"another player group on map 204", 7, 204, 1, 0, false},
        {"an empty group elsewhere on map 250", 7, 250, 0, 0, true},
        {"an enemy group on map 250", 40, 250, 3, 0, true},
        {"group 0 on map 140", 0, 140, 2, 0, true},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once, so the folder in use is removed before a
        // new one is made. The framework's own TearDown then clears up after the last case.
        TearDown(); // a fresh folder and game for each case
        SetUp();
        GdSetMembers(c.group, {21, 22, 23}, c.members);
        GdGroup(c.group)[0] = static_cast<std::uint8_t>(c.map);
        g_NowGroup = c.nowGroup;
        // The save accepts a map number that the load refuses, so the map check belongs to loading
        // and a failure below can't come from the sum.
        ASSERT_TRUE(ParaSave_Slot(2)) << c.name; // the sum is right
        // Play on, then try to load.
        ItemBuffa_Set(1801);
        g_NowGroup = 1;
        g_NowMap = 33;
        const GrBuf before = grbuf;
        g_bGrbufValid = 0;
        EXPECT_EQ(ParaLoad_Slot(2), c.loads) << c.name;
        // The list offers only what the load takes: a refused slot reads as unreadable.
        EXPECT_EQ(ParaLoadDummy(2), c.loads) << c.name;
        // A value that neither outcome gives, so the check below shows that GetSaveSlotInfo really
        // wrote the entry, with 0 for a refused slot.
        SaveSlotMap[2] = 99;
        GetSaveSlotInfo(2);
        EXPECT_EQ(SaveSlotMap[2], c.loads ? grbufDummy.bytes[SYS_NOWMAP] : 0) << c.name;
        if (!c.loads) {
            EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0) << c.name;
            EXPECT_EQ(g_bGrbufValid, 0) << c.name;
            EXPECT_EQ(g_NowGroup, 1) << c.name;
            EXPECT_EQ(g_NowMap, 33) << c.name;
        }
    }
}

TEST_F(SaveFilesTest, UnpackRepairsOldLeadersAndReplacesInvalidValues) {
    struct Repair {
        // The repair depends on group and value together: 1062 becomes 1094 in group 23 but stays
        // in group 53, where 1014 is the one replaced.
        int group, before, after;
    } repairs[] = {{23, 1062, 1094}, {23, 1063, 1063}, {53, 1014, 1094}, {53, 1062, 1062}};
    for (const Repair& r : repairs) {
        GdSetMembers(r.group, {r.before});
        SysBlock_Unpack();
        EXPECT_EQ(GdValue(r.group, 0), r.after) << r.group << ":" << r.before;
    }
    struct Bad {
        // Most fields come as a pair, the first value out of range and the last one allowed, so a
        // limit off by one shows up. Bytes that hold two fields are checked half by half: 0x94
        // gives 4 from the low digit, while the high digit 9 is out of range and becomes 3.
        int offset, value;
        int* global;
        int expected;
    } bad[] = {
        {SYS_NOWGROUP, 16, &g_NowGroup, 0},
        {SYS_NOWGROUP, 15, &g_NowGroup, 15},
        {SYS_NOWMAP, 204, &g_NowMap, 60},
        {SYS_NOWMAP, 203, &g_NowMap, 203},
        {SYS_GAUGEMODE, 4, &GaugeMode, 0},
        {SYS_GAUGEMODE, 3, &GaugeMode, 3},
        {SYS_LOGIC_INTERVAL, 15, &g_LogicInterval, 14},
        {SYS_LOGIC_INTERVAL, 2, &g_LogicInterval, 2},
        {SYS_TEAM_ORDER, 4, &Team_Order[0], 0},
        {SYS_TEAM_ORDER, 3, &Team_Order[0], 3},
        {SYS_FLAGS_150, 0, &StatusSide, 1},
        {SYS_FLAGS_150, 7, &StatusSide, 1},
        {SYS_FLAGS_150, 3, &StatusSide, 3},
        {SYS_MODE, 0, &g_Difficulty, 1},
        {SYS_MODE, 4, &g_Difficulty, 1},
        {SYS_MODE, 0x23, &g_Difficulty, 3},
        {SYS_FLAGS_14A, 3, &MarkMode, 1},
        {SYS_FLAGS_14A, 2, &MarkMode, 2},
        {SYS_STATUS_14C, 0x45, &StatusField1, 0},
        {SYS_STATUS_14C, 0x45, &StatusField3, 4},
        {SYS_STATUS_14C, 0xF0, &StatusField3, 1},
        {SYS_STATUS_14D, 0x94, &StatusField4, 4},
        {SYS_STATUS_14D, 0x94, &StatusField6, 3},
    };
    for (const Bad& b : bad) {
        GdClear();
        // A cleared buffer holds zeros, which are not valid for some fields. These are set to
        // valid values first, and the value under test is written last so that it wins when it
        // shares the offset.
        grbuf.bytes[SYS_FLAGS_150] = 1;
        grbuf.bytes[SYS_MODE] = 1;
        grbuf.bytes[SYS_LOGIC_INTERVAL] = 14;
        grbuf.bytes[b.offset] = static_cast<std::uint8_t>(b.value);
        SysBlock_Unpack();
        EXPECT_EQ(*b.global, b.expected) << std::hex << b.offset << ":" << std::dec << b.value;
    }
}

TEST_F(SaveFilesTest, LevelCapFromTheStoryAndDifficulty) {
    struct Case {
        // Without a story flag the cap is 50. With one of the listed flags it follows the
        // difficulty: 70, 80 and 90 for 1, 2 and 3.
        int flag, difficulty, lvMax;
    } cases[] = {{0, 2, 50}, {1870, 2, 80}, {1868, 1, 70}, {1871, 3, 90}, {1869, 2, 80}};
    for (const Case& c : cases) {
        // Also clears the flag set by the case before, which would otherwise keep the cap raised.
        GdClear();
        if (c.flag) ItemBuffa_Set(c.flag);
        grbuf.bytes[SYS_MODE] = static_cast<std::uint8_t>(0x20 | c.difficulty);
        SysBlock_Unpack();
        EXPECT_EQ(LvMax, c.lvMax) << c.flag << "," << c.difficulty;
        EXPECT_EQ(g_HeroHnum, 0);
    }
}

TEST_F(SaveFilesTest, SettingBitsPackAndUnpack) {
    struct Case {
        const char* name;
        // Just one of the two pointers is set in each row, as some settings are ints and others
        // single bytes. Reading the result back relies on this.
        int* global; // int settings
        std::uint8_t* byteGlobal;
        int offset, mask;
        bool inverted; // the bit is set when the setting is 0
    } cases[] = {
        {"MarkMode", &MarkMode, nullptr, SYS_FLAGS_14A, 0x03, false},
        {"PinchAutoChange", nullptr, &PinchAutoChange, SYS_FLAGS_14A, 0x04, false},
        {"AutoMove", &AutoMove, nullptr, SYS_FLAGS_14A, 0x08, true},
        {"CampBackAllmap", &CampBackAllmap, nullptr, SYS_FLAGS_14A, 0x10, false},
        {"FreeScrollReverse", &FreeScrollReverse, nullptr, SYS_FLAGS_14A, 0x20, false},
        {"DirectChange", nullptr, &DirectChange, SYS_FLAGS_14A, 0x40, true},
        {"spare", &SpareSettingFlag, nullptr, SYS_FLAGS_14A, 0x80, false},
        {"StatusBottom", &StatusBottom, nullptr, SYS_FLAGS_150, 0x08, false},
        {"StatusDetail", &StatusDetail, nullptr, SYS_FLAGS_150, 0x10, false},
        {"AllmapKind", &AllmapKind, nullptr, SYS_FLAGS_151, 0x01, false},
        {"FollowKeep", &FollowKeep, nullptr, SYS_FLAGS_151, 0x02, false},
        {"MouseHold", &MouseHold, nullptr, SYS_FLAGS_151, 0x04, false},
        {"MouseUse", &MouseUse, nullptr, SYS_FLAGS_151, 0x08, false},
        {"FukidashiOff", &FukidashiOff, nullptr, SYS_FLAGS_151, 0x10, false},
        {"StatusGaugeSet", &StatusGaugeSet, nullptr, SYS_FLAGS_151, 0x20, true},
        {"StatusGauge", &StatusGauge, nullptr, SYS_FLAGS_151, 0x40, true},
        {"StatusGaugeName", &StatusGaugeName, nullptr, SYS_FLAGS_151, 0x80, false},
    };
    const auto setAll = [&](int v) {
        for (const Case& c : cases) {
            if (c.global) *c.global = v;
            if (c.byteGlobal) *c.byteGlobal = static_cast<std::uint8_t>(v);
        }
        // StatusSide shares a byte with StatusBottom and StatusDetail and may not be 0, so it is
        // held at 2 and allowed for in the expected byte.
        StatusSide = 2;
    };
    for (const Case& c : cases) {
        const int on = c.mask == 0x03 ? 2 : 1; // MarkMode: 0..2
        // Both states are tried with all other bits of the byte clear, so a setting packed into a
        // neighbour's bit is caught.
        for (int v : {0, on}) {
            setAll(0);
            for (const Case& o : cases) // every other setting at its "bit clear" value
                if (&o != &c && o.inverted) {
                    if (o.global) *o.global = 1;
                    if (o.byteGlobal) *o.byteGlobal = 1;
                }
            if (c.global) *c.global = v;
            if (c.byteGlobal) *c.byteGlobal = static_cast<std::uint8_t>(v);
            SysBlock_Pack();
            // The bit is expected when exactly one of "value is not 0" and "inverted" holds.
            // AutoMove at 0 gives 0x08 and at 1 gives 0; MarkMode, being two bits wide, gives its
            // value itself.
            const int expectBits = (v != 0) != c.inverted ? (c.mask == 0x03 ? v : c.mask) : 0;
            const int others = c.offset == SYS_FLAGS_150 ? 2 : 0; // StatusSide
            EXPECT_EQ(grbuf.bytes[c.offset], expectBits | others) << c.name << "=" << v;
            // Puts the opposite value in place, so the check passes only if the unpack really
            // writes the setting.
            setAll(v ? 0 : on);
            SysBlock_Unpack();
            const int got = c.global ? *c.global : *c.byteGlobal;
            EXPECT_EQ(got, v) << c.name;
        }
    }
}

// Two status fields share each byte, the first in the low half: 1 and 4 pack to 0x41, 0 and 2 to
// 0x20. Packing also applies the pending pinch change, and does so before the flag byte is built,
// since bit 0x04 is already set in it.
TEST_F(SaveFilesTest, StatusNibblesAndPendingPinch) {
    StatusField1 = 1;
    StatusField3 = 4;
    StatusField4 = 0;
    StatusField6 = 2;
    PinchAutoChange = 0;
    PinchAutoChangePending = 1;
    SysBlock_Pack();
    EXPECT_EQ(grbuf.bytes[SYS_STATUS_14C], 0x41);
    EXPECT_EQ(grbuf.bytes[SYS_STATUS_14D], 0x20);
    EXPECT_EQ(PinchAutoChange, 1);
    EXPECT_EQ(PinchAutoChangePending, 0);
    EXPECT_TRUE(grbuf.bytes[SYS_FLAGS_14A] & 0x04);
    StatusField1 = StatusField3 = StatusField6 = 0;
    SysBlock_Unpack();
    EXPECT_EQ(StatusField1, 1);
    EXPECT_EQ(StatusField3, 4);
    EXPECT_EQ(StatusField6, 2);
}

TEST_F(SaveFilesTest, SavingNeverChangesTheFlags) {
    // Setting every third flag leaves set and clear ones side by side, so a save that sets or
    // clears a flag would show.
    for (int n = 16; n <= 2047; n += 3)
        ItemBuffa_Set(n);
    const GrBuf before = grbuf;
    ASSERT_TRUE(ParaSave_Auto());
    // Skips bytes 0 and 1, which receive the new sum on each save.
    EXPECT_EQ(std::memcmp(before.bytes + 2, grbuf.bytes + 2, GRBUF_FLAGS_SIZE - 2), 0);
}

// A save killed in the middle of its write (the file size limit stops the process once part of the
// file is out) leaves the previous save whole.
TEST_F(SaveFilesTest, AnInterruptedSaveLeavesThePreviousFile) {
    ASSERT_TRUE(ParaSave_Slot(2));
    const GrBuf first = grbuf;
    const Bytes firstFile = ReadAll(dir_ / "Vlms_data_2.sav");
    for (bool killed : {true, false}) {
        // The limit, the signal setting and the changed globals stay in the child process, so the
        // parent keeps the state of the first save.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ItemBuffa_Set(2000);
            Points = 999;
            // With the default action the signal ends the process in the middle of the write. When
            // it is ignored, the write call fails instead and the save has to notice that itself.
            std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            rlimit limit{SAVE_FILE_SIZE / 2, SAVE_FILE_SIZE / 2};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool ok = ParaSave_Slot(2);
            // Leaves without running the test framework's exit code in the child. The code is 0
            // when the save failed, as it should under the limit.
            _exit(ok ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0); // the save reported failure
        }
        // Holds only if the new content stays out of the slot's file until it is complete, so a
        // save must not write over the old file in place.
        EXPECT_EQ(ReadAll(dir_ / "Vlms_data_2.sav"), firstFile);
        GdClear();
        ASSERT_TRUE(ParaLoad_Slot(2));
        EXPECT_EQ(std::memcmp(first.bytes, grbuf.bytes, GRBUF_SIZE), 0);
        // Flag 2000 was set only in the child, so finding it here would mean that part of the
        // broken save got through.
        EXPECT_FALSE(ItemBuffa_Get(2000));
    }
}

} // namespace
