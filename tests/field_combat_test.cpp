// Combat rules and growth: attack and defence values, the melee exchange with a scripted random source,
// deaths and their consequences, healing, level-ups and class changes.
#include "support/combat_fixture.h"

#include "game/item_table.h"
#include "game/world_tables.h"
#include "sequence/test_hooks.h"

#include <vector>

namespace {

using Combat = CombatFixture;

// Lists the ranges the code asked the scripted source for, in call order. Comparing it with an
// expected list checks both how many draws were made and what each was for.
std::vector<int> Draws() {
    std::vector<int> v;
    for (int k = 0; k < RandScriptDraws(); ++k)
        v.push_back(RandScriptRange(k));
    return v;
}

// A kind with the given bit in the given KindMapAttr column, or -1.
int KindWithBit(int column, int bit) {
    for (int k = 0; k < CHARA_COUNT; ++k)
        if (TeamManeger::MapKind_Bit(k, column, bit)) return k;
    // Callers assert that the result is not negative before they use it as a kind.
    return -1;
}

TEST_F(Combat, AttackAndDefenceValues) {
    // The roll values are a quarter of the full ones, rounded down: AR 40 gives 10 and 50 gives
    // 12, DR 60 gives 15 and 30 gives 7.
    struct Row {
        const char* what;
        int chn, item, skill, buff, buffVal, fatigue;
        uint32_t hmFlag2;
        int at, calcAR, hitAR, calcDF, calcDR, evasionDR;
    };
    const int i7 = 7; // an item with attack and defence values
    // iBuff chooses the value that iBuffVal changes: 4 is AT (20 - 50 is cut to 0), 5 is AR (40 -
    // 90 is raised to 1, whose quarter is 0), 6 is DF (30 to 35, with DR left at 60). Class 79
    // with bit 0x8000 adds 10 to all four values, class 82 only to DF and DR. Skills need bit
    // 0x2000 and add 10 to one value.
    const Row rows[] = {
        {"plain", 1, 0, 0, 0, 0, 0, 0, 20, 40, 10, 30, 60, 15},
        {"AT bonus cut at 0", 1, 0, 0, 4, -50, 0, 0, 0, 40, 10, 30, 60, 15},
        {"AR bonus, floor 1", 1, 0, 0, 5, -90, 0, 0, 20, 1, 0, 30, 60, 15},
        {"DF and DR bonus", 1, 0, 0, 6, 5, 0, 0, 20, 40, 10, 35, 60, 15},
        {"stamina halves DF and DR", 1, 0, 0, 0, 0, 500, 0, 20, 40, 10, 15, 30, 7},
        {"hero class 79", 79, 0, 0, 0, 0, 0, 0x8000, 30, 50, 12, 40, 70, 17},
        {"hero class 82 defends", 82, 0, 0, 0, 0, 0, 0x8000, 20, 40, 10, 40, 70, 17},
        {"class 79 without the costume bit", 79, 0, 0, 0, 0, 0, 0, 20, 40, 10, 30, 60, 15},
        {"skill 1 (AT)", 1, 0, 1, 0, 0, 0, 0x2000, 30, 40, 10, 30, 60, 15},
        {"skill 4 (DR)", 1, 0, 4, 0, 0, 0, 0x2000, 20, 40, 10, 30, 70, 17},
        {"item", 1, i7, 0, 0, 0, 0, 0, 20 + Item_GetAT(i7), std::max(1, 40 + Item_GetAR(i7)),
         std::max(1, 40 + Item_GetAR(i7)) / 4, 30 + Item_GetDF(i7), 60 + Item_GetDR(i7),
         (60 + Item_GetDR(i7)) / 4},
    };
    for (const Row& r : rows) {
        Hito* h = Place(0, 10, 10);
        // Slot 0 is used again for each row, so every field the calculation depends on is written,
        // zeros included.
        h->CHN = r.chn, h->ITEM = r.item, h->iSkill = r.skill, h->iBuff = r.buff, h->iBuffVal = r.buffVal;
        h->iFatigue = r.fatigue, h->iHmFlag2 = r.hmFlag2;
        h->AT = 20, h->AR = 40, h->DF = 30, h->DR = 60;
        // The call returns the hit value and leaves the rest in the global AttackParam, so it has
        // to come before the checks that read it.
        EXPECT_EQ(TeamManeger::Hito_AttackCalc(0), r.hitAR) << r.what;
        EXPECT_EQ(AttackParam.AT, r.at) << r.what;
        EXPECT_EQ(AttackParam.CalcAT, r.at) << r.what;
        EXPECT_EQ(AttackParam.CalcAR, r.calcAR) << r.what;
        // The defence results come only through the global DefenceParam, which the next call
        // overwrites.
        TeamManeger::Hito_DefenceCalc(0);
        EXPECT_EQ(DefenceParam.DF, r.calcDF) << r.what;
        EXPECT_EQ(DefenceParam.CalcDF, r.calcDF) << r.what;
        EXPECT_EQ(DefenceParam.CalcDR, r.calcDR) << r.what;
        EXPECT_EQ(DefenceParam.DR, r.evasionDR) << r.what;
    }
    // The screen calculators leave out hero, skill, stamina and map rules.
    EXPECT_EQ(TeamManeger::Hito_CalcAT(0, 20, 4, -30), 0);
    // Kind 5 belongs to AR, so AT passes through unchanged.
    EXPECT_EQ(TeamManeger::Hito_CalcAT(0, 20, 5, -30), 20);
    // 2 - 30 is raised to 1, the lowest AR; AT and HR stop at 0 instead.
    EXPECT_EQ(TeamManeger::Hito_CalcAR(0, 2, 5, -30), 1);
    // Kind 7 is the DR bonus: 20 + 5 = 25.
    EXPECT_EQ(TeamManeger::Hito_CalcDR(0, 20, 7, 5), 25);
    EXPECT_EQ(TeamManeger::Hito_CalcHR(0, 3, -10), 0);
}

TEST_F(Combat, MapKindRulesNeedCoverAndTheMap) {
    const int kind = KindWithBit(4, 3); // DR halved on map 50
    ASSERT_GE(kind, 0);
    Hito* h = Place(0, 10, 10);
    h->CHN = kind, h->DR = 80;
    g_NowMap = 50;
    TeamManeger::Hito_DefenceCalc(0);
    EXPECT_EQ(DefenceParam.CalcDR, 80) << "open cell";
    // Bit 0x100 of iMode marks a unit in cover. The kind, the cover and the map must all agree
    // before DR drops from 80 to 40.
    h->iMode |= 0x100;
    TeamManeger::Hito_DefenceCalc(0);
    EXPECT_EQ(DefenceParam.CalcDR, 40) << "in cover";
    g_NowMap = 51;
    TeamManeger::Hito_DefenceCalc(0);
    EXPECT_EQ(DefenceParam.CalcDR, 80) << "another map";
    EXPECT_EQ(TeamManeger::MapKind_Bit(100, 0, 0), 0);
    EXPECT_EQ(TeamManeger::MapKind_Bit(0, 5, 0), 0);
    EXPECT_EQ(TeamManeger::MapKind_Bit(0, 0, 8), 0);
}

// Attacker 0 (AT 20, AR 40: hit roll 10) and target 1 (DF 5) in touch, both off screen.
struct MeleeCase {
    // One blow: the attacker's values, the target's values, the numbers the random source returns,
    // and then what is expected. Both losses are counted from 100 HP, and draws holds the range of
    // each number asked for.
    const char* what;
    int at, ar, itemA;
    bool forced;
    int df, dr, itemT, targetSide;
    bool honpen;
    std::vector<int> script;
    int attackerLoss, targetLoss;
    std::vector<int> draws;
};

TEST_F(Combat, MeleeOutcomes) {
    // The attacker's AT with item 33. It is also the range of the damage draw in those rows,
    // because that draw depends on the full AT.
    const int s33 = 20 + Item_GetAT(33);
    // The second draw is the hit roll and the third is added to the damage. In the first row 9 is
    // below the hit value 40 / 4 = 10, so the blow lands and deals 3 + 20 - 5 = 18.
    const std::vector<int> hit = {2, 20, 20, 100, 100, 4};
    // A miss stops after two draws; AR 3 gives a hit value of 0, which no roll is below. AT 0
    // skips the damage draw. DR 400 gives an evasion value of 100, more than a draw of range 100
    // can return. The prologue turns 18 into 18 * 3 / 4 = 13. Item 33 ignores DF when the fourth
    // draw is 71 but not at 70. Items 50 and 35 take one further draw of range 5.
    const MeleeCase cases[] = {
        {"hit", 20, 40, 0, false, 5, 0, 0, SIDE_ENEMY, false, {0, 9, 3, 0, 50, 0}, 0, 18, hit},
        {"roll not below the hit AR misses",
         20,
         40,
         0,
         false,
         5,
         0,
         0,
         SIDE_ENEMY,
         false,
         {0, 10},
         0,
         0,
         {2, 20}},
        {"AR 3 never lands", 20, 3, 0, false, 5, 0, 0, SIDE_ENEMY, false, {0, 0}, 0, 0, {2, 20}},
        {"evaded", 20, 40, 0, false, 5, 400, 0, SIDE_ENEMY, false, {0, 0, 3, 0, 99, 2}, 0, 0, hit},
        {"forced lands and is never evaded",
         20,
         3,
         0,
         true,
         5,
         400,
         0,
         SIDE_ENEMY,
         false,
         {0, 19, 3, 0, 0, 0},
         0,
         18,
         hit},
        {"AT 0 deals the minimum of 8",
         0,
         40,
         0,
         false,
         5,
         0,
         0,
         SIDE_ENEMY,
         false,
         {0, 0, 0, 0, 0},
         0,
         8,
         {2, 20, 100, 100, 4}},
        {"prologue player target takes 3/4",
         20,
         40,
         0,
         false,
         5,
         0,
         0,
         SIDE_PLAYER,
         false,
         {0, 0, 3, 0, 50, 0},
         0,
         13,
         hit},
        {"main chapter player target takes all",
         20,
         40,
         0,
         false,
         5,
         0,
         0,
         SIDE_PLAYER,
         true,
         {0, 0, 3, 0, 50, 0},
         0,
         18,
         hit},
        {"piercing item 33 ignores DF",
         20,
         40,
         33,
         false,
         50,
         0,
         0,
         SIDE_ENEMY,
         false,
         {0, 0, 0, 71, 50, 0},
         0,
         s33,
         {2, 20, s33, 100, 100, 4}},
        {"item 33 without the roll",
         20,
         40,
         33,
         false,
         50,
         0,
         0,
         SIDE_ENEMY,
         false,
         {0, 0, 0, 70, 50, 0},
         0,
         std::max(8, s33 - 50),
         {2, 20, s33, 100, 100, 4}},
        {"item 50 reflects",
         20,
         40,
         0,
         false,
         5,
         0,
         50,
         SIDE_ENEMY,
         false,
         {0, 0, 3, 0, 50, 0, 0},
         std::max(8, 3 + 20 - 5 - Item_GetDF(50)),
         0,
         {2, 20, 20, 100, 100, 4, 5}},
        {"item 35 recoils half",
         20,
         40,
         35,
         false,
         5,
         0,
         0,
         SIDE_ENEMY,
         false,
         {0, 0, 3, 0, 50, 0, 0},
         (3 + 20 + Item_GetAT(35) - 5) / 2,
         3 + 20 + Item_GetAT(35) - 5,
         {2, 20, 20 + Item_GetAT(35), 100, 100, 4, 5}},
    };
    for (const MeleeCase& c : cases) {
        Fresh();
        Hito* a = Place(0, 10, 10, SIDE_ENEMY, SIDE_PLAYER);
        Hito* b = Place(1, 12, 10, c.targetSide, SIDE_ENEMY);
        a->AT = c.at, a->AR = c.ar, a->ITEM = c.itemA;
        b->DF = c.df, b->DR = c.dr, b->ITEM = c.itemT, b->CHN = 1;
        // The main chapter needs both a hero number and mark 1899; without them a player's unit
        // takes three quarters of the damage.
        if (c.honpen) {
            g_HeroHnum = 0;
            ItemBuffa_Set(1899);
        }
        // Loaded last, so the recorded draws are those of the one Hito_Melee call below.
        RandScript(c.script.data(), int(c.script.size()));
        TeamManeger::Hito_Melee(0, 1, c.forced);
        EXPECT_EQ(100 - a->HP, c.attackerLoss) << c.what;
        EXPECT_EQ(100 - b->HP, c.targetLoss) << c.what;
        // A result can be right by luck with the wrong draws, so the ranges are compared as well.
        EXPECT_EQ(Draws(), c.draws) << c.what;
    }
}

TEST_F(Combat, MeleeWaitsForTheAttackCycleAndIgnoresShieldedTargets) {
    Hito* a = Place(0, 10, 10, SIDE_ENEMY, SIDE_PLAYER);
    Hito* b = Place(1, 12, 10, SIDE_PLAYER, SIDE_ENEMY);
    a->AT = 20, a->AR = 40;
    g_AnimClock3 = 1; // at rest the blow falls only on every fourth clock value
    TeamManeger::Hito_Melee(0, 1, false);
    // While the blow waits no life is lost, but the contact is already recorded on both units.
    EXPECT_EQ(b->HP, 100);
    EXPECT_EQ(a->iTarget, 1);
    EXPECT_EQ(b->iAttacker, 0);
    EXPECT_EQ(b->iMelee, 1);
    g_AnimClock3 = 0;
    // Buff 2 shields the target: even a forced blow at a clock value of 0 takes nothing.
    b->iBuff = 2;
    TeamManeger::Hito_Melee(0, 1, true);
    EXPECT_EQ(b->HP, 100);
}

TEST_F(Combat, MeleeContactTurnsBothAndReportsTheFlashingFoe) {
    Hito* a = Place(0, 10, 10, SIDE_ENEMY, SIDE_PLAYER);
    Hito* b = Place(1, 12, 10, SIDE_PLAYER, SIDE_ENEMY);
    Place(2, 30, 30, SIDE_PLAYER, SIDE_ENEMY); // far away
    a->AT = 40, a->AR = 80;
    a->iHmFlag3 = 0x80; // forced blows by chance
    // With every draw at 0 the hit roll is as low as it can be, so the blow lands.
    const int script[] = {0, 0, 0, 0, 0, 0, 0};
    Script(script);
    // The return value is the index of the foe in contact, here unit 1 and not the distant unit 2.
    EXPECT_EQ(TeamManeger::Hito_MeleeContact(0), 1);
    EXPECT_LT(b->HP, 100);
    // Direction 3 faces right and 1 faces left, so the two units now look at each other.
    EXPECT_EQ(a->DIR, 3);
    EXPECT_EQ(b->DIR, 1);
    EXPECT_EQ(a->iTargetDist, 0);
}

TEST_F(Combat, DamageMarksTheTeamAndGivesExperience) {
    Hito* a = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    Hito* b = Place(1, 12, 10, SIDE_ENEMY, SIDE_PLAYER, 3);
    a->iGroup = 0, a->LV = 5;
    b->iGroup = 20;
    // 100 - 30 leaves 70, so the victim survives and the attacker earns a whole point.
    TeamManeger::Hito_Damage(0, 1, 30, 1);
    EXPECT_EQ(b->HP, 70);
    EXPECT_EQ(b->iState & HITO_HITFLASH, HITO_HITFLASH);
    EXPECT_EQ(Team_Flag[3] & 0x40, 0x40);
    EXPECT_EQ(EnemyGroupHit, 1);
    EXPECT_EQ(a->iExp, 1) << "a blow that does not kill gives a whole point";
    // The mark of the first blow is taken off, so the second one starts from an unmarked unit.
    b->iState &= ~HITO_HITFLASH;
    // Damage beyond the remaining 70 is cut: life ends at 0 and does not go negative.
    TeamManeger::Hito_Damage(0, 1, 500, 1);
    EXPECT_EQ(b->HP, 0);
    EXPECT_EQ(a->iExp, 1) << "a fatal blow gives one tick";
    // At level 5 a point takes 2 * 5 + 20 = 30 ticks, so a single tick leaves iExp at 1.
    EXPECT_EQ(a->iExpTick, 1);
}

TEST_F(Combat, DeathOfTheControlledLeaderHandsControlToTheNewLeader) {
    Hito* lead = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    Hito* next = Place(1, 14, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // Both units are in team 0, so a successor exists when unit 0 falls.
    lead->iMemberNo = 0, next->iMemberNo = 1;
    lead->iGroup = next->iGroup = 0;
    Control_Team = MyTeam = 0;
    Control_Hito = 0;
    Team_Leader[0] = 0;
    // The second argument is the killer's index; -1 means that nobody is credited.
    TeamManeger::Hito_Death(0, -1);
    EXPECT_NE(lead->iState & HITO_DEATHDELAY, 0u);
    EXPECT_EQ(lead->iDeathTime, 16);
    EXPECT_EQ(Team_Flag[0] & 0x80, 0x80);
    // Leadership and control both pass to unit 1, and play goes on because the team still has a
    // living unit.
    EXPECT_EQ(Team_Leader[0], 1);
    EXPECT_EQ(Control_Hito, 1) << "control stays on the corpse";
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
}

TEST_F(Combat, DeathOutcomes) {
    // The last unit of the controlled team: my side is wiped out.
    Hito* h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // With no other unit in the team there is nobody to take over, so the step changes instead of
    // the leader.
    Control_Team = 0, Control_Hito = 0;
    TeamManeger::Hito_Death(0, -1);
    EXPECT_EQ(GameStep, STEP_LEADERFALLEN);

    // The hero falls.
    GameStep = STEP_MAPPLAY;
    h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // The hero is recognised by h_num equal to g_HeroHnum.
    h->h_num = 3, g_HeroHnum = 3;
    // A second unit keeps the team alive, so the game over comes from the hero's fall and not from
    // an empty team.
    Place(1, 14, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    TeamManeger::Hito_Death(0, -1);
    EXPECT_EQ(GameStep, STEP_GAMEOVER);

    // Item 9 revives at full life and is used up; nothing else happens.
    GameStep = STEP_MAPPLAY;
    h = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // Life is set to 0 as a fatal blow would leave it; the item then restores iMaxHP, here 120.
    h->ITEM = 9, h->HP = 0, h->iMaxHP = 120;
    TeamManeger::Hito_Death(0, -1);
    EXPECT_EQ(h->iState & HITO_INACTIVE, 0u);
    EXPECT_EQ(h->HP, 120);
    EXPECT_EQ(h->ITEM, 0);

    // The final foe ends the game.
    h = Place(2, 20, 20, SIDE_ENEMY, SIDE_PLAYER, 3);
    // Kind 95 is the final foe. Its death also sets mark 1859 along with the change of step.
    h->CHN = 95;
    TeamManeger::Hito_Death(2, -1);
    EXPECT_EQ(GameStep, STEP_FINALBATTLE);
    EXPECT_TRUE(ItemBuffa_Get(1859));
}

TEST_F(Combat, KillsCountAndPay) {
    int kind = -1;
    // A kind worth more than 0 points is looked up, since with a worthless one the checks on the
    // points would pass even if nothing were paid.
    for (int k = 1; k < CHARA_COUNT && kind < 0; ++k)
        if (GetCharaPara(k, 0) > 0) kind = k;
    ASSERT_GE(kind, 0);
    Hito* killer = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    killer->iGroup = 0;
    Hito* v = Place(1, 12, 10, SIDE_ENEMY, SIDE_PLAYER, 3);
    // The victim is on screen at 40, 50, and the point popup takes its position from there.
    v->CHN = kind, v->iGroup = -1, v->iState |= HITO_ONSCREEN, v->iScrX = 40, v->iScrY = 50;
    // This unit leaves one member in team 3 after the first death, and serves as the second victim
    // below.
    Place(2, 30, 30, SIDE_ENEMY, SIDE_PLAYER, 3)->CHN = kind;
    TeamManeger::Hito_Death(1, 0);
    EXPECT_EQ(Team_NINZU[3], 1);
    // This kill goes into iKills2 and leaves iKills at 0.
    EXPECT_EQ(killer->iKills2, 1);
    EXPECT_EQ(killer->iKills, 0);
    EXPECT_EQ(Points, GetCharaPara(kind, 0));
    EXPECT_EQ(PointPopup_Life[0], 20);
    EXPECT_EQ(PointPopup_X[0], 40);
    EXPECT_EQ(PointPopup_Value[0], GetCharaPara(kind, 0));
    EXPECT_EQ(v->iKillerClass, killer->CHN);
    killer->ITEM = 97; // five times the points
    // The popup function is called directly, without a death, and returns the points paid.
    EXPECT_EQ(TeamManeger::PointPopup_Kill(0, 2), 5 * GetCharaPara(kind, 0));
}

TEST_F(Combat, HealingByNurses) {
    Hito* nurse = Place(0, 10, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    // Kind 71 heals. Level 29 is the last one with the smaller amount: 10 life up to here, 15 from
    // level 30.
    nurse->CHN = 71, nurse->iGroup = 0, nurse->LV = 29;
    Hito* p = Place(1, 12, 10, SIDE_PLAYER, SIDE_ENEMY, 0);
    p->HP = 50;
    Hito* whole = Place(2, 10, 12, SIDE_PLAYER, SIDE_ENEMY, 0);
    whole->HP = 0, whole->iMaxHP = 0; // a unit without a maximum is not healed (and divides nothing)
    // For a nurse the contact call heals units of her own side and returns -1, as no foe was met.
    EXPECT_EQ(TeamManeger::Hito_MeleeContact(0), -1);
    EXPECT_EQ(p->HP, 60);
    EXPECT_EQ(whole->HP, 0);
    nurse->LV = 30;
    TeamManeger::Hito_HealNear(0);
    // The bigger amount is added to the life left by the first healing: 60 + 15 = 75.
    EXPECT_EQ(p->HP, 75);
    p->HP = 99;
    TeamManeger::Hito_HealNear(0);
    EXPECT_EQ(p->HP, 99) << "90 % and above is not healed";
}

TEST_F(Combat, LevelUps) {
    // The script holds the numbers drawn during the level-up, and the d fields are the expected
    // changes from the starting values.
    struct Row {
        const char* what;
        int lv;
        std::vector<int> script;
        int dAT, dDF, dAR, dDR, dMaxHP, dHR, dYD, dMD;
    };
    // The new level decides which values grow. The first draw sets the gain: 1 gives one point and
    // 0 gives two. Where a second draw follows, it selects 16 life for 0 or 24 for 1. On reaching
    // 16, a third draw of 1 raises HR; with 0 a fourth draw chooses YD for 0 or MD for 1.
    const Row rows[] = {
        {"8 to 9: DF and 8 HP", 8, {1}, 0, 1, 0, 0, 8, 0, 0, 0},
        {"8 to 9 with g 2", 8, {0}, 0, 2, 0, 0, 8, 0, 0, 0},
        {"9 to 10: AR and 16 or 24 HP", 9, {1, 1}, 0, 0, 1, 0, 24, 0, 0, 0},
        {"11 to 12: AT, HR without a draw", 11, {1, 0}, 1, 0, 0, 0, 16, 1, 0, 0},
        {"15 to 16: AT, HR", 15, {1, 0, 1}, 1, 0, 0, 0, 16, 1, 0, 0},
        {"15 to 16: AT, YD", 15, {1, 0, 0, 0}, 1, 0, 0, 0, 16, 0, 1, 0},
        {"15 to 16: AT, MD", 15, {1, 1, 0, 1}, 1, 0, 0, 0, 24, 0, 0, 1},
    };
    for (const Row& r : rows) {
        Hito* h = Place(0, 10, 10);
        h->LV = r.lv, h->iExp = 5;
        // Starting values in the middle of the range keep the caps out of play, so each difference
        // is the pure gain.
        h->AT = h->DF = h->AR = h->DR = 50, h->YD = h->MD = 50, h->HR = 10;
        RandScript(r.script.data(), int(r.script.size()));
        TeamManeger::Hito_LevelUp(0);
        EXPECT_EQ(h->LV, r.lv + 1) << r.what;
        EXPECT_EQ(h->iExp, 0) << r.what;
        EXPECT_EQ(h->AT - 50, r.dAT) << r.what;
        EXPECT_EQ(h->DF - 50, r.dDF) << r.what;
        EXPECT_EQ(h->AR - 50, r.dAR) << r.what;
        EXPECT_EQ(h->DR - 50, r.dDR) << r.what;
        EXPECT_EQ(h->iMaxHP - 100, r.dMaxHP) << r.what;
        // Current life rises by the same amount as its maximum.
        EXPECT_EQ(h->HP - 100, r.dMaxHP) << r.what;
        EXPECT_EQ(h->HR - 10, r.dHR) << r.what;
        EXPECT_EQ(h->YD - 50, r.dYD) << r.what;
        EXPECT_EQ(h->MD - 50, r.dMD) << r.what;
        EXPECT_EQ(h->iLevelUpTime, 36) << r.what;
        // The count must match the script exactly, so a draw too many or too few is noticed even
        // when the values agree.
        EXPECT_EQ(RandScriptDraws(), int(r.script.size())) << r.what;
    }
}

TEST_F(Combat, LevelUpCaps) {
    Hito* h = Place(0, 10, 10);
    h->LV = 30, h->iExp = 7;
    // At the highest level the experience is still used up, but the level stays.
    LvMax = 30;
    TeamManeger::Hito_LevelUp(0);
    EXPECT_EQ(h->LV, 30);
    EXPECT_EQ(h->iExp, 0);

    LvMax = 90;
    // Going from 11 to 12 raises AT, HR and life. The draws 0 and 1 give AT two points and life
    // 24: 1995 + 24 = 2019 is cut to 2000, and AT and HR stay at 99.
    h->LV = 11, h->AT = 99, h->HR = 99, h->iMaxHP = h->HP = 1995;
    const int script[] = {0, 1};
    Script(script);
    TeamManeger::Hito_LevelUp(0);
    EXPECT_EQ(h->AT, 99);
    EXPECT_EQ(h->HR, 99);
    EXPECT_EQ(h->iMaxHP, 2000);
    EXPECT_EQ(h->HP, 2000);
}

TEST_F(Combat, ExperienceSteps) {
    Hito* h = Place(0, 10, 10);
    h->iGroup = 2, h->LV = 3;
    // A point needs 2 * level + 20 ticks. At level 3 that is 26, so the 25 ticks here are one
    // short.
    for (int k = 0; k < 2 * 3 + 19; ++k)
        TeamManeger::Hito_ExpTick(0, 1);
    EXPECT_EQ(h->iExp, 0);
    TeamManeger::Hito_ExpTick(0, 1);
    EXPECT_EQ(h->iExp, 1);
    // The tick counter starts again from 0 once the point is given.
    EXPECT_EQ(h->iExpTick, 0);
    h->iGroup = -1; // not a player group
    TeamManeger::Hito_ExpTick(0, 0);
    EXPECT_EQ(h->iExp, 1);
}

TEST_F(Combat, GeneratedLevelsRaiseLifeAndItsMaximum) {
    Hito* h = Place(0, 10, 10);
    h->AT = h->DF = h->AR = h->DR = 10, h->HR = 1;
    // Sixteen levels add 32 life, two per level, to both HP and its maximum, so a generated unit
    // starts unhurt.
    TeamManeger::Hito_AddLevel(0, 16);
    EXPECT_EQ(h->LV, 16);
    EXPECT_EQ(h->HP, 132);
    EXPECT_EQ(h->iMaxHP, 132);
    EXPECT_EQ(h->HR, 3);
    EXPECT_EQ(h->AT, 20);
    EXPECT_EQ(h->DR, 20);
}

TEST_F(Combat, ClassChangeLookup) {
    // The expected value is the new kind, or -1 when no change is due.
    struct Row {
        int chn, lv, map, expected;
    };
    // The first two rows sit on either side of a threshold: kind 9 changes to 8 at level 30 but
    // not at 29. Kind 22 changes already at level 1, kind 60 does so on map 90 but not on 91, and
    // kind 5 has no change even at level 60.
    const Row rows[] = {{9, 29, 1, -1},   {9, 30, 1, 8},   {22, 1, 1, 9},   {60, 30, 90, 6},
                        {60, 30, 91, -1}, {58, 49, 1, -1}, {58, 50, 1, 12}, {8, 50, 1, 4},
                        {17, 30, 1, 7},   {16, 10, 1, 9},  {87, 60, 1, 20}, {5, 60, 1, -1}};
    for (const Row& r : rows) {
        Hito* h = Place(0, 10, 10);
        h->CHN = r.chn, h->LV = r.lv;
        g_NowMap = r.map;
        EXPECT_EQ(TeamManeger::Hito_ClassChangeKind(0), r.expected) << r.chn << " at " << r.lv;
    }
    // The first number is a kind and the second selects a value. For kind 9 the selectors 0 and 8
    // give -1 while 1 gives 3, and kind 5 has no bonus, so callers must tell -1 from a real
    // amount.
    EXPECT_EQ(ClassChange_Bonus(4, 2), 5);
    EXPECT_EQ(ClassChange_Bonus(8, 5), 5);
    EXPECT_EQ(ClassChange_Bonus(9, 1), 3);
    EXPECT_EQ(ClassChange_Bonus(9, 0), -1);
    EXPECT_EQ(ClassChange_Bonus(9, 8), -1);
    EXPECT_EQ(ClassChange_Bonus(5, 1), -1);
}

TEST_F(Combat, BigBurstNeverKillsAHealthyHero) {
    Hito* hero = Place(0, 10, 10);
    hero->CHN = 0;
    Hito* foe = Place(1, 20, 10, SIDE_ENEMY, SIDE_PLAYER, 3);
    foe->CHN = 1;
    Place(2, 30, 10, SIDE_ENEMY, SIDE_PLAYER, 3);
    // The controlled unit stands at the centre of the burst, where it still has to survive.
    Control_Hito = 0;
    TeamManeger::Hito_BurstDamage(10, 10);
    // The random source is not scripted here, so a range is checked: from 100 life the hero keeps
    // 10 to 39.
    EXPECT_GE(hero->HP, 10);
    EXPECT_LE(hero->HP, 39);
    EXPECT_NE(foe->iState & HITO_DEATHDELAY, 0u) << "at least 200 damage";
}

TEST_F(Combat, PanicRollsAndFateQueue) {
    Hito* h = Place(0, 10, 10);
    h->iGroup = 1, h->iState |= HITO_ONSCREEN;
    // The first number lets the panic roll succeed and the second becomes the shout.
    const int script[] = {0, 7};
    Script(script);
    EXPECT_TRUE(TeamManeger::Hito_PanicRoll(0, 0));
    EXPECT_EQ(h->iShout, 7);
    // The two bits 0xC00 form one field, which a successful roll sets to 0x400.
    EXPECT_EQ(h->iMode & 0xC00, 0x400u);
    h->iAct |= 0x02; // escape mark: no battle cry, no draw
    EXPECT_FALSE(TeamManeger::Hito_PanicRoll(0, 0));
    // Still the two draws of the first call: the refused one returned before it asked for a
    // number.
    EXPECT_EQ(RandScriptDraws(), 2);

    for (int k = 0; k < FATE_QUEUE_MAX; ++k)
        EXPECT_TRUE(TeamManeger::FateQueue_Push(1000 + k, k, 1, 2));
    // Every place is taken now, so the push is refused and reported with false.
    EXPECT_FALSE(TeamManeger::FateQueue_Push(1, 1, 1, 1));
    EXPECT_FALSE(TeamManeger::FateQueue_Push(-1, 1, 1, 1));
}

TEST_F(Combat, EscapeStaysInsideTheMap) {
    // The unit starts next to the top left corner, where a careless step would leave the map at
    // once.
    Hito* h = Place(0, 1, 1);
    h->CHN = 10;
    // Each call starts from where the last one left the unit, so the limits are checked after
    // every step.
    for (int k = 0; k < 20; ++k) {
        TeamManeger::Hito_Escape(0);
        EXPECT_GT(h->f_X, MapLeft);
        // A body covers two cells each way from its position, hence the 2 taken off at the right
        // and bottom edges.
        EXPECT_LT(h->f_X, MapRight - 2);
        EXPECT_GT(h->f_Y, MapTop);
        EXPECT_LT(h->f_Y, MapBottom - 2);
    }
}

} // namespace

namespace {

// Knock-back: strength + 1 cells straight on, ended by rock or a unit ahead; units of the victim's own
// side are passed over only on the first cell of a push of two or more and the second of three or more.
TEST_F(Combat, KnockBackLengthAndTheOwnSideRule) {
    // Two bodies collide when their positions are less than 2 cells apart, so a blocker at 12 is
    // already in the way of the step from 10 to 11.
    struct Case {
        const char* what;
        int strength;
        int blockerX; // -1 none
        int blockerSide;
        bool rock; // rock where the third cell would take the body
        float endX;
        // True only if the whole push was carried out; a push cut short returns false even when
        // the unit has moved.
        bool full;
    };
    // With strength 1 and an own unit at 12, the step to 11 is allowed and the one to 12 is not,
    // so the unit ends at 11. With strength 2 and an own unit at 13, the step to 11 is free, the
    // one to 12 is passed over, and the third is blocked.
    const Case cases[] = {
        {"one cell", 0, -1, 0, false, 11, true},
        {"three cells", 2, -1, 0, false, 13, true},
        {"rock on the third", 2, -1, 0, true, 12, false},
        {"own side ahead of a one-cell push", 0, 12, SIDE_PLAYER, false, 10, false},
        {"own side passed on the first of two", 1, 12, SIDE_PLAYER, false, 11, false},
        {"a foe ahead is never passed", 1, 12, SIDE_ENEMY, false, 10, false},
        {"own side passed on the second of three", 2, 13, SIDE_PLAYER, false, 12, false},
        {"own side on the third of three", 2, 14, SIDE_PLAYER, false, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Hito* v = Place(0, 10, 10);
        v->DIR = 1; // facing left: pushed to the right
        if (c.blockerX >= 0)
            Place(1, float(c.blockerX), 10, c.blockerSide,
                  c.blockerSide == SIDE_PLAYER ? SIDE_ENEMY : SIDE_PLAYER);
        // The map is indexed as x + y * 64. At x 13 the body covers columns 13 and 14 and rows 10
        // and 11, so rock at 14, 11 stops the third step but not the second.
        if (c.rock) mapatrdata[14 + 11 * 64] = 0x80;
        EXPECT_EQ(TeamManeger::Hito_KnockBack(0, -1, c.strength, -1), c.full);
        EXPECT_EQ(v->f_X, c.endX);
        EXPECT_EQ(v->f_Y, 10.0f);
    }
    Fresh();
    Hito* fixed = Place(0, 10, 10);
    // Bit 0x4000 of iMode holds a unit in place: the push returns false and the position does not
    // change.
    fixed->iMode |= 0x4000;
    EXPECT_FALSE(TeamManeger::Hito_KnockBack(0, -1, 2, 3));
    EXPECT_EQ(fixed->f_X, 10.0f);
}

// Lethal ground hurts only a unit of its kind standing in cover on a map of the rule, and not while the
// last blow still flashes; at no life left the unit falls.
TEST_F(Combat, LethalGroundInCover) {
    const int kind = KindWithBit(4, 1); // lethal on map 50
    ASSERT_GE(kind, 0);
    g_NowMap = 50;
    Hito* h = Place(0, 10, 10);
    h->CHN = kind;
    EXPECT_FALSE(TeamManeger::MapKind_Lethal(0)) << "open cell";
    EXPECT_EQ(h->HP, 100);
    h->iMode |= 0x100;
    EXPECT_TRUE(TeamManeger::MapKind_Lethal(0));
    // Bit 0x200 records that the ground has taken hold of the unit.
    EXPECT_EQ(h->iMode & 0x200, 0x200u);
    // One dose is 40 life and one point of fatigue.
    EXPECT_EQ(h->HP, 60);
    EXPECT_EQ(h->iFatigue, 1);
    // The result says that the unit stands on such ground, not that it was hurt by this call: it
    // is true here although life stays at 60.
    EXPECT_TRUE(TeamManeger::MapKind_Lethal(0)) << "still flashing";
    EXPECT_EQ(h->HP, 60);
    h->iState &= ~HITO_HITFLASH;
    // 30 is less than the dose of 40, so life is cut to 0 and the death begins.
    h->HP = 30;
    EXPECT_TRUE(TeamManeger::MapKind_Lethal(0));
    EXPECT_EQ(h->HP, 0);
    EXPECT_NE(h->iState & HITO_DEATHDELAY, 0u);
    g_NowMap = 51;
    // The first unit is already falling, so the map check uses a fresh one of the same kind, also
    // in cover.
    Hito* other = Place(1, 20, 10);
    other->CHN = kind;
    other->iMode |= 0x100;
    EXPECT_FALSE(TeamManeger::MapKind_Lethal(1)) << "a map without the rule";
}

} // namespace
