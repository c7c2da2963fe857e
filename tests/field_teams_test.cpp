// Teams on map entry: builders, appearance points, placement, exits, recruiting, swaps, look codes,
// squads and the talk and resident content.
#include "field/map_route.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/world_residents.h"
#include "game/world_tables.h"
#include "sequence/vl_web.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"

namespace {

// Runs each test on map 14 with the map marked as ready, because a builder such as
// MakeTeamFromKind refuses to work while g_bMapAtrReady is 0. Both globals are put back before the
// base fixture goes down.
class Teams : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        GdClear();
        g_NowMap = 14;
        g_bMapAtrReady = 1;
        MyTeam = 0;
    }
    void TearDown() override {
        GdClear();
        g_NowMap = 0;
        g_bMapAtrReady = 0;
        FieldTest::TearDown();
    }
    // Group g on map m at (x, y) with soldiers h0.. of class cls.
    static void Group(int g, int m, int x, int y, std::initializer_list<int> soldiers, int cls = 1,
                      int state = 0) {
        // Fills the group record directly: byte 0 is the map, 2 and 4 the cell, 13 the state. Byte
        // 1, the member count, is written last, when the loop has counted the soldiers.
        std::uint8_t* r = GdGroup(g);
        r[0] = uint8_t(m);
        r[2] = uint8_t(x);
        r[4] = uint8_t(y);
        r[12] = 2;
        r[13] = uint8_t(state);
        int s = 0;
        for (int h : soldiers) {
            GdSoldierSet(h, cls);
            // Members are stored as soldier number plus 1 in 16 bits, so soldier 100 becomes 101
            // and soldier 0 differs from a zeroed entry.
            PutU16LE(r, GROUP_OFS_MEMBERS + 2 * s++, uint16_t(h + 1));
        }
        r[1] = uint8_t(s);
    }
    static int LiveOfTeam(int t) {
        // Goes over all HITO_MAX slots and relies on GetHito giving null for those not in use.
        int n = 0;
        for (int i = 0; i < HITO_MAX; ++i)
            if (const Hito* h = TeamManeger::GetHito(i); h && h->iTeam == t) ++n;
        return n;
    }
};

TEST(LookCode, CellsOfTheSheet) {
    // Codes 32 to 35 do not carry on the run: 31 is cell 38, but 32 is cell 4. Codes outside the
    // table, 36 and -1, fall back to cell 0.
    const int cases[][2] = {{0, 0}, {9, 6}, {31, 38}, {32, 4}, {33, 9}, {35, 19}, {36, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LookCode_ToCell(c[0]), c[1]) << c[0];
}

TEST_F(Teams, AppearancePointCodes) {
    // x + y of 0..3 are entry codes of links without a cell.
    const int cases[][4] = {{1, 0, 32, 58}, {0, 1, 32, 58},   {2, 0, 32, 6},  {0, 0, 32, 32},
                            {3, 0, 32, 32}, {10, 12, 10, 12}, {99, 5, 32, 32}};
    for (const auto& c : cases) {
        Group(20, 14, c[0], c[1], {100});
        TeamManeger::SyutugenPoint_FromGrBuf(20);
        EXPECT_EQ(SyutugenPoint_X, c[2]) << c[0] << "," << c[1];
        EXPECT_EQ(SyutugenPoint_Y, c[3]) << c[0] << "," << c[1];
    }
}

TEST_F(Teams, GroupIsBuiltOnFreeCellsAroundItsPoint) {
    for (int y = 0; y < 64; ++y)
        FieldBlock(20, y); // a wall through the point
    Group(0, 14, 20, 20, {1, 2, 3, 4, 5});
    // Two steps in a fixed order: this call makes the units and sets the team's point, and the
    // next one moves them to free cells around that point.
    ASSERT_TRUE(TeamManeger::Team_MakeMyTeam(0, 0));
    TeamManeger::Team_SyutugenPointSet(MyTeam, 3, Team_X[MyTeam], Team_Y[MyTeam]);
    EXPECT_EQ(LiveOfTeam(MyTeam), 5);
    EXPECT_EQ(Team_NINZU[MyTeam], 5);
    const Hito* leader = TeamManeger::GetHito(0);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->iMemberNo, 0);
    EXPECT_FALSE(IsPlaceBlocked(int(leader->f_X), int(leader->f_Y), 2, false));
    for (int i = 1; i < 5; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        ASSERT_NE(h, nullptr);
        // The leader is named by slot, and the team was built from slot 0.
        EXPECT_EQ(h->iLeader, 0);
        EXPECT_FALSE(IsPlaceBlocked(int(h->f_X), int(h->f_Y), 2, false)) << i;
    }
}

TEST_F(Teams, Mode3MembersShareTheCellsBesideTheLeader) {
    int hs[20];
    for (int i = 0; i < 20; ++i)
        hs[i] = 10 + i;
    // An initializer list cannot be made from an array, so the twenty soldiers are written out one
    // by one.
    Group(0, 14, 30, 30, {hs[0],  hs[1],  hs[2],  hs[3],  hs[4],  hs[5],  hs[6],  hs[7],  hs[8],  hs[9],
                          hs[10], hs[11], hs[12], hs[13], hs[14], hs[15], hs[16], hs[17], hs[18], hs[19]});
    ASSERT_TRUE(TeamManeger::Team_MakeMyTeam(0, 0));
    TeamManeger::Team_SyutugenPointSet(MyTeam, 3, 30, 30);
    for (int i = 1; i < 20; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        ASSERT_NE(h, nullptr);
        // The leader keeps (30, 30). The 19 others are divided between the cells two to the left
        // and two to the right of him, one body width away, so several stand on the same cell.
        EXPECT_EQ(h->f_Y, 30.0f);
        EXPECT_TRUE(h->f_X == 28.0f || h->f_X == 32.0f) << h->f_X;
    }
}

TEST_F(Teams, UnitsBeyondTheSlotsAreSkipped) {
    for (int i = 0; i < HITO_MAX - 2; ++i)
        FieldUnit(i, 1, 1, SIDE_ENEMY, 3);
    Group(0, 14, 20, 20, {1, 2, 3, 4, 5});
    // Two slots are left for five soldiers. The team is still made and the call succeeds, with
    // only the two that fit.
    EXPECT_TRUE(TeamManeger::Team_MakeMyTeam(0, TeamManeger::Hito_PeekSlot()));
    EXPECT_EQ(LiveOfTeam(MyTeam), 2);
    // With every slot used nothing is made and no table is indexed by -1.
    Group(21, 14, 20, 20, {6, 7}, 1, 3);
    EXPECT_EQ(TeamManeger::Hito_PeekSlot(), -1);
    EXPECT_FALSE(TeamManeger::Team_ExtraSet(14, 1));
    EXPECT_FALSE(TeamManeger::Team_OtherSet(14, 1));
}

TEST_F(Teams, ExitLinksOfPlaces) {
    ItemBuffa_Set(1899); // the main chapter
    // A place with two links upward offers the choice; with one it is taken.
    int two = -1, one = -1;
    // The places are looked up by their links instead of being named, so the test holds when the
    // table changes, as long as both kinds occur in it.
    for (int p = 0; p < PLACE_COUNT && (two < 0 || one < 0); ++p) {
        const uint8_t* l = PlaceLinkTable[p];
        // A row holds two pairs of place and entry code, and an entry code of 0 means that the
        // link does not exist.
        if (l[1] && l[3] && two < 0) two = p;
        if ((l[1] != 0) != (l[3] != 0) && one < 0) one = p;
    }
    ASSERT_GE(two, 0);
    ASSERT_GE(one, 0);
    g_NowMap = two;
    ASSERT_TRUE(TeamManeger::Team_SetExitMap(0));
    // Here -1 means that no place is chosen yet, although the call returns true.
    EXPECT_EQ(NextPlace, -1);
    g_NowMap = one;
    ASSERT_TRUE(TeamManeger::Team_SetExitMap(0));
    const uint8_t* l = PlaceLinkTable[one];
    EXPECT_EQ(NextPlace, l[1] ? l[0] : l[2]);
    EXPECT_EQ(NextEntry, l[1] ? l[1] : l[3]);

    // A link without a fixed cell stores (code, 0); the next map turns it into an edge point.
    NextPlace = 3;
    NextEntry = 1;
    EntryX = EntryY = -1;
    Group(0, 14, 5, 5, {1});
    // With no entry cell set, the entry code 1 is written as x and 0 as y. Read back, the sum 1 is
    // the bottom edge, six cells above MapBottom.
    TeamManeger::Team_SaveMyGroupPos();
    EXPECT_EQ(GdGroup(0)[0], 3);
    EXPECT_EQ(GdGroup(0)[2], 1);
    EXPECT_EQ(GdGroup(0)[4], 0);
    TeamManeger::SyutugenPoint_FromGrBuf(0);
    EXPECT_EQ(SyutugenPoint_Y, MapBottom - 6);
}

struct RecruitCase {
    // Players and recruits are the sizes of the two teams before the call. They decide whether the
    // recruits fit into the player's group.
    int n, players, recruits;
    bool fullGroups;
    bool result;
    int notice;
    int myTeamAfter; // -1: a new group
};

TEST_F(Teams, RecruitingCases) {
    // A group holds twenty. 18 + 3 = 21 is too many, so the recruits form a group of their own,
    // and with all player groups in use that is refused with a notice. 17 + 3 = 20 just fits and
    // they join.
    const RecruitCase cases[] = {
        {0, 18, 3, false, true, -1, -1},
        {0, 18, 3, true, false, NOTICE_REDUCEGROUPS, 18},
        {2, 19, 1, false, false, NOTICE_REDUCESOLDIERS, 19},
        {1, 17, 3, false, true, -1, 20},
    };
    for (const RecruitCase& c : cases) {
        FieldReset();
        GdClear();
        g_NowMap = 14;
        MyTeam = 0;
        Team_Leader[0] = 0;
        for (int i = 0; i < c.players; ++i) {
            Hito& h = FieldUnit(i, float(i % 10) * 2, float(i / 10) * 2, SIDE_PLAYER, 0);
            h.CHN = 1;
            h.iGroup = 0;
            h.iMemberNo = i;
            h.h_num = i;
        }
        Team_NINZU[0] = c.players;
        GdGroup(0)[1] = uint8_t(c.players);
        // One member in each of the other player groups is enough to leave no empty one for the
        // recruits.
        if (c.fullGroups)
            for (int g = 1; g < PLAYER_GROUP_COUNT; ++g)
                GdGroup(g)[1] = 1;
        for (int k = 0; k < c.recruits; ++k) {
            // Slots from 40 on keep the recruits clear of the players' slots, and slot 40 is where
            // the new group is checked below.
            Hito& h = FieldUnit(40 + k, 40, float(k * 2), SIDE_ALLY, 2);
            h.CHN = 3;
            h.iGroup = 30;
            h.h_num = 200 + k;
        }
        Team_NINZU[2] = c.recruits;
        GdGroup(30)[1] = uint8_t(c.recruits);
        // Cleared for each case, so that -1 afterwards means that no notice was given.
        NoticeCode = -1;
        EXPECT_EQ(TeamManeger::Member_Recruit(c.n), c.result) << c.n << " " << c.players;
        EXPECT_EQ(NoticeCode, c.notice) << c.n << " " << c.players;
        if (c.myTeamAfter >= 0) {
            EXPECT_EQ(Team_NINZU[0], c.myTeamAfter);
        } else {
            EXPECT_EQ(TeamManeger::GetHito(40)->iGroup, 1); // the first empty player group
            EXPECT_EQ(GdGroup(1)[13], 0);
        }
    }
}

TEST_F(Teams, SwapKeepsEachSlotsFacingAndMemberSwapSparesLeaders) {
    MyTeam = 0;
    SubTeam = 1;
    g_NowGroup = 0;
    SubGroup = 1;
    Hito& a = FieldUnit(0, 4, 4, SIDE_PLAYER, 0);
    a.iGroup = 0;
    Hito& b = FieldUnit(1, 8, 8, SIDE_PLAYER, 1);
    b.iGroup = 1;
    Hito& c = FieldUnit(2, 10, 8, SIDE_PLAYER, 1);
    c.iGroup = 1;
    c.iMemberNo = 1;
    Team_DIR[0] = 1;
    Team_DIR[1] = 3;
    Team_Leader[0] = 0;
    Team_Leader[1] = 1;
    // The groups change places between team slots 0 and 1: unit 1 now leads team 0 and is
    // controlled. The facing belongs to the slot and not to the group, so Team_DIR keeps 1 and 3.
    ASSERT_TRUE(TeamManeger::Team_SwapMyTeam(0));
    EXPECT_EQ(g_NowGroup, 1);
    EXPECT_EQ(SubGroup, 0);
    EXPECT_EQ(Team_DIR[0], 1);
    EXPECT_EQ(Team_DIR[1], 3);
    EXPECT_EQ(Team_Leader[0], 1);
    EXPECT_EQ(b.iTeam, 0);
    EXPECT_EQ(Control_Hito, 1);

    TeamManeger::Member_Swap(1, 2); // unit 1 leads: nothing changes
    EXPECT_EQ(b.iMemberNo, 0);
    EXPECT_EQ(c.iMemberNo, 1);
}

TEST_F(Teams, WithoutMyTeamNothingIsControlled) {
    g_NowGroup = 0; // group 0 has no members
    g_NowMap = 14;
    TeamManeger tm;
    tm.Team_Init();
    EXPECT_EQ(Control_Hito, -1);
}

TEST_F(Teams, SummonsAndReinforcementsShareSlot7) {
    ItemBuffa_Set(1899); // the main chapter
    Hito& caster = FieldUnit(0, 30, 30, SIDE_PLAYER, 0);
    caster.iGroup = 0;
    ASSERT_EQ(TeamManeger::Team_Reinforce(2, 3, 0, 0), 1);
    // Whichever comes first takes team slot 7 and notes it in AllyTeam. While that is set, the
    // other kind is refused with -1.
    EXPECT_EQ(AllyTeam, 7);
    EXPECT_EQ(TeamManeger::Team_SummonMonster(2, 3, 100, 0, 0, 6), -1);
    // Slot 7 is cleared by hand: the units are freed and AllyTeam is reset below. The loop starts
    // at 1 to spare the caster, who is needed for the second half.
    for (int i = 1; i < HITO_MAX; ++i)
        if (Hito* h = TeamManeger::GetHito(i); h && h->iTeam == 7) h->iState = HITO_FREE;
    AllyTeam = -1;
    ASSERT_EQ(TeamManeger::Team_SummonMonster(2, 3, 100, 0, 0, 6), 1);
    EXPECT_EQ(TeamManeger::Team_Reinforce(2, 3, 0, 0), -1);
}

// The final battle's foes come in on the top row at random: where rock stands there, on the nearest
// passable cell instead of standing in it for ever.
TEST_F(Teams, ReplenishedFoesArriveOnPassableCells) {
    // Rows 0 to 3 are blocked over the whole width, so whichever column is drawn, the foe cannot
    // stay where it arrives.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < MapTilesW; ++x)
            FieldBlock(x, y);
    ExtraTeam = 3;
    for (int k = 0; k < 6; ++k)
        TeamManeger::Team_ReplenishOne(25);
    int arrived = 0;
    for (int i = 0; i < HITO_MAX; ++i)
        if (const Hito* h = TeamManeger::GetHito(i); h && h->iTeam == 3) {
            ++arrived;
            EXPECT_FALSE(IsPlaceBlocked(int(h->f_X), int(h->f_Y), h->iSize, false))
                << h->f_X << ", " << h->f_Y;
            // The goal has to follow the corrected cell. Left on the first choice, it would send
            // the unit back into the rock.
            EXPECT_EQ(h->XMOKU, h->f_X);
            EXPECT_EQ(h->YMOKU, h->f_Y);
        }
    EXPECT_EQ(arrived, 6);
    EXPECT_EQ(ExtraUnitCount, 6);
}

TEST_F(Teams, JoiningMovesTheStockOfAnEmptiedPlayerGroup) {
    MyTeam = 0;
    g_NowGroup = 0;
    Hito& a = FieldUnit(0, 4, 4, SIDE_PLAYER, 0);
    a.iGroup = 0;
    a.h_num = 1;
    a.CHN = 1;
    Team_NINZU[0] = 1;
    Hito& b = FieldUnit(1, 6, 4, SIDE_PLAYER, 1);
    b.iGroup = 3;
    b.h_num = 2;
    b.CHN = 1;
    Team_NINZU[1] = 1;
    // Group 3 holds five of item 7. Unit 1 is its only unit, so joining group 0 leaves group 3
    // empty and the five move along with him.
    GdStockSet(0, 3, 5, 7);
    TeamManeger::Member_Join(0, 1, false);
    EXPECT_EQ(b.iGroup, 0);
    EXPECT_EQ(ItemStock_CountStock(3, 7), 0);
    EXPECT_EQ(ItemStock_CountStock(0, 7), 5);
}

TEST_F(Teams, KindTallyCountsSixKinds) {
    // Seven kinds, 10 to 16, for a table of six rows. They are taken in slot order, so 16 finds no
    // row, while the second unit of kind 10 raises the count in row 0 to 2.
    for (int k = 0; k < 7; ++k) {
        Hito& h = FieldUnit(k, float(k * 2), 0, SIDE_ENEMY, 3);
        h.CHN = 10 + k;
    }
    FieldUnit(7, 20, 0, SIDE_ENEMY, 3).CHN = 10;
    TeamManeger::Hito_KindTallyNow();
    EXPECT_EQ(KindTally[0][0], 10);
    EXPECT_EQ(KindTally[0][1], 2);
    EXPECT_EQ(KindTally[5][0], 15);
    for (const auto& e : KindTally)
        EXPECT_NE(e[0], 16);
}

TEST_F(Teams, ResidentsOfAFallenSoldierAreLeftOut) {
    GdSoldierSet(300, 3, STATUS_FALLEN);
    // A table starts with three words, the second being the number of rows, and each row has six.
    // Here row 1 is soldier 300 and row 2 a generic resident of character 50.
    const int table[] = {0, 2, 0, 300, 1, 10, 1, 10, 10, 50, 0, 0, 2, 20, 20};
    TeamManeger::Map_ResidentsSet(table);
    EXPECT_EQ(ZakoTeam, 6);
    // The fallen soldier takes no slot, so the generic resident lands in slot 0. His number still
    // comes from his row, which keeps the events that name him valid.
    EXPECT_EQ(Team_NINZU[6], 1);
    const Hito* h = TeamManeger::GetHito(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->CHN, 50);
    EXPECT_EQ(h->iGroup, -2);
    EXPECT_EQ(h->iMemberNo, 2); // the row number: its event number
    EXPECT_EQ(TeamManeger::Zako_sarch(2), 0);
    // Deleting goes by the event number 2 and answers with the slot, 0, which is free afterwards.
    EXPECT_EQ(TeamManeger::Zako_Delete(2), 0);
    EXPECT_EQ(TeamManeger::GetHito(0), nullptr);
}

// The flag word is a named resident's recruit flag, whatever its value; 100 also keeps the generic
// residents passive.
TEST_F(Teams, NamedResidentsCarryTheFlagWord) {
    GdSoldierSet(300, 5);
    for (int flag : {1963, 100, 7}) {
        FieldReset();
        // The third word of the table is the flag. The named row has 10 as its talk kind and 7 as
        // its message.
        const int table[] = {0, 2, flag, 300, 1, 10, 7, 10, 10, 50, 0, 0, 2, 20, 20};
        TeamManeger::Map_ResidentsSet(table);
        const Hito* named = TeamManeger::GetHito(0);
        const Hito* generic = TeamManeger::GetHito(1);
        ASSERT_NE(named, nullptr);
        ASSERT_NE(generic, nullptr);
        EXPECT_EQ(named->iRetreatDir, flag);
        EXPECT_EQ(named->iGroup, GROUP_PUTASIDE);
        EXPECT_EQ(named->iSide, SIDE_ALLY);
        // The character comes from the soldier's own record, set to 5 above, since his row names
        // only the soldier.
        EXPECT_EQ(named->CHN, 5);
        EXPECT_EQ(named->iTalkKind, 10);
        EXPECT_EQ(generic->iRetreatDir, 0);
        // Bit 0x20 of iMove makes a resident passive, and of the three flag values only 100 sets
        // it.
        EXPECT_EQ((generic->iMove & 0x20) != 0, flag == 100) << flag;
    }
}

TEST_F(Teams, KindTeamsAreSmallerInThePrologue) {
    EventTeam = 5;
    Team_Leader[5] = 0;
    // In the prologue five asked for become three, while a single one stays one. With flag 1899
    // set, all five are made.
    const int cases[][3] = {{5, 3, 0}, {1, 1, 0}, {5, 5, 1}}; // count asked, made, main chapter
    for (const auto& c : cases) {
        // The reset also undoes the team set-up, so the map mark and EventTeam are set again for
        // each case.
        FieldReset();
        g_bMapAtrReady = 1;
        EventTeam = 5;
        if (c[2]) ItemBuffa_Set(1899);
        ASSERT_TRUE(TeamManeger::MakeTeamFromKind(3, c[0], 0, 10, 10, 0, 0, 0, 5, 0));
        EXPECT_EQ(LiveOfTeam(5), c[1]) << c[0];
        ItemBuffa_Clear(1899);
    }
    g_bMapAtrReady = 0;
    EXPECT_FALSE(TeamManeger::MakeTeamFromKind(3, 2, 0, 10, 10, 0, 0, 0, 5, 0));
}

TEST_F(Teams, TemplateTeamsTakeTheirSideAndHoldBack) {
    int tmpl[TEMPLATE_INTS] = {14, 3, 20, 0, 20, 0, 0, 0, 0, 3, 1, 0, 1, 1, 0, 0, 1004, 1004, 1005};
    ASSERT_TRUE(TeamManeger::MakeTeamFromData(tmpl, 20, 20, 0, 4, 0, true));
    EXPECT_EQ(LiveOfTeam(4), 3);
    const Hito* h = TeamManeger::GetHito(1);
    ASSERT_NE(h, nullptr);
    // A template team has no group record, and its units carry -3 in place of a group number.
    EXPECT_EQ(h->iGroup, -3);
    EXPECT_EQ(h->iSide, SIDE_ENEMY);
    EXPECT_EQ(h->DIR, 1);
    EXPECT_TRUE(h->iMove & 0x10000);
    EXPECT_EQ(Team_Flag[4], 1);
    // Index 1 of the template is the number of units. With 0 there is nothing to make, and the
    // builder reports false.
    tmpl[1] = 0;
    EXPECT_FALSE(TeamManeger::MakeTeamFromData(tmpl, 20, 20, 0, 4, 0, false));
}

// Cells that enter the body's footprint for a step, by size and direction.
TEST_F(Teams, TerrainStepFootprints) {
    // From size 2 on, the top row of the body does not collide. A size 2 unit at (10, 10) stands
    // on row 11, so a step up enters row 10 and is stopped by (11, 10), and a step left is stopped
    // by (9, 11) but not by (9, 10).
    struct Case {
        int size, dir, bx, by; // blocked cell
        bool refused;
    };
    const Case cases[] = {
        {2, 0, 11, 10, true}, {2, 0, 12, 10, false}, {2, 1, 9, 11, true},   {2, 1, 9, 10, false},
        {2, 2, 10, 12, true}, {2, 3, 12, 11, true},  {2, 3, 12, 12, false}, {3, 1, 9, 12, true},
        {3, 2, 12, 13, true}, {3, 3, 13, 11, true},  {4, 1, 9, 13, true},   {4, 3, 14, 13, true},
        {4, 0, 13, 10, true}, {1, 0, 10, 9, true},   {1, 2, 10, 11, true},  {1, 3, 11, 10, true},
    };
    for (const Case& c : cases) {
        // A new map for each case removes the wall of the case before, so a refusal can come only
        // from the one blocked cell.
        FieldMap(64, 64);
        Hito& h = FieldUnit(0, 10, 10);
        h.iSize = c.size;
        h.iMinX = h.iMinY = 0;
        h.iMaxX = h.iMaxY = 60;
        h.iHmFlag2 = 0;
        FieldBlock(c.bx, c.by);
        EXPECT_EQ(TeamManeger::Hito_TerrainCheck(c.dir, 10, 10, 0), c.refused) << c.size << " " << c.dir;
        // A wall gives 4 plus the direction, and a free step gives 0.
        EXPECT_EQ(h.iMoveResult, c.refused ? c.dir + 4 : 0);
    }
    // The movement bounds refuse first; a flying unit passes over walls.
    Hito& h = *TeamManeger::GetHitoSlot(0);
    // A step up would go to row 9, outside the bounds. The result 8 tells this apart from the 4
    // that a wall gives in the same direction.
    h.iMinY = 10;
    EXPECT_TRUE(TeamManeger::Hito_TerrainCheck(0, 10, 10, 0));
    EXPECT_EQ(h.iMoveResult, 8);
    h.iMinY = 0;
    h.iHmFlag2 = 0x10;
    // The wall at (11, 10) from the last case is still there. The same step to the right was
    // refused on foot and is now allowed, with a step of one cell in x.
    EXPECT_FALSE(TeamManeger::Hito_TerrainCheck(3, 10, 10, 0));
    EXPECT_EQ(h.iStepDX, 1);
}

// Every situation the resident rules tell apart has a table of its own: a case that comes out with no
// table, or with the same table as the case beside it, means a rule that no data reaches.
TEST_F(Teams, EveryResidentCaseHasItsTable) {
    int tables = 0;
    for (const MapResidentEntry* e = MapResidentTables; e->map >= 0; ++e)
        ++tables;
    EXPECT_EQ(tables, 142);
    // Gives the address of the chosen table, so the comparisons below ask whether it is the same
    // table, not whether the contents are equal.
    const auto chosen = [](int map) { return MapResident_Choose(map).residents; };
    const auto unitOf = [](int slot, int soldier, int level, int chn) {
        Hito& h = FieldUnit(slot, float(slot * 2), 0);
        h.h_num = soldier;
        h.LV = level;
        h.CHN = chn;
    };
    ItemBuffa_Set(1899);
    // Map 47: the three flag cases.
    const int* m47[3] = {chosen(47), nullptr, nullptr};
    ItemBuffa_Set(1925);
    m47[1] = chosen(47);
    // Flag 1925 is still set at this point, so a different table here means that 1814 is tested
    // ahead of it.
    ItemBuffa_Set(1814);
    m47[2] = chosen(47);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(m47[i], nullptr) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(m47[i], m47[j]) << i << " " << j;
    }
    // Map 81: the day count, then soldier 438 by his level and the master's marks.
    const int* m81[6] = {};
    g_DayCount = 50;
    m81[0] = chosen(81);
    g_DayCount = 120;
    m81[1] = chosen(81);
    g_DayCount = 151;
    m81[2] = chosen(81);
    // Stays on day 151, so the soldier alone is what changes the table. The same unit in slot 0 is
    // raised to levels 40 and 50 below, each time with one more mark set.
    unitOf(0, 438, 30, 61);
    m81[3] = chosen(81);
    ItemBuffa_Set(1960);
    TeamManeger::GetHitoSlot(0)->LV = 40;
    m81[4] = chosen(81);
    ItemBuffa_Set(1961);
    TeamManeger::GetHitoSlot(0)->LV = 50;
    m81[5] = chosen(81);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(m81[i], nullptr) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(m81[i], m81[j]) << i << " " << j;
    }
    // The last mark brings back the table used before the soldier was present.
    ItemBuffa_Set(1962);
    EXPECT_EQ(chosen(81), m81[2]) << "the master has no more to teach";
    // Other cases in pairs: the situation before and after one condition changes.
    struct Pair {
        // The second step runs on top of the first without a reset between them, so the two tables
        // differ by that one condition.
        int map;
        void (*before)(), (*after)();
    };
    const Pair pairs[] = {
        {60, [] { LvMax = 50; }, [] { LvMax = 70; }},
        {60, [] { LvMax = 50; }, [] { ItemBuffa_Clear(1899); }},
        {76, [] { LvMax = 60; }, [] { LvMax = 50; }},
        {76, [] { LvMax = 60; }, [] { LeaderHnum = 2; }},
        {9, [] { AppearCountA = 0; }, [] { AppearCountA = 2; }},
        {9, [] { AppearCountA = 0; }, [] { ItemBuffa_Clear(1899); }},
        {82, [] { AppearCountB = 4; }, [] { AppearCountB = 3; }},
        {98, [] { AppearCountB = 4; }, [] { ItemBuffa_Clear(1899); }},
        {78, [] { AppearCountA = 0; }, [] { AppearCountA = 2; }},
        {78, [] { AppearCountA = 2; }, [] { ItemBuffa_Clear(1899); }},
        {8, [] { LeaderHnum = 5; }, [] { LeaderHnum = 9; }},
        {52, [] { LeaderHnum = 5; }, [] { LeaderHnum = 0; }},
        {113, [] { LeaderHnum = 5; }, [] { LeaderHnum = 2; }},
        {0, [] {}, [] { ItemBuffa_Clear(1899); }},
        {139, [] {}, [] { ItemBuffa_Clear(1899); }},
    };
    for (const Pair& p : pairs) {
        // Starts each pair from the same state, with both flags and leader 5 set again, so that no
        // condition carries over from the pair before.
        FieldReset();
        for (int h : {383, 436, 437})
            GdSoldierSet(h, 1);
        ItemBuffa_Set(1899);
        ItemBuffa_Set(1912);
        LeaderHnum = 5;
        p.before();
        const int* a = chosen(p.map);
        p.after();
        const int* b = chosen(p.map);
        EXPECT_NE(a, nullptr) << p.map;
        EXPECT_NE(b, nullptr) << p.map;
        EXPECT_NE(a, b) << p.map;
    }
    // Soldier 5 on maps 21 and 94, soldier 7 by his class and level on map 90.
    for (int m : {21, 94}) {
        FieldReset();
        // Taken while soldier 5 is absent. The only change before the second choice is that he
        // stands on the field.
        const int* a = chosen(m);
        unitOf(0, 5, 10, 1);
        EXPECT_NE(chosen(m), a) << m;
        EXPECT_NE(a, nullptr) << m;
    }
    FieldReset();
    unitOf(0, 7, 40, 4);
    const int* m90 = chosen(90);
    // The level stays at 40, so the other table is due to the class alone.
    TeamManeger::GetHitoSlot(0)->CHN = 6;
    EXPECT_NE(chosen(90), m90);
    // An enemy group on maps 1, 8 and 9, and the prologue on map 79: no residents.
    ItemBuffa_Set(1912);
    OtherTeam = 3;
    for (int m : {1, 8, 9})
        EXPECT_EQ(chosen(m), nullptr) << m;
    OtherTeam = -1;
    ItemBuffa_Clear(1899);
    EXPECT_EQ(chosen(79), nullptr);
    EXPECT_EQ(chosen(4), nullptr);
    EXPECT_EQ(chosen(152), nullptr);
    // These globals are put back by hand, so that the next test does not choose its residents by
    // them.
    g_DayCount = 0;
    AppearCountA = AppearCountB = 0;
    LeaderHnum = 0;
}

// Every talk a resident or a map case names is a message of the list the unit reads.
TEST(TeamsContent, EveryNamedTalkExists) {
    EXPECT_GE(TalkList_MessageCount(TalkList_Common), 25);
    for (const MapResidentEntry* e = MapResidentTables; e->map >= 0; ++e) {
        ASSERT_NE(e->table, nullptr);
        ASSERT_LE(e->table[1], RESIDENT_ROWS_MAX);
        for (int r = 0; r < e->table[1]; ++r) {
            // Skips the three leading words and then six words for each row.
            const int* row = e->table + 3 + r * 6;
            // Message 0 means that the resident has nothing to say, so there is nothing to look
            // up.
            if (row[3] == 0) continue;
            for (int v = 0; v < 2; ++v) {
                // A talk kind of 100 or more reads the common list. The others read the list of
                // their map, in both variants, and fall back to the common one where the map has
                // none.
                const char* const* list = row[2] >= 100 ? TalkList_Common : World_TalkList(e->map, v);
                if (!list) list = TalkList_Common;
                EXPECT_GE(TalkList_MessageCount(list), row[3]) << "map " << e->map << " row " << r;
            }
        }
    }
    // The allied and lost-soldier leaders of the map cases speak messages up to 6.
    for (int m : {0, 25, 27, 49, 61, 65, 73, 74, 77, 80, 83, 84, 89, 100, 102, 103, 105, 115, 134, 142})
        for (int v = 0; v < 2; ++v)
            EXPECT_GE(TalkList_MessageCount(World_TalkList(m, v)), 6) << m;
    for (const MapTalkEntry* e = MapTalkLists; e->map >= 0; ++e) {
        int lines = 0;
        // A list ends with a null pointer, which is not counted as a line.
        while (e->list[lines])
            ++lines;
        EXPECT_LE(lines, TALK_BUF_LINES) << e->map;
    }
}

} // namespace
