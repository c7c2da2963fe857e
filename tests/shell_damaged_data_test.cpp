// The whole game headless on a data folder with a damaged map picture, UI picture and music stream:
// each file is named once to the player and the game plays on. The game reads the "data" folder
// beside its program, so the test runs itself again from a link in a folder of its own.
#include "game/map.h"
#include "platform/audio_bank.h"
#include "platform/msgbox.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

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

TEST(DamagedData, EachFileNamedOnceAndTheGamePlaysOn) {
    const char* child = std::getenv("VELMORA_DAMAGED_DATA_CHILD");
    if (child == nullptr) {
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        const fs::path root = fs::path(build) / ("damaged_data_" + std::to_string(getpid()));
        fs::remove_all(root);
        char upper[64];
        std::snprintf(upper, sizeof upper, "mapbmp_vlm/map%03d/map%03ds.dat", MapGraphicOf(60),
                      MapGraphicOf(60));
        LinkTree(fs::path(build) / "data", root / "data",
                 {"VLM_UI/suuji1024.bmp", "VLM_XAP/StreamingWaveBank.xwb", upper});
        // A picture cut after its header, a foreground layer of junk, the title music's stream overwritten.
        fs::resize_file(root / "data/VLM_UI/suuji1024.bmp", 200);
        WriteAll(root / "data" / upper, Bytes(3000, 0x5A));
        const fs::path bank = root / "data/VLM_XAP/StreamingWaveBank.xwb";
        const uint64_t at = MusicStreamOffset(root / "data/VLM_XAP", "bgm10");
        ASSERT_GT(at, 0u);
        Bytes b = ReadAll(bank);
        for (size_t i = 0; i < 256 && at + i < b.size(); ++i)
            b[at + i] = 0xA5;
        WriteAll(bank, b);
        const fs::path self = fs::read_symlink("/proc/self/exe");
        fs::create_hard_link(self, root / self.filename());
        const std::string cmd = "VELMORA_DAMAGED_DATA_CHILD='" + std::string(upper) + "' '" +
                                (root / self.filename()).string() +
                                "' --gtest_filter=DamagedData.EachFileNamedOnceAndTheGamePlaysOn > '" +
                                (root / "child.log").string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        EXPECT_EQ(rc, 0) << ReadAll(root / "child.log").size() << " bytes of log in " << root;
        if (rc == 0) fs::remove_all(root);
        return;
    }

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
    ASSERT_TRUE(until([] { return GameStep == STEP_MAPPLAY; }, 3000)) << GameSubStep << " " << GameStep;
    shell.RunFrames(100);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_EQ(BoxesNaming("VLM_UI/suuji1024.bmp"), 1u);
    EXPECT_EQ(BoxesNaming("StreamingWaveBank.xwb bgm10"), 1u);
    EXPECT_EQ(BoxesNaming(child), 1u);
    EXPECT_EQ(shell.Stop(), 0);
}

} // namespace
