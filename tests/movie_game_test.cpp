// The opening movie inside the running game: it starts from the sequence, its pictures reach the movie
// texture, and it ends by the skip key or at its own end.
#include <gtest/gtest.h>

#include "sequence/vl_web.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/movie.h"
#include "render/movie.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <functional>
#include <vector>

namespace {

bool RunUntil(ShellHeadless& shell, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        if (shell.RunFrames(1) != 1) return false;
    }
    return done();
}

std::vector<uint32_t> MovieTexels() {
    GfxTexture* tex = g_MoviePlayer.GetTexture();
    int w = 0, h = 0;
    if (!GfxGetTextureSize(tex, &w, &h)) return {};
    uint32_t* p = GfxLockTexture(tex);
    std::vector<uint32_t> copy(p, p + static_cast<size_t>(w) * h);
    GfxUnlockTexture(tex, 0, 0, 0, 0);
    return copy;
}

// Starts the game, waits for the title and starts the opening movie; it plays 1.5 s with its pictures
// changing.
void PlayOpening(ShellHeadless& shell) {
    ASSERT_TRUE(shell.Start());
    shell.DiscardDraws(true);
    // The sequence's state outlives a game run in this process: start from the boot step.
    GameStep = STEP_RESET;
    GameSubStep = SUB_TITLEMUSIC;
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600));
    GameSubStep = SUB_OPENINGSTART; // the opening of a new game
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep == SUB_OPENINGPLAY; }, 10));
    EXPECT_EQ(g_MovieNo, 2);
    EXPECT_EQ(g_MoviePlaying, 1);
    EXPECT_EQ(g_bMovieGoOn, 1);
    std::vector<uint32_t> first = MovieTexels();
    ASSERT_FALSE(first.empty());
    ClockAdvance(1500);
    shell.RunFrames(1);
    EXPECT_EQ(GameSubStep, SUB_OPENINGPLAY);
    EXPECT_NE(MovieTexels(), first);
}

struct MovieCloser {
    ~MovieCloser() {
        g_MoviePlayer.Close();
        g_MovieQuad.Release();
    }
};

TEST(MovieGameTest, TheMovieLibrariesLoadWithTheFirstMovie) {
    // A movie opened by an earlier test of this process has loaded them already.
    if (PlatformMovieLibrariesAsked()) GTEST_SKIP() << "a movie was opened before in this process";
    EXPECT_FALSE(PlatformMovieLibrariesLoaded()) << "loaded with the program";
    ShellHeadless shell;
    MovieCloser closer;
    ASSERT_TRUE(shell.Start());
    shell.DiscardDraws(true);
    GameStep = STEP_RESET;
    GameSubStep = SUB_TITLEMUSIC;
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600));
    EXPECT_FALSE(PlatformMovieLibrariesLoaded()) << "the title needs no movie library";
    GameSubStep = SUB_OPENINGSTART;
    ASSERT_TRUE(RunUntil(
        shell, [] { return GameSubStep == SUB_OPENINGPLAY; }, 10));
    EXPECT_TRUE(PlatformMovieLibrariesLoaded());
    EXPECT_EQ(g_MoviePlaying, 1);
}

TEST(MovieGameTest, OpeningEndsByTheSkipKey) {
    ShellHeadless shell;
    MovieCloser closer;
    PlayOpening(shell);
    shell.KeyDown(KEY_RETURN);
    EXPECT_TRUE(RunUntil(
        shell, [] { return GameSubStep != SUB_OPENINGPLAY; }, 1000));
    shell.KeyUp(KEY_RETURN);
    EXPECT_LT(g_MoviePlayer.GetPosition(), g_MoviePlayer.GetStopTime());
    EXPECT_EQ(g_MoviePlaying, -1);
    EXPECT_EQ(GameSubStep, SUB_MAPLOAD);
}

TEST(MovieGameTest, OpeningEndsAtItsEnd) {
    ShellHeadless shell;
    MovieCloser closer;
    PlayOpening(shell);
    ClockAdvance(3000);
    shell.RunFrames(1);
    EXPECT_EQ(GameSubStep, SUB_OPENINGPLAY); // 4.5 s of 5
    ClockAdvance(600);
    EXPECT_TRUE(RunUntil(
        shell, [] { return GameSubStep != SUB_OPENINGPLAY; }, 3));
    EXPECT_GE(g_MoviePlayer.GetPosition(), g_MoviePlayer.GetStopTime());
    EXPECT_EQ(g_MoviePlaying, -1);
    EXPECT_EQ(GameSubStep, SUB_MAPLOAD);
}

} // namespace
