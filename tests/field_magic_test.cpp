// The effect pool: launch, motion, hit tests by the side bit, bursts, the falling arc and the big burst;
// unit attacks, skills and item use; and the effect sheet holding every cell the code draws from.
#include "support/battle_driver.h"
#include "support/combat_fixture.h"
#include "support/field_harness.h"

#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "game/item_table.h"
#include "shell/shell.h"
#include "support/render_display.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/screenshot.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/texture.h"
#include "sequence/test_hooks.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

namespace {

using Effects = CombatFixture;

// A slot counts when its life is above 0 and its type matches. The life test comes first, so
// whatever type a spent slot still holds does not matter.
int LiveOfType(int type) {
    int n = 0;
    for (const Magic& m : MagicPool)
        n += m.life > 0 && m.type == type;
    return n;
}

// Every free slot taken by a harmless looping burst.
void FillPool() {
    // Spawns until Spawn refuses. The bound n <= MAGIC_MAX lets the loop end even if Spawn kept
    // succeeding, so a pool that does not refuse fails a later check instead of hanging the test.
    int n = 0;
    while (n <= MAGIC_MAX &&
           MagicManager::Spawn(100, MAGIC_LOOPBURST, -1, -1, 1, 1, 0, 0, SIDE_NEUTRAL, 0, 0))
        ++n;
    // A fatal assertion returns from this helper and not from the test that called it. It also
    // needs the enclosing function to return void.
    for (const Magic& m : MagicPool)
        ASSERT_GT(m.life, 0);
}

TEST_F(Effects, TheSixtyFifthEffectIsRefused) {
    FillPool();
    EXPECT_FALSE(MagicManager::Spawn(10, MAGIC_ARROW, -1, -1, 5, 5, 0, 1, SIDE_ENEMY, 0, 0));
    // Cast has to hand the pool's refusal up to its caller. Actions 1, 3 and 7 launch an arrow, a
    // missile and the big burst, so three launch paths are tried against the full pool.
    EXPECT_FALSE(MagicManager::Cast(1, -1, -1, 10, 10, 0, SIDE_ENEMY, 5, 0, 0, true));
    EXPECT_FALSE(MagicManager::Cast(3, -1, -1, 10, 10, 0, SIDE_ENEMY, 5, 0, 0, true));
    EXPECT_FALSE(MagicManager::Cast(7, -1, -1, 10, 10, 0, SIDE_ENEMY, 5, 0, 0, true));
    Magic_Reset(); // map entry frees the pool
    EXPECT_TRUE(MagicManager::Spawn(10, MAGIC_ARROW, -1, -1, 5, 5, 0, 1, SIDE_ENEMY, 0, 0));
    // The pool holds a single arrow here, so the refusal comes from the position: a row has 64
    // cells, and x = 64 is the first one past the right edge.
    EXPECT_FALSE(MagicManager::Spawn(10, MAGIC_ARROW, -1, -1, 64, 5, 0, 1, SIDE_ENEMY, 0, 0))
        << "off the map";
}

// draws is the number of random rolls the check may use up. A pair of sides that does not hit must
// spend none, so a harmless effect leaves the random sequence as it was.
TEST_F(Effects, HitsFollowTheSideBit) {
    struct Row {
        int effectSide, unitSide;
        bool hits;
        int draws;
    };
    const Row rows[] = {
        {SIDE_PLAYER, SIDE_ENEMY, true, 1},    {SIDE_PLAYER, SIDE_ALLY, false, 0},
        {SIDE_PLAYER, SIDE_NEUTRAL, false, 0}, {SIDE_ENEMY, SIDE_PLAYER, true, 1},
        {SIDE_ENEMY, SIDE_ALLY, true, 1},      {SIDE_ENEMY, SIDE_ENEMY, false, 0},
        {SIDE_ALLY, SIDE_PLAYER, false, 0},    {SIDE_NEUTRAL, SIDE_ENEMY, true, 1},
    };
    for (const Row& r : rows) {
        Magic_Reset();
        ASSERT_TRUE(MagicManager::Spawn(4, MAGIC_SMALLBURST, 3, -1, 10, 10, 0, 10, r.effectSide, 0, 0));
        // The scripted roll makes the damage repeatable, and the script also counts how many rolls
        // were taken, which RandScriptDraws returns below.
        const int script[] = {99};
        Script(script);
        // The start values show whether HitCheck wrote its outputs: attacker must still be -1
        // after a miss, and 4 is none of the four straight directions 0 to 3.
        int attacker = -1, dir = 4;
        const int d = MagicManager::HitCheck(10, 10, 2, r.unitSide, 0, 0, 0, 0, 1, 0, 0, 2, &attacker, &dir);
        // Power 10 against no defence gives 10 * 4 = 40.
        EXPECT_EQ(d, r.hits ? 40 : 0) << r.effectSide << " on " << r.unitSide;
        EXPECT_EQ(attacker, r.hits ? 3 : -1) << r.effectSide << " on " << r.unitSide;
        EXPECT_EQ(RandScriptDraws(), r.draws) << r.effectSide << " on " << r.unitSide;
    }
}

// Fields 1 to 4 stop an arrow by its direction: field 1 stops direction 0, field 2 direction 1,
// field 3 direction 2 and field 4 direction 3. Fields 5 and 6 decide by the roll: field 5 stops at
// 5 and lets 6 pass, field 6 stops at 1 and lets 2 pass. Field 7 stops the plain arrow, while sub
// kind 7 flies through fields 2 and 7.
TEST_F(Effects, ArrowsStopByTheGridField) {
    struct Row {
        int field, dir, subKind, roll;
        bool stops;
    };
    const Row rows[] = {
        {0, 0, 0, 0, false}, {1, 0, 0, 0, true},  {1, 1, 0, 0, false}, {2, 1, 0, 0, true},
        {3, 2, 0, 0, true},  {4, 3, 0, 0, true},  {4, 1, 0, 0, false}, {5, 1, 0, 5, true},
        {5, 1, 0, 6, false}, {6, 1, 0, 1, true},  {6, 1, 0, 2, false}, {7, 1, 0, 0, true},
        {7, 1, 7, 0, false}, {2, 1, 7, 0, false},
    };
    for (const Row& r : rows) {
        Magic_Reset();
        // The grid field is the high four bits of the cell's attribute byte, with cells stored in
        // rows of 64. Field 5 is written as 0x50. The arrow starts on this same cell, so the first
        // move already meets the field.
        mapatrdata[10 + 10 * 64] = uint8_t(r.field << 4);
        ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_ARROW, -1, -1, 10, 10, r.dir, 5, SIDE_ENEMY, r.subKind, 0));
        const int script[] = {r.roll};
        Script(script);
        MagicManager::move();
        const Magic& m = MagicPool[0];
        EXPECT_EQ(m.life == 0, r.stops) << "field " << r.field << " dir " << r.dir << " kind " << r.subKind;
        if (!r.stops) {
            // An arrow moves along one axis per step, so x + y goes from 20 to 19 or 21. One sum
            // therefore covers the four directions.
            EXPECT_NE(m.x + m.y, 20.0f) << "a free arrow moves";
        }
    }
}

// Parameters 0 to 3 are up, left, down and right; 4 to 7 are up-left, down-left, down-right and
// up-right. Diagonal steps are scaled by 0.7 per axis to keep the speed about equal: a missile
// goes 0.5 straight and 0.5 * 0.7 = 0.35 on both axes. MAGIC_MISSILE4 has 0.8 * 0.7 = 0.56.
TEST_F(Effects, Motion) {
    struct Row {
        int type, param;
        float dx, dy;
    };
    const Row rows[] = {
        {MAGIC_ARROW, 0, 0, -1},
        {MAGIC_ARROW, 1, -1, 0},
        {MAGIC_ARROW, 2, 0, 1},
        {MAGIC_ARROW, 3, 1, 0},
        {MAGIC_MISSILE, 2, 0, 0.5f},
        {MAGIC_MISSILE, 4, -0.35f, -0.35f},
        {MAGIC_MISSILE, 5, -0.35f, 0.35f},
        {MAGIC_MISSILE23, 6, 0.35f, 0.35f},
        {MAGIC_MISSILE4, 7, 0.56f, -0.56f},
        {MAGIC_HOMING, 1, -0.5f, 0},
        {MAGIC_BURST, 0, 0, 0},
    };
    for (const Row& r : rows) {
        Magic_Reset();
        ASSERT_TRUE(MagicManager::Spawn(20, r.type, -1, -1, 20, 20, r.param, 5, SIDE_ENEMY, 0, 0));
        // After Magic_Reset the first spawn takes slot 0, so the test can read the effect there.
        // The tests below rely on the same order.
        MagicManager::move();
        EXPECT_NEAR(MagicPool[0].x - 20, r.dx, 1e-4) << "type " << r.type << " param " << r.param;
        EXPECT_NEAR(MagicPool[0].y - 20, r.dy, 1e-4) << "type " << r.type << " param " << r.param;
        EXPECT_EQ(MagicPool[0].life, 19);
    }
    // An effect leaving the map ends.
    Magic_Reset();
    // The arrow stands at x = 0 and flies left, so one move takes it off the map. Its life must
    // drop to 0 at once although 19 ticks would remain.
    ASSERT_TRUE(MagicManager::Spawn(20, MAGIC_ARROW, -1, -1, 0, 5, 1, 5, SIDE_ENEMY, 0, 0));
    MagicManager::move();
    EXPECT_EQ(MagicPool[0].life, 0);
    // The falling arc comes down to the ground at the end of its life.
    Magic_Reset();
    ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_FALLINGARC, -1, -1, 20, 20, 0, 150, SIDE_ENEMY, 0, 0));
    const Magic& arc = MagicPool[0];
    // The launch may give the arc a longer life than the 40 asked for, so the height is worked out
    // from the actual life. For a life of 40 it is 40 * 40 * 0.025 = 40.
    EXPECT_GE(arc.life, 40);
    EXPECT_FLOAT_EQ(arc.z, float(arc.life) * float(arc.life) * 0.025f);
    while (arc.life > 0) {
        const float z = arc.z;
        MagicManager::move();
        EXPECT_LE(arc.z, z);
    }
    // The bound grows with the starting life because that may exceed 40; for exactly 40 it is 2
    // cells.
    EXPECT_LT(arc.z, 0.05f * float(arc.startLife)) << "near the ground at the end";
}

TEST_F(Effects, AMissileThatLivesOutLeavesASmallBurst) {
    // Unit 5 is a living owner for the missile, placed far from its flight so that nothing is hit
    // on the way.
    Place(5, 40, 40, SIDE_ENEMY, SIDE_PLAYER);
    ASSERT_TRUE(MagicManager::Spawn(3, MAGIC_MISSILE, 5, -1, 20, 20, 3, 10, SIDE_ENEMY, 0, 0));
    MagicManager::move();
    EXPECT_EQ(LiveOfType(MAGIC_SMALLBURST), 0);
    // The life runs 3, 2, 1, and the burst appears in the move that brings it to 1, one move
    // before the missile itself ends.
    MagicManager::move();
    ASSERT_EQ(LiveOfType(MAGIC_SMALLBURST), 1);
    // Slot 0 is still held by the missile, so the burst lands in slot 1. It takes over power,
    // owner and side, and stands where two steps of 0.5 have brought the missile: 20 + 1 = 21.
    const Magic& b = MagicPool[1];
    EXPECT_EQ(b.life, 4);
    EXPECT_EQ(b.power, 10);
    EXPECT_EQ(b.owner, 5);
    EXPECT_EQ(b.side, SIDE_ENEMY);
    EXPECT_FLOAT_EQ(b.x, 21);
    // The third move ends the missile. The count of bursts stays at 1, so running out does not
    // leave a second one.
    MagicManager::move();
    EXPECT_EQ(LiveOfType(MAGIC_MISSILE), 0);
    EXPECT_EQ(LiveOfType(MAGIC_SMALLBURST), 1);
    // The owner reference must go as soon as the caster starts to fall; otherwise the burst could
    // later credit whichever unit takes over that slot. The burst itself lives on.
    TeamManeger::GetHitoSlot(5)->iState |= HITO_DEATHDELAY;
    MagicManager::move();
    EXPECT_EQ(MagicPool[1].owner, -1) << "a fallen caster is forgotten";
}

TEST_F(Effects, AMissileHitIsConsumedAndBursts) {
    ASSERT_TRUE(MagicManager::Spawn(30, MAGIC_MISSILE, 5, -1, 20, 20, 3, 10, SIDE_ENEMY, 0, 0));
    const int script[] = {99};
    Script(script);
    int attacker = -1, dir = 4;
    // The damage is (10 - 4) * 4 = 24, with the defence of 4 taken off the power first. The
    // direction returned is the missile's own parameter, 3.
    EXPECT_EQ(MagicManager::HitCheck(20, 20, 2, SIDE_PLAYER, 0, 4, 0, 0, 1, 0, 0, 2, &attacker, &dir), 24);
    EXPECT_EQ(attacker, 5);
    EXPECT_EQ(dir, 3);
    EXPECT_EQ(MagicPool[0].life, 0);
    EXPECT_EQ(LiveOfType(MAGIC_SMALLBURST), 1);
}

// Three units share one cell, so a burst started per unit hit would show up as three bursts
// instead of one.
TEST_F(Effects, TheFallingArcLandsWithOneBurst) {
    for (int i = 0; i < 3; ++i)
        Place(i, 20, 20, SIDE_PLAYER, SIDE_ENEMY);
    ASSERT_TRUE(MagicManager::Spawn(10, MAGIC_FALLINGARC, 9, -1, 20, 20, 0, 150, SIDE_ENEMY, 0, 0));
    Magic& arc = MagicPool[0];
    int hits = 0;
    // The loop stops at life 1, so the last pass checks the units in the landing frame, before the
    // arc is gone. Hits are added up over the whole fall, so a hit in the air would push the sum
    // above 3.
    while (arc.life > 1) {
        MagicManager::move();
        for (int i = 0; i < 3; ++i)
            hits += TeamManeger::GetHitoSlot(i)->CheckHit();
    }
    EXPECT_EQ(LiveOfType(MAGIC_BURST), 1) << "one landing burst, whatever the units under it";
    for (const Magic& m : MagicPool)
        if (m.life > 0 && m.type == MAGIC_BURST) {
            EXPECT_EQ(m.frame, 3);
        }
    EXPECT_EQ(hits, 3) << "each unit is hit once in the landing frame";
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(TeamManeger::GetHitoSlot(i)->HP, 100);
}

TEST_F(Effects, TheBigBurstDamagesOnceAtFrameSeven) {
    Hito* foe = Place(1, 30, 30, SIDE_ENEMY, SIDE_PLAYER);
    // With 5000 life the foe outlasts the blast, so a second damage frame would still show as
    // another drop.
    foe->HP = foe->iMaxHP = 5000;
    ASSERT_TRUE(MagicManager::Cast(7, -1, -1, 30, 30, 0, SIDE_PLAYER, 0, 0, 0, false));
    ASSERT_TRUE(MagicManager::SpawnBurst(31, 31)); // harmless
    int drops = 0, last = foe->HP;
    for (int frame = 0; frame < 40 && MagicPool[0].life > 0; ++frame) {
        // The test steps the animation clock itself, because no game loop runs here to do it.
        ++g_AnimClock2;
        MagicManager::move();
        if (foe->HP != last) {
            ++drops;
            EXPECT_EQ(MagicPool[0].frame, 7);
            last = foe->HP;
            // The hit flash is cleared after a drop so that it cannot shield the unit from a later
            // one. Without this, counting a single drop would prove little.
            foe->iState &= ~HITO_HITFLASH;
        }
    }
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(MagicPool[0].life, 0) << "ends itself after frame 9";
    EXPECT_EQ(MagicPool[1].life, 0);
}

TEST_F(Effects, ArrowDefenceOfItemFiveAndFacingShields) {
    Hito* h = Place(0, 10, 10);
    h->ITEM = 5;
    // An arrow defence of 99 is above the arrow's power of 90, so nothing is left to take off.
    // CheckHit reports no hit, yet the arrow is spent.
    EXPECT_EQ(MagicManager::CalcYD(5, 3, 1), 99);
    ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_ARROW, 4, -1, 10, 10, 2, 90, SIDE_ENEMY, 0, 0));
    EXPECT_FALSE(h->CheckHit());
    EXPECT_EQ(h->HP, 100);
    EXPECT_EQ(MagicPool[0].life, 0) << "the arrow is used up";

    // Item 5 is taken away first, so the protection in this second half has to come from the flag
    // and the facing. Two rolls are scripted here, against one for an ordinary hit.
    h->ITEM = 0;
    h->iHmFlag2 = 0x08;
    h->DIR = 0; // facing an arrow flying down
    ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_ARROW, 4, -1, 10, 10, 2, 10, SIDE_ENEMY, 0, 0));
    const int script[] = {99, 1};
    Script(script);
    EXPECT_FALSE(h->CheckHit());
    EXPECT_EQ(h->HP, 100);
}

TEST_F(Effects, HitIntakeDamagesAndCredits) {
    Hito* shooter = Place(0, 10, 4, SIDE_ENEMY, SIDE_PLAYER);
    // The shooter's flag, group and level are set up for the credit: after the hit its experience
    // must read 1.
    shooter->iHmFlag2 = 0x40, shooter->iGroup = 3, shooter->LV = 10;
    Hito* h = Place(1, 10, 10);
    h->YD = 5;
    ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_ARROW, 0, -1, 10, 10, 2, 20, SIDE_ENEMY, 0, 0));
    const int script[] = {99};
    Script(script);
    EXPECT_TRUE(h->CheckHit());
    // (20 - 5) * 4 = 60 is taken from 100, leaving 40.
    EXPECT_EQ(h->HP, 40);
    EXPECT_EQ(h->iTarget, 0);
    EXPECT_EQ(h->iHitDir, 2);
    EXPECT_NE(h->iMove & 0x1000, 0u);
    EXPECT_EQ(shooter->iExp, 1);

    // Under a hits-ignored bonus the unit is marked as hit but keeps its life.
    h->iState &= ~HITO_HITFLASH;
    h->iBuff = 2;
    ASSERT_TRUE(MagicManager::Spawn(40, MAGIC_ARROW, 0, -1, 10, 10, 2, 20, SIDE_ENEMY, 0, 0));
    EXPECT_TRUE(h->CheckHit());
    EXPECT_EQ(h->HP, 40);
    EXPECT_NE(h->iMove & 0x1000, 0u);
}

TEST_F(Effects, PathsMarkTheTargetUnlessTooLong) {
    Hito* c = Place(0, 5, 5, SIDE_PLAYER, SIDE_ENEMY);
    Hito* t = Place(1, 15, 9, SIDE_ENEMY, SIDE_PLAYER);
    // Nothing is drawn in this test, so the on-screen flag is set by hand for the target to be
    // eligible. The area and weakening tests do the same.
    t->iState |= HITO_ONSCREEN;
    ASSERT_TRUE(MagicManager::PathShot(0, c->f_X, c->f_Y, SIDE_PLAYER, 10));
    // The path shot strikes with one and a half times the power: 10 * 3 / 2 = 15, times 4 is 60,
    // leaving 40.
    EXPECT_EQ(t->HP, 100 - (10 * 3 / 2) * 4);
    EXPECT_EQ(t->iMarkTime, 128);
    // The path counts steps along both axes: 10 across from 5 to 15 and 4 down from 5 to 9 make
    // 14.
    EXPECT_EQ(MagicPool[0].pathLen, 14);
    EXPECT_NE(t->iMove & 0x1000, 0u);

    // From (5, 5) to (50, 50) the same count gives 45 + 45 = 90, far over the limit. A dropped
    // path must also leave the target unmarked.
    Place(2, 50, 50, SIDE_ENEMY, SIDE_PLAYER);
    Magic m;
    m.MakePath(0, 2);
    EXPECT_EQ(m.pathLen, 0) << "a path of 39 cells or more is dropped";
    EXPECT_EQ(TeamManeger::GetHitoSlot(2)->iMarkTime, 0);
}

TEST_F(Effects, AreaStatusAndBonusChooseBySide) {
    Hito* foe = Place(0, 10, 10, SIDE_ENEMY, SIDE_PLAYER);
    Hito* friendUnit = Place(1, 12, 10, SIDE_PLAYER, SIDE_ENEMY);
    foe->iState |= HITO_ONSCREEN;
    friendUnit->iState |= HITO_ONSCREEN;
    // Both units stand inside the area, so the side passed in decides who is affected: the foe
    // gets the status and the friend stays as it was.
    EXPECT_TRUE(MagicManager::AreaStatus(-1, 10, 10, 30, 2, 500, 0, -1, SIDE_PLAYER, 1, 100));
    EXPECT_EQ(foe->iStatus, 2);
    EXPECT_EQ(foe->iStatusTime, 500);
    EXPECT_EQ(friendUnit->iStatus, 0);
    EXPECT_FALSE(MagicManager::AreaStatus(-1, 10, 10, 30, 2, 500, 0, -1, SIDE_PLAYER, 1, 100))
        << "a unit of the area already carries a status";

    // A bonus chooses the other way round from a status: the caster's own side receives it and the
    // foe is left out.
    EXPECT_TRUE(MagicManager::Cast(16, -1, -1, 10, 10, 0, SIDE_PLAYER, 0, 70, 0, false));
    EXPECT_EQ(friendUnit->iBuff, 4);
    EXPECT_EQ(friendUnit->iBuffVal, 10);
    EXPECT_GE(friendUnit->iBuffTime, 1000);
    EXPECT_EQ(foe->iBuff, 0);
    EXPECT_FALSE(MagicManager::Cast(16, -1, -1, 10, 10, 0, SIDE_PLAYER, 0, 99, 0, false)) << "unknown code";
}

// An effectType of -1 marks rows that must refuse and launch nothing. Actions 12 and 22 refuse
// here because their conditions are not met; both are tried again below.
TEST_F(Effects, SpecialActions) {
    struct Row {
        int type, code;
        bool result;
        int effectType, count;
    };
    const Row rows[] = {
        {1, 0, true, MAGIC_ARROW, 1},   {2, 0, true, MAGIC_SMALLBURST, 1},
        {3, 0, true, MAGIC_MISSILE, 1}, {4, 0, true, MAGIC_MISSILE4, 1},
        {5, 0, true, MAGIC_BURST, 1},   {7, 0, true, MAGIC_BIGBURST, 1},
        {8, 0, true, MAGIC_MISSILE, 8}, {17, 0, true, MAGIC_HOMING, 1},
        {21, 0, true, MAGIC_SPIRAL, 8}, {24, 0, true, MAGIC_FALLINGARC, 16},
        {15, 99, false, -1, 0},         {16, 99, false, -1, 0},
        {12, 0, false, -1, 0},          {22, 0, false, -1, 0},
        {25, 0, false, -1, 0},
    };
    for (const Row& r : rows) {
        // Fresh is used instead of Magic_Reset because a cast changes the caster too, and one row
        // must not pass its state on to the next.
        Fresh();
        Hito* c = Place(0, 20, 20);
        c->CHN = 1;
        EXPECT_EQ(MagicManager::Cast(r.type, 0, -1, 20, 20, 3, SIDE_PLAYER, 10, r.code, 0, false), r.result)
            << "action " << r.type;
        EXPECT_EQ(r.effectType >= 0 ? LiveOfType(r.effectType) : 0, r.count) << "action " << r.type;
        // Actions that launch 8 or 16 effects have to name the caster as owner in all of them.
        for (const Magic& m : MagicPool)
            EXPECT_TRUE(m.life == 0 || m.owner == 0) << "action " << r.type;
    }
    // The arrow starts beside the caster by its facing and carries power + 10.
    Fresh();
    Place(0, 20, 20);
    ASSERT_TRUE(MagicManager::Cast(1, 0, -1, 20, 20, 3, SIDE_PLAYER, 10, 0, 0, false));
    // The caster at (20, 20) faces right, so the arrow starts two cells to the right and one down,
    // at (22, 21).
    EXPECT_FLOAT_EQ(MagicPool[0].x, 22);
    EXPECT_FLOAT_EQ(MagicPool[0].y, 21);
    EXPECT_EQ(MagicPool[0].power, 20);
    // Action 22 needs two blows taken in the last team step; action 12 without the story choice says so.
    TeamManeger::GetHitoSlot(0)->iMeleePrev = 2;
    EXPECT_TRUE(MagicManager::Cast(22, 0, -1, 20, 20, 3, SIDE_PLAYER, 10, 0, 0, false));
    EXPECT_FALSE(MagicManager::Cast(12, 0, -1, 20, 20, 3, SIDE_PLAYER, 10, 0, 0, false));
    EXPECT_EQ(NoticeCode, NOTICE_NOHELP);
    // Weakening gives the caster's foes a negative bonus.
    Hito* foe = Place(1, 24, 20, SIDE_ENEMY, SIDE_PLAYER);
    foe->iState |= HITO_ONSCREEN;
    const int script[] = {0, 0, 0};
    Script(script);
    EXPECT_TRUE(MagicManager::Cast(15, 0, -1, 20, 20, 3, SIDE_PLAYER, 10, 64, 0, false));
    EXPECT_EQ(foe->iBuff, 4);
    // The same kind of bonus as the strengthening one, 4, is used with its sign turned: -10
    // instead of 10.
    EXPECT_EQ(foe->iBuffVal, -10);
    EXPECT_EQ(foe->iBuffTime, 500);
}

// ---- attacks, skills and items ----

TEST_F(Effects, AttackTypes) {
    Hito* h = Place(0, 10, 10);
    // GetAttackType is the base type with the unit's status applied, so the two calls differ only
    // while a status such as poison is set.
    h->iHmFlag2 = 0x40;
    EXPECT_EQ(h->GetAttackType(), 1);
    h->iStatus = 1; // poisoned: no attack in the unit step, the player's attack still shoots
    EXPECT_EQ(h->GetAttackType(), -1);
    EXPECT_EQ(h->GetBaseAttackType(), 1);
    h->iStatus = 0;
    h->iHmFlag2 = 0x80;
    EXPECT_EQ(h->GetAttackType(), 3);
    // The flag 0x80 is still set, so this shows that CHN 90 wins over the flag's type 3.
    h->CHN = 90;
    EXPECT_EQ(h->GetAttackType(), 23);
    h->CHN = 74, h->iHmFlag2 = 0;
    EXPECT_EQ(h->GetBaseAttackType(), 2);
    h->ITEM = 10; // a weapon of kind 1
    // A carried weapon replaces the type from CHN and flags. It is no usable item, so GetItemUse
    // answers -1, which stands for none.
    EXPECT_EQ(h->GetAttackType(), Item_GetEffect(10));
    EXPECT_EQ(h->GetItemUse(), -1);
    h->ITEM = 12;
    EXPECT_EQ(h->GetItemUse(), 105);
    EXPECT_EQ(h->GetItemKind25(), 5);
    EXPECT_EQ(h->GetItemKind2(), -1);
}

TEST_F(Effects, LaunchCostsAndTheBowFallback) {
    Hito* h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY);
    h->CHN = 1;
    // Action 7 costs 200 fatigue. 990 + 200 would be 1190, and the value is held at the limit of
    // 1000.
    h->iFatigue = 990;
    ASSERT_TRUE(h->LaunchAction(7, 20, 20, false));
    EXPECT_EQ(h->iFatigue, 1000);
    EXPECT_EQ(h->iCoolDown, 200);

    Magic_Reset();
    h->iFatigue = 0, h->iCoolDown = 0, h->iHmFlag2 = 0x40, h->ITEM = 0;
    // Attack returns the cool-down it started, and 0 when it started nothing. Flag 0x40 gives
    // action 1, whose launch costs 80.
    EXPECT_EQ(h->Attack(true), 80);
    EXPECT_EQ(h->iStrike, 8);
    EXPECT_EQ(LiveOfType(MAGIC_ARROW), 1);

    FillPool(); // the launch fails: the plain arrow's cool-down
    // The cool-down is cleared by hand before each further attack; left running, it would make
    // Attack return 0 for that reason alone.
    h->iCoolDown = 0, h->iStrike = 0;
    EXPECT_EQ(h->Attack(true), 20);
    // Item 15 halves the bow's fallback from 20 to 10, just as it halves the cool-down of a
    // launched arrow.
    h->iCoolDown = 0, h->ITEM = 15;
    EXPECT_EQ(h->Attack(true), 10);
    h->iCoolDown = 0, h->iHmFlag2 = 0x80;
    EXPECT_EQ(h->Attack(true), 30);
    h->iCoolDown = 5;
    EXPECT_EQ(h->Attack(true), 0) << "a running cool-down starts nothing";
    EXPECT_EQ(h->iCoolDown, 5);
}

TEST_F(Effects, ARefusedLandingIsNoSkill) {
    Hito* h = Place(0, 10, 10);
    h->CHN = 68;
    // The blocked cell is (10, 11), one below the target (10, 10). The landing test therefore has
    // to look at more than the target cell itself.
    mapatrdata[10 + 11 * 64] = 0x80;
    InputUsed = 0;
    EXPECT_FALSE(h->UseSkill(10, 10));
    EXPECT_EQ(NoticeCode, NOTICE_CANNOTLAND);
    EXPECT_EQ(NoticeTimer, 8);
    EXPECT_EQ(InputUsed, 1);
    // The refusal must cost nothing: no use is counted and no cool-down starts, so the player can
    // try another place at once.
    EXPECT_EQ(h->Attack(false), 0);
    EXPECT_EQ(h->iSkillUses, 0);
    EXPECT_EQ(h->iCoolDown, 0);
    // InputUsed is a global that outlives the test, so it is cleared for the next one.
    InputUsed = 0;
}

TEST_F(Effects, ItemUseFromTheWindow) {
    Hito* h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // A refused item returns -1 and stays in the unit's hand; a used one returns 1 and is removed.
    // The potion and the stimulant are both tried in the two states.
    h->ITEM = 55; // potion at full life: refused and kept
    EXPECT_EQ(h->UseItem(), -1);
    EXPECT_EQ(h->ITEM, 55);
    EXPECT_EQ(NoticeCode, NOTICE_NOTNEEDED);
    EXPECT_EQ(NoticeTimer, 16);
    h->HP = 50;
    EXPECT_EQ(h->UseItem(), 1);
    EXPECT_EQ(h->ITEM, 0);
    EXPECT_EQ(h->iPotionTime, 100);
    EXPECT_GE(h->iShout, 155);

    h->ITEM = 52; // stimulant at fatigue 0: refused
    EXPECT_EQ(h->UseItem(), -1);
    EXPECT_EQ(h->ITEM, 52);
    h->iFatigue = 300;
    EXPECT_EQ(h->UseItem(), 1);
    EXPECT_EQ(h->iStimTime, 600);

    // Item 75 strengthens the player teams and is used up.
    MyTeam = 0;
    h->ITEM = 75, h->LV = 5;
    EXPECT_EQ(h->UseItem(), 1);
    EXPECT_EQ(h->LV, 6);
    // Whether the item goes is read from the item table, so a changed table entry does not break
    // this check.
    EXPECT_EQ(h->ITEM, Item_IsConsumable(75) ? 0 : 75);
    EXPECT_EQ(h->iCoolDown, 0) << "action 20 has no cool-down";

    // An action item whose action cannot start is kept and reports failure.
    int item = -1;
    // Picks the first item of kind 4 or 6 whose action is on the short list, so the test is not
    // tied to an item number. A full pool then makes the action fail.
    for (int k = 1; k < ITEM_MAX && item < 0; ++k) {
        const int kind = Item_GetKind(k), e = Item_GetEffect(k);
        if ((kind == 4 || kind == 6) && (e == 0 || e == 1 || e == 3 || e == 4 || e == 5 || e == 7 || e == 17))
            item = k;
    }
    // Without this, a failed search would put -1 into ITEM and the checks below would say nothing.
    ASSERT_GE(item, 0);
    FillPool();
    NoticeTimer = 0;
    h->ITEM = item;
    EXPECT_EQ(h->UseItem(), -1);
    EXPECT_EQ(h->ITEM, item);
    EXPECT_EQ(NoticeCode, NOTICE_CANNOTUSE);
}

TEST_F(Effects, TheBigBurstFlashesAndShakesWhenDrawn) {
    // Flash and shake are globals shared with other tests, so they are saved here and put back at
    // the end.
    const int flash[4] = {FlashOutLevel, FlashInLevel, FlashOutStep, FlashInStep};
    const uint32_t colour = FlashColor;
    const int shake[3] = {g_ShakeAmp, g_ShakeLen, g_ShakeCount};
    FlashOutLevel = 0;
    g_ShakeCount = 0;
    ASSERT_TRUE(MagicManager::SpawnBurst(20, 20));
    // The frame is set directly, so a single paint shows what that frame triggers: the flash at 6
    // and the shake at 8.
    MagicPool[0].frame = 6;
    MagicManager::paint();
    EXPECT_EQ(FlashOutLevel, 255);
    EXPECT_EQ(FlashInLevel, 255);
    EXPECT_EQ(FlashOutStep, 32);
    EXPECT_EQ(FlashColor, 0xFFFFFFu);
    MagicPool[0].frame = 8;
    MagicManager::paint();
    EXPECT_EQ(g_ShakeAmp, 7);
    EXPECT_EQ(g_ShakeLen, 95);
    EXPECT_EQ(g_ShakeCount, 95);
    FlashOutLevel = flash[0], FlashInLevel = flash[1], FlashOutStep = flash[2], FlashInStep = flash[3];
    FlashColor = colour;
    g_ShakeAmp = shake[0], g_ShakeLen = shake[1], g_ShakeCount = shake[2];
}

// ---- a long battle ----

TEST_F(Effects, FiftyAgainstFiftyForTwentyThousandTicks) {
    Battle_Build();
    int most = 0;
    for (int tick = 0; tick < 20000; ++tick) {
        Battle_Tick(tick);
        int live = 0;
        for (int k = 0; k < MAGIC_MAX; ++k) {
            const Magic& m = MagicPool[k];
            if (m.life <= 0) continue;
            ++live;
            // A unit named by an effect is live or falling this tick, never a freed or reused slot.
            for (int ref : {m.owner, m.target}) {
                // -1 means no unit, so the valid range runs from -1 to HITO_MAX - 1.
                ASSERT_GE(ref, -1);
                ASSERT_LT(ref, HITO_MAX);
                // The test for ref >= 0 keeps -1 from being used as a slot number; no unit counts
                // as not freed.
                const uint32_t freed = ref >= 0 ? TeamManeger::GetHitoSlot(ref)->iState & HITO_FREE : 0u;
                ASSERT_EQ(freed, 0u) << "tick " << tick;
            }
            ASSERT_LE(m.life, 200) << "tick " << tick;
        }
        most = std::max(most, live);
        for (int i = 0; i < HITO_MAX; ++i) {
            const Hito* h = TeamManeger::GetHitoSlot(i);
            // A free slot may hold leftover values from an earlier unit, so the limits below apply
            // to units in use.
            if (h->iState & HITO_FREE) continue;
            ASSERT_GE(h->HP, 0) << "tick " << tick << " unit " << i;
            ASSERT_LE(h->HP, h->iMaxHP) << "tick " << tick << " unit " << i;
            ASSERT_GE(h->iFatigue, 0);
            ASSERT_LE(h->iFatigue, 1000);
            // The position is the upper left corner of a unit two cells wide and high, so the
            // largest allowed value is two below the map's edge.
            ASSERT_TRUE(h->f_X >= MapLeft && h->f_X <= MapRight - 2 && h->f_Y >= MapTop &&
                        h->f_Y <= MapBottom - 2)
                << "tick " << tick << " unit " << i;
            ASSERT_GE(h->iTarget, -1);
            ASSERT_LT(h->iTarget, HITO_MAX);
        }
    }
    // The two totals guard against an idle battle, in which the limits above would hold without
    // being put to the test.
    EXPECT_GT(Battle_Returns(), 100) << "units fell and came back";
    EXPECT_GT(most, 10) << "effects flew";
}

// The seeded field of the unit step: 50 chasing 50 with the pool stepped every tick.
TEST(HarnessBattle, EffectsAndFallsWithTheInvariantsHolding) {
    FieldHarness field;
    field.Build(FieldMapKind::Open, FieldScenario::Chase, 20261219, 100);
    int most = 0, falls = 0;
    // Remembers per slot whether the unit was falling in the previous tick.
    bool dying[HITO_MAX] = {};
    for (int tick = 0; tick < 20000; ++tick) {
        field.Tick();
        const std::string why = field.Check();
        ASSERT_TRUE(why.empty()) << why;
        int live = 0;
        for (const Magic& m : MagicPool)
            live += m.life > 0;
        most = std::max(most, live);
        for (int i = 0; i < HITO_MAX; ++i) {
            const bool d = (TeamManeger::GetHitoSlot(i)->iState & 0x07) != 0;
            // Counts the change from standing to falling, so a unit that stays in the falling
            // state for 30 ticks adds 1 and not 30.
            falls += d && !dying[i];
            dying[i] = d;
        }
    }
    EXPECT_LE(most, MAGIC_MAX);
    RecordProperty("most_effects", most);
    RecordProperty("falls", falls);
    EXPECT_GT(falls, 0) << "units fell";
    EXPECT_GT(most, 0) << "effects flew";
    FieldHarness::Reset();
}

// ---- the effect sheet ----

class EffectSheet : public ::testing::Test {
  protected:
    std::filesystem::path oldCwd;
    void SetUp() override {
        // Saved before the assertion below, because TearDown runs even when SetUp fails and needs
        // a valid folder to return to.
        oldCwd = std::filesystem::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        // The sheet is loaded by a relative path, so the working folder has to be the data folder
        // of the build.
        std::filesystem::current_path(std::filesystem::path(build) / "data");
        Magic_Reset();
    }
    void TearDown() override {
        Magic_Reset();
        g_AnimClock2 = 0;
        std::filesystem::current_path(oldCwd);
    }
};

TEST_F(EffectSheet, EveryCellTheCodeDrawsHoldsSomething) {
    // Cells the effects choose over every frame, direction and clock value.
    std::set<std::tuple<int, int, int, int>> cells;
    const int types[] = {MAGIC_ARROW,  MAGIC_SMALLBURST, MAGIC_MISSILE,   MAGIC_MISSILE4,
                         MAGIC_BURST,  MAGIC_LOOPBURST,  MAGIC_BIGBURST,  MAGIC_HOMING,
                         MAGIC_SPIRAL, MAGIC_MISSILE23,  MAGIC_FALLINGARC};
    for (int type : types)
        for (int param = 0; param < 8; ++param)
            for (int frame = 0; frame <= (type == MAGIC_SMALLBURST ? 5 : 9); ++frame)
                for (int clock = 0; clock < 8; ++clock) {
                    Magic m;
                    // The clock has to be set before Launch, which chooses the cell to draw from
                    // it.
                    g_AnimClock2 = clock;
                    // Launching a local object keeps the pool out of it, so its size does not
                    // limit the thousands of combinations. The set keeps one copy of equal cells.
                    m.Launch(50, type, -1, -1, 5, 5, param, 0, SIDE_ENEMY, 0, frame);
                    cells.insert({int(m.u), int(m.v), int(m.w), int(m.h)});
                }
    // Cells the painters name: path glyphs, the arc's shadow and landing body, status marks.
    for (int g = 0; g < 32; ++g)
        cells.insert({g * 16, 0, 16, 16});
    cells.insert({574, 96, 32, 16});
    cells.insert({576, 208, 32, 32});
    for (int h = 0; h < 8; ++h) {
        // Bodies 0 to 4 lie in the row at v = 16 and 5 to 7 in the row at v = 64, each as two
        // cells of 48 side by side. For h = 6, u is (6 - 5) * 96 = 96 and v is 64, so the cells
        // start at 96 and 144.
        const int u = (h > 4 ? h - 5 : h) * 96, v = h > 4 ? 64 : 16;
        cells.insert({u, v, 48, 48});
        cells.insert({u + 48, v, 48, 48});
    }
    GfxTexture* tex = nullptr;
    const TexSize size = LoadTexture(&tex, "VLM_UI/magic2.bmp");
    ASSERT_NE(tex, nullptr);
    const int w = int(size.x), hgt = int(size.y);
    const uint32_t* t = GfxLockTexture(tex);
    for (const auto& [u, v, cw, ch] : cells) {
        // Both bounds are asserted before the pixels are read; a cell reaching over the edge would
        // otherwise index outside the locked texture.
        ASSERT_LE(u + cw, w);
        ASSERT_LE(v + ch, hgt);
        int n = 0;
        for (int y = v; y < v + ch; ++y)
            for (int x = u; x < u + cw; ++x)
                n += (t[size_t(y) * size_t(w) + size_t(x)] >> 24) >= 8;
        // n counts pixels whose top byte, the alpha, is at least 8. More than a twelfth of the
        // cell must be visible: over 21 of 256 pixels for 16 x 16, over 192 of 2304 for 48 x 48.
        EXPECT_GT(n, cw * ch / 12) << "cell (" << u << ", " << v << ") " << cw << " x " << ch;
    }
    GfxUnlockTexture(tex, 0, 0, 0, 0);
    GfxReleaseTexture(tex);
    // Guards the loop above, which would pass without checking much if the effects chose just a
    // few cells.
    EXPECT_GE(cells.size(), 100u);
}

// Effects drawn through the real renderer on a headless display; the frame is also written as PNG.
TEST(EffectPaint, EffectsShowOnTheFrame) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    RenderDisplay display(1280, 960);
    ASSERT_TRUE(display.Ok());
    InitScreenSize(1280, 960);
    std::snprintf(g_szDataDir, sizeof g_szDataDir, "%s/data", build);
    ASSERT_EQ(LaodSysBMP_TEXTURE(UI_SLOT_MAGIC, "magic2"), 1);
    // The values are restored by index at the end, so the order of this list and of those
    // assignments must stay the same.
    const int saved[] = {MapLeft, MapTop, MapRight, MapBottom, MapTilesW, MapTilesH, ScrollX, ScrollY};
    MapLeft = MapTop = 0;
    // The map needs its size before the first Spawn, since a position off the map is refused.
    MapRight = MapTilesW = MapBottom = MapTilesH = 64;
    ScrollX = ScrollY = 0;
    Magic_Reset();
    for (int d = 0; d < 4; ++d)
        MagicManager::Spawn(40, MAGIC_ARROW, -1, -1, 4.0f + 2 * d, 4, d, 5, SIDE_ENEMY, 0, 0);
    for (int d = 0; d < 8; ++d)
        MagicManager::Spawn(30, MAGIC_MISSILE, -1, -1, 4.0f + 3 * d, 8, d, 5, SIDE_ENEMY, 0, 0);
    MagicManager::Spawn(16, MAGIC_BURST, -1, -1, 6, 13, 0, 10, SIDE_ENEMY, 0, 4);
    MagicManager::Spawn(4, MAGIC_SMALLBURST, -1, -1, 12, 13, 0, 10, SIDE_ENEMY, 0, 2);
    MagicManager::Spawn(30, MAGIC_HOMING, -1, -1, 18, 13, 3, 10, SIDE_ENEMY, 0, 0);
    MagicManager::Spawn(30, MAGIC_SPIRAL, -1, -1, 22, 13, 0, 10, SIDE_ENEMY, 0, 0);
    MagicManager::Spawn(40, MAGIC_FALLINGARC, -1, -1, 28, 16, 0, 150, SIDE_ENEMY, 0, 0);
    MagicManager::Spawn(100, MAGIC_BIGBURST, -1, -1, 12, 26, 0, 0, SIDE_NEUTRAL, 0, 3);
    // The clear colour has channels of 16, 32 and 16, far below the 120 asked for below, so the
    // background adds nothing to the bright count.
    DisplayClear(0xFF102010u);
    ASSERT_EQ(DisplayBeginScene(), DISPLAY_OK);
    MagicManager::paint();
    GfxFlush();
    DisplayEndScene();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(DisplayReadPixels(&px, &w, &h));
    int bright = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        bright += px[i] > 120 || px[i + 1] > 120 || px[i + 2] > 120;
    EXPECT_GT(bright, 5000) << "the effects are drawn";
    EXPECT_TRUE(SaveScreenshotPng((std::string(build) + "/effects_screen.png").c_str()));
    Magic_Reset();
    // Done while the display still exists: it is a local object and is destroyed when the test
    // returns.
    ReleaseAllTextures();
    MapLeft = saved[0], MapTop = saved[1], MapRight = saved[2], MapBottom = saved[3];
    MapTilesW = saved[4], MapTilesH = saved[5], ScrollX = saved[6], ScrollY = saved[7];
}

} // namespace

namespace {

// Every row of the two cost tables: cool-down and fatigue of a launched action, fatigue and cool-down of
// a hero skill.
TEST(ActionCosts, EveryRowOfBothTables) {
    struct Row {
        int type, launchCool, launchFatigue, skillFatigue, skillCool;
    };
    // A launched action and a hero skill of the same type can differ widely: type 7 costs 200
    // fatigue when launched and 900 as a skill. Types -1 and 25 at the two ends cost nothing.
    const Row rows[] = {
        {-1, 0, 0, 0, 0},         {0, 120, 5, 20, 120},    {1, 80, 1, 0, 0},        {2, 80, 3, 0, 0},
        {3, 120, 2, 0, 120},      {4, 80, 3, 3, 80},       {5, 80, 4, 0, 0},        {6, 240, 3, 30, 240},
        {7, 200, 200, 900, 200},  {8, 80, 3, 0, 80},       {9, 160, 10, 60, 160},   {10, 200, 50, 50, 200},
        {11, 120, 50, 300, 120},  {12, 200, 100, 0, 0},    {13, 120, 50, 300, 120}, {14, 240, 20, 100, 240},
        {15, 240, 20, 380, 800},  {16, 240, 20, 380, 800}, {17, 120, 2, 0, 120},    {18, 0, 0, 0, 40},
        {19, 200, 100, 300, 200}, {20, 0, 0, 0, 0},        {21, 120, 0, 0, 120},    {22, 120, 50, 50, 120},
        {23, 40, 10, 10, 40},     {24, 40, 70, 70, 160},   {25, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(LaunchCost(r.type, 0).coolDown, r.launchCool);
        EXPECT_EQ(LaunchCost(r.type, 0).fatigue, r.launchFatigue);
        EXPECT_EQ(SkillCost(r.type).fatigue, r.skillFatigue);
        EXPECT_EQ(SkillCost(r.type).coolDown, r.skillCool);
    }
    // Item 15 halves the cool-down of action 1 from 80 to 40 and leaves action 2 at its 80.
    EXPECT_EQ(LaunchCost(1, 15).coolDown, 40);
    EXPECT_EQ(LaunchCost(2, 15).coolDown, 80);
}

// The hero's skill from the player's attack: cast, cost, cool-down and the count of uses; refused when
// the cost would use up the last stamina.
TEST_F(Effects, TheHerosSkillCastsAndPays) {
    Hito* h = Place(0, 10, 10);
    h->CHN = 0;
    h->iSkill = 1; // action type 4
    Control_Hito = 0;
    InputUsed = 0;
    // Type 4 as a skill costs 3 fatigue and a cool-down of 80, so Attack returns 80 and the
    // fatigue goes from 0 to 3.
    EXPECT_EQ(h->Attack(false), 80);
    EXPECT_EQ(h->iSkillUses, 1);
    EXPECT_EQ(h->iFatigue, 3);
    int live = 0;
    for (const Magic& m : MagicPool)
        live += m.life > 0;
    EXPECT_GT(live, 0);
    EXPECT_EQ(h->Attack(false), 0) << "the cool-down runs";
    EXPECT_EQ(h->iSkillUses, 1);

    // With the cool-down cleared, the refusal that follows can come from the stamina alone.
    h->iCoolDown = 0;
    h->iFatigue = 997; // 997 + 3 reaches 1000
    EXPECT_EQ(h->Attack(false), 0);
    EXPECT_EQ(NoticeCode, NOTICE_NOSTAMINA);
    EXPECT_EQ(NoticeTimer, 8);
    EXPECT_EQ(h->iFatigue, 997);
    EXPECT_EQ(h->iSkillUses, 1);
    // One point less makes the difference: 996 + 3 = 999 stays under 1000, so the skill is cast
    // and paid for.
    h->iFatigue = 996;
    EXPECT_EQ(h->Attack(false), 80);
    EXPECT_EQ(h->iFatigue, 999);
    EXPECT_EQ(h->iSkillUses, 2);
    Control_Hito = -1;
}

} // namespace
