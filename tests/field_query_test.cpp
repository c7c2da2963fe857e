// Unit queries and target searches, and the spiral cell searches.
#include "support/field_fixture.h"

namespace {

using TM = TeamManeger;

class Query : public FieldTest {};

TEST_F(Query, NearestFoeTiesGoToTheLowerIndexAndSetTheTarget) {
    FieldUnit(0, 10, 10);
    FieldUnit(1, 14, 10, SIDE_ENEMY);
    FieldUnit(2, 6, 10, SIDE_ENEMY);
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 5, false, 99), 1);
    const Hito& h = *TM::GetHitoSlot(0);
    EXPECT_EQ(h.iTarget, 1);
    EXPECT_EQ(h.fGoalX, 14.0f);
    EXPECT_EQ(h.iTargetDist, 4);
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 4, false, 99), -1); // distance must be below r
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 0, false, 99), -1);
    TM::GetHitoSlot(1)->iFoeSide = SIDE_ALLY; // of another side, not hostile to side 0
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 5, false, 99), 1);
    EXPECT_EQ(TM::Hito_FindNearestHostile(0, 10, 10, 5, false, 99), 2);
    EXPECT_EQ(TM::Hito_FindNearestHostileAny(0, 10, 10, 5), 2);
}

TEST_F(Query, NearestSearchFilters) {
    // Each case: a change to the foe at slot 1 and whether FindNearestFoe / FindNearestActive still find it.
    struct Case {
        const char* what;
        void (*change)(Hito&);
        bool foe, active;
    } cases[] = {
        {"plain", [](Hito&) {}, true, false},
        {"neutral busy", [](Hito& h) { h.iSide = SIDE_NEUTRAL, h.iAct = 0x01; }, false, true},
        {"asleep", [](Hito& h) { h.iMove = 0x10; }, false, false},
        {"cloaked fighting", [](Hito& h) { h.iMove = 0x4000, h.iAct = 0x04; }, false, true},
        {"crowded", [](Hito& h) { h.iMeleePrev = 3, h.iAct = 0x04; }, false, false},
        {"off screen", [](Hito& h) { h.iState = 0; }, false, false},
        {"hit flash", [](Hito& h) { h.iState |= 0x20; }, true, true},
        {"dying", [](Hito& h) { h.iState |= HITO_DYING; }, false, false},
    };
    for (const Case& c : cases) {
        FieldReset();
        FieldUnit(0, 10, 10);
        Hito& f = FieldUnit(1, 12, 10, SIDE_ENEMY);
        f.iState = HITO_ONSCREEN;
        c.change(f);
        EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 8, true, 2) == 1, c.foe) << c.what;
        EXPECT_EQ(TM::Hito_FindNearestActive(0, 10, 10, 8, true, 2) == 1, c.active) << c.what;
    }
}

TEST_F(Query, ANurseLooksForTheNearestWoundedAlly) {
    Hito& nurse = FieldUnit(0, 10, 10);
    nurse.CHN = 71;
    nurse.iGroup = 3;
    FieldUnit(1, 12, 10, SIDE_ENEMY).iState = HITO_ONSCREEN;
    Hito& a = FieldUnit(2, 15, 10);
    a.iState = HITO_ONSCREEN;
    a.HP = 89;
    Hito& b = FieldUnit(3, 13, 10);
    b.iState = HITO_ONSCREEN;
    b.HP = 90; // not below 90 %
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 20, false, 9), 2);
    EXPECT_EQ(nurse.iTarget, 2);
    nurse.iGroup = 20; // not of a player group
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 20, false, 9), 1);
}

TEST_F(Query, AdjacentFoeInAStraightLine) {
    // Foe of size 2 at an offset from a size-2 asker at (10, 10), range 4 -> direction.
    struct Case {
        int dx, dy, range, dir;
    } cases[] = {
        {0, -3, 4, 0}, {1, -3, 4, 0},  {-1, -3, 4, -1}, {0, -4, 4, -1}, {-3, 0, 4, 1}, {-3, 1, 4, 1},
        {0, 2, 4, 2},  {3, -1, 4, -1}, {3, 0, 4, 3},    {0, -1, 1, -1}, {0, 0, 4, -1},
    };
    for (const Case& c : cases) {
        FieldReset();
        Hito& own = FieldUnit(0, 10, 10);
        Hito& f = FieldUnit(1, static_cast<float>(10 + c.dx), static_cast<float>(10 + c.dy), SIDE_ENEMY);
        f.iFoeSide = SIDE_PLAYER;
        EXPECT_EQ(TM::Hito_FindAdjacentFoe(0, 10, 10, c.range, false), c.dir) << c.dx << "," << c.dy;
        EXPECT_EQ(own.iTarget, c.dir >= 0 ? 1 : -1);
    }
}

TEST_F(Query, FindSoldierStopsAtTheFirstMatchBeyondTheRadius) {
    FieldUnit(0, 10, 10);
    auto soldier = [](int i, float x) {
        Hito& h = FieldUnit(i, x, 10);
        h.h_num = 77;
        h.iState = HITO_ONSCREEN;
    };
    soldier(1, 11); // nearer than the nearest allowed distance: passed over
    soldier(2, 30); // beyond r: the scan stops here
    soldier(3, 14);
    EXPECT_EQ(TM::Hito_FindSoldier(0, 77, 10, 10, 10, true, 3, 0), -1);
    TM::GetHitoSlot(2)->h_num = 5;
    EXPECT_EQ(TM::Hito_FindSoldier(0, 77, 10, 10, 10, true, 3, 0), 3);
    EXPECT_EQ(TM::GetHitoSlot(0)->iTarget, 3);
    // Without the any flag the soldier must be engaged and below the HP share of the condition.
    EXPECT_EQ(TM::Hito_FindSoldier(0, 77, 10, 10, 10, false, 3, 2), -1);
    Hito& s = *TM::GetHitoSlot(3);
    s.iAct = 0x04;
    s.HP = 50;
    EXPECT_EQ(TM::Hito_FindSoldier(0, 77, 10, 10, 10, false, 3, 2), -1);
    s.HP = 49;
    EXPECT_EQ(TM::Hito_FindSoldier(0, 77, 10, 10, 10, false, 3, 2), 3);
}

TEST_F(Query, BlockAheadTestsTheTwoCellsInFront) {
    // Blocker at (bx, by) of a 2 x 2 asker at (10, 10): direction -> found.
    struct Case {
        float bx, by;
        int d;
        bool found;
    } cases[] = {
        {10, 8, 0, true},   {11, 7, 0, false}, {8, 11, 1, true},   {7, 10, 1, false}, {11, 12, 2, true},
        {12, 12, 2, false}, {12, 11, 3, true}, {12, 12, 3, false}, {10, 8, 4, false}, {10, 8, -1, false},
    };
    for (const Case& c : cases) {
        FieldReset();
        FieldUnit(0, 10, 10);
        FieldUnit(1, c.bx, c.by, SIDE_ENEMY);
        EXPECT_EQ(TM::Hito_BlockAhead(0, 10, 10, c.d, false), c.found ? 1 : -1) << c.bx << "," << c.by;
    }
    FieldReset();
    FieldUnit(0, 10, 10);
    Hito& b = FieldUnit(1, 10, 8);
    EXPECT_EQ(TM::Hito_BlockAhead(0, 10, 10, 0, false), 1);
    EXPECT_EQ(TM::Hito_BlockAhead(0, 10, 10, 0, true), -1); // own side skipped
    EXPECT_EQ(TM::Hito_BlockAheadFoe(0, 10, 10, 0, true), -1);
    b.iSide = SIDE_NEUTRAL;
    EXPECT_EQ(TM::Hito_BlockAheadFoe(0, 10, 10, 0, true), 1);
    b.iMove = 0x20; // passive units never block
    EXPECT_EQ(TM::Hito_BlockAhead(0, 10, 10, 0, false), -1);
}

TEST_F(Query, OccupancyAndCounts) {
    FieldUnit(0, 10, 10);
    Hito& e = FieldUnit(1, 20, 20, SIDE_ENEMY);
    e.iGroup = 30;
    e.iState = HITO_ONSCREEN;
    FieldUnit(2, 30, 30, SIDE_ENEMY).iState = HITO_DYING;
    FieldUnit(3, 40, 40, SIDE_ENEMY).iState = HITO_FREE;
    EXPECT_EQ(TM::Hito_FindAt(21.5f, 21.9f, SIDE_ENEMY), 1);
    EXPECT_EQ(TM::Hito_FindAt(22, 21, SIDE_ENEMY), -1);
    EXPECT_EQ(TM::Hito_FindAt(21, 21, SIDE_PLAYER), -1);
    EXPECT_EQ(TM::Hito_FindOverlap(0, 19, 19), 1);
    EXPECT_EQ(TM::Hito_FindOverlap(0, 18, 19), -1);
    EXPECT_EQ(TM::Hito_FindOverlap(0, 29, 29), 2); // dying units still occupy
    EXPECT_EQ(TM::Hito_FindOverlap(0, 40, 40), -1);
    EXPECT_EQ(TM::Hito_FindOverlapBelow(1, 19, 19, 2), -1);
    EXPECT_EQ(TM::Hito_FindOverlapBelow(2, 19, 19, 2), 1);
    EXPECT_TRUE(TM::Hito_PlaceCheck(19, 19, 0));
    EXPECT_FALSE(TM::Hito_PlaceCheck(15, 15, 0));
    FieldBlock(15, 15);
    EXPECT_TRUE(TM::Hito_PlaceCheck(15, 15, 0));
    EXPECT_EQ(TM::Hito_CountSide(SIDE_ENEMY), 1);
    EXPECT_EQ(TM::Hito_CountSideOnScreen(SIDE_ENEMY), 1);
    EXPECT_EQ(TM::Hito_CountVisibleFoes(false), 1);
    EXPECT_EQ(TM::Hito_CountEnemies(), 1);
    EXPECT_EQ(TM::Hito_CountSameTarget(0), 1); // both without a target
    TM::GetHitoSlot(0)->h_num = 4;
    e.h_num = 5;
    EXPECT_TRUE(TM::Hito_PairPresent(4, 5));
    EXPECT_FALSE(TM::Hito_PairPresent(4, 6));
    TM::GetHitoSlot(0)->iState = HITO_DYING; // an asker that is not active finds nothing
    EXPECT_EQ(TM::Hito_FindNearestFoe(0, 10, 10, 50, false, 9), -1);
    EXPECT_EQ(TM::Hito_BlockAhead(0, 10, 10, 0, false), -1);
}

TEST_F(Query, DirectionsTouchingAndShots) {
    FieldUnit(0, 10, 10);
    struct Case {
        float x, y;
        int d;
    } cases[] = {{15, 10, 3}, {5, 10, 1}, {10, 15, 2}, {10, 5, 0}, {13, 13, 2}, {7, 7, 0}};
    for (const Case& c : cases) {
        FieldUnit(1, c.x, c.y);
        EXPECT_EQ(TM::Hito_DirTo(0, 1), c.d) << c.x << "," << c.y;
    }
    EXPECT_EQ(TM::Hito_DirTo(0, 50), 0);

    Hito& f = FieldUnit(1, 12, 11, SIDE_ENEMY);
    f.iFoeSide = SIDE_PLAYER;
    EXPECT_EQ(TM::Hito_FindTouchingFoe(0), 1);
    f.f_X = 13;
    EXPECT_EQ(TM::Hito_FindTouchingFoe(0), -1);
    f.f_X = 12;
    TM::GetHitoSlot(0)->iMove = 0x20;
    EXPECT_EQ(TM::Hito_FindTouchingFoe(0), -1);
    TM::GetHitoSlot(0)->iMove = 0;

    f.iState = HITO_ONSCREEN;
    Hito& g = FieldUnit(2, 9, 14, SIDE_ENEMY); // |dx| + |dy| = 5 against 3 for slot 1
    g.iFoeSide = SIDE_PLAYER;
    g.iState = HITO_ONSCREEN;
    EXPECT_EQ(TM::Hito_FindShotTarget(0, 10, 10, 10), 1);
    f.iSize = 6;
    EXPECT_EQ(TM::Hito_FindShotTarget(0, 10, 10, 10), 2);
    EXPECT_EQ(TM::Hito_FindShotTarget(0, 10, 10, 5), -1);
    EXPECT_EQ(TM::Hito_TargetInRange(0, 2, 3), -1);
    EXPECT_EQ(TM::Hito_TargetInRange(0, 2, 4), 4);
    EXPECT_EQ(TM::GetHitoSlot(0)->iTarget, 2);
}

TEST_F(Query, ApproachTakesAFreeSideNotAimedAtByAnAlly) {
    Hito& a = FieldUnit(0, 10, 4); // above and right of j: side 0 first
    Hito& j = FieldUnit(1, 10, 10, SIDE_ENEMY);
    EXPECT_TRUE(TM::Hito_ApproachSide(0, 1, 0));
    EXPECT_EQ(a.fGoalX, 12.0f);
    EXPECT_EQ(a.fGoalY, 10.0f);
    EXPECT_EQ(a.iTarget, 1);
    Hito& b = FieldUnit(2, 30, 30);
    b.fGoalX = 12;
    b.fGoalY = 10;
    EXPECT_FALSE(TM::Hito_ApproachSide(0, 1, 0));
    EXPECT_TRUE(TM::Hito_CanApproach(0, 1)); // goes on to side 1, above j
    EXPECT_EQ(a.fGoalX, 10.0f);
    EXPECT_EQ(a.fGoalY, 8.0f);
    (void)j;
}

TEST_F(Query, SpiralSearchOrderAndFallBack) {
    // The first ring is tested right column, bottom row, left column, top row.
    FieldUnit(0, 10, 10);
    EXPECT_EQ(TM::Team_FindFreePoint(10, 10, 5), 0);
    EXPECT_EQ(FreePointX, 12); // every cell of ring 1 overlaps unit 0; ring 2 starts at its right column
    EXPECT_EQ(FreePointY, 8);
    EXPECT_EQ(TM::Team_FindFreePoint(10, 10, 0), 0); // units at or above the asker do not count
    EXPECT_EQ(FreePointX, 10);
    EXPECT_EQ(TM::Team_FindPassablePoint(10, 10, 5), 0);
    EXPECT_EQ(FreePointX, 10);
    FieldBlock(10, 11); // the footprint's lower row
    EXPECT_EQ(TM::Team_FindPassablePoint(10, 10, 5), 0);
    EXPECT_EQ(FreePointX, 11);
    EXPECT_EQ(FreePointY, 9);

    FieldMap(64, 64);
    for (int i = 0; i < 64 * 64; ++i)
        mapatrdata[i] = 0x80;
    EXPECT_EQ(TM::Team_FindPassablePoint(20, 20, 5), -1);
    EXPECT_EQ(FreePointX, 20);
    EXPECT_EQ(FreePointY, 20);
    EXPECT_EQ(TM::Team_FindPassablePoint(-5, 70, 5), -1); // cells off the map are never taken
}

} // namespace
