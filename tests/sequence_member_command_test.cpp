// A new game headless: a member in the hero's form opens the member command menu from the tool bar with the
// mouse, takes to the air with 変身 and lands again; the overlay marks the team and the weather layer drifts
// over the map. The frames are written to build/shots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapplay/field_input.h"
#include "field/map_route.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "platform/rand.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/game_ui.h"
#include "ui/map_overlay.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"

namespace {

constexpr int kKeyUp = 82; // scancode of the up arrow

// A click at a logical point of the screen, the button held for a few frames as a hand holds it.
void ClickAt(ShellHeadless& shell, int x, int y) {
    WinEvent ev;
    ev.x = int(float(x) * g_fDrawScale);
    ev.y = int(float(y) * g_fDrawScale);
    shell.MouseMove(ev.x, ev.y);
    shell.RunFrames(3);
    ev.msg = WinMsg::LButtonDown;
    shell.Post(ev);
    shell.RunFrames(4);
    ev.msg = WinMsg::LButtonUp;
    shell.Post(ev);
    shell.RunFrames(10);
}

void ClickMenuRow(ShellHeadless& shell, int row) {
    ClickAt(shell, ToolbarLayout[TB_MEMBERCOMMAND] + 12, TopBarHeight + 28 * row + 14);
}

TEST(SequenceMemberCommand, TheHeroFliesAndLandsThroughTheMenu) {
    ShellHeadless shell;
    ASSERT_TRUE(NewGameIntoMapPlay(shell)) << "step " << int(GameStep) << " ui " << int(UiState);
    Acknowledge(shell);
    ASSERT_EQ(UiState, UI_NONE);
    // The controlled member takes the hero's form, the spell caster's.
    Member_SetForm(0);
    shell.RunFrames(5);
    Hito* hero = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->CHN, 0);
    ASSERT_NE(hero->iHmFlag2 & 0x1000, 0u);
    // The hero needs room under him to land again.
    const int x = int(hero->f_X), y = int(hero->f_Y);
    ASSERT_FALSE(IsAreaBlocked(x, y + 1, hero->iSize, hero->iSize - 1));

    ClickAt(shell, ToolbarLayout[TB_MEMBERCOMMAND] + 24, ToolbarLayout[TB_TOP] + 24);
    ASSERT_EQ(UiState, UI_MEMBERCOMMAND) << "the tool-bar button opens the menu";
    shell.MouseMove(int(float(ToolbarLayout[TB_MEMBERCOMMAND] + 12) * g_fDrawScale),
                    int(float(TopBarHeight + 28 * 3 + 14) * g_fDrawScale));
    shell.RunFrames(5);
    EXPECT_EQ(MenuRow, 3);
    EXPECT_TRUE(shell.WritePng(ShotPath("member_command_menu.png")));
    ClickMenuRow(shell, 3);
    EXPECT_EQ(UiState, UI_NONE);
    hero = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->CHN, FORM_FLYING);
    EXPECT_EQ(hero->iSkill, 3);
    shell.RunFrames(30);
    EXPECT_TRUE(shell.WritePng(ShotPath("member_command_flying.png")));

    ClickAt(shell, ToolbarLayout[TB_MEMBERCOMMAND] + 24, ToolbarLayout[TB_TOP] + 24);
    ASSERT_EQ(UiState, UI_MEMBERCOMMAND);
    shell.RunFrames(5);
    EXPECT_TRUE(shell.WritePng(ShotPath("member_command_menu_flying.png")));
    hero = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(hero, nullptr);
    if (!IsAreaBlocked(int(hero->f_X), int(hero->f_Y + 1), hero->iSize, hero->iSize - 1)) {
        ClickMenuRow(shell, 0);
        EXPECT_EQ(hero->CHN, 0) << "any row lands the flying hero";
        EXPECT_EQ(hero->iSkill, 3);
    }

    // The weather layer over the map, and the overlay's markers under it.
    WeatherMode = 1;
    WindX = 0.5f;
    WindY = 0.2f;
    const float sx = SkyScrollX;
    shell.RunFrames(60);
    EXPECT_NE(SkyScrollX, sx) << "the layer drifts";
    EXPECT_TRUE(shell.WritePng(ShotPath("map_weather.png")));
    WeatherMode = 0;
    WindX = WindY = 0;

    // The member, a soldier of level 15 again, may change class: the box, the question and the change.
    Hito* soldier = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(soldier, nullptr);
    soldier->CHN = 16;
    soldier->LV = 15;
    soldier->ApplyCharaFlags();
    ClassChangeA = ClassChangeB = 0;
    UiState = UI_CLASSCHANGE;
    ASSERT_TRUE(Until(
        shell, [] { return ClassChangeA == 1; }, 40));
    shell.RunFrames(15);
    EXPECT_TRUE(shell.WritePng(ShotPath("class_change_box.png")));
    Hold(shell, KEY_RETURN, 60);
    ASSERT_EQ(ClassChangeA, 2);
    EXPECT_TRUE(shell.WritePng(ShotPath("class_change_question.png")));
    Hold(shell, kKeyUp, 60);
    Hold(shell, KEY_RETURN, 60);
    EXPECT_EQ(soldier->CHN, 9);
    EXPECT_EQ(soldier->LV, 5);
    ASSERT_TRUE(Until(
        shell, [] { return UiState == UI_NONE; }, 40));
    shell.RunFrames(30);
    EXPECT_TRUE(shell.WritePng(ShotPath("class_change_done.png")));
}

} // namespace
