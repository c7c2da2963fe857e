// The whole game headless: from the first step through the title menu into
// a new game and map play.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "audio/audio.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "sequence/logic_tick.h"
#include "game/save.h"
#include "sequence/vl_web.h"
#include "render/movie.h"
#include "shell/shell.h"
#include "support/game_reset.h"
#include "support/shell_headless.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"

namespace {

// Counts the writes of a file: each write replaces it with a new file.
struct FileWrites {
    std::string path;
    long long lastStamp = -1;
    int writes = 0;
    void Check() {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return;
        const long long stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                                st.st_mtim.tv_nsec + static_cast<long long>(st.st_ino) * 7;
        if (stamp != lastStamp) {
            lastStamp = stamp;
            ++writes;
        }
    }
};

// The start values of every subsystem, for a second start of the game in one process.
void FreshSequence() {
    ResetAllGameState();
}

class GameRun {
  public:
    explicit GameRun(ShellHeadless& shell) : shell_(shell) {}
    FileWrites autoSave;

    // Runs frames until the condition holds; false when it never did.
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            if (!Frame()) return false;
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Holds a key over a few input polls, then lets it go.
    void PressKey(int key) {
        shell_.KeyDown(key);
        Frames(150);
        shell_.KeyUp(key);
        Frames(150);
    }

  private:
    bool Frame() {
        const bool ok = shell_.RunFrames(1) == 1;
        if (autoSave.path.empty() && g_szSaveDir[0] != 0)
            autoSave.path = std::string(g_szSaveDir) + "/Vlm_data.sav";
        autoSave.Check();
        return ok;
    }
    ShellHeadless& shell_;
};

TEST(SequenceGameTest, FromBootThroughTheTitleIntoANewGameAndMapPlay) {
    ShellHeadless shell;
    FreshSequence();
    ASSERT_TRUE(shell.Start());
    GameRun run(shell);
    ASSERT_TRUE(run.Until([] { return GameSubStep == SUB_TITLECOVER; }, 600))
        << GameSubStep << " music " << g_BgmStatus;

    run.PressKey(KEY_RETURN); // leaves the title cover
    ASSERT_EQ(GameSubStep, SUB_TITLEMENU);
    EXPECT_EQ(run.autoSave.writes, 0);
    run.PressKey(KEY_RETURN); // "start from the beginning"; the same key skips the opening
    ASSERT_TRUE(run.Until([] { return GameStep == STEP_MAPPLAY; }, 3000))
        << "sub step " << GameSubStep << " step " << GameStep;
    EXPECT_EQ(GameSubStep, SUB_NONE);
    EXPECT_EQ(SceneMode, SCENE_MAPPLAY);
    EXPECT_EQ(g_NowMap, 60);
    EXPECT_EQ(g_bGrbufValid, 1);
    EXPECT_EQ(g_MoviePlaying, -1);
    // My team stands on the map with its leader controlled.
    EXPECT_GT(TeamManeger::Team_Count(MyTeam), 0);
    EXPECT_EQ(Control_Hito, Team_Leader[MyTeam]);
    EXPECT_NE(TeamManeger::GetHito(Control_Hito), nullptr);

    // The main chapter asks for the difficulty, the battle style and the mouse use: Return answers each.
    for (int i = 0; i < 3 && UiState != UI_NONE; ++i)
        run.PressKey(KEY_RETURN);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_TRUE(ItemBuffa_Get(1999));
    EXPECT_EQ(DialogOpen, 0);
    EXPECT_EQ(DialogAnswer, 0);

    // Map play runs its ticks.
    NoticeCode = NOTICE_BATTLE;
    NoticeTimer = 2; // two timer steps: ten ticks
    run.Frames(200);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(NoticeCode, -1);

    // The new game wrote the automatic save; the map entry at day 0 did not write it again.
    struct stat st;
    ASSERT_EQ(stat(run.autoSave.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, SAVE_FILE_SIZE);
    EXPECT_EQ(run.autoSave.writes, 1);
}

// Every phase paints once on the real headless display without a fault.
TEST(SequenceGameTest, EveryPhasePaintsOnTheDisplay) {
    ShellHeadless shell;
    FreshSequence();
    ASSERT_TRUE(shell.Start());
    GameRun run(shell);
    ASSERT_TRUE(run.Until([] { return GameSubStep == SUB_TITLECOVER; }, 600));
    run.PressKey(KEY_RETURN);
    run.PressKey(KEY_RETURN);
    ASSERT_TRUE(run.Until([] { return GameStep == STEP_MAPPLAY; }, 3000));

    struct Phase {
        GameStepValue step;
        UiStateValue uiState;
        uint8_t allmapView;
        int campBackAllmap;
        uint8_t travelView;
    };
    const Phase phases[] = {
        {STEP_MAPPLAY, UI_ALLMAP, 0, 0, 0},   {STEP_CAMP, UI_NONE, 0, 0, 0},
        {STEP_CAMP, UI_NONE, 1, 0, 0},        {STEP_CAMP, UI_NONE, 0, 1, 0},
        {STEP_TRAVEL, UI_NONE, 1, 0, 1},      {STEP_TRAVEL, UI_NONE, 0, 0, 0},
        {STEP_GROUPCHOICE, UI_NONE, 1, 0, 0}, {STEP_GAMEOVER, UI_NONE, 0, 0, 0},
        {STEP_FINALBATTLE, UI_NONE, 0, 0, 0}, {STEP_RELOAD, UI_NONE, 0, 0, 0},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(testing::Message() << "step " << p.step << " ui " << p.uiState);
        GameSubStep = SUB_NONE;
        GameStep = p.step;
        UiState = p.uiState;
        AllmapView = p.allmapView;
        CampBackAllmap = p.campBackAllmap;
        TravelView = p.travelView;
        TravelCount = 100;
        run.Frames(3);
        EXPECT_TRUE(shell.Running());
    }
    AllmapView = 0;
    TravelView = 0;
    CampBackAllmap = 0;
    UiState = UI_NONE;
}

} // namespace
