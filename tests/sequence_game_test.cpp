// The whole game headless: from the first step through the title menu into
// a new game and map play.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/screen_layout.h"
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

// Every phase paints on the real headless display what it shows: the overview, the camp and the journey
// fill the screen, the black phases are black (no text left from the phase before), the game-over
// picture shows with the tool bar, and the final battle shows the tool bar without that picture.
TEST(SequenceGameTest, EveryPhasePaintsOnTheDisplay) {
    ShellHeadless shell;
    FreshSequence();
    ASSERT_TRUE(shell.Start());
    GameRun run(shell);
    ASSERT_TRUE(run.Until([] { return GameSubStep == SUB_TITLECOVER; }, 600));
    run.PressKey(KEY_RETURN);
    run.PressKey(KEY_RETURN);
    ASSERT_TRUE(run.Until([] { return GameStep == STEP_MAPPLAY; }, 3000));

    enum class Shows { Full, Black, Bar };
    struct Phase {
        GameStepValue step;
        UiStateValue uiState;
        uint8_t allmapView;
        int campBackAllmap;
        uint8_t travelView;
        Shows shows;
    };
    const Phase phases[] = {
        {STEP_MAPPLAY, UI_ALLMAP, 0, 0, 0, Shows::Full},   {STEP_CAMP, UI_NONE, 0, 0, 0, Shows::Full},
        {STEP_CAMP, UI_NONE, 1, 0, 0, Shows::Full},        {STEP_CAMP, UI_NONE, 0, 1, 0, Shows::Full},
        {STEP_TRAVEL, UI_NONE, 1, 0, 1, Shows::Full},      {STEP_TRAVEL, UI_NONE, 0, 0, 0, Shows::Black},
        {STEP_GROUPCHOICE, UI_NONE, 1, 0, 0, Shows::Full}, {STEP_GAMEOVER, UI_NONE, 0, 0, 0, Shows::Bar},
        {STEP_FINALBATTLE, UI_NONE, 0, 0, 0, Shows::Bar},  {STEP_RELOAD, UI_NONE, 0, 0, 0, Shows::Black},
    };
    // Texels brighter than black in a logical rectangle of the back buffer.
    auto lit = [&shell](int x0, int y0, int x1, int y1) {
        int w = 0, h = 0;
        const std::vector<uint8_t> px = shell.ReadBackBuffer(&w, &h);
        const float s = float(w) / float(g_iLogicalW);
        long n = 0;
        for (int y = int(float(y0) * s); y < int(float(y1) * s) && y < h; ++y)
            for (int x = int(float(x0) * s); x < int(float(x1) * s) && x < w; ++x) {
                const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                n += p[0] > 8 || p[1] > 8 || p[2] > 8;
            }
        return double(n) / (double(int(float(x1 - x0) * s)) * double(int(float(y1 - y0) * s)));
    };
    double gameOverCentre = -1, finalCentre = -1;
    for (const Phase& p : phases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << p.step << " ui " << p.uiState << " view " << int(p.travelView));
        GameSubStep = SUB_NONE;
        GameStep = p.step;
        UiState = p.uiState;
        AllmapView = p.allmapView;
        CampBackAllmap = p.campBackAllmap;
        TravelView = p.travelView;
        TravelCount = 100;
        run.Frames(3);
        ASSERT_TRUE(shell.Running());
        const int W = g_iLogicalW, H = g_iLogicalH;
        const double all = lit(0, 0, W, H);
        const double centre = lit(W / 2 - 150, H / 2 - 90, W / 2 + 150, H / 2 + 90);
        switch (p.shows) {
        case Shows::Full:
            EXPECT_GT(all, 0.9);
            break;
        case Shows::Black:
            EXPECT_EQ(all, 0.0);
            break;
        case Shows::Bar:
            EXPECT_GT(lit(0, 0, W, 50), 0.5) << "the tool bar";
            break;
        }
        if (p.step == STEP_GAMEOVER) gameOverCentre = centre;
        if (p.step == STEP_FINALBATTLE) finalCentre = centre;
    }
    EXPECT_GT(gameOverCentre, 0.9) << "the game-over picture";
    EXPECT_LT(finalCentre, 0.5) << "no game-over picture over the final battle";
    AllmapView = 0;
    TravelView = 0;
    CampBackAllmap = 0;
    UiState = UI_NONE;
}

} // namespace
