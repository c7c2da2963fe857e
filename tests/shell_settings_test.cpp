/*
 * Tests the settings file from both sides: through keys that query and set numbers, and through
 * the raw text on disk. Each test gets its own temporary config folder from ShellHeadless; the
 * usual path is open, query or set, close, then reopen or compare the file. The later tests put
 * the shell's reading and writing on top, which move values between a key and global variables.
 * Those globals outlive a test, so they are reset before use.
 */
#include "platform/settings.h"
#include "shell/shell.h"
#include "support/shell_headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    // Tests plant files before any key was opened, so the folder may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the settings code opens the file.
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(ShellSettings, RoundTripUnderTheConfigFolder) {
    ShellHeadless env;
    EXPECT_EQ(SettingsFilePath(), env.ConfigDir() + "/Zavaduva/Velmora_key.ini");
    SettingsKey* key = SettingsOpenKey();
    ASSERT_NE(key, nullptr);
    uint32_t v = 0;
    EXPECT_FALSE(SettingsQueryDword(key, "BGMVOL", &v));
    EXPECT_TRUE(SettingsSetDword(key, "BGMVOL", 70));
    EXPECT_TRUE(SettingsSetDword(key, "SCREEN_SIZE_X", 0xFFFFFFFFu));
    EXPECT_TRUE(SettingsSetDword(key, "BGMVOL", 80)); // rewritten in place
    SettingsCloseKey(key);

    // A new key makes the values come from the file rather than from what the first key held in
    // memory.
    key = SettingsOpenKey();
    ASSERT_TRUE(SettingsQueryDword(key, "BGMVOL", &v));
    EXPECT_EQ(v, 80u);
    ASSERT_TRUE(SettingsQueryDword(key, "SCREEN_SIZE_X", &v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_FALSE(SettingsQueryDword(key, "bgmvol", &v)); // names are exact
    SettingsCloseKey(key);

    // Only the file itself is left: the temporary one was renamed over it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(env.ConfigDir() + "/Zavaduva")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(ShellSettings, BadValuesReadAsAbsent) {
    ShellHeadless env;
    // Far too many digits for 32 bits, and a line longer than a small fixed buffer would hold.
    std::string longLine(5000, '9');
    // Bad lines are mixed with good ones: each must be skipped without ending the parse, and the
    // last line has no line end yet must still count.
    WriteAll(SettingsFilePath(), "[Velmora_key]\n"
                                 "BGMVOL=abc\n"
                                 "SOUNDVOL=4294967296\n"
                                 "SCREEN_SIZE_X=-2147483649\n"
                                 "SCREEN_SIZE_Y=-5\n"
                                 "JoybuttonOffset0 = 12 \r\n"
                                 "JoybuttonOffset1=\n"
                                 "JoybuttonOffset2=" +
                                     longLine +
                                     "\n"
                                     "garbage line\n"
                                     "\x01\xff=3\n"
                                     "JoybuttonOffset3=0x10\n"
                                     "JoybuttonOffset4=44");
    SettingsKey* key = SettingsOpenKey();
    ASSERT_NE(key, nullptr);
    struct Case {
        const char* name;
        bool present;
        uint32_t value;
    };
    // Accepted numbers run from -2147483648 to 4294967295, so the two values just outside are
    // absent. A negative one is stored as its 32-bit pattern: -5 reads as 0xFFFFFFFB. Blanks and a
    // carriage return around 12 are dropped, while an empty value and hexadecimal are refused.
    const Case cases[] = {
        {"BGMVOL", false, 0},           {"SOUNDVOL", false, 0},
        {"SCREEN_SIZE_X", false, 0},    {"SCREEN_SIZE_Y", true, 0xFFFFFFFBu},
        {"JoybuttonOffset0", true, 12}, {"JoybuttonOffset1", false, 0},
        {"JoybuttonOffset2", false, 0}, {"JoybuttonOffset3", false, 0},
        {"JoybuttonOffset4", true, 44},
    };
    for (const Case& c : cases) {
        uint32_t v = 0;
        EXPECT_EQ(SettingsQueryDword(key, c.name, &v), c.present) << c.name;
        if (c.present) {
            EXPECT_EQ(v, c.value) << c.name;
        }
    }
    SettingsCloseKey(key);
}

TEST(ShellSettings, UnreadableOrBinaryFileGivesNoValues) {
    ShellHeadless env;
    // A folder where the file should be: nothing to read, and writes fail without harm.
    std::filesystem::create_directories(SettingsFilePath());
    // Opening still gives a key here; the failure shows only in the query and the set.
    SettingsKey* key = SettingsOpenKey();
    ASSERT_NE(key, nullptr);
    uint32_t v;
    EXPECT_FALSE(SettingsQueryDword(key, "BGMVOL", &v));
    EXPECT_FALSE(SettingsSetDword(key, "BGMVOL", 1));
    SettingsCloseKey(key);
    // The folder must go, or the junk file could not be written under the same name.
    std::filesystem::remove_all(SettingsFilePath());

    std::string junk;
    // 7919 is odd, so every run of 256 steps yields each byte value once, zero and line feed
    // included, and the content is the same on each run.
    for (int i = 0; i < 4096; ++i)
        junk.push_back(static_cast<char>((i * 7919) & 0xFF));
    WriteAll(SettingsFilePath(), junk);
    key = SettingsOpenKey();
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(SettingsQueryDword(key, "BGMVOL", &v));
    SettingsCloseKey(key);
}

TEST(ShellSettings, ConfigFolderThatCannotBeMadeGivesNoKey) {
    ShellHeadless env;
    // A plain file takes the folder's name, so the folder cannot be created.
    WriteAll(env.ConfigDir() + "/Zavaduva", "a file, not a folder");
    EXPECT_EQ(SettingsOpenKey(), nullptr);
    // The shell keeps its defaults without a key.
    ShellResetGlobals();
    ReadShellSettings(nullptr);
    EXPECT_EQ(g_BGMVOL, 50);
    EXPECT_EQ(g_SCREEN_SIZE_X, 1280);
}

TEST(ShellSettings, ShellValuesClampedOnReading) {
    struct Case {
        const char* name;
        int32_t stored;
        int* global;
        int expected;
    };
    // Volumes are held to 0..100, the width to 1280..7680 and the height to at least 800. The
    // stored bits must be taken as signed before clamping: -5 is saved as 0xFFFFFFFB and must end
    // as 0, not as 100.
    const Case cases[] = {
        {"BGMVOL", 250, &g_BGMVOL, 100},
        {"BGMVOL", -5, &g_BGMVOL, 0},
        {"SOUNDVOL", 30, &g_SOUNDVOL, 30},
        {"SCREEN_SIZE_X", 640, &g_SCREEN_SIZE_X, 1280},
        {"SCREEN_SIZE_Y", 480, &g_SCREEN_SIZE_Y, 800},
        {"SCREEN_SIZE_X", 1000000, &g_SCREEN_SIZE_X, 7680},
        {"SCREEN_SIZE_Y", -1, &g_SCREEN_SIZE_Y, 800},
        {"SCREEN_SIZE_X", 1920, &g_SCREEN_SIZE_X, 1920},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a value stored by an earlier one cannot be read here.
        ShellHeadless env;
        SettingsKey* key = SettingsOpenKey();
        ASSERT_NE(key, nullptr);
        SettingsSetDword(key, c.name, static_cast<uint32_t>(c.stored));
        // Several cases share a global; the reset keeps the last result from passing for this one.
        ShellResetGlobals();
        ReadShellSettings(key);
        EXPECT_EQ(*c.global, c.expected) << c.name << " " << c.stored;
        SettingsCloseKey(key);
    }
}

TEST(ShellSettings, WrittenValuesAndFileText) {
    ShellHeadless env;
    SettingsKey* key = SettingsOpenKey();
    ShellResetGlobals();
    g_BGMVOL = 20;
    g_SOUNDVOL = 90;
    g_SCREEN_SIZE_X = 1600;
    g_SCREEN_SIZE_Y = 900;
    WriteShellSettings(key);
    SettingsCloseKey(key);
    // The whole text is compared, so the header, the order of the names and the plain line feeds
    // are fixed as well.
    EXPECT_EQ(ReadAll(SettingsFilePath()),
              "[Velmora_key]\nBGMVOL=20\nSOUNDVOL=90\nSCREEN_SIZE_X=1600\nSCREEN_SIZE_Y=900\n");
}

TEST(ShellSettings, LargeFilesBoundedAndUnusedNamesDropped) {
    ShellHeadless env;
    struct Case {
        int names;        // junk names around the two real values
        bool readsValues; // false: the file is over the bound and reads as absent
    };
    // 100,000 names are about 2 MB: over the bound. 40,000 names stay under it.
    const Case cases[] = {{40000, true}, {100000, false}};
    // Both cases use the same folder; WriteAll replaces the file the first one left.
    for (const Case& c : cases) {
        std::string text = "[Velmora_key]\nBGMVOL=33\n";
        for (int i = 0; i < c.names; ++i)
            text += "Junk" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        // Placed after all the junk, so finding it proves that the file was read to its end.
        text += "SOUNDVOL=44\n";
        // Confirms that the text lies on the intended side of the bound, in case SETTINGS_FILE_MAX
        // changes.
        ASSERT_EQ(text.size() > size_t(SETTINGS_FILE_MAX), !c.readsValues) << c.names;
        WriteAll(SettingsFilePath(), text);
        // Writes killed half way left temporary files: this build's name is reused by the next write,
        // the names of earlier builds (by process number) are removed at opening.
        WriteAll(SettingsFilePath() + ".tmp", "BGMVOL=1\n");
        WriteAll(SettingsFilePath() + ".tmp4242", "BGMVOL=1\n");
        WriteAll(SettingsFilePath() + ".tmp77", "");
        SettingsKey* key = SettingsOpenKey();
        ASSERT_NE(key, nullptr);
        uint32_t v = 0;
        // This query also marks SOUNDVOL as used. BGMVOL is in the file too but is never asked
        // for, so the next write drops it with the junk.
        EXPECT_EQ(SettingsQueryDword(key, "SOUNDVOL", &v), c.readsValues) << c.names;
        if (c.readsValues) {
            EXPECT_EQ(v, 44u);
        }
        // The set rewrites the file. After an oversized file there are no old values to carry
        // over, so this name stands alone.
        EXPECT_TRUE(SettingsSetDword(key, "SCREEN_SIZE_X", 1600));
        SettingsCloseKey(key);
        // Only what the game asked for or set is written back.
        EXPECT_EQ(ReadAll(SettingsFilePath()), c.readsValues
                                                   ? "[Velmora_key]\nSOUNDVOL=44\nSCREEN_SIZE_X=1600\n"
                                                   : "[Velmora_key]\nSCREEN_SIZE_X=1600\n")
            << c.names;
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(env.ConfigDir() + "/Zavaduva")) {
            (void)e;
            ++files;
        }
        // One file left means that all three leftovers are gone: .tmp was renamed over the
        // settings file and the two numbered ones were deleted.
        EXPECT_EQ(files, 1) << c.names;
    }
}
