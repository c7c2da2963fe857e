// A new game headless: the starting team stands on its first map and the leader walks when the player
// steers with the arrow keys, and walking to the exit takes the team to the linked map. The frames are
// written to build/shots for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "sequence/logic_tick.h"
#include "story/event_script_entry.h"
#include "game/grbuf.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/map.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/dialog.h"

namespace {

constexpr int kKeyRight = 79; // scancode of the right arrow
constexpr int kKeyDown = 81;  // scancode of the down arrow

// Holds a direction key for `frames` frames in all, acknowledging what opens on the way.
void Walk(ShellHeadless& shell, int key, int frames) {
    for (int done = 0; done < frames; done += 20) {
        shell.KeyDown(key);
        shell.RunFrames(20);
        if (UiState != UI_NONE || TalkTimer != 0) {
            shell.KeyUp(key);
            shell.RunFrames(10);
            Acknowledge(shell);
        }
    }
    shell.KeyUp(key);
    shell.RunFrames(30);
}

TEST(SequenceMapWalk, NewGameLeaderWalksWithTheArrowKeys) {
    ShellHeadless shell;
    ASSERT_TRUE(NewGameIntoMapPlay(shell)) << "step " << int(GameStep) << " ui " << int(UiState);
    EXPECT_TRUE(shell.WritePng(ShotPath("map_entry.png")));
    // The new game's questions (difficulty, battle style) are answered with the decide key.
    Acknowledge(shell);
    ASSERT_EQ(UiState, UI_NONE);
    EXPECT_TRUE(shell.WritePng(ShotPath("map_play.png")));

    const Hito* leader = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(leader, nullptr);
    const float x0 = leader->f_X, y0 = leader->f_Y;
    // Residents wander, so one of the two ways may be blocked for a while: the leader must get on.
    Walk(shell, kKeyRight, 120);
    EXPECT_TRUE(shell.WritePng(ShotPath("map_walk_right.png")));
    Walk(shell, kKeyDown, 120);
    EXPECT_TRUE(shell.WritePng(ShotPath("map_walk_down.png")));
    leader = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(leader, nullptr);
    EXPECT_GT((leader->f_X - x0) + (leader->f_Y - y0), 1.0f)
        << "the leader did not walk: ui " << UiState << " talk " << TalkTimer << " event " << int(EventMode);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);

    // Down to the exit at the bottom edge: the team goes to the linked map and its group with it.
    const int map0 = g_NowMap;
    for (int i = 0; i < 12 && g_NowMap == map0; ++i) {
        const Hito* l = TeamManeger::GetHito(Control_Hito);
        if (l && int(l->f_X) < 24) Walk(shell, kKeyRight, 40);
        Walk(shell, kKeyDown, 60);
    }
    ASSERT_NE(g_NowMap, map0) << "the leader did not leave by the exit";
    for (int i = 0; i < 600 && GameStep != STEP_MAPPLAY; ++i)
        shell.RunFrames(1);
    shell.RunFrames(120);
    Acknowledge(shell);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), g_NowMap);
    EXPECT_GT(TeamManeger::Team_Count(MyTeam), 0);
    EXPECT_NE(TeamManeger::GetHito(Control_Hito), nullptr);
    EXPECT_TRUE(shell.WritePng(ShotPath("next_map.png")));

    // The wheel zooms the map.
    const Hito* l = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(l, nullptr);
    const int px = int((l->iDispX + 32) * g_fDrawScale);
    const int py = int((l->iDispY + 40) * g_fDrawScale);
    shell.MouseMove(px, py);
    shell.RunFrames(5);
    const float zoom = g_fMapZoom;
    WinEvent wheel;
    wheel.msg = WinMsg::MouseWheel;
    wheel.x = px;
    wheel.y = py;
    wheel.wheel = -120;
    shell.Post(wheel);
    shell.RunFrames(30);
    EXPECT_NE(g_fMapZoom, zoom) << "the wheel did not zoom";
    EXPECT_TRUE(shell.WritePng(ShotPath("next_map_zoom.png")));

    // The hot key 1 sets the window to 1920 x 1080; the map screen is laid out again.
    Hold(shell, KEY_1, 30);
    shell.RunFrames(60);
    int w = 0, h = 0;
    shell.ReadBackBuffer(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_TRUE(shell.WritePng(ShotPath("next_map_1920.png")));
}

} // namespace

namespace {

// Enemies of three kinds set next to the hero on the first map: blows, arrows, a spell and deaths.
TEST(SequenceMapWalk, AFightOnTheFirstMap) {
    ShellHeadless shell;
    ASSERT_TRUE(NewGameIntoMapPlay(shell)) << "step " << int(GameStep) << " ui " << int(UiState);
    Acknowledge(shell);
    const Hito* hero = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(hero, nullptr);
    const int x = int(hero->f_X), y = int(hero->f_Y);
    RandSeed(7); // the fight goes the same way on every run
    EventTeam = 5;
    Team_Leader[5] = TeamManeger::Hito_PeekSlot();
    // A swordsman, an archer and a magician of the enemy side, a few cells away.
    ASSERT_TRUE(TeamManeger::MakeTeamFromKind(1, 1, 0, x + 4, y, 0, 0, 0, 5, 0));
    ASSERT_TRUE(TeamManeger::MakeTeamFromKind(5, 1, 0, x + 8, y - 3, 0, 0, 0, 5, 0));
    ASSERT_TRUE(TeamManeger::MakeTeamFromKind(7, 1, 0, x + 8, y + 3, 0, 0, 0, 5, 0));
    Team_Order[5] = 1;
    TeamManeger::Team_SetOrder(5, 1);
    const int before = TeamManeger::Team_Count(5);
    ASSERT_EQ(before, 3);
    bool effects = false;
    bool fell = false;
    for (int i = 0; i < 240 && !(fell && effects); ++i) {
        shell.RunFrames(25);
        for (int u = 0; u < HITO_MAX && !fell; ++u) {
            const Hito* h = TeamManeger::GetHitoSlot(u);
            if (h && !(h->iState & HITO_FREE) && (h->iState & (HITO_DYING | HITO_DEATHDELAY))) {
                fell = true;
                shell.WritePng(ShotPath("fight_fall.png"));
            }
        }
        if (TalkTimer != 0 || UiState != UI_NONE) Acknowledge(shell);
        for (int m = 0; m < 64; ++m)
            if (const Magic* e = MagicManager::GetMagic(m); e && e->life > 0) effects = true;
        char name[32];
        std::snprintf(name, sizeof name, "fight_%02d.png", i);
        if (i % 6 == 0) shell.WritePng(ShotPath(name));
        if (GameStep != STEP_MAPPLAY) break;
    }
    EXPECT_TRUE(effects) << "no arrow or spell flew";
    // Someone fell: an enemy, or the hero alone against three (the frame of the fall is written).
    EXPECT_TRUE(fell || GameStep != STEP_MAPPLAY) << "nobody fell";
}

} // namespace
