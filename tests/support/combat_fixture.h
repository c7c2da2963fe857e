#pragma once
// Combat and effect tests on the open field of field_fixture.h: fresh units, teams and pool, the prologue,
// and a scripted random source. Every subsystem starts from and goes back to its start values.
#include <cstring>
#include <new>

#include <gtest/gtest.h>

#include "field/hito.h"
#include "support/field_fixture.h"
#include "support/game_reset.h"
#include "field/magic_manager.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "story/map_trigger_entry.h"
#include "ui/dialog.h"
#include "sequence/test_hooks.h"

class CombatFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllGameState();
        Fresh();
    }
    void TearDown() override {
        Clear();
        ResetAllGameState();
    }

    // The field as a test starts it: an open 64 x 64 map in the prologue, no units, no effects.
    static void Fresh() {
        g_NowMap = 1;
        LvMax = 90;
        g_HeroHnum = 600; // no unit is the hero
        Points = 0;
        g_SOUNDVOL = 0;
        GameStep = STEP_MAPPLAY;
        TwoTeamMode = 0;
        NoticeCode = 0, NoticeTimer = 0;
        g_AnimClock2 = g_AnimClock3 = 0;
        Clear();
    }

    // A live unit in slot i at cell (x, y): side 0 hostile to 7 unless told, no group, 100 HP.
    static Hito* Place(int i, float x, float y, int side = SIDE_PLAYER, int foe = SIDE_ENEMY, int team = -1) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        h->~Hito();
        new (h) Hito();
        h->iState = 0;
        h->TOOSI_NUM = i;
        h->f_X = h->XMOKU = x;
        h->f_Y = h->YMOKU = y;
        h->iSide = side;
        h->iFoeSide = foe;
        h->iTeam = team;
        h->HP = h->iMaxHP = 100;
        h->iMove = 0x80;
        h->iMaxX = MapRight - h->iSize;
        h->iMaxY = MapBottom - h->iSize;
        if (HitoNum <= i) HitoNum = i + 1;
        if (team >= 0 && team < TEAM_MAX) ++Team_NINZU[team];
        return h;
    }

    // Scripted answers of RandN for the rest of the test.
    template <int N> void Script(const int (&values)[N]) { RandScript(values, N); }

  private:
    static void Clear() {
        RandScript(nullptr, 0);
        RandSeed(12345);
        FieldReset();
        FieldMap(64, 64);
        EnemyGroupHit = 0;
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        for (FateEntry& f : FateQueue)
            f = FateEntry{};
        Magic_Reset();
        Combat_Reset();
    }
};
