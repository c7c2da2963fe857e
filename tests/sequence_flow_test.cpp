// The game sequence driven frame by frame on the headless platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "game/grbuf.h"
#include "sequence/logic_tick.h"
#include "game/map.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "sequence/vl_web.h"
#include "input/input.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/msgbox.h"
#include "render/draw.h"
#include "render/texture.h"
#include "render/file_notice.h"
#include "shell/shell.h"
#include "story/map_trigger_entry.h"
#include "support/game_reset.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/title_menu.h"
#include "platform/test_hooks.h"

namespace fs = std::filesystem;

namespace {

class SequenceFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppOptions options;
        options.headless = true;
        AppSetOptions(options);
        ASSERT_TRUE(PlatformInit());
        ClockUseFake(true, 1000);
        MsgBoxClearLog();
        char pattern[] = "/tmp/velmora-seq-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saveDir_ = pattern;
        std::snprintf(g_szSaveDir, sizeof g_szSaveDir, "%s", saveDir_.c_str());
        oldCwd_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        if (build != nullptr) fs::current_path(fs::path(build) / "data");
        ResetAllGameState();
        g_BgmStatus = 0;
        GameState_Reset();
        std::memset(g_InputAction, 0, sizeof g_InputAction);
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        fs::remove_all(saveDir_);
        ClockUseFake(false);
        PlatformShutdown();
    }

    // One frame as the shell runs it, 16 ms apart.
    static void Frame() {
        ClockAdvance(16);
        GameFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // A data folder without any file: no movie, no new-game file.
    void EnterEmptyDataFolder() {
        const fs::path empty = fs::path(saveDir_) / "nodata";
        fs::create_directory(empty);
        fs::current_path(empty);
    }
    void LeaveEmptyDataFolder() {
        fs::current_path(oldCwd_);
        fs::remove(fs::path(saveDir_) / "nodata");
    }

    std::string saveDir_;
    fs::path oldCwd_;
};

TEST_F(SequenceFlowTest, TitleMusicStepByMusicStatus) {
    struct Case {
        int status;
        GameSubStepValue expectedSubStep;
    };
    // Audio off, music started, and music that failed (it goes on without it).
    const Case cases[] = {{0, SUB_TITLECOVER},
                          {2, SUB_TITLECOVER},
                          {3, SUB_TITLECOVER},
                          {1, SUB_TITLEMUSIC}}; // 1: the music is asked for first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        GameSubStep = SUB_TITLEMUSIC;
        g_BgmStatus = c.status;
        Frame();
        EXPECT_EQ(GameSubStep, c.expectedSubStep);
    }
}

TEST_F(SequenceFlowTest, TitleCoverLeavesOnTheFirstInput) {
    GameSubStep = SUB_TITLECOVER;
    Frames(5);
    EXPECT_EQ(GameSubStep, SUB_TITLECOVER);
    EXPECT_EQ(TitleFrames, 5);
    g_InputAction[0] = 1; // a key before the push-key line shows still counts
    Frame();
    g_InputAction[0] = 0;
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(InputUsed, 1);
}

TEST_F(SequenceFlowTest, TextCanvasSkipsTwoFramesOfThreeAtTheFastestSpeed) {
    GameSubStep = SUB_NONE;
    GameStep = STEP_MAPPLAY;
    struct Case {
        int interval;
        UiStateValue uiState;
        int expected[6];
    };
    const Case cases[] = {
        {2, UI_NONE, {1, 2, 0, 1, 2, 0}},
        {14, UI_NONE, {0, 0, 0, 0, 0, 0}},
        {14, UI_MANUAL, {1, 2, 0, 1, 2, 0}},
        {2, UI_ALLMAP, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.uiState);
        g_LogicInterval = c.interval;
        UiState = c.uiState;
        TextSkipCount = 0;
        Frame(); // the paint sets map-play mode
        TextSkipCount = 0;
        for (int expected : c.expected) {
            Frame();
            EXPECT_EQ(TextSkipCount, expected);
        }
    }
    UiState = UI_NONE;
    GameStep = STEP_RESET;
    SceneMode = SCENE_NONE;
    Frame();
    EXPECT_EQ(TextSkipCount, 0);
}

TEST_F(SequenceFlowTest, ShakeMaskHalvesAsTheShakeRunsOut) {
    g_ShakeLen = 32;
    g_ShakeAmp = 15;
    g_ShakeCount = 32;
    while (g_ShakeCount > 0) {
        Frame();
        int mask = 1;
        if (g_ShakeCount > 16)
            mask = 15;
        else if (g_ShakeCount > 8)
            mask = 7;
        else if (g_ShakeCount > 4)
            mask = 3;
        else if (g_ShakeCount > 2)
            mask = 1;
        if (g_ShakeCount == 0) mask = 0;
        SCOPED_TRACE(g_ShakeCount);
        EXPECT_EQ(g_ShakeOffset, (g_FrameCount * 2) & mask);
    }
    EXPECT_EQ(g_ShakeOffset, 0);
}

TEST_F(SequenceFlowTest, GameOverWithoutAnyReadableSaveReturnsToTheTitle) {
    GameSubStep = SUB_NONE;
    GameStep = STEP_GAMEOVERWAIT;
    g_bGrbufValid = 1;
    Frames(256);
    EXPECT_EQ(GameStep, STEP_GAMEOVERWAIT);
    EXPECT_EQ(GameOverFrames, 256);
    Frame();
    // Neither the camp save nor the automatic save exists: the player is told,
    // nothing is written and the game data stay as they were.
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(GameStep, STEP_RESET);
    EXPECT_EQ(g_bGrbufValid, 1);
    EXPECT_EQ(MsgBoxLog().size(), 1u);
    EXPECT_TRUE(fs::is_empty(saveDir_));
}

TEST_F(SequenceFlowTest, GameOverShowsThePictureOfHowTheGameWasLost) {
    // Texels of UI slot 17 as a hash, 0 when the slot is empty.
    auto slotHash = [] {
        GfxTexture* t = g_lpUiTex[17];
        if (!t) return uint64_t(0);
        int w = 0, h = 0;
        GfxGetTextureSize(t, &w, &h);
        const uint32_t* px = GfxLockTexture(t);
        uint64_t hash = 1469598103934665603ull;
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
            hash = (hash ^ px[i]) * 1099511628211ull;
        GfxUnlockTexture(t, 0, 0, 0, 0);
        return hash;
    };
    ASSERT_EQ(LaodSysBMP_TEXTURE(17, "endgrph"), 1);
    const uint64_t heroFell = slotHash();
    ASSERT_EQ(LaodSysBMP_TEXTURE(17, "endgrph2"), 1);
    const uint64_t castleFell = slotHash();
    ASSERT_NE(heroFell, castleFell);
    EndPicture_Load(0);
    EXPECT_EQ(slotHash(), heroFell);
    EndPicture_Load(1);
    EXPECT_EQ(slotHash(), castleFell);
    // The enemy reaching place 0 ends the game with the castle picture, a fallen hero with the other.
    for (int dest : {0, 5, -1}) {
        SCOPED_TRACE(dest);
        ReleaseAllTextures();
        GameSubStep = SUB_NONE;
        GameStep = STEP_GAMEOVER;
        EnemyDestPlace = dest;
        Frame();
        EXPECT_EQ(GameStep, STEP_GAMEOVERSHOW);
        EXPECT_EQ(slotHash(), dest == 0 ? castleFell : heroFell);
    }
    ReleaseAllTextures();
}

TEST_F(SequenceFlowTest, MissingNewGameFileLeadsBackToTheTitle) {
    EnterEmptyDataFolder();
    GameSubStep = SUB_TITLEMENU;
    InputDecide = 1; // "start from the beginning"
    for (int i = 0; i < 10 && GameSubStep != SUB_MAPLOAD; ++i)
        Frame();
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(GameStep, STEP_RESET);
    EXPECT_EQ(g_bGrbufValid, 0);
    LeaveEmptyDataFolder();
    EXPECT_TRUE(fs::is_empty(saveDir_));
}

TEST_F(SequenceFlowTest, TravelEndsByTheInvadedGroupAndTheEnemyDestination) {
    struct Case {
        int invadedGroup;
        int enemyDest;
        GameStepValue expectedStep;
        int expectedGroup;
        int expectedMap;
    };
    // The current group is 0 on map 60; map 14 was played before.
    const Case cases[] = {
        {3, 0, STEP_GAMEOVER, 3, 20}, // the enemy reached place 0: game over
        {3, 5, STEP_ARRIVE, 3, 20},   // one player group on the attacked map: restart there
        {-1, 5, STEP_ARRIVE, 0, 60},  // no invasion: the group arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invadedGroup << " " << c.enemyDest);
        GameSubStep = SUB_NONE;
        GameStep = STEP_TRAVEL;
        TravelView = 1;
        g_NowGroup = 0;
        g_NowMap = 60;
        g_PlayMap = 14;
        TravelCount = 2;
        InvadedGroup = c.invadedGroup;
        InvadedMap = 20;
        EnemyDestPlace = c.enemyDest;
        Frame();
        EXPECT_EQ(GameStep, STEP_TRAVEL);
        EXPECT_FLOAT_EQ(TravelFraction, 1.0f / TravelFrames);
        Frame();
        EXPECT_EQ(GameStep, c.expectedStep);
        EXPECT_EQ(g_NowGroup, c.expectedGroup);
        EXPECT_EQ(g_NowMap, c.expectedMap);
        EXPECT_EQ(TravelTo, c.expectedMap);
        EXPECT_EQ(TravelFrom, c.invadedGroup >= 0 ? c.expectedMap : 14);
        EXPECT_EQ(InvadedGroup, -1);
    }
}

TEST_F(SequenceFlowTest, MapChangeShowsTheOverviewAndRestartsOnTheNewMap) {
    GameSubStep = SUB_NONE;
    GameStep = STEP_MAPCHANGE;
    g_NowGroup = 0;
    g_NowMap = 61;
    g_PlayMap = 60;
    Frame();
    EXPECT_EQ(GameStep, STEP_ARRIVE);
    EXPECT_EQ(AllmapView, 1);
    EXPECT_EQ(TravelView, 1);
    EXPECT_EQ(TravelTo, 61);
    EXPECT_EQ(TravelCount, 0);
    Frame();
    // The restart: the map of the current group loads through GameSubStep 1.
    EXPECT_EQ(GameStep, STEP_RESTART);
    EXPECT_EQ(GameSubStep, SUB_MAPLOAD);
    EXPECT_EQ(SceneMode, SCENE_NONE);
}

TEST_F(SequenceFlowTest, EndingRunsFromTheFinalBattleToTheRoll) {
    EnterEmptyDataFolder(); // no movie and no new-game file here
    GameSubStep = SUB_NONE;
    GameStep = STEP_FINALBATTLE;
    PointsSpent = 40;
    g_DayCount = 12;
    FallSpriteLevel = 11;
    Frame();
    EXPECT_EQ(GameStep, STEP_FINALFADE); // moved by the paint
    EXPECT_EQ(g_ShakeCount, 31);
    Frame();
    EXPECT_EQ(GameStep, STEP_FINALFADEWAIT);
    EXPECT_EQ(FadeSpeed, 1);
    EXPECT_GT(FadeToBlackLevel, 250); // set to 255; the paint's fade already took one step
    FadeToBlackLevel = 1;
    Frame();
    EXPECT_EQ(GameStep, STEP_ENDMOVIESTART);
    Frame();
    EXPECT_EQ(GameStep, STEP_ENDTEXT); // the ending movie cannot start: the scrolling text
    for (int i = 0; i < 1400 && GameStep == STEP_ENDTEXT; ++i)
        Frame();
    EXPECT_EQ(GameStep, STEP_ENDROLLINIT);
    Frame();
    EXPECT_EQ(GameStep, STEP_ENDROLLMUSIC);
    EXPECT_EQ(PointsSpent, 0);
    Frame();
    EXPECT_EQ(GameStep, STEP_ENDROLL);
    for (int i = 0; i < 5000 && !EndRollDone; ++i)
        Frame(); // the roll runs through once before it can be left
    EXPECT_EQ(GameStep, STEP_ENDROLL);
    ASSERT_EQ(EndRollDone, 1);
    g_InputAction[44] = 1; // the back key
    Frame();
    g_InputAction[44] = 0;
    EXPECT_EQ(GameStep, STEP_NEWGAMEAFTEREND);
    Frame();
    // Without a new-game file the title menu comes back; nothing is written.
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(GameStep, STEP_RESET);
    EXPECT_EQ(g_DayCount, 0);
    LeaveEmptyDataFolder();
    EXPECT_TRUE(fs::is_empty(saveDir_));
}

// Reads a whole file.
std::string FileBytes(const fs::path& p) {
    std::string out;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

TEST_F(SequenceFlowTest, GameOverFallsBackToTheAutomaticSaveWhenTheCampSaveIsBad) {
    struct Case {
        const char* name;
        int slotZeroBytes; // -1: no file
    };
    const Case cases[] = {
        {"missing camp save", -1}, {"short camp save", 100}, {"over-long camp save", SAVE_FILE_SIZE + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(saveDir_);
        fs::create_directories(saveDir_);
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        g_NowGroup = 0;
        g_NowMap = 14;
        ASSERT_TRUE(ParaSave_Auto());
        const fs::path autoSave = fs::path(saveDir_) / "Vlm_data.sav";
        const fs::path slotZero = fs::path(saveDir_) / "Vlms_data_0.sav";
        if (c.slotZeroBytes >= 0) {
            FILE* f = std::fopen(slotZero.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            const std::string junk(static_cast<size_t>(c.slotZeroBytes), '\x5A');
            std::fwrite(junk.data(), 1, junk.size(), f);
            std::fclose(f);
        }
        const std::string autoBefore = FileBytes(autoSave);
        const std::string slotBefore = FileBytes(slotZero);
        g_NowMap = 99; // the game that was lost

        GameSubStep = SUB_NONE;
        GameStep = STEP_GAMEOVERWAIT;
        GameOverFrames = 256;
        g_bGrbufValid = 1;
        MsgBoxClearLog();
        Frame();
        EXPECT_EQ(GameStep, STEP_RELOAD);
        EXPECT_EQ(g_bGrbufValid, 1);
        EXPECT_EQ(g_NowMap, 14);
        Frame();
        EXPECT_EQ(GameSubStep, SUB_MAPLOAD); // restart on the map of the loaded game
        EXPECT_EQ(GameStep, STEP_RESTART);
        EXPECT_TRUE(MsgBoxLog().empty());
        EXPECT_EQ(FileBytes(autoSave), autoBefore);
        EXPECT_EQ(FileBytes(slotZero), slotBefore);
    }
}

TEST_F(SequenceFlowTest, MapEntryIsSavedInTheFrameTheMapIsReadyFromDayOne) {
    struct Case {
        int day;
        bool saved;
    };
    const Case cases[] = {{0, false}, {1, true}, {37, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        fs::remove(fs::path(saveDir_) / "Vlm_data.sav");
        g_DayCount = c.day;
        g_bGrbufValid = 1;
        g_NowMap = 60;
        g_bMapReady = 1;
        g_bMapAtrReady = 1;
        GameSubStep = SUB_AFTERLOAD;
        GameStep = STEP_RESET;
        Frame();
        // After-load init, 10 -> 20 in the logic, the entry and its save in the paint.
        EXPECT_EQ(GameSubStep, SUB_LAYOUTFIX);
        EXPECT_EQ(GameStep, STEP_ENTRYFOCUS);
        EXPECT_EQ(FocusFrames, 10);
        EXPECT_EQ(fs::exists(fs::path(saveDir_) / "Vlm_data.sav"), c.saved);
    }
}

TEST_F(SequenceFlowTest, FrameTimeSurvivesTheClockWrap) {
    ClockUseFake(true, 0xFFFFFFF0u);
    GameSubStep = SUB_NONE;
    GameStep = STEP_RESET;
    GameFrame();
    ClockAdvance(32); // past the wrap
    GameFrame();
    EXPECT_EQ(g_FrameTime, 32);
}

TEST_F(SequenceFlowTest, TitleMenuLoads) {
    // No automatic save yet: the player is told and the menu stays.
    GameSubStep = SUB_TITLEMENU;
    CampListRow = 0;
    KeyNavMode = 1; // the list acts on keys or on the pointer over it
    InputDecide = 1;
    InputUsed = 0;
    Frame();
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    ASSERT_EQ(MsgBoxLog().size(), 1u);
    EXPECT_TRUE(fs::is_empty(saveDir_));

    // Cancel also asks for the automatic save; a held cancel is told once.
    MsgBoxClearLog();
    NavCode = 99;
    Frames(3);
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(MsgBoxLog().size(), 1u);
    EXPECT_EQ(NavCode, -1);

    // An empty slot cannot be chosen.
    MsgBoxClearLog();
    SaveSlotPlayTime[3] = 0;
    CampListRow = 3;
    KeyNavMode = 1; // the list acts on keys or on the pointer over it
    InputUsed = 0;
    Frame();
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_TRUE(MsgBoxLog().empty());

    // With an automatic save the game continues from it.
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
    g_NowGroup = 0;
    g_NowMap = 14;
    ASSERT_TRUE(ParaSave_Auto());
    g_NowMap = 99;
    g_bGrbufValid = 0;
    CampListRow = 0;
    KeyNavMode = 1; // the list acts on keys or on the pointer over it
    InputUsed = 0;
    Frame();
    EXPECT_EQ(GameSubStep, SUB_MAPLOAD);
    EXPECT_EQ(g_bGrbufValid, 1);
    EXPECT_EQ(g_NowMap, 14);
    EXPECT_TRUE(MsgBoxLog().empty());
}

// A save whose current group stands on a map that does not exist is refused with the load message;
// the menu and the game stay as they were.
TEST_F(SequenceFlowTest, TitleMenuRefusesASaveOnAMapThatDoesNotExist) {
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
    g_NowGroup = 0;
    std::uint8_t* group0 = grbuf.bytes + GRBUF_OFS_GROUPS;
    group0[0] = 250;
    group0[1] = 1;
    PutU16LE(group0, GROUP_OFS_MEMBERS, 5);
    ASSERT_TRUE(ParaSave_Auto()); // with its check sum right
    std::memset(grbuf.bytes, 0x11, sizeof grbuf.bytes);
    const GrBuf before = grbuf;
    g_NowMap = 14;
    g_bGrbufValid = 0;
    GameSubStep = SUB_TITLEMENU;
    CampListRow = 0;
    KeyNavMode = 1; // the list acts on keys or on the pointer over it
    InputDecide = 1;
    InputUsed = 0;
    Frame();
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    ASSERT_EQ(MsgBoxLog().size(), 1u);
    EXPECT_EQ(MsgBoxLog()[0].text, "ロードできませんでした");
    EXPECT_EQ(std::memcmp(before.bytes, grbuf.bytes, GRBUF_SIZE), 0);
    EXPECT_EQ(g_bGrbufValid, 0);
    EXPECT_EQ(g_NowMap, 14);
}

// Entering a map whose pictures and grid are missing is refused: the player is told and the title
// menu comes back; no automatic save of that map is written.
TEST_F(SequenceFlowTest, MapThatCannotBeShownIsNotEntered) {
    const int graphic = MapGraphicOf(14);
    char folder[32];
    std::snprintf(folder, sizeof folder, "map%03d", graphic);
    // The data folder again, without that map's folder.
    const fs::path data = fs::current_path();
    const fs::path copy = fs::path(saveDir_ + "_data");
    fs::create_directories(copy / "mapbmp_vlm");
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename() != "mapbmp_vlm")
            fs::create_directory_symlink(e.path(), copy / e.path().filename());
    for (const auto& e : fs::directory_iterator(data / "mapbmp_vlm"))
        if (e.path().filename() != folder)
            fs::create_directory_symlink(e.path(), copy / "mapbmp_vlm" / e.path().filename());
    fs::current_path(copy);
    FileNotice_Reset();

    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
    std::uint8_t* group0 = grbuf.bytes + GRBUF_OFS_GROUPS;
    group0[0] = 14;
    group0[1] = 1;
    PutU16LE(group0, GROUP_OFS_MEMBERS, 5);
    g_NowGroup = 0;
    g_bGrbufValid = 1;
    GameSubStep = SUB_MAPLOAD;
    GameStep = STEP_RESET;
    Frame();
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    // Both pictures are named; the grid is not read for a map without its base picture.
    ASSERT_EQ(MsgBoxLog().size(), 3u);
    EXPECT_EQ(MsgBoxLog()[0].text,
              "マップの絵（mapbmp_vlm/" + std::string(folder) + "/" + folder + ".dat）が読めません。");
    EXPECT_EQ(MsgBoxLog()[1].text,
              "マップの絵（mapbmp_vlm/" + std::string(folder) + "/" + folder + "s.dat）が読めません。");
    EXPECT_EQ(MsgBoxLog()[2].text, "ロードできませんでした");
    Frames(3); // the title menu runs on
    EXPECT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_TRUE(fs::is_empty(saveDir_));
    FileNotice_Reset();
    fs::current_path(data);
    fs::remove_all(copy);
}

} // namespace
