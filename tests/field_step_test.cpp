// The unit step: status damage, the doom bonus, flee thresholds, the lurker's choice, scripted facing and
// the escape at the map edge.
#include "support/field_grid.h"

#include <gtest/gtest.h>

namespace {

class FieldStep : public ::testing::Test {
  protected:
    FieldGrid grid;
    void SetUp() override { grid.Open(40, 30); }
    void TearDown() override { grid.Close(); }

    // n ticks of unit h, the animation clock advancing with each.
    static void Run(Hito& h, int n) {
        for (int k = 0; k < n; ++k) {
            ++g_AnimClock2;
            h.move();
        }
    }
};

// Poison hurts at 150, 100 and 50 ticks left only; confusion hurts a unit marked for it.
TEST_F(FieldStep, StatusDamage) {
    struct Case {
        const char* what;
        int status, time;
        uint32_t hm2 = 0, hm3 = 0;
        int hp;
    };
    const Case cases[] = {
        {.what = "poison of 160 ticks", .status = 1, .time = 160, .hp = 40},
        {.what = "poison of 40 ticks", .status = 1, .time = 40, .hp = 100},
        {.what = "poison spares a flier", .status = 1, .time = 160, .hm2 = HM2_FLYING, .hp = 100},
        {.what = "poison spares the confusion-marked", .status = 1, .time = 160, .hm3 = 0x08, .hp = 100},
        {.what = "confusion spares the unmarked", .status = 2, .time = 30, .hp = 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        h.iStatus = c.status;
        h.iStatusTime = c.time;
        h.iHmFlag2 = c.hm2;
        h.iHmFlag3 = c.hm3;
        Run(h, 170);
        EXPECT_EQ(h.HP, c.hp);
        EXPECT_EQ(h.iStatus, 0);
        EXPECT_EQ(h.iFatigue, (100 - c.hp) / 20);
    }
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.iStatus = 2;
    h.iStatusTime = 30;
    h.iHmFlag3 = 0x08;
    Run(h, 1);
    EXPECT_EQ(h.HP, 90);
}

TEST_F(FieldStep, DoomBonusKillsWithItsOwnFrames) {
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.iBuff = 1;
    h.iBuffTime = 2;
    Run(h, 1);
    EXPECT_EQ(h.HP, 100);
    Run(h, 1);
    EXPECT_EQ(h.HP, 0);
    EXPECT_TRUE(h.iState & HITO_DEATHDELAY);
    EXPECT_EQ(h.iBuff, 1);
    // Another bonus only ends.
    Hito& g = FieldGrid::Unit(1, 20, 10);
    g.iBuff = 4;
    g.iBuffTime = 1;
    Run(g, 1);
    EXPECT_EQ(g.iBuff, 0);
    EXPECT_EQ(g.HP, 100);
}

// Start code s (bits 0-1) and end code e (bits 2-3) of iHmFlag7 at a given HP, a foe five cells away.
TEST_F(FieldStep, FleeThresholds) {
    struct Case {
        const char* what;
        uint32_t hm7;
        int hp;
        bool fleeing;
    };
    const Case cases[] = {
        {"start 0 never flees", 0x04, 1, false},          {"start 1 below a quarter", 0x05, 24, true},
        {"start 1 at a quarter", 0x05, 25, false},        {"start 2 below half", 0x06, 49, true},
        {"start 3 below three quarters", 0x0B, 74, true}, {"end 0 clears it at once", 0x01, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Open(40, 30);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        h.iHmFlag7 = c.hm7;
        h.HP = c.hp;
        FieldGrid::Unit(1, 15, 10, SIDE_ENEMY);
        h.move();
        EXPECT_EQ(bool(h.iAct & ACT_FLEEING), c.fleeing);
        EXPECT_EQ(bool(h.iAct & ACT_FLEEWISH), c.fleeing);
        EXPECT_EQ(int(h.XMOKU) - int(h.f_X), c.fleeing ? -1 : 0) << "a fleeing unit steps away";
    }
}

TEST_F(FieldStep, CriticalHpMark) {
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.HP = 11;
    Run(h, 1);
    EXPECT_TRUE(h.iAct & ACT_CRITICAL);
    h.HP = 12;
    Run(h, 1);
    EXPECT_FALSE(h.iAct & ACT_CRITICAL);
}

// A lurker three cells from a player unit backs off while its side is outnumbered on screen.
TEST_F(FieldStep, LurkerBacksOffWhenOutnumbered) {
    struct Case {
        int players, enemies, stepX;
    };
    const Case cases[] = {{2, 1, -1}, {2, 2, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players * 10 + c.enemies);
        grid.Open(40, 30);
        Hito& l = FieldGrid::Unit(0, 20, 10, SIDE_ENEMY);
        l.iHmFlag6 = 0x01;
        l.iState |= HITO_ONSCREEN;
        int slot = 1;
        for (int k = 0; k < c.players; ++k)
            FieldGrid::Unit(slot++, 23, 10 + 6 * k).iState |= HITO_ONSCREEN;
        for (int k = 1; k < c.enemies; ++k)
            FieldGrid::Unit(slot++, 5, 20 + 3 * k, SIDE_ENEMY).iState |= HITO_ONSCREEN;
        l.move();
        EXPECT_EQ(int(l.XMOKU) - int(l.f_X), c.stepX);
    }
}

TEST_F(FieldStep, ScriptedFacingFromItsBits) {
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.iMove |= MOVE_SCRIPTFACE;
    h.iScriptDir = 1 << 2;
    h.DIR = 2;
    Run(h, 1);
    EXPECT_EQ(h.DIR, 1);
}

// A routed soldier that reaches the edge leaves at once: no death frames and an absence, not a fall.
TEST_F(FieldStep, EscapeAtTheEdgeIsAnAbsence) {
    Hito& h = FieldGrid::Unit(0, 20, 0, SIDE_ENEMY);
    h.h_num = 100;
    h.iAct = ACT_ESCAPE;
    h.iRetreatDir = 0;
    Run(h, 1);
    EXPECT_TRUE(h.iState & HITO_FREE);
    EXPECT_TRUE(h.iState & HITO_AWAY);

    // Away from the edge it walks toward it.
    Hito& g = FieldGrid::Unit(1, 20, 10, SIDE_ENEMY);
    g.h_num = 101;
    g.iAct = ACT_ESCAPE;
    g.iRetreatDir = 0;
    Run(g, 1);
    EXPECT_EQ(g.iState & HITO_INACTIVE, 0u);
    EXPECT_EQ(int(g.YMOKU), 9);
}

} // namespace
