// Team rules that read and write the group and soldier records: withdrawal into the groups, capture,
// the member numbers of squads, team counts across maps, deaths in teams of several groups and the group
// strength the screens show.
#include "field/team_build.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/world_tables.h"
#include "sequence/test_hooks.h"
#include "sequence/vl_web.h"
#include "game/maigo.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"

#include <vector>

namespace {

class TeamRules : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        GdClear();
        g_NowMap = 14;
        g_PlayMap = 14;
        g_bMapAtrReady = 1;
        g_HeroHnum = 600; // no unit is the hero
        MyTeam = 0;
    }
    void TearDown() override {
        RandScript(nullptr, 0);
        GdClear();
        g_NowMap = 0;
        g_bMapAtrReady = 0;
        FieldTest::TearDown();
    }
    // Unit slot i: soldier h of group g with member number m, in team t.
    static Hito& Soldier(int i, int h, int g, int m, int t = 0) {
        Hito& u = FieldUnit(i, float(4 + 3 * i), 10, SIDE_PLAYER, t);
        u.h_num = h;
        u.iGroup = g;
        u.iMemberNo = m;
        u.CHN = 1;
        GdSoldierSet(h, 1);
        return u;
    }
    static std::vector<int> MembersOf(int g) {
        std::vector<int> v;
        for (int s = 0; s < GetGroupPara(g, 1); ++s)
            v.push_back(GetGroupMember(g, s));
        return v;
    }
};

// Withdrawal: member order when the numbers run 0.. without a gap, slot order otherwise; dying, away and
// captured units stay off the group in both.
TEST_F(TeamRules, WithdrawalPutsBackOnlyTheUnitsStillWithTheGroup) {
    struct Case {
        const char* name;
        std::vector<int> members; // member number of unit slot k (soldier 10 + k)
        std::vector<uint32_t> state;
        std::vector<int> back; // soldiers in the group afterwards, in order
    };
    const Case cases[] = {
        {"member order", {1, 0, 2}, {0, 0, 0}, {11, 10, 12}},
        {"gap: slot order", {2, 0, 5}, {0, 0, 0}, {10, 11, 12}},
        {"gap, captured", {0, 2, 3}, {0, HITO_CAPTURED, 0}, {10, 12}},
        {"gap, away", {0, 2, 3}, {0, 0x100, 0}, {10, 12}},
        {"gap, dying", {0, 1, 3}, {0, HITO_DEATHDELAY, 0}, {10, 12}},
        {"captured last member", {0, 1, 2}, {0, 0, HITO_CAPTURED}, {10, 11}},
        {"the last member alone", {0}, {0}, {10}},
        {"none left", {0, 1}, {HITO_DYING, HITO_CAPTURED}, {}},
    };
    for (const Case& c : cases) {
        TeamManeger_ResetState();
        GdSetMembers(3, {11, 12, 13, 14});
        for (size_t k = 0; k < c.members.size(); ++k)
            Soldier(int(k), 10 + int(k), 3, c.members[k]).iState = c.state[k];
        TeamManeger().Team_Back(3, 0);
        EXPECT_EQ(MembersOf(3), c.back) << c.name;
        for (size_t k = 0; k < c.members.size(); ++k) {
            const Hito* h = TeamManeger::GetHitoSlot(int(k));
            const bool back = (c.state[k] & 0x307) == 0;
            EXPECT_EQ((h->iState & HITO_FREE) != 0, back) << c.name << " unit " << k;
        }
    }
}

// A soldier captured on leaving stays captured: out of his group, recorded so, and among the missing that
// a lost-soldier map of that place brings back.
TEST_F(TeamRules, ACapturedSoldierIsLostToHisGroupAndComesBackAsAStray) {
    g_NowGroup = 0;
    GdSetMembers(0, {11, 12, 13});
    Soldier(0, 10, 0, 0);
    Soldier(1, 11, 0, 2).iState = HITO_CAPTURED; // member 1 fell earlier: a gap
    Soldier(2, 12, 0, 3);
    TeamManeger().Team_Back(0, 0);
    TeamManeger::Hito_WriteBack(0);
    EXPECT_EQ(MembersOf(0), (std::vector<int>{10, 12}));
    EXPECT_EQ(FindGroupOfSoldier(11), -1);
    EXPECT_EQ(GetSoldierPara(11, SOLDIER_STATUS), STATUS_CAPTURED);
    EXPECT_EQ(GetSoldierPara(11, SOLDIER_MAP), 14);
    const int maps[] = {14, -1};
    Make_Maigo_grbuf(maps);
    EXPECT_EQ(Map_MaigoTeamhito[0], 11);
    EXPECT_EQ(Map_MaigoTeamhito[1], -1);
}

// Squads and event units are members (number 1), never leaders: the fall of one of them leaves the squad
// following its caster.
TEST_F(TeamRules, SquadAndEventUnitsAreNotLeaders) {
    FieldUnit(0, 30, 30, SIDE_PLAYER, 0).iGroup = 0;
    EventTeam = 5;
    const int made = TeamManeger::Team_MakeHito(3, 10, 10, 0, 1, 4);
    const int event = TeamManeger::Team_MakeEventHito(3, 12, 10, 0);
    ASSERT_GE(made, 0);
    ASSERT_GE(event, 0);
    EXPECT_EQ(TeamManeger::GetHitoSlot(made)->iMemberNo, 1);
    EXPECT_EQ(TeamManeger::GetHitoSlot(event)->iMemberNo, 1);
    const int before = HitoNum;
    TeamManeger::EventTeam_MakeRow();
    ASSERT_EQ(HitoNum, before + 9);
    for (int i = before; i < HitoNum; ++i)
        EXPECT_EQ(TeamManeger::GetHitoSlot(i)->iMemberNo, 1) << i;

    ASSERT_EQ(TeamManeger::Team_SummonMonster(3, 3, 500, 0, 0, 6), 1);
    std::vector<int> squad;
    for (int i = 0; i < HitoNum; ++i)
        if (const Hito* h = TeamManeger::GetHito(i); h && h->iTeam == 7) squad.push_back(i);
    ASSERT_EQ(squad.size(), 3u);
    for (int i : squad)
        EXPECT_EQ(TeamManeger::GetHitoSlot(i)->iMemberNo, 1) << i;
    TeamManeger::Hito_Death(squad[1], -1);
    EXPECT_EQ(TeamManeger::GetHitoSlot(squad[0])->iLeader, 0); // the caster
    EXPECT_EQ(TeamManeger::GetHitoSlot(squad[2])->iLeader, squad[0]);
    EXPECT_EQ(Team_Leader[7], squad[0]);
}

// A new map starts every team count, flag and cell afresh; the lost soldiers' team counts them, so that
// they can join with the notice and one death does not empty group 60.
TEST_F(TeamRules, TeamCountsStartAfreshAndCountTheLostSoldiers) {
    g_NowGroup = 1;
    GdSoldierSet(5, 1);
    GdSetMembers(1, {6});
    GdGroup(1)[0] = 14;
    for (int t = 0; t < TEAM_MAX; ++t) {
        Team_NINZU[t] = 7;
        Team_Flag[t] = 0xC0;
        Team_X[t] = Team_Y[t] = 5;
    }
    TeamManeger tm;
    tm.Team_Init();
    EXPECT_EQ(Team_NINZU[MyTeam], 1);
    for (int t = 1; t < TEAM_MAX; ++t) {
        EXPECT_EQ(Team_NINZU[t], 0) << t;
        EXPECT_EQ(Team_Flag[t], 0) << t;
        EXPECT_EQ(Team_X[t], -1) << t;
        EXPECT_EQ(Team_Y[t], -1) << t;
    }

    GdSoldierSet(40, 2, STATUS_LOST);
    GdSoldierSet(41, 2, STATUS_LOST);
    AllyTeam = 2;
    Team_NINZU[2] = 0; // what the previous map left
    const int zeros[] = {0, 0};
    RandScript(zeros, 2);
    ASSERT_EQ(TeamManeger::Map_MaigoTeamInit(true), 2);
    EXPECT_EQ(Team_NINZU[2], 2);
    const int first = TeamManeger::Hito_FindSoldierNo(40);
    const int second = TeamManeger::Hito_FindSoldierNo(41);
    TeamManeger::Hito_Death(second, -1);
    EXPECT_EQ(GetGroupPara(GROUP_PUTASIDE, 1), 2);
    TeamManeger::Member_Join(Team_Leader[MyTeam], first, true);
    EXPECT_EQ(TeamManeger::GetHitoSlot(first)->iGroup, 1);
    EXPECT_EQ(NoticeCode, NOTICE_ENEMYJOINED);
}

// Map 59: soldiers of several player groups arrive one by one into one team; the fall of the last of them
// leaves every group's record and stock as they were.
TEST_F(TeamRules, ArrivalsOfSeveralGroupsLeaveTheGroupRecordsAlone) {
    g_NowMap = 59;
    g_NowGroup = 0;
    GdSoldierSet(1, 1);
    GdSetMembers(0, {2});
    GdSoldierSet(20, 3);
    GdSoldierSet(21, 3);
    GdSetMembers(1, {21, 22});
    GdSoldierSet(30, 3);
    GdSetMembers(2, {31});
    GdStockSet(0, 2, 4, 7);
    IterGroup = 0;
    IterMember = 1;
    TeamManeger::Map_PlayerMemberAppear();
    TeamManeger::Map_PlayerMemberAppear();
    TeamManeger::Map_PlayerMemberAppear();
    const int a = TeamManeger::Hito_FindSoldierNo(20);
    const int b = TeamManeger::Hito_FindSoldierNo(21);
    const int c = TeamManeger::Hito_FindSoldierNo(30);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(Team_NINZU[AllyTeam], 3);
    TeamManeger::Hito_Death(a, -1);
    TeamManeger::Hito_Death(c, -1);
    TeamManeger::Hito_Death(b, -1);
    EXPECT_EQ(Team_NINZU[AllyTeam], 0);
    EXPECT_EQ(GetGroupPara(1, 1), 2);
    EXPECT_EQ(GetGroupPara(2, 1), 1);
    EXPECT_EQ(ItemStock_CountStock(2, 7), 4);
}

// The camp's strength of a group from its records is the map screen's strength of its units.
TEST_F(TeamRules, GroupStrengthFromTheRecordsIsTheFieldStrength) {
    const int stats[][7] = {
        // class, life / 8, HR, AR, DR, AT, DF
        {1, 12, 5, 3, 4, 5, 6},
        {2, 20, 9, 7, 1, 12, 8},
        {40, 31, 2, 10, 10, 10, 10},
    };
    std::vector<int> values;
    int h = 50;
    for (const auto& s : stats) {
        GdSoldierSet(h, s[0]);
        for (int f = 0; f < 6; ++f)
            GdSoldier(h)[10 + f] = uint8_t(s[1 + f]);
        values.push_back(++h);
    }
    GdSetMembers(20, {values[0], values[1], values[2]});
    const int slot = TeamManeger::Hito_PeekSlot();
    ASSERT_TRUE(TeamManeger::MakeTeamFromGrBuf(20, 1, 20, 20, 1, 0, 0, slot, 3));
    const int field = TeamManeger::Group_Power(20);
    EXPECT_GT(field, 0);
    EXPECT_EQ(TeamManeger::Group_PowerFromGrBuf(20), field);
}

// Kind replenishment on map 59 brings its foe whether or not the extra group came.
TEST_F(TeamRules, ReplenishmentComesWithoutTheExtraTeam) {
    ExtraTeam = -1;
    TeamManeger::Team_ReplenishOne(25);
    EXPECT_EQ(ExtraUnitCount, 1);
    int made = 0;
    for (int i = 0; i < HitoNum; ++i)
        if (const Hito* u = TeamManeger::GetHito(i); u && u->CHN == 25 && u->iSide == SIDE_ENEMY) ++made;
    EXPECT_EQ(made, 1);
}

// Team-wide state changes act on the live units of the team only, and wake-up spares neutral units.
TEST_F(TeamRules, RoutWakeAndRestoreActOnTheLiveUnitsOfTheTeam) {
    static const int cells[20][2] = {{5, 6}, {7, 8}, {9, 10}};
    const auto saved = MapStartCells;
    MapStartCells = cells;
    Hito& sleeper = FieldUnit(0, 30, 30, SIDE_ENEMY, 3);
    sleeper.iMove = 0x10;
    sleeper.iHmFlag6 = 0x20;
    sleeper.iMode = 0x04;
    Hito& neutral = FieldUnit(1, 32, 30, SIDE_NEUTRAL, 3);
    neutral.iMove = 0x10;
    Hito& dying = FieldUnit(2, 34, 30, SIDE_ENEMY, 3);
    dying.iState = HITO_DEATHDELAY;
    Hito& other = FieldUnit(3, 36, 30, SIDE_ENEMY, 4);
    Hito& last = FieldUnit(4, 38, 30, SIDE_ENEMY, 3);

    TeamManeger::Team_WakeUp(3);
    EXPECT_EQ(sleeper.iMove & 0x10, 0u);
    EXPECT_EQ(sleeper.iPoseTime, 63);
    EXPECT_EQ(sleeper.iMode & 0x04, 0u);
    EXPECT_EQ(neutral.iMove & 0x10, 0x10u);

    TeamManeger::Team_Rout(3);
    for (const Hito* h : {&sleeper, &neutral, &last})
        EXPECT_EQ(h->iAct & 0x02, 0x02u);
    EXPECT_EQ(dying.iAct & 0x02, 0u);
    EXPECT_EQ(other.iAct & 0x02, 0u);

    TeamManeger::Team_RestorePos(3, true);
    const Hito* order[] = {&sleeper, &neutral, &last};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(order[k]->f_X, float(cells[k][0])) << k;
        EXPECT_EQ(order[k]->f_Y, float(cells[k][1])) << k;
        EXPECT_EQ(order[k]->XMOKU, order[k]->f_X) << k;
        EXPECT_EQ(order[k]->iMode & 0x04, 0x04u) << k;
        EXPECT_EQ(order[k]->iMove & 0x10, 0x10u) << k;
    }
    EXPECT_EQ(dying.f_X, 34.0f);
    EXPECT_EQ(other.f_X, 36.0f);
    MapStartCells = saved;
}

// The link of one place to another, and where an enemy group leaving a map goes.
TEST_F(TeamRules, LinksBetweenPlacesAndTheWayOutOfEnemyGroups) {
    EXPECT_EQ(TeamManeger::Map_LinkEdge(60, 0), -1);
    int place = -1;
    for (int p = 0; p < PLACE_COUNT && place < 0; ++p)
        if (PlaceLinkTable[p][5] != 0 && PlaceLinkTable[p][7] != 0 && PlaceLinkTable[p][4] != 21 &&
            PlaceLinkTable[p][4] != 27)
            place = p;
    ASSERT_GE(place, 0) << "no place with two ways out on its lower side";
    const uint8_t* links = PlaceLinkTable[place];
    for (int k = 0; k < 4; ++k) {
        if (links[2 * k + 1] == 0) continue;
        int first = -1;
        for (int j = 0; j < 4 && first < 0; ++j)
            if (links[2 * j + 1] != 0 && links[2 * j] == links[2 * k]) first = j;
        const int code = links[2 * first + 1];
        EXPECT_EQ(TeamManeger::Map_LinkEdge(place, links[2 * k]), code) << place << " link " << k;
        EXPECT_EQ(LinkX, code >= 3 ? EntryPointTable[code][0] : -1);
    }
    for (int pick = 0; pick < 2; ++pick) {
        const int chance[] = {pick};
        RandScript(chance, 1);
        EXPECT_EQ(TeamManeger::Map_ExitSet(place), links[4 + 2 * pick]) << pick;
        EXPECT_EQ(EnemyPlace, place);
        const int code = links[5 + 2 * pick];
        EXPECT_EQ(EnemyDestEntry, code);
        EXPECT_EQ(EnemyDestX, code >= 3 ? EntryPointTable[code][0] : 2);
        EXPECT_EQ(EnemyDestY, code >= 3 ? EntryPointTable[code][1] : 0);
    }
    RandScript(nullptr, 0);
    const int* row = MapLinkTable[0];
    EXPECT_EQ(TeamManeger::Map_ExitSet(60), row[0]);
    EXPECT_EQ(EnemyDestX, row[1]);
    EXPECT_EQ(EnemyDestY, row[3]);
    EXPECT_EQ(EnemyDestEntry, -1);
}

// No enemy: only foes of a group count, and my units' targets stand for them.
TEST_F(TeamRules, NoEnemyCountsFoesOfGroupsAndTheTargetsOfMyTeam) {
    EXPECT_TRUE(TeamManeger::Team_NoEnemy());
    Control_Hito = 0;
    Hito& me = FieldUnit(0, 10, 10, SIDE_PLAYER, 0);
    me.iTargetDist = -1;
    Hito& spawn = FieldUnit(1, 20, 10, SIDE_ENEMY, 5);
    spawn.iGroup = -1;
    spawn.iFoeSide = SIDE_PLAYER;
    EXPECT_TRUE(TeamManeger::Team_NoEnemy());
    me.iTarget = 1;
    me.iTargetDist = 4;
    EXPECT_FALSE(TeamManeger::Team_NoEnemy());
    me.iTargetDist = -1;
    spawn.iGroup = 20;
    EXPECT_FALSE(TeamManeger::Team_NoEnemy());
    spawn.iFoeSide = SIDE_ALLY;
    EXPECT_TRUE(TeamManeger::Team_NoEnemy());
}

// Command passes to the other player team and back without the teams changing roles.
TEST_F(TeamRules, ChangeOfControlTogglesTheCommandedTeam) {
    EXPECT_FALSE(TeamManeger::Team_ChangeControl());
    g_NowGroup = 0;
    SubGroup = 1;
    SubTeam = 1;
    Control_Team = 0;
    Soldier(0, 10, 0, 0, 0);
    Soldier(1, 11, 0, 1, 0);
    Hito& sub = Soldier(2, 20, 1, 0, 1);
    sub.iMove = 0xA0;
    Team_X[0] = 4;
    Team_X[1] = 40;
    Team_Leader[0] = 0;
    Team_Leader[1] = 2;
    Control_Hito = 1;
    ASSERT_TRUE(TeamManeger::Team_ChangeControl());
    EXPECT_EQ(Control_Team, 1);
    EXPECT_EQ(Control_Hito, 2);
    EXPECT_EQ(sub.iMove & 0xA0, 0u);
    EXPECT_EQ(Team_X[0], 40);
    EXPECT_EQ(Team_Leader[1], 0);
    EXPECT_EQ(MyTeam, 0);
    EXPECT_EQ(g_NowGroup, 0);
    ASSERT_TRUE(TeamManeger::Team_ChangeControl());
    EXPECT_EQ(Control_Team, 0);
    EXPECT_EQ(Control_Hito, 0);
    EXPECT_EQ(Team_X[0], 4);
}

// Leaving a fight: members struck in melee by a soldier of an enemy group are captured.
TEST_F(TeamRules, CaptureTakesTheMembersStruckByAGroupInMelee) {
    Control_Team = 0;
    Control_Hito = 0;
    Soldier(0, 10, 0, 0);
    Hito& struck = Soldier(1, 11, 0, 1);
    Hito& byStray = Soldier(2, 12, 0, 2);
    Hito& notInMelee = Soldier(3, 13, 0, 3);
    Hito& foe = FieldUnit(5, 30, 10, SIDE_ENEMY, 3);
    foe.iGroup = 20;
    Hito& stray = FieldUnit(6, 32, 10, SIDE_ENEMY, 5);
    stray.iGroup = -1;
    for (Hito* h : {&struck, &byStray, &notInMelee}) {
        h->iState = 0x70; // hit flash
        h->iAttacker = 5;
        h->iMelee = 1;
    }
    byStray.iAttacker = 6;
    notInMelee.iMelee = notInMelee.iMeleePrev = 0;
    struck.LV = 7;
    SubTeam = 1;
    TeamManeger::Member_Capture();
    EXPECT_EQ(struck.iState & HITO_CAPTURED, 0u);
    SubTeam = -1;
    TeamManeger::Member_Capture();
    EXPECT_EQ(struck.iState & HITO_CAPTURED, HITO_CAPTURED);
    EXPECT_EQ(byStray.iState & HITO_CAPTURED, 0u);
    EXPECT_EQ(notInMelee.iState & HITO_CAPTURED, 0u);
    EXPECT_EQ(FateQueue[0].code, 1001);
    EXPECT_EQ(FateQueue[0].soldier, 11);
    EXPECT_EQ(FateQueue[0].level, 7);
    EXPECT_EQ(FateQueue[1].code, -1);
}

// Another player group called in as the second player team: it comes in by the side its link gives, its
// record moves to this map, it attacks and its members search the whole map; only one at a time.
TEST_F(TeamRules, AnotherPlayerGroupJoinsAsTheSecondTeam) {
    int from = -1, to = -1, code = 0;
    for (int p = 0; p < PLACE_COUNT && from < 0; ++p)
        for (int k = 0; k < 4 && from < 0; ++k) {
            const int q = PlaceLinkTable[p][2 * k], c = PlaceLinkTable[p][2 * k + 1];
            if ((c == 1 || c == 2) && q != p && TeamManeger::Map_LinkEdge(p, q) == c) {
                from = p;
                to = q;
                code = c;
            }
        }
    ASSERT_GE(from, 0);
    g_NowMap = to;
    GdSoldierSet(60, 1);
    GdSoldierSet(61, 1);
    GdSetMembers(3, {61, 62});
    GdGroup(3)[0] = uint8_t(from);
    GdGroup(3)[10] = 1;
    ASSERT_TRUE(TeamManeger::Team_AllyJoin(3));
    EXPECT_EQ(SubTeam, 1);
    EXPECT_EQ(SubGroup, 3);
    EXPECT_EQ(Team_Order[1], 1);
    EXPECT_EQ(GetGroupPara(3, 0), to);
    const Hito* leader = TeamManeger::GetHitoSlot(Team_Leader[1]);
    ASSERT_EQ(leader->h_num, 60);
    EXPECT_EQ(int(leader->f_X), MapLeft + MapTilesW / 2);
    EXPECT_EQ(int(leader->f_Y), code == 1 ? MapBottom - 6 : MapTop + 6);
    EXPECT_EQ(GetGroupPara(3, 4), int(leader->f_Y));
    const Hito* member = TeamManeger::GetHitoSlot(TeamManeger::Hito_FindSoldierNo(61));
    EXPECT_EQ(member->iHmFlag5 & 0x100, 0x100u);
    EXPECT_EQ(leader->iHmFlag5 & 0x100, 0u);
    EXPECT_EQ(member->iAct & 0x40, 0x40u);
    EXPECT_FALSE(TeamManeger::Team_AllyJoin(4)) << "a second team is already here";
}

} // namespace
