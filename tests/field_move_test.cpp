// Unit movement: cell-move timing, step starts against terrain, bounds and units, turning aside, the
// direction wrap, wandering, retreat detours, formation following and the order of the behaviours.
#include "support/field_grid.h"

#include "game/grbuf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FieldMove : public ::testing::Test {
  protected:
    FieldGrid grid;
    void SetUp() override { grid.Open(40, 30); }
    void TearDown() override { grid.Close(); }

    // The cell the unit is stepping into, relative to its cell.
    static int StepX(const Hito& h) { return int(h.XMOKU) - int(h.f_X); }
    static int StepY(const Hito& h) { return int(h.YMOKU) - int(h.f_Y); }
};

// A member walking to its formation slot: each tick of its step shows the sub-cell offset; the cell is
// committed on the tick after the last offset, and the next move starts on that same tick.
TEST_F(FieldMove, CellMoveTimingBySpeed) {
    struct Case {
        int moveStat, speed, frames;
    };
    const Case cases[] = {{64, 1, 16}, {128, 2, 8}, {192, 3, 5}, {256, 4, 4},
                          {320, 5, 3}, {384, 6, 2}, {512, 8, 2}, {4000, 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveStat);
        grid.Open(40, 30);
        Hito& lead = FieldGrid::Unit(0, 30, 10);
        lead.DIR = 1;
        Hito& m = FieldGrid::Unit(1, 10, 10);
        m.iLeader = 0;
        m.iMemberNo = 1;
        m.iFormX = -16; // slot (14, 10)
        m.iMoveStat = c.moveStat;

        m.move(); // starts the move
        EXPECT_EQ(m.iSpeed, c.speed);
        EXPECT_EQ(m.iStepFrames, c.frames);
        EXPECT_EQ(StepX(m), 1);
        EXPECT_EQ(m.iSubX, 0);
        const int phase = m.iWalkPhase;
        for (int k = 1; k < c.frames; ++k) {
            m.move();
            EXPECT_EQ(int(m.f_X), 10);
            EXPECT_EQ(m.iSubX, k * c.speed) << "tick " << k;
        }
        m.move();
        EXPECT_EQ(int(m.f_X), 11);
        EXPECT_EQ(m.iSubX, 0);
        EXPECT_EQ(m.iWalkPhase, (phase + 1) & 3);
        EXPECT_EQ(StepX(m), 1) << "the next move starts on the commit tick";

        for (int k = 0; k < 100; ++k)
            m.move();
        EXPECT_EQ(int(m.f_X), 14);
        EXPECT_EQ(int(m.f_Y), 10);
        EXPECT_EQ(m.DIR, 1) << "on its slot it faces as its leader does";
        EXPECT_TRUE(m.iMove & MOVE_REST);
    }
}

TEST_F(FieldMove, SpeedRules) {
    struct Case {
        const char* what;
        int moveStat = 256;
        uint32_t act = 0, hm4 = 0, hm6 = 0, move = 0;
        int group = 0, side = SIDE_PLAYER, chn = 1;
        int speed;
    };
    const Case cases[] = {
        {.what = "stat 256", .speed = 4},
        {.what = "stat 0 clamps to 1", .moveStat = 0, .speed = 1},
        {.what = "engaged sprinter", .moveStat = 64, .act = ACT_ENGAGED, .hm4 = 0x20, .speed = 4},
        {.what = "fleeing sprinter, one faster", .moveStat = 64, .act = ACT_FLEEING, .hm4 = 0x18, .speed = 5},
        {.what = "engaged, sprints only fleeing",
         .moveStat = 64,
         .act = ACT_ENGAGED,
         .hm4 = 0x10,
         .speed = 1},
        {.what = "no group crawls", .hm6 = 0x08, .group = -1, .speed = 1},
        {.what = "no group walks slowly", .hm6 = 0x04, .group = -1, .speed = 2},
        {.what = "a group never crawls", .hm6 = 0x08, .group = 3, .speed = 4},
        {.what = "neutral", .moveStat = 512, .side = SIDE_NEUTRAL, .speed = 1},
        {.what = "neutral 25", .side = SIDE_NEUTRAL, .chn = 25, .speed = 2},
        {.what = "neutral forced move", .move = MOVE_SCRIPTMOVE, .side = SIDE_NEUTRAL, .speed = 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hito& h = FieldGrid::Unit(0, 5, 5, c.side);
        h.iMoveStat = c.moveStat;
        h.iAct = c.act;
        h.iHmFlag4 = c.hm4;
        h.iHmFlag6 = c.hm6;
        h.iMove |= c.move;
        h.iGroup = c.group;
        h.CHN = c.chn;
        EXPECT_EQ(h.UpdateSpeed(), 16 / c.speed);
        EXPECT_EQ(h.iSpeed, c.speed);
    }
}

// Step starts from (10, 10): free, terrain, bounds, and units ahead that make the unit turn aside.
TEST_F(FieldMove, StepStartAgainstTerrainBoundsAndUnits) {
    struct Blocker {
        int x, y, side;
        int turnSteps = 0;
    };
    struct Case {
        const char* what;
        int x = 10, y = 10, d, rand = 0, targetDist = -1;
        std::vector<Blocker> units = {};
        bool wall = false; // blocks the cell the body enters on the right
        int result, dir, moveResult = -1, stepX = 0, stepY = 0;
    };
    const Case cases[] = {
        {.what = "free", .d = 3, .result = 0, .dir = 3, .moveResult = 0, .stepX = 1},
        {.what = "terrain", .d = 3, .wall = true, .result = -1, .dir = 2, .moveResult = 7},
        {.what = "map bound", .x = 38, .d = 3, .result = -2, .dir = 3, .moveResult = 11},
        {.what = "foe ahead: turns to d - 1",
         .d = 3,
         .units = {{12, 10, SIDE_ENEMY}},
         .result = 0,
         .dir = 2,
         .stepY = 1},
        {.what = "foe ahead: right turns to up (wraps)",
         .d = 3,
         .rand = 0x20,
         .units = {{12, 10, SIDE_ENEMY}},
         .result = 0,
         .dir = 0,
         .stepY = -1},
        {.what = "up turns to right (wraps)",
         .d = 0,
         .units = {{10, 8, SIDE_ENEMY}},
         .result = 0,
         .dir = 3,
         .stepX = 1},
        {.what = "both ways blocked",
         .d = 3,
         .units = {{12, 10, SIDE_ENEMY}, {10, 12, SIDE_ENEMY}},
         .result = -3,
         .dir = 2,
         .moveResult = 7},
        {.what = "blocker turning aside itself",
         .d = 3,
         .units = {{12, 10, SIDE_ENEMY, 2}},
         .result = -3,
         .dir = 2,
         .moveResult = 7},
        {.what = "own side passed through",
         .d = 3,
         .units = {{12, 10, SIDE_PLAYER}},
         .result = 0,
         .dir = 3,
         .stepX = 1},
        {.what = "own side blocks a unit with a target",
         .d = 3,
         .targetDist = 41,
         .units = {{12, 10, SIDE_PLAYER}},
         .result = 0,
         .dir = 2,
         .stepY = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Open(40, 30);
        Hito& h = FieldGrid::Unit(0, c.x, c.y);
        h.iRand = c.rand;
        h.iTargetDist = c.targetDist;
        h.iMoveResult = -1;
        int slot = 1;
        for (const Blocker& b : c.units)
            FieldGrid::Unit(slot++, b.x, b.y, b.side).iTurnSteps = b.turnSteps;
        if (c.wall) FieldGrid::Block(12, 11);
        EXPECT_EQ(h.StartStep(c.d), c.result);
        EXPECT_EQ(h.DIR, c.dir);
        if (c.moveResult >= 0) {
            EXPECT_EQ(h.iMoveResult, c.moveResult);
        }
        EXPECT_EQ(StepX(h), c.stepX);
        EXPECT_EQ(StepY(h), c.stepY);
        EXPECT_EQ(bool(h.iMove & MOVE_REST), c.result != 0);
        if (c.result == 0 && !c.units.empty() && c.dir != c.d) {
            EXPECT_EQ(h.iPrefDir, c.d);
            EXPECT_GE(h.iTurnSteps, 1);
            EXPECT_LE(h.iTurnSteps, 2);
        }
    }
}

// Chase and flee keep their distance with a side step to one side of the facing: d + 1 or d - 1,
// modulo 4.
TEST_F(FieldMove, SideStepDirectionWraps) {
    struct Case {
        int facing, rand, dir;
    };
    const Case cases[] = {{0, 0, 3}, {3, 0x20, 0}, {1, 0, 0}, {2, 0x20, 3}, {1, 0x20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing * 100 + c.rand);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        h.DIR = c.facing;
        h.iRand = c.rand;
        h.SideStepOrStand(1);
        EXPECT_EQ(h.DIR, c.dir);
        EXPECT_FALSE(h.iMove & MOVE_REST);
    }
    // A dodge steps to either side of the blow's direction.
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.iHitDir = 3;
    EXPECT_TRUE(h.Dodge());
    EXPECT_TRUE(h.DIR == 0 || h.DIR == 2) << h.DIR;
    EXPECT_GE(h.iSideSteps, 3);
}

TEST_F(FieldMove, WandererStandsForItsDrawnCount) {
    uint32_t seed = 1;
    int stand = 0;
    for (;; ++seed) {
        RandSeed(seed);
        if (RandN(5) != 4) continue;
        stand = RandN(4) * 8 + 8;
        break;
    }
    Hito& h = FieldGrid::Unit(0, 10, 10, SIDE_ENEMY);
    RandSeed(seed);
    int calls = 0;
    do {
        EXPECT_TRUE(h.Wander());
        ++calls;
    } while (h.DIR == 4 && calls < 100);
    EXPECT_EQ(calls, stand + 1) << "stands " << stand << " calls, draws again on the next";
    EXPECT_GE(stand, 8);
    EXPECT_LE(stand, 32);
}

// A retreating unit counts its own side as obstacles and turns aside round them.
TEST_F(FieldMove, RetreatDetoursRoundOwnSide) {
    Hito& h = FieldGrid::Unit(0, 10, 10);
    h.iRetreatDir = 0;
    FieldGrid::Unit(1, 10, 8);
    EXPECT_TRUE(h.Retreat());
    EXPECT_EQ(h.iTargetDist, h.iRangeMid);
    EXPECT_EQ(StepY(h), 0);
    EXPECT_EQ(AbsInt(StepX(h)), 1);
    EXPECT_EQ(h.iPrefDir, 0);

    // At the map edge it stands, the edge noted in iMoveResult.
    Hito& e = FieldGrid::Unit(2, 20, 0);
    e.iRetreatDir = 0;
    e.DIR = 1;
    EXPECT_TRUE(e.Retreat());
    EXPECT_TRUE(e.iMoveResult & 0x08);
    EXPECT_TRUE(e.iMove & MOVE_REST);
    EXPECT_EQ(e.DIR, 1);
}

// Members of the controlled team follow the leader's trail while following is on.
TEST_F(FieldMove, MemberFollowsTheLeaderTrail) {
    const int oldFollow = GetGroupPara(0, 10);
    SetGroupPara(0, 10, 101);
    Hito& lead = FieldGrid::Unit(0, 30, 20);
    lead.iTeam = 0;
    lead.iGroup = 0;
    Hito& m = FieldGrid::Unit(1, 10, 10);
    m.iTeam = 0;
    m.iGroup = 0;
    m.iLeader = 0;
    m.iMemberNo = 1;
    m.iFormX = 4;
    LeaderTrail[3][0] = 12;
    LeaderTrail[3][1] = 13;
    for (int k = 0; k < 60; ++k)
        m.move();
    EXPECT_EQ(int(m.f_X), 12);
    EXPECT_EQ(int(m.f_Y), 13);
    SetGroupPara(0, 10, oldFollow);
}

// One tick of a unit of the controlled team with a foe four cells to its right: the first behaviour
// that acts decides where it steps.
TEST_F(FieldMove, FirstBehaviourThatActsWins) {
    struct Case {
        const char* what;
        int order;
        uint32_t act = 0, mode = 0;
        int retreatDir = 4, mark = 0;
        int stepX, stepY;
    };
    const Case cases[] = {
        {.what = "keep formation ignores the foe",
         .order = 0,
         .act = ACT_ATTACKORDER,
         .stepX = 0,
         .stepY = 0},
        {.what = "attack order chases", .order = 1, .act = ACT_ATTACKORDER, .stepX = 1, .stepY = 0},
        {.what = "retreat walks its direction", .order = 2, .retreatDir = 0, .stepX = 0, .stepY = -1},
        {.what = "retreat without direction flees", .order = 2, .stepX = -1, .stepY = 0},
        {.what = "stop holds", .order = 3, .mode = MODE_STOP, .stepX = 0, .stepY = 0},
        {.what = "a bound unit only counts its mark",
         .order = 1,
         .act = ACT_ATTACKORDER,
         .mark = 100,
         .stepX = 0,
         .stepY = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Open(40, 30);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        h.iTeam = 0;
        h.iAct = c.act;
        h.iMode = c.mode;
        h.iRetreatDir = c.retreatDir;
        h.iMarkTime = c.mark;
        Team_Order[0] = c.order;
        FieldGrid::Unit(1, 14, 10, SIDE_ENEMY);
        h.move();
        EXPECT_EQ(StepX(h), c.stepX);
        EXPECT_EQ(StepY(h), c.stepY);
        if (c.mark) {
            EXPECT_EQ(h.iMarkTime, c.mark - 1);
        }
    }
}

TEST_F(FieldMove, BoundUnitWaitsOutItsMark) {
    FieldGrid::Unit(0, 30, 10);
    Hito& h = FieldGrid::Unit(1, 10, 10);
    h.iLeader = 0;
    h.iMemberNo = 1;
    h.iFormX = -16;
    h.iMarkTime = 128;
    for (int k = 0; k < 128; ++k) {
        h.move();
        ASSERT_EQ(StepX(h), 0) << "tick " << k;
    }
    EXPECT_EQ(h.iMarkTime, -128);
    h.move();
    EXPECT_EQ(StepX(h), 1) << "free again, it goes to its slot";
    EXPECT_EQ(h.iMarkTime, -127);
}

// Toward a goal behind a wall: the blocked direction is kept in iPrefDir and the unit slides toward the
// nearer end of the wall, the slide count plus its size in iSideSteps.
TEST_F(FieldMove, SlidesRoundTheNearerEndOfAWall) {
    struct Case {
        int x0, x1; // the wall on row 10, above the unit's footprint
        int dir, sideSteps;
    };
    const Case cases[] = {{8, 12, 3, 5}, {10, 14, 1, 4}, {6, 12, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0 * 100 + c.x1);
        grid.Open(40, 30);
        FieldGrid::Wall(c.x0, 10, c.x1, 10);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        EXPECT_EQ(h.MoveToward(10, 2), c.dir);
        EXPECT_EQ(h.iPrefDir, 0);
        EXPECT_EQ(h.iSideSteps, c.sideSteps);
        EXPECT_EQ(h.DIR, c.dir);
    }
}

// A member of a group boxed in a pocket below its slot plans a route out and walks it to the slot.
TEST_F(FieldMove, BoxedMemberFollowsARouteToItsSlot) {
    FieldGrid::Wall(6, 8, 14, 8);
    FieldGrid::Wall(6, 8, 6, 13);
    FieldGrid::Wall(14, 8, 14, 13);
    Hito& lead = FieldGrid::Unit(0, 29, 3);
    lead.iGroup = 20;
    Hito& m = FieldGrid::Unit(1, 9, 10);
    m.iGroup = 20;
    m.iLeader = 0;
    m.iMemberNo = 1;
    m.iFormX = -20; // slot (9, 3), above the pocket
    bool routed = false;
    for (int k = 0; k < 1500 && !(int(m.f_X) == 9 && int(m.f_Y) == 3); ++k) {
        m.move();
        routed = routed || m.bRoute;
        ASSERT_FALSE(IsFootprintBlocked(int(m.f_X), int(m.f_Y), 2)) << "tick " << k;
    }
    EXPECT_TRUE(routed);
    EXPECT_EQ(int(m.f_X), 9);
    EXPECT_EQ(int(m.f_Y), 3);
}

// A ranged unit that chases stops about ten cells from its foe; nearer, it backs off (it has flee
// thresholds, without which it never flees).
TEST_F(FieldMove, RangedChaserKeepsItsDistance) {
    FieldGrid::Unit(0, 4, 10);
    Hito& r = FieldGrid::Unit(1, 34, 10, SIDE_ENEMY);
    r.iHmFlag2 = 0x40;
    r.iHmFlag5 = 0x01; // engages within its near range
    r.iRangeNear = 40;
    r.iHmFlag7 = 0x05;
    for (int k = 0; k < 400; ++k)
        r.move();
    const float d = Distance(r.f_X, r.f_Y, 4, 10);
    EXPECT_GE(d, 8.0f);
    EXPECT_LE(d, 12.0f);
}

// The controlled unit walking to the pointer goes round a wall and takes up its wanted direction again as
// soon as the way is free, before it heads for the target's row.
TEST_F(FieldMove, PointerWalkResumesItsWantedDirection) {
    const int oldTileX = MouseTileX, oldTileY = MouseTileY;
    FieldGrid::Wall(12, 9, 12, 12);
    Hito& h = FieldGrid::Unit(0, 8, 10);
    Control_Hito = 0;
    InputDecide = MouseSteer = 1;
    MouseTileX = 24;
    MouseTileY = 10;
    bool detoured = false, resumedOffRow = false;
    for (int k = 0; k < 400 && !(int(h.f_X) == 24 && int(h.f_Y) == 10); ++k) {
        h.move();
        detoured = detoured || h.iPendDir >= 0;
        if (int(h.f_X) == 12 && int(h.f_Y) != 10) resumedOffRow = true;
    }
    EXPECT_TRUE(detoured);
    EXPECT_TRUE(resumedOffRow) << "it passes the wall before going back to its row";
    EXPECT_EQ(int(h.f_X), 24);
    EXPECT_EQ(int(h.f_Y), 10);
    MouseTileX = oldTileX;
    MouseTileY = oldTileY;
}

// A pending detour (wanted x 4 + taken): the wanted direction is taken up as soon as it is free.
TEST_F(FieldMove, DetourEndsWhenTheWantedWayIsFree) {
    struct Case {
        bool wantedBlocked;
        int dir, pendDir, wantDir;
    };
    const Case cases[] = {{false, 3, -1, 3}, {true, 2, 3 * 4 + 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantedBlocked);
        grid.Open(40, 30);
        if (c.wantedBlocked) FieldGrid::Block(12, 11);
        Hito& h = FieldGrid::Unit(0, 10, 10);
        h.iPendDir = 3 * 4 + 2;
        EXPECT_EQ(h.WalkDir(2, 0), 0);
        EXPECT_EQ(h.DIR, c.dir);
        EXPECT_EQ(h.iPendDir, c.pendDir);
        EXPECT_EQ(h.iWantDir, c.wantDir);
    }
}

} // namespace
