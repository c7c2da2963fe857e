// Map triggers, talk results, story events, invasions, the day count and the scripted actions.
#include "mapplay/field_input.h"
#include "field/team_build.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/world_tables.h"
#include "sequence/vl_web.h"
#include "story/map_trigger_entry.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"
#include "story/maigo.h"

#include <vector>

namespace {

// All the state under test is global, so it is reset on both sides of a test. The base fixture is
// set up first and torn down last, with the resets in between.
class Triggers : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        GdClear();
        Clear();
    }
    void TearDown() override {
        Clear();
        GdClear();
        FieldTest::TearDown();
    }
    // Also called inside a test to start a second scenario. It leaves units, group bytes, stock,
    // ItemBuffa flags and NoticeCode as they were, so a test that depends on those must reset them
    // itself.
    static void Clear() {
        // Rows that Exit and Zone do not fill afterwards keep -1 in every cell, so no row from an
        // earlier scenario can match.
        for (auto& r : MapExitTable)
            for (int& v : r)
                v = -1;
        for (auto& r : MapEventTable)
            for (int& v : r)
                v = -1;
        for (MapItemSpot& s : MAP_ITEM)
            s = MapItemSpot{0, 0, 0, 0};
        for (uint8_t& d : EventDone)
            d = 0;
        for (uint8_t& d : DropQueue)
            d = 0;
        GameStep = STEP_MAPPLAY;
        g_NowMap = 14;
        g_NowGroup = 0;
        PendingAction = 0;
        TalkTeamDelay = 0;
        EngageTimer = ExtraCallTimer = 0;
        EngageState = 0;
        OtherTeam = -1;
        GiftItem = 0;
        ItemNoticeTimer = ItemNoticeVerb = ItemNoticeItem = 0;
        PointNoticeTimer = PointGain = 0;
        QueuedTalk = 0;
        InputUsed = 0;
        MapCampFlag = 0;
        g_DayCount = 0;
        g_HeroHnum = 1;
        LeaderHnum = 0;
    }
    // My leader at (x, y) controlled.
    static Hito& Leader(float x, float y) {
        // Team 0 is mine, slot 0 leads it and slot 0 is controlled. A test can break one of these
        // afterwards, as OnlyTheLeaderTakesExitsAndZones does with Control_Hito.
        MyTeam = 0;
        Team_Leader[0] = 0;
        Control_Hito = 0;
        Hito& h = FieldUnit(0, x, y, SIDE_PLAYER, 0);
        h.iMemberNo = 0;
        h.iGroup = 0;
        return h;
    }
    static void Exit(int r, int x, int y, int map, int entry, int ex = 0, int ey = 0) {
        const int row[8] = {x, y, 2, 2, map, entry, ex, ey};
        for (int i = 0; i < 8; ++i)
            MapExitTable[r][i] = row[i];
    }
    // The number lands in cell 5 of the row, the cell ZoneConditions reads back after the check.
    static void Zone(int r, int x, int y, int type, int number) {
        const int row[6] = {x, y, 2, 2, type, number};
        for (int i = 0; i < 6; ++i)
            MapEventTable[r][i] = row[i];
    }
};

TEST_F(Triggers, ItemSpotIsTakenOnceAndEndsTheCheck) {
    Leader(10, 10);
    MAP_ITEM[0] = MapItemSpot{10, 10, 5, 120};
    // The exit shares the cell of the item spot, so the step staying at STEP_MAPPLAY shows that
    // the find ended the check first.
    Exit(0, 10, 10, 3, 2);
    MapTrigger_Check();
    EXPECT_EQ(MAP_ITEM[0].kind, 0);
    EXPECT_TRUE(ItemBuffa_Get(120));
    EXPECT_EQ(ItemNoticeVerb, 7);
    EXPECT_EQ(ItemNoticeItem, 5);
    EXPECT_EQ(GameStep, STEP_MAPPLAY); // no exit in that tick
    // A spot whose flag is set empties without a find.
    MAP_ITEM[1] = MapItemSpot{12, 12, 6, 120};
    Leader(12, 12);
    // Still 7 from the first find; without the reset the last expectation could not tell whether a
    // second find happened.
    ItemNoticeVerb = 0;
    MapTrigger_Check();
    EXPECT_EQ(MAP_ITEM[1].kind, 0);
    EXPECT_EQ(ItemNoticeVerb, 0);
}

TEST_F(Triggers, ExitsByEntryCode) {
    const int cases[][4] = {{2, 0, 2, 0}, {5, 7, 7, 7}}; // entry code, row cell, expected x, y
    for (const auto& c : cases) {
        // The first case leaves GameStep at STEP_MAPCHANGE and g_NowMap at 3, so each case has to
        // start over.
        Clear();
        Leader(10, 10);
        Exit(0, 10, 10, 3, c[0], c[1], c[1]);
        Zone(0, 10, 10, 0, 5); // never looked at once the map changes
        MapTrigger_Check();
        EXPECT_EQ(GameStep, STEP_MAPCHANGE);
        EXPECT_EQ(g_NowMap, 3);
        EXPECT_EQ(EntryX, c[2]);
        EXPECT_EQ(EntryY, c[3]);
        // The change is also written to group 0: byte 0 takes the new map and byte 2 the entry x,
        // for example 3 and 7 in the second case.
        EXPECT_EQ(GdGroup(0)[0], 3);
        EXPECT_EQ(GdGroup(0)[2], c[2]);
        EXPECT_EQ(EventDone[5], 0);
    }
}

TEST_F(Triggers, OnlyTheLeaderTakesExitsAndZones) {
    Leader(30, 30);
    Hito& m = FieldUnit(1, 10, 10, SIDE_PLAYER, 0);
    m.iMemberNo = 1;
    // The controlled unit stands on the exit and the zone while the leader is away at (30, 30), so
    // neither may fire.
    Control_Hito = 1;
    Exit(0, 10, 10, 3, 2);
    Zone(0, 10, 10, 0, 5);
    MapTrigger_Check();
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    EXPECT_EQ(EventDone[5], 0);
}

TEST_F(Triggers, ZoneConditions) {
    Leader(10, 10);
    // The enemy stands far from the zone at (40, 40) and still blocks it: a type 1 zone asks
    // whether enemies remain, not whether they are near.
    FieldUnit(5, 40, 40, SIDE_ENEMY, 3);
    Zone(0, 10, 10, 1, 7);
    MapTrigger_Check();
    EXPECT_EQ(NoticeCode, NOTICE_ENEMYREMAINS);
    EXPECT_EQ(EventDone[7], 0);
    TeamManeger::GetHitoSlot(5)->iState = HITO_FREE;
    // Cleared so that the second check proves it raises no new notice, instead of finding the old
    // one.
    NoticeCode = -1;
    NoticeTimer = 0;
    MapTrigger_Check();
    EXPECT_EQ(EventDone[7], 1);
    EXPECT_EQ(NoticeCode, -1);

    // The hero's zone shows its notice even while another one shows.
    Clear();
    Leader(10, 10);
    // Differs from the g_HeroHnum of 1 that Clear sets, so the leader does not count as the hero
    // and the type 10 zone refuses.
    LeaderHnum = 3;
    NoticeCode = NOTICE_BATTLE;
    NoticeTimer = 5;
    Zone(0, 10, 10, 10, 8);
    MapTrigger_Check();
    EXPECT_EQ(NoticeCode, NOTICE_HEROGROUPONLY);

    // A trigger zone is used once on this visit; numbers past 99 have no once mark.
    Clear();
    Leader(10, 10);
    // The enemy in slot 5 was freed above and Clear adds no units, so the type 1 condition holds.
    // Being past 99, the number 1500 is replaced in the row itself, by 2000.
    Zone(0, 10, 10, 1, 1500);
    MapTrigger_Check();
    EXPECT_EQ(MapEventTable[0][5], 2000);
}

TEST_F(Triggers, PendingActions) {
    TalkTimer = 1;
    PendingAction = 40;
    EXPECT_TRUE(EventResult_Do(false));
    EXPECT_EQ(GiftItem, 14);
    EXPECT_TRUE(ItemBuffa_Get(1910));
    EXPECT_FALSE(ItemBuffa_Get(1885));
    EXPECT_EQ(PendingAction, 0);
    // The call sets PendingAction back to 0, so every run has to be armed again. The same action
    // 40 now gives item 15, because flag 1910 is already set.
    TalkTimer = 1;
    PendingAction = 40;
    EventResult_Do(false);
    EXPECT_EQ(GiftItem, 15);

    // Supplies: 30 members, 5 owned in all: the target is 40, a group holding 5 gets 34.
    Clear();
    GdSetMembers(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    GdSetMembers(1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    GdSetMembers(2, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    GdStockSet(0, 0, 5, 52);
    TalkTimer = 1;
    PendingAction = 20;
    EventResult_Do(false);
    // The 5 already held plus the 34 given make 39.
    EXPECT_EQ(ItemStock_CountStock(0, 52), 39);
    EXPECT_EQ(GiftItem, 52);

    // Item 53: an entry of 90 stops at 99 with the notice; a full stock takes nothing and keeps the flag
    // clear.
    Clear();
    GdStockSet(0, 0, 90, 53);
    TalkTimer = 1;
    PendingAction = 42;
    EventResult_Do(false);
    EXPECT_EQ(ItemStock_CountStock(0, 53), 99);
    EXPECT_EQ(NoticeCode, NOTICE_ITEMDISCARDED);
    EXPECT_TRUE(ItemBuffa_Get(1884));
    Clear();
    // The previous run set this flag and Clear does not touch it, so it must be dropped by hand
    // for the last expectation to mean anything.
    ItemBuffa_Clear(1884);
    GdFillStock(1, 0);
    TalkTimer = 1;
    PendingAction = 42;
    EventResult_Do(false);
    EXPECT_FALSE(ItemBuffa_Get(1884));
}

TEST_F(Triggers, StoryEventsRunOnce) {
    GdGroup(75)[0] = 83;
    GdGroup(76)[0] = 84;
    StoryEvent_1864();
    EXPECT_EQ(StoryPair_1864(), 1);
    EXPECT_EQ(StoryPair_1866(), -1);
    EXPECT_EQ(GdGroup(75)[13], 3);
    EXPECT_EQ(PointGain, 500);
    // Zeroed so that a second award of 500 would show.
    PointGain = 0;
    StoryEvent_1864();
    EXPECT_EQ(PointGain, 0);
}

TEST_F(Triggers, InvasionsWaitForTheirDay) {
    // A type 0 group on place 3 with a link down.
    int place = -1;
    // Takes the first place whose link row has a nonzero cell 5 or 7, so the test follows the
    // table instead of a fixed place. If none is found the assert stops the test, as -1 would turn
    // into 255 in the group byte.
    for (int p = 0; p < PLACE_COUNT && place < 0; ++p)
        if (PlaceLinkTable[p][5] || PlaceLinkTable[p][7]) place = p;
    ASSERT_GE(place, 0);
    GdGroup(30)[0] = uint8_t(place);
    GdGroup(30)[1] = 3;
    GdGroup(30)[13] = 3;
    g_DayCount = 30;
    // Day 30 is the last refused day and 31 the first allowed one. The result is -1 for a refusal
    // and the group number for an invasion, which also moves the group and sets its byte 14.
    EXPECT_EQ(Group_InvadeCheck(30, false), -1);
    g_DayCount = 31;
    EXPECT_EQ(Group_InvadeCheck(30, false), 30);
    EXPECT_NE(GdGroup(30)[0], place);
    EXPECT_EQ(GdGroup(30)[14], 1);
}

TEST_F(Triggers, DayCountStopsAt300) {
    g_NowMap = 3;
    g_PlayMap = 4;
    // The stored count is a 16-bit value, low byte first. It already holds 300, so the map change
    // still returns true but the count must not become 301.
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, 300);
    EXPECT_TRUE(MapChange_DayCount());
    EXPECT_EQ(g_DayCount, 300);
    g_NowMap = 60;
    EXPECT_FALSE(MapChange_DayCount());
}

TEST_F(Triggers, GiftsWaitUntilTheLastIsShown) {
    Leader(10, 10);
    ItemStock_Queue(5);
    ItemStock_Queue(6);
    MapTrigger_Check();
    EXPECT_EQ(GiftItem, 5);
    MapTrigger_Check();
    EXPECT_EQ(GiftItem, 5); // not overwritten
    // Emptying the slot is what lets the next check hand over the second gift; gifts leave the
    // queue in the order they entered.
    GiftItem = 0;
    MapTrigger_Check();
    EXPECT_EQ(GiftItem, 6);
}

TEST_F(Triggers, PrologueBattleOfMap23) {
    Leader(10, 10);
    g_NowMap = 23;
    for (int g : {30, 31}) {
        GdGroup(g)[0] = 23;
        GdGroup(g)[1] = 2;
        GdGroup(g)[13] = 3;
    }
    EngageState = 1;
    MapTrigger_Check();
    EXPECT_EQ(EngageState, 2);
    EXPECT_EQ(EngageTimer, 299);
}

TEST_F(Triggers, TheWonBattleOfMap59OpensItsExits) {
    g_NowMap = 59;
    // Now equal to the LeaderHnum of 0 that Clear sets, unlike in the other tests.
    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    Leader(48, 60);
    OtherTeam = 2;
    // The opposing team is engaged but has no members, which is how the check finds the battle won
    // and sets flag 1819.
    Team_NINZU[2] = 0;
    EngageTimer = 1; // engaged: every exit refused
    MapTrigger_Check();
    EXPECT_TRUE(ItemBuffa_Get(1819)); // no foe left
    EXPECT_EQ(EngageTimer, 0);
    // With the battle already won, a second check must not start the engagement again.
    MapTrigger_Check();
    EXPECT_EQ(EngageTimer, 0);
}

TEST_F(Triggers, ActionsOnAnEmptyCellDoNothing) {
    // The unit in slot 3 is a witness: the actions may neither remove it nor shift it from x 5.
    FieldUnit(3, 5, 5, SIDE_PLAYER, 0);
    EventAct_KillAtCell();
    EventAct_PushRowsA();
    EventAct_PushRowsB();
    EXPECT_NE(TeamManeger::GetHito(3), nullptr);
    EXPECT_EQ(TeamManeger::GetHito(3)->f_X, 5.0f);
}

// The talk a resident shows instead of its own by the story flags, the difficulty and the map.
TEST_F(Triggers, TalkVariants) {
    struct Case {
        int kind, message;
        std::vector<int> flags;
        int appearA, difficulty, map;
        int expected;
    };
    const Case cases[] = {
        {2, 1, {}, 0, 1, 14, -1},
        {2, 1, {1862}, 0, 1, 14, 2},
        {2, 1, {1863}, 0, 1, 14, 3},
        {2, 1, {1863}, 2, 1, 14, 4},
        {3, 1, {1860}, 0, 1, 14, 2},
        {3, 1, {1861}, 2, 1, 14, 4},
        {4, 1, {}, 0, 1, 14, -1},
        {4, 1, {1897}, 0, 1, 14, 2},
        {5, 1, {1860}, 0, 1, 14, 8},
        {5, 1, {1861}, 2, 1, 14, 8}, // the second flag of the pair: 7, and 1 more
        {5, 1, {1810}, 0, 1, 14, 5},
        {5, 1, {1901}, 0, 1, 14, 2},
        {5, 1, {}, 0, 1, 14, -1},
        {6, 1, {}, 0, 1, 14, 1},
        {6, 1, {1864}, 0, 1, 14, 7},
        {7, 1, {1866}, 0, 1, 14, 2},
        {50, 1, {1925}, 0, 1, 14, 3},
        {50, 2, {}, 0, 1, 14, 2},
        {50, 10, {}, 0, 1, 14, 10},
        {50, 10, {1925, 1812}, 0, 1, 14, 5},
        {50, 10, {1925}, 0, 1, 14, 11},
        {50, 5, {}, 0, 1, 14, 11},
        {51, 1, {1925}, 0, 1, 14, 3},
        {53, 4, {}, 0, 2, 14, 8},
        {53, 4, {}, 0, 3, 14, 9},
        {55, 1, {}, 0, 1, 14, 1},
        {40, 2, {1910}, 0, 1, 81, 3},
        {40, 6, {}, 0, 1, 81, 6},
        {40, 6, {1885}, 0, 1, 81, 3},
        {43, 5, {1962}, 0, 1, 81, 7},
        {46, 1, {1830}, 0, 1, 139, 2},
        {46, 1, {}, 0, 1, 14, -1},
        {9, 9, {}, 0, 1, 14, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " message " << c.message << " map " << c.map);
        GdClear();
        for (int f : c.flags)
            ItemBuffa_Set(f);
        AppearCountA = c.appearA;
        g_Difficulty = c.difficulty;
        g_NowMap = c.map;
        EXPECT_EQ(GetTalkVariant(c.kind, c.message), c.expected);
    }
    // The revive stone: held by nobody while its flag stands, the stone's talk turns the story on.
    GdClear();
    g_NowMap = 14;
    ItemBuffa_Set(1890);
    EXPECT_EQ(GetTalkVariant(55, 1), 3);
    EXPECT_FALSE(ItemBuffa_Get(1890));
    EXPECT_TRUE(ItemBuffa_Get(1888));
    AppearCountA = 0;
    g_Difficulty = 1;
}

// Lost soldiers come back on a map of the list: the missing of each listed map in soldier order, not the
// fallen, and a missing soldier found in a group is no longer missing.
TEST_F(Triggers, LostSoldiersOfTheListedMapsComeBack) {
    GdSoldierSet(3, 1, STATUS_LOST);
    GdSoldier(3)[SOLDIER_MAP] = 20;
    GdSoldierSet(4, 1, STATUS_AWAY);
    GdSoldier(4)[SOLDIER_MAP] = 14;
    GdSoldierSet(5, 1, STATUS_CAPTURED);
    GdSoldier(5)[SOLDIER_MAP] = 14;
    GdSetMembers(2, {6}); // soldier 5 stands in group 2
    GdSoldierSet(6, 1, STATUS_FALLEN);
    GdSoldier(6)[SOLDIER_MAP] = 14;
    GdSoldierSet(7, 1, STATUS_LOST);
    GdSoldier(7)[SOLDIER_MAP] = 30;
    const int maps[] = {14, 20, -1};
    Make_Maigo_grbuf(maps);
    EXPECT_EQ(Map_MaigoTeamhito[0], 4);
    EXPECT_EQ(Map_MaigoTeamhito[1], 3);
    EXPECT_EQ(Map_MaigoTeamhito[2], -1);
    EXPECT_EQ(GetSoldierPara(5, SOLDIER_STATUS), 0);
    EXPECT_EQ(GetSoldierPara(6, SOLDIER_STATUS), STATUS_FALLEN);

    // On map 49 they stand as the allied team of group 60, their first one with the map's talk.
    TeamManeger::Team_MapEntryTables(49);
    ASSERT_GE(MaigoMapList[0], 0);
    GdSoldier(3)[SOLDIER_MAP] = uint8_t(MaigoMapList[0]);
    GdSoldierSet(1, 1);
    GdSetMembers(0, {2});
    GdGroup(0)[0] = 49;
    g_NowMap = 49;
    TeamManeger tm;
    tm.Team_Init();
    ASSERT_EQ(AllyTeam, 2);
    EXPECT_EQ(Team_NINZU[2], 1);
    const int u = TeamManeger::Hito_FindSoldierNo(3);
    ASSERT_GE(u, 0);
    EXPECT_EQ(TeamManeger::GetHitoSlot(u)->iTeam, 2);
    EXPECT_EQ(TeamManeger::GetHitoSlot(u)->iGroup, GROUP_PUTASIDE);
    EXPECT_EQ(GetGroupMember(GROUP_PUTASIDE, 0), 3);
    const Hito* l = TeamManeger::GetHitoSlot(Team_Leader[2]);
    EXPECT_EQ(l->iTalkId, 6);
    EXPECT_EQ(l->iTalkKind, 11);
}

// The two-team battle of the main chapter: a beaten enemy team is replaced by the next group marked for
// this place; without a second team here, a group on a linked place is called in after a countdown.
TEST_F(Triggers, TwoTeamBattleReplacesAndCallsIn) {
    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    TwoTeamMode = 1;
    EnemyGroupHit = 1;
    Leader(10, 40);
    g_bMapAtrReady = 1;
    for (int g : {30, 31}) {
        GdSoldierSet(100 + g, 2);
        GdSetMembers(g, {101 + g});
        GdGroup(g)[0] = 14;
        GdGroup(g)[13] = 3;
    }
    OtherTeam = 3;
    OtherGroup = 30;
    MapTrigger_Check();
    EXPECT_EQ(GetGroupPara(30, 1), 0);
    EXPECT_EQ(OtherGroup, 31);
    EXPECT_EQ(EngageTimer, 0);
    EXPECT_EQ(NoticeCode, NOTICE_INVADED);
    ASSERT_GE(TeamManeger::Hito_FindSoldierNo(131), 0);

    // The call-in: a group on a place linked to this one.
    int linked = -1;
    for (int k = 0; k < 4 && linked < 0; ++k)
        if (PlaceLinkTable[14][2 * k + 1] != 0) linked = PlaceLinkTable[14][2 * k];
    ASSERT_GE(linked, 0);
    GdSoldierSet(140, 2);
    GdSetMembers(40, {141});
    GdGroup(40)[0] = uint8_t(linked);
    GdGroup(40)[13] = 3;
    NoticeCode = -1;
    ExtraTeam = -1;
    MapTrigger_Check();
    EXPECT_EQ(ExtraCallTimer, 100);
    for (int i = 0; i < 99; ++i)
        MapTrigger_Check();
    EXPECT_EQ(ExtraCallTimer, 1);
    EXPECT_EQ(ExtraTeam, -1);
    MapTrigger_Check();
    EXPECT_EQ(ExtraCallTimer, 0);
    EXPECT_EQ(ExtraTeam, 4);
    EXPECT_EQ(ExtraGroup, 40);
    const int called = TeamManeger::Hito_FindSoldierNo(140);
    ASSERT_GE(called, 0);
    EXPECT_EQ(TeamManeger::GetHitoSlot(called)->iTeam, 4);
    EXPECT_EQ(NoticeCode, NOTICE_INVADED);
    TwoTeamMode = 0;
    EnemyGroupHit = 0;
    g_bMapAtrReady = 0;
}

} // namespace
