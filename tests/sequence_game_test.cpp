// The whole game headless: from the first step through the title menu into
// a new game and map play.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "audio/audio.h"
#include "game/logic_tick.h"
#include "game/save.h"
#include "game/vl_web.h"
#include "render/movie.h"
#include "shell/shell.h"
#include "support/shell_headless.h"
#include "ui/dialog.h"

namespace fs = std::filesystem;

namespace {

// Runs frames until the condition holds; false when it never did.
bool RunUntil(ShellHeadless& shell, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        if (g_MoviePlaying >= 0) g_bMovieGoOn = 0; // the skip key
        if (shell.RunFrames(1) != 1) return false;
    }
    return done();
}

// Holds a key over a few input polls, then lets it go.
void PressKeyForPolls(ShellHeadless& shell, int key) {
    shell.KeyDown(key);
    shell.RunFrames(250);
    shell.KeyUp(key);
    shell.RunFrames(250);
}

TEST(SequenceGameTest, FromBootThroughTheTitleIntoANewGameAndMapPlay) {
    ShellHeadless shell;
    // The shell's shut-down does not close the movie yet; close it while the platform is up.
    struct MovieCloser {
        ~MovieCloser() {
            g_MoviePlayer.Close();
            g_MovieQuad.Release();
        }
    } movieCloser;
    ASSERT_TRUE(shell.Start());
    shell.DiscardDraws(true); // the software renderer cannot draw quads past the target yet
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep == -4; }, 600));

    PressKeyForPolls(shell, KEY_RETURN); // leaves the title cover
    ASSERT_EQ(GameSubStep, -1);
    PressKeyForPolls(shell, KEY_RETURN); // "start from the beginning"
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep >= 1; }, 2000))
        << "sub step " << GameSubStep;

    // The new game wrote the automatic save once.
    const fs::path autoSave = fs::path(g_szSaveDir) / "Vlm_data.sav";
    ASSERT_TRUE(fs::exists(autoSave));
    EXPECT_EQ(fs::file_size(autoSave), static_cast<uintmax_t>(SAVE_FILE_SIZE));
    fs::remove(autoSave);

    ASSERT_TRUE(RunUntil(
        shell, [] { return GameStep == 40; }, 3000))
        << "step " << GameStep;
    EXPECT_EQ(GameSubStep, 0);
    EXPECT_EQ(SceneMode, 3);
    EXPECT_EQ(g_NowMap, 60);
    EXPECT_EQ(g_bGrbufValid, 1);

    // Map play runs its ticks; day 0 of a new game is not saved again on entry.
    NoticeCode = NOTICE_BATTLE;
    NoticeTimer = 2; // two timer steps: ten ticks
    shell.RunFrames(200);
    EXPECT_EQ(GameStep, 40);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(NoticeCode, -1);
    EXPECT_FALSE(fs::exists(autoSave));
}

} // namespace
