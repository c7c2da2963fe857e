// Every kind of data file the game reads, damaged four ways in a copy of the generated data folder
// (cut to half, overwritten with zeros, grown with junk, deleted), and what the player is told for
// each: the message boxes of the load, or the notice of a save that cannot be loaded.
#include "audio/audio.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/notice.h"
#include "game/save.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/test_hooks.h"
#include "render/display_device.h"
#include "render/movie.h"
#include "render/texture.h"
#include "sequence/save_load.h"
#include "sequence/vl_web.h"
#include "render/file_notice.h"
#include "shell/shell.h"
#include "support/render_display.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One test goes through a table of file classes and applies four kinds of damage to each. Every
// round builds a fresh data folder, loads the whole file and expects silence, then spoils it,
// loads it again and compares what the player was told with the table. The loaders find their
// files through the working directory, and their reports are collected from the message box log or
// from NoticeCode. Textures and file notices are cleared between the two loads so that the second
// one starts like the first.
enum class Damage { Truncated, Zeroed, Oversized, Deleted };
// Same order as Damage: one number picks the enum value, the name here and the entry in
// FileClass::told.
const char* const kDamageNames[] = {"truncated", "zeroed", "oversized", "deleted"};

// A file that cannot be opened gives an empty vector, not an error.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
    // Truncating matters when halved bytes go back over a longer file. The temporary stream closes
    // at the end of the statement, so the data is written out before a loader opens the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The path must be a real copy, because writing through a link would change the generated file
// that it points to.
void Spoil(const fs::path& p, Damage d) {
    Bytes b = ReadAll(p);
    switch (d) {
    case Damage::Truncated:
        b.resize(b.size() / 2);
        break;
    case Damage::Zeroed:
        b.assign(b.size(), 0);
        break;
    case Damage::Oversized:
        b.insert(b.end(), 4096, 0x5A);
        break;
    case Damage::Deleted:
        fs::remove(p);
        // Returning here keeps WriteAll from creating the file again.
        return;
    }
    WriteAll(p, b);
}

// The boxes shown since the last call, one after another.
std::string Told() {
    std::string text;
    // Boxes are joined with a separator, so an unexpected second box makes the comparison fail
    // instead of passing unnoticed.
    for (const MsgBoxRecord& r : MsgBoxLog())
        text += (text.empty() ? "" : " | ") + r.text;
    MsgBoxClearLog();
    return text;
}

std::string MapFile(const char* pattern) {
    char path[64];
    const int g = MapGraphicOf(60);
    // The number is passed twice because file patterns use it twice; the folder pattern uses it
    // once, and printf ignores the spare argument. With g = 7, "map%03d/map%03ds.dat" becomes
    // "map007/map007s.dat".
    std::snprintf(path, sizeof path, pattern, g, g);
    return path;
}

// Loads the whole map 60 as a map entry does.
void LoadMap60() {
    // -1 matches no map, so loading map 60 again in the same process reads its files again instead
    // of reusing what the previous load left.
    MapCashNum[0] = MapCashNum[1] = -1;
    SetMapSize(0, 0);
    g_NowMap = 60;
    MapLoad(true);
}

const std::string kAudioBox = "BGM失敗！ 音源なしで開始します。\nサウンド装置の接続と設定をご確認ください！\n";

// Starts the audio as the shell does, in pull mode.
void StartAudioHere() {
    AudioSetOutputMode(AudioOutputMode::Pull);
    g_BgmStatus = 1;
    StartAudio();
    // Audio is released at once so that the next call starts it anew from the files; the boxes
    // stay in the log for Told.
    ReleaseXACT();
}

// Plays the opening as the game sequence does, on the fake clock, and tells what it tells.
void PlayOpening() {
    int device = 0;
    D3DDevice* d = reinterpret_cast<D3DDevice*>(&device);
    const bool started = g_MovieQuad.StartMovie(d, MOVIE_OPENING) == MOVIE_OK;
    // A movie that did not start skips the loop. Otherwise at most 400 steps of 50 ms run, 20
    // seconds on the fake clock, so a movie that never ends cannot hang the test.
    for (int frame = 0; started && frame < 400 && !g_MoviePlayer.IsEnd(); ++frame) {
        ClockAdvance(50);
        g_MovieQuad.DrawMovie(d);
    }
    g_MoviePlayer.Stop();
    // Called whether or not the movie started, so that a file which opens but shows nothing can be
    // reported too.
    MovieTellUnplayed(MOVIE_OPENING, started);
    g_MoviePlayer.Close();
    g_MovieQuad.Release();
}

// A save in slot 3 from the new game, then the list and a camp load of it.
std::string SaveSlotTold(bool listed) {
    // Read before the load, while it still holds what the slot list found; a play time above zero
    // counts as a listed save.
    const int played = SaveSlotPlayTime[3];
    NoticeCode = -1;
    // Setting the step first means that STEP_RELOAD afterwards can come only from this load.
    // NoticeCode is set to -1 for the same reason.
    GameStep = STEP_CAMP;
    Camp_LoadGame(3);
    const bool loaded = GameStep == STEP_RELOAD;
    EXPECT_EQ(loaded, played > 0) << "the list offers only what the load takes";
    EXPECT_EQ(played > 0, listed);
    if (loaded) return "";
    // The code is range-checked before it indexes the table. "?" matches no expected text, so an
    // unknown code fails the test.
    return NoticeCode >= 0 && NoticeCode < NOTICE_TEXT_ROWS ? NoticeText[NoticeCode] : "?";
}

// The test calls load twice per damage, first on the whole file and then on the spoiled one, so a
// loader must not leave behind anything that stops the second read.
struct FileClass {
    const char* name;
    std::string file;                  // relative to the data folder, or to the save folder
    bool inSaveFolder;                 // the save slot
    // Empty for the data files; the save slot uses it to write its file.
    std::function<void()> prepare;     // before the damage
    std::function<std::string()> load; // loads it and returns what the player was told
    std::string told[4];               // by damage, "" nothing
};

class DamagedFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        data_ = fs::path(build) / "data";
        // The process id keeps test runs at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("velmora_damaged_files_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "save");
        old_ = fs::current_path();
        // Saves go to the temporary folder, so writing slot 3 does not touch a player's own saves.
        std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s", (root_ / "save").c_str());
        ClockUseFake(true, 5000);
        saved_ = g_d3dpp;
        g_d3dpp.BackBufferWidth = 1280;
        g_d3dpp.BackBufferHeight = 800;
    }
    void TearDown() override {
        // Leave the data folder before root_ is removed, or the process would be left in a
        // directory that no longer exists.
        fs::current_path(old_);
        ReleaseAllTextures();
        ReleaseXACT();
        AudioSetOutputMode(AudioOutputMode::Pull);
        ClockUseFake(false);
        g_d3dpp = saved_;
        FileNotice_Reset();
        MsgBoxClearLog();
        g_szSaveDir[0] = 0;
        MapCashNum[0] = MapCashNum[1] = -1;
        fs::remove_all(root_);
    }
    // A data folder of links to the generated files this test reads, with `file` a copy of its own,
    // entered as the working directory.
    void FreshData(const std::string& file) {
        const fs::path dir = root_ / "data";
        // The previous round ended inside dir, so step out before deleting it.
        fs::current_path(root_);
        fs::remove_all(dir);
        const std::string mapDir = MapFile("mapbmp_vlm/map%03d");
        // c_str() gives all the list's elements one type, which the deduced initializer list
        // needs; each is then turned into a std::string.
        for (const std::string sub :
             {"VLM_UI", "VLM_Chara", "VLM_MANUAL", "VLM_XAP", "movie", mapDir.c_str()}) {
            fs::create_directories(dir / sub);
            for (const auto& e : fs::directory_iterator(data_ / sub))
                fs::create_symlink(e.path(), dir / sub / e.path().filename());
        }
        fs::create_symlink(data_ / "Vlm_data_hon.sav", dir / "Vlm_data_hon.sav");
        // Swapping the link for a copy keeps the damage away from the generated folder. The save
        // slot's file is not among these links, so nothing is copied for it.
        if (fs::is_symlink(dir / file)) {
            fs::remove(dir / file);
            fs::copy_file(data_ / file, dir / file);
        }
        fs::current_path(dir);
    }
    RenderDisplay display_;
    fs::path data_, root_, old_;
    PresentParams saved_{};
};

TEST_F(DamagedFiles, EachFileClassTellsThePlayerWhatCannotBeRead) {
    ASSERT_TRUE(display_.Ok());
    const std::string chara = "VLM_Chara/C00.dat";
    const std::string base = MapFile("mapbmp_vlm/map%03d/map%03d.dat");
    const std::string upper = MapFile("mapbmp_vlm/map%03d/map%03ds.dat");
    const std::string grid = MapFile("mapbmp_vlm/map%03d/map%03d.atr");
    auto unreadable = [](const std::string& what, const std::string& file) {
        return what + "（" + file + "）が読めません。";
    };
    const std::string ui = unreadable("画面の絵", "VLM_UI/suuji1024.bmp");
    const std::string sheet = unreadable("人物の絵", chara);
    const std::string basePic = unreadable("マップの絵", base);
    const std::string upperPic = unreadable("マップの絵", upper);
    const std::string gridFile = unreadable("マップの地形", grid);
    const std::string manual = unreadable("説明書のページ", "VLM_MANUAL/manual_0.png");
    const std::string opening = unreadable("オープニングのムービー", "movie/VLMOPEN.avi");
    const std::string newGame = "新しいゲームのデータ（Vlm_data_hon.sav）が読めません。";
    const std::string loadFailed = "ロードできませんでした";
    auto bank = [&](const char* file) {
        // Both parts are expected in a single box, since Told would put a separator between two.
        return kAudioBox + unreadable("音源", std::string("VLM_XAP/") + file);
    };
    // The save slot's loader captures this by reference, so it has to be set before each load.
    bool listed = false;

    // Expected texts run truncated, zeroed, oversized, deleted. An empty third entry means the
    // reader ignores 4096 extra bytes at the end; the map grid, sound bank, new-game file and save
    // slot are refused when they grow.
    const FileClass classes[] = {
        {"UI picture",
         "VLM_UI/suuji1024.bmp",
         false,
         nullptr,
         [] {
             LaodSysBMP_TEXTURE(4, "suuji1024");
             return Told();
         },
         {ui, ui, "", ui}},
        {"character sheet",
         chara,
         false,
         nullptr,
         [] {
             LaodcharTex(0, 0);
             return Told();
         },
         {sheet, sheet, "", sheet}},
        {"map base picture",
         base,
         false,
         nullptr,
         [] {
             LoadMap60();
             return Told();
         },
         {basePic, basePic, "", basePic}},
        {"map foreground picture",
         upper,
         false,
         nullptr,
         [] {
             LoadMap60();
             return Told();
         },
         {upperPic, upperPic, "", upperPic}},
        {"map grid",
         grid,
         false,
         nullptr,
         [] {
             LoadMap60();
             return Told();
         },
         {gridFile, gridFile, gridFile, gridFile}},
        {"manual page",
         "VLM_MANUAL/manual_0.png",
         false,
         nullptr,
         [] {
             LoadManualPage(0);
             return Told();
         },
         {manual, manual, "", manual}},
        {"sound bank",
         "VLM_XAP/Sound Bank.xsb",
         false,
         nullptr,
         [] {
             StartAudioHere();
             return Told();
         },
         {bank("Sound Bank.xsb"), bank("Sound Bank.xsb"), bank("Sound Bank.xsb"), bank("Sound Bank.xsb")}},
        {"in-memory wave bank",
         "VLM_XAP/InMemoryWaveBank.xwb",
         false,
         nullptr,
         [] {
             StartAudioHere();
             return Told();
         },
         {bank("InMemoryWaveBank.xwb"), bank("InMemoryWaveBank.xwb"), "", bank("InMemoryWaveBank.xwb")}},
        {"streaming wave bank",
         "VLM_XAP/StreamingWaveBank.xwb",
         false,
         nullptr,
         [] {
             StartAudioHere();
             return Told();
         },
         {bank("StreamingWaveBank.xwb"), bank("StreamingWaveBank.xwb"), "", bank("StreamingWaveBank.xwb")}},
        {"opening movie",
         "movie/VLMOPEN.avi",
         false,
         nullptr,
         [] {
             PlayOpening();
             return Told();
         },
         {opening, opening, "", opening}},
        {"new-game file",
         "Vlm_data_hon.sav",
         false,
         nullptr,
         [] {
             ParaReLoad_Honpen();
             return Told();
         },
         {newGame, newGame, newGame, newGame}},
        {"save slot",
         "Vlms_data_3.sav",
         true,
         [] {
             ASSERT_TRUE(ParaLoad_sub("Vlm_data_hon.sav"));
             // The slot needs a play time above zero, because SaveSlotTold takes that as the sign
             // of a listed save.
             g_PlayTimeTotal = 3600;
             ASSERT_TRUE(ParaSave_Slot(3));
         },
         [&listed] {
             // Refreshes the slot's play time from the file before SaveSlotTold reads it.
             GetSaveSlotInfo(3);
             return SaveSlotTold(listed);
         },
         {loadFailed, loadFailed, loadFailed, loadFailed}},
    };
    for (const FileClass& c : classes) {
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(std::string(c.name) + ", " + kDamageNames[d]);
            FreshData(c.file);
            FileNotice_Reset();
            // Must follow FreshData, since the save slot's preparation reads the new-game file
            // from the working directory. It also replaces the slot spoiled in the round before.
            if (c.prepare) c.prepare();
            // Whole, the file is read without a word.
            listed = true;
            // Drops boxes from the preparation, so that the next check sees those of the load
            // alone.
            MsgBoxClearLog();
            EXPECT_EQ(c.load(), "");
            FileNotice_Reset();
            ReleaseAllTextures();
            Spoil(c.inSaveFolder ? root_ / "save" / c.file : root_ / "data" / c.file, static_cast<Damage>(d));
            // A damaged save that must be refused must also be missing from the list; the other
            // classes do not use this flag.
            listed = c.told[d].empty();
            EXPECT_EQ(c.load(), c.told[d]);
            ReleaseAllTextures();
        }
    }
}

} // namespace
