// Story scenes and the reload question played in the whole game headless: what the player is left with
// after them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "field/hito.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/notice.h"
#include "game/save.h"
#include "game/states.h"
#include "render/draw.h"
#include "sequence/logic_tick.h"
#include "story/event_script_entry.h"
#include "support/game_drive.h"
#include "support/game_reset.h"
#include "support/shell_headless.h"
#include "ui/dialog.h"

namespace {

// A new game in map play with the questions of its start answered; false when map play did not come.
bool IntoMapPlay(ShellHeadless& shell) {
    ResetAllGameState();
    if (!NewGameIntoMapPlay(shell)) return false;
    Acknowledge(shell);
    shell.RunFrames(30);
    return GameStep == STEP_MAPPLAY && UiState == UI_NONE;
}

// Mean brightness (0..255) of the back buffer.
double Brightness(const ShellHeadless& shell) {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = shell.ReadBackBuffer(&w, &h);
    if (px.empty()) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
        sum += (px[i] + px[i + 1] + px[i + 2]) / 3.0;
    return sum / (static_cast<double>(px.size()) / 4.0);
}

// Runs the given commands as the running script.
void RunScript(const EventCmd* cmds, int n) {
    g_pEventCmd = cmds;
    g_EventLen = n;
    g_EventPos = 0;
    g_bEventRun = 1;
}

// A fade and a sky that a scene left behind.
void DarkScene() {
    FadeToBlackLevel = 1;
    FadeFromBlackLevel = 0;
    WeatherMode = 2;
    WeatherFade = -60;
    WindX = 0.5f;
    WindY = -0.25f;
}

void ExpectClearScene(const char* when) {
    EXPECT_EQ(FadeToBlackLevel, 0) << when;
    EXPECT_EQ(WeatherMode, 0) << when;
    EXPECT_EQ(WeatherFade, 0) << when;
    EXPECT_EQ(WindX, 0.0f) << when;
    EXPECT_EQ(WindY, 0.0f) << when;
}

// The night scene of the camp fire fades to black and back: after it the map is seen again.
TEST(StoryScenesGame, NightSceneFadesBack) {
    ShellHeadless shell;
    ASSERT_TRUE(IntoMapPlay(shell));
    const double day = Brightness(shell);
    ASSERT_GT(day, 8.0);
    ASSERT_TRUE(EventScript_Start(5));
    ASSERT_TRUE(Until(
        shell, [] { return FadeToBlackLevel == 1; }, 600));
    EXPECT_LT(Brightness(shell), day / 2);
    // Each talk window of the scene is read quickly.
    for (int f = 0; f < 3000 && g_bEventRun; ++f) {
        if (g_EventMsgTimer > 2) g_EventMsgTimer = 2;
        shell.RunFrames(1);
    }
    ASSERT_EQ(g_bEventRun, 0);
    shell.RunFrames(120);
    EXPECT_EQ(FadeToBlackLevel, 0);
    EXPECT_EQ(FadeFromBlackLevel, 0);
    EXPECT_GT(Brightness(shell), day * 0.75);
}

// A fade or a sky left by a scene does not follow into the next map entry, nor into a loaded game.
TEST(StoryScenesGame, FadesAndWeatherResetOnMapEntryAndOnLoad) {
    ShellHeadless shell;
    ASSERT_TRUE(IntoMapPlay(shell));
    const double day = Brightness(shell);

    // A new entry on the map, as after a camp's deployment.
    DarkScene();
    GameStep = STEP_RESTARTMAP;
    ASSERT_TRUE(Until(
        shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
    ExpectClearScene("map entry");
    shell.RunFrames(120);
    EXPECT_EQ(FadeFromBlackLevel, 0);
    EXPECT_GT(Brightness(shell), day * 0.75);

    // The scene restarted from its automatic save.
    DarkScene();
    ReloadChoice = 0;
    Dialog_Open(UI_RELOAD, 0);
    Hold(shell, KEY_RETURN, 40, 0);
    ASSERT_TRUE(Until(
        shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
    ExpectClearScene("load");
    shell.RunFrames(120);
    EXPECT_GT(Brightness(shell), day * 0.75);
}

// The class change of a script (the elder's scene) gives the hero the new class's picture at once.
TEST(StoryScenesGame, HeroStaysDrawnAfterTheScriptClassChange) {
    ShellHeadless shell;
    ASSERT_TRUE(IntoMapPlay(shell));
    static const EventCmd kScene[] = {{EV_HERO_CLASS, 21}, {EV_END, 0}};
    RunScript(kScene, 2);
    ASSERT_TRUE(Until(
        shell, [] { return g_bEventRun == 0; }, 300));
    shell.RunFrames(30);
    const Hito* hero = TeamManeger::GetHito(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->CHN, 21);
    EXPECT_TRUE(hero->iHmFlag6 & 0x80);
    EXPECT_EQ(hero->wTexReady & 0xFF00, 0x100);
    EXPECT_NE(hero->SheetTexture(), nullptr);
}

// "データを読みなおす" with neither the camp save nor the automatic save readable: the game that is
// played goes on and the player is told, for both answers of the reload row.
TEST(StoryScenesGame, ReloadQuestionWhenBothSavesFail) {
    ShellHeadless shell;
    ASSERT_TRUE(IntoMapPlay(shell));
    std::remove(SaveAutoPath());
    std::remove(SaveSlotPath(0));
    const int map = g_NowMap;
    const int members = TeamManeger::Team_Count(MyTeam);
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice ? "camp save" : "this scene");
        ReloadChoice = choice;
        Dialog_Open(UI_RELOAD, 0);
        shell.KeyDown(KEY_RETURN);
        ASSERT_TRUE(Until(
            shell, [] { return UiState == UI_NONE; }, 300));
        shell.KeyUp(KEY_RETURN);
        EXPECT_EQ(NoticeCode, NOTICE_LOADFAILED);
        shell.RunFrames(300);
        EXPECT_EQ(GameStep, STEP_MAPPLAY);
        EXPECT_EQ(GameSubStep, SUB_NONE);
        EXPECT_EQ(g_bGrbufValid, 1);
        EXPECT_EQ(g_NowMap, map);
        EXPECT_EQ(TeamManeger::Team_Count(MyTeam), members);
    }
}

} // namespace
