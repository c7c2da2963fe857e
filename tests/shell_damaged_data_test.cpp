// The whole game headless on data folders with damaged files of every kind the game reads: each file
// is named once to the player, and the game plays on (or, without a map it can enter, goes back to
// the title menu). The game reads the "data" folder
// beside its program, so the test runs itself again from a link in a folder of its own.
#include "field/hito.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/audio_bank.h"
#include "platform/image.h"
#include "platform/msgbox.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A copy of `from` made of links, except the files named in `damaged` (relative paths), which are
// real copies that the caller then damages.
void LinkTree(const fs::path& from, const fs::path& to, const std::vector<std::string>& damaged) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), from);
        bool onPath = false;
        for (const std::string& d : damaged)
            onPath = onPath || d == rel.string() || d.rfind(rel.string() + "/", 0) == 0;
        if (!onPath) {
            fs::create_symlink(e.path(), to / rel);
        } else if (e.is_directory()) {
            std::vector<std::string> inner;
            for (const std::string& d : damaged)
                if (d.rfind(rel.string() + "/", 0) == 0) inner.push_back(d.substr(rel.string().size() + 1));
            LinkTree(e.path(), to / rel, inner);
        } else {
            fs::copy_file(e.path(), to / rel);
        }
    }
}

// Offset of the stream of music cue `cue` in the streaming bank.
uint64_t MusicStreamOffset(const fs::path& xap, const char* cue) {
    const Bytes sound = ReadAll(xap / "Sound Bank.xsb");
    const Bytes bank = ReadAll(xap / "StreamingWaveBank.xwb");
    AudioSoundBankInfo info;
    AudioWaveBankHeader head;
    std::vector<AudioBankWave> waves;
    if (!AudioParseSoundBank(sound.data(), sound.size(), info) ||
        !AudioParseWaveBankHeader(bank.data(), bank.size(), bank.size(), head) ||
        !AudioParseWaveBankTable(head, bank.data() + head.tableOffset,
                                 size_t{head.count} * AUDIO_WAVEBANK_RECORD, bank.size(), waves))
        return 0;
    for (const AudioBankCue& c : info.cues)
        if (c.name == cue && c.wave < waves.size()) return waves[c.wave].offset;
    return 0;
}

size_t BoxesNaming(const std::string& name) {
    size_t n = 0;
    for (const MsgBoxRecord& r : MsgBoxLog())
        n += r.text.find(name) != std::string::npos;
    return n;
}

std::string MapFile(const char* pattern) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, MapGraphicOf(60), MapGraphicOf(60));
    return path;
}

// One start of the game on a data folder with some files damaged.
struct DamageRun {
    const char* name;
    std::vector<std::string> files;      // copied, then damaged by `spoil`
    void (*spoil)(const fs::path& data); // in the copy of the data folder
    bool plays;                          // reaches map play; else the title menu comes back
    std::vector<std::string> (*named)(); // names told exactly once
};

void SpoilForPlay(const fs::path& data) {
    // A picture cut after its header, a foreground layer of junk, the title music's stream
    // overwritten, the opening movie zeroed and every character sheet cut to half.
    fs::resize_file(data / "VLM_UI/suuji1024.bmp", 200);
    WriteAll(data / MapFile("mapbmp_vlm/map%03d/map%03ds.dat"), Bytes(3000, 0x5A));
    const fs::path bank = data / "VLM_XAP/StreamingWaveBank.xwb";
    const uint64_t at = MusicStreamOffset(data / "VLM_XAP", "bgm10");
    ASSERT_GT(at, 0u);
    Bytes b = ReadAll(bank);
    for (size_t i = 0; i < 256 && at + i < b.size(); ++i)
        b[at + i] = 0xA5;
    WriteAll(bank, b);
    const fs::path movie = data / "movie/VLMOPEN.avi";
    WriteAll(movie, Bytes(fs::file_size(movie), 0));
    for (const auto& e : fs::directory_iterator(data / "VLM_Chara"))
        fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
}

void SpoilGridAndBank(const fs::path& data) {
    const fs::path grid = data / MapFile("mapbmp_vlm/map%03d/map%03d.atr");
    fs::resize_file(grid, fs::file_size(grid) / 2);
    const fs::path bank = data / "VLM_XAP/Sound Bank.xsb";
    fs::resize_file(bank, fs::file_size(bank) / 2);
}

void SpoilBasePicture(const fs::path& data) {
    const uint32_t px = 0xFF408040u;
    const fs::path base = data / MapFile("mapbmp_vlm/map%03d/map%03d.dat");
    fs::remove(base);
    ASSERT_TRUE(ImageSavePng(base.c_str(), &px, 1, 1));
}

std::vector<std::string> CharaFiles() {
    std::vector<std::string> files;
    for (int c = 0; c < 100; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "VLM_Chara/C%02d.dat", c);
        files.push_back(name);
    }
    return files;
}

const DamageRun kRuns[] = {
    {"the map plays on",
     [] {
         std::vector<std::string> f = CharaFiles();
         for (const char* n : {"VLM_UI/suuji1024.bmp", "VLM_XAP/StreamingWaveBank.xwb", "movie/VLMOPEN.avi"})
             f.push_back(n);
         f.push_back(MapFile("mapbmp_vlm/map%03d/map%03ds.dat"));
         return f;
     }(),
     SpoilForPlay, true,
     [] {
         std::vector<std::string> n = {"画面の絵（VLM_UI/suuji1024.bmp）", "StreamingWaveBank.xwb bgm10",
                                       "オープニングのムービー（movie/VLMOPEN.avi）",
                                       MapFile("mapbmp_vlm/map%03d/map%03ds.dat")};
         // The sheet of every unit drawn from one.
         for (int i = 0; i < HitoNum; ++i) {
             const Hito* h = TeamManeger::GetHitoSlot(i);
             if ((h->iState & HITO_FREE) || (h->iHmFlag6 & 0x40) || h->CHN < 0 || h->CHN > 99 || h->CHN == 95)
                 continue;
             char name[48];
             std::snprintf(name, sizeof name, "人物の絵（VLM_Chara/C%02d.dat）", h->CHN);
             if (std::find(n.begin(), n.end(), name) == n.end()) n.push_back(name);
         }
         EXPECT_GT(n.size(), 4u) << "units drawn from sheets";
         return n;
     }},
    {"a grid cut to half and a damaged sound bank",
     {MapFile("mapbmp_vlm/map%03d/map%03d.atr"), "VLM_XAP/Sound Bank.xsb"},
     SpoilGridAndBank,
     false,
     [] {
         return std::vector<std::string>{"音源（VLM_XAP/Sound Bank.xsb）",
                                         "マップの地形（" + MapFile("mapbmp_vlm/map%03d/map%03d.atr") + "）",
                                         "ロードできませんでした"};
     }},
    {"a base picture of one pixel",
     {MapFile("mapbmp_vlm/map%03d/map%03d.dat")},
     SpoilBasePicture,
     false,
     [] {
         return std::vector<std::string>{"マップの絵（" + MapFile("mapbmp_vlm/map%03d/map%03d.dat") + "）",
                                         "ロードできませんでした"};
     }},
};

TEST(DamagedData, EachFileNamedOnceAndTheGameGoesOn) {
    const char* child = std::getenv("VELMORA_DAMAGED_DATA_CHILD");
    if (child == nullptr) {
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        for (size_t r = 0; r < std::size(kRuns); ++r) {
            SCOPED_TRACE(kRuns[r].name);
            const fs::path root = fs::path(build) / ("damaged_data_" + std::to_string(getpid()));
            fs::remove_all(root);
            LinkTree(fs::path(build) / "data", root / "data", kRuns[r].files);
            kRuns[r].spoil(root / "data");
            const fs::path self = fs::read_symlink("/proc/self/exe");
            fs::create_hard_link(self, root / self.filename());
            const std::string cmd = "VELMORA_DAMAGED_DATA_CHILD=" + std::to_string(r) + " '" +
                                    (root / self.filename()).string() +
                                    "' --gtest_filter=DamagedData.EachFileNamedOnceAndTheGameGoesOn > '" +
                                    (root / "child.log").string() + "' 2>&1";
            const int rc = std::system(cmd.c_str());
            EXPECT_EQ(rc, 0) << ReadAll(root / "child.log").size() << " bytes of log in " << root;
            if (rc != 0) return; // the folder and its log stay for a look
            fs::remove_all(root);
        }
        return;
    }
    const DamageRun& run = kRuns[std::atoi(child)];

    ShellHeadless shell;
    ASSERT_TRUE(shell.Start());
    auto until = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            shell.RunFrames(1);
        return done();
    };
    auto press = [&](int key) {
        shell.KeyDown(key);
        shell.RunFrames(150);
        shell.KeyUp(key);
        shell.RunFrames(150);
    };
    ASSERT_TRUE(until([] { return GameSubStep == SUB_TITLECOVER; }, 600)) << GameSubStep;
    press(KEY_RETURN); // the title cover
    press(KEY_RETURN); // a new game; the same key skips the opening
    if (run.plays) {
        ASSERT_TRUE(until([] { return GameStep == STEP_MAPPLAY; }, 3000)) << GameSubStep << " " << GameStep;
        shell.RunFrames(100);
        EXPECT_EQ(GameStep, STEP_MAPPLAY);
    } else {
        // The map cannot be entered: as after a failed load, the title menu comes back.
        ASSERT_TRUE(until([] { return BoxesNaming("ロードできませんでした") == 1; }, 3000)) << GameSubStep;
        shell.RunFrames(100);
        EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
        EXPECT_NE(GameStep, STEP_MAPPLAY);
    }
    for (const std::string& name : run.named())
        EXPECT_EQ(BoxesNaming(name), 1u) << name;
    EXPECT_EQ(shell.Stop(), 0);
}

} // namespace
