// Team manager: slots, the team step, renumbering, paint order, orders, selection, formations, the trail,
// write-back and the fate boxes.
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"

#include "mapplay/field_input.h"
#include "game/groups.h"
#include "field/map_route.h"
#include "render/texture.h"
#include "sequence/vl_web.h"
#include "mapplay/map_command_entry.h"

#include <vector>

namespace {

using TM = TeamManeger;

// Wraps the field fixture with GdClear on both sides: after the base set-up, and before the base
// tear-down. Tests here write soldier and group records directly, and values left behind would
// change what a later test reads.
class Team : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        GdClear();
    }
    void TearDown() override {
        GdClear();
        FieldTest::TearDown();
    }
};

// Peek and New have to agree on the next slot, but only New may grow the table: after the first
// peek HitoNum is still 0.
TEST_F(Team, NewSlotReusesTheLowestFreeSlotThenGrowsUntilFull) {
    EXPECT_EQ(TM::Hito_PeekSlot(), 0);
    EXPECT_EQ(HitoNum, 0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(TM::Hito_NewSlot(), i);
        // State 0 carries neither HITO_FREE nor HITO_WRITTENBACK, so the slot counts as taken and
        // the next request has to grow the table.
        TM::GetHitoSlot(i)->iState = 0;
    }
    // Slot 3 is released before slot 1, so getting 1 first shows that the search goes by index and
    // not by the order of release. The extra HITO_DYING on slot 1 does not hold it back.
    TM::GetHitoSlot(3)->iState = HITO_FREE | HITO_WRITTENBACK;
    TM::GetHitoSlot(1)->iState = HITO_FREE | HITO_DYING | HITO_WRITTENBACK;
    EXPECT_EQ(TM::Hito_PeekSlot(), 1);
    EXPECT_EQ(TM::Hito_NewSlot(), 1);
    // Reuse leaves HitoNum at 5. It is the extent of the slots handed out so far, not the number
    // of live units, which is why loops over it must test each slot's state.
    EXPECT_EQ(HitoNum, 5);
    TM::GetHitoSlot(1)->iState = 0;
    EXPECT_EQ(TM::Hito_NewSlot(), 3);
    TM::GetHitoSlot(3)->iState = 0;
    // Slots 1 and 3 are taken again by now, so each call here grows the table by one and the loop
    // ends at HITO_MAX.
    while (HitoNum < HITO_MAX)
        TM::GetHitoSlot(TM::Hito_NewSlot())->iState = 0;
    EXPECT_EQ(TM::Hito_PeekSlot(), -1);
    EXPECT_EQ(TM::Hito_NewSlot(), -1);
    EXPECT_EQ(HitoNum, HITO_MAX);
}

// A unit freed during a step (its fall ended, or a summon came later in the same step) keeps its slot
// until the step has written it back; reused earlier, the soldier's fall was lost and the roster
// kept counting it.
TEST_F(Team, FreedSlotIsTakenAgainOnlyAfterItsWriteBack) {
    g_PlayMap = 12;
    Hito& a = FieldUnit(0, 5, 5, SIDE_PLAYER, 0);
    a.h_num = 7;
    a.iGroup = 0;
    a.iMemberNo = 0;
    Hito& b = FieldUnit(1, 8, 5, SIDE_PLAYER, 0);
    b.h_num = 8;
    b.iGroup = 0;
    b.iMemberNo = 1;
    MyTeam = 0;
    g_NowGroup = 0;
    // Builds the roster count from the units' group and member numbers. It must be 2 beforehand,
    // or the fall to 1 after the step would prove nothing.
    TM::Member_seiri();
    ASSERT_EQ(Team_NINZU[0], 2);
    // Free but without HITO_WRITTENBACK is the state between a removal and its write-back. The
    // peek therefore passes over slot 0, although it is the lowest free one, and answers 2.
    a.iState = HITO_FREE | HITO_DYING;
    EXPECT_EQ(TM::Hito_PeekSlot(), 2);
    ASSERT_EQ(TM::Hito_NewSlot(), 2);
    // The newcomer belongs to group 30, so it cannot make up for the lost member in the roster of
    // group 0.
    FieldUnit(2, 20, 20, SIDE_ENEMY, 7).iGroup = 30;
    TeamManeger tm;
    // One step does all three things checked below: it stores 0x40 in the record of soldier 7,
    // takes him off the roster count and makes slot 0 available again.
    tm.move();
    EXPECT_EQ(GdSoldier(7)[0], 0x40);
    EXPECT_EQ(Team_NINZU[0], 1);
    EXPECT_EQ(TM::Hito_PeekSlot(), 0);
}

TEST_F(Team, WithoutUnitsTheStepAndPaintDoNothing) {
    // A marker value: a step that ran would clear bits 0x3C and leave 0x03, so finding 0x3F again
    // shows that the step returned before its reset.
    Team_Flag[0] = 0x3F;
    VisibleCount = 7;
    TeamManeger tm;
    tm.move();
    tm.paint();
    EXPECT_EQ(Team_Flag[0], 0x3F);
    EXPECT_EQ(VisibleCount, 7);
}

TEST_F(Team, StepResetsTheStepBitsAndCountsBySide) {
    // Blind to each other and the dying unit in another team, so that the steps set no bits of team 0.
    Hito& a = FieldUnit(0, 5, 5, SIDE_PLAYER);
    // The step has to copy iMelee to iMeleePrev before it clears it. In the other order the 3
    // would be lost and both would end as 0.
    a.iMelee = 3;
    a.iSight = 0;
    FieldUnit(1, 9, 5, SIDE_ENEMY).iSight = 0;
    FieldUnit(2, 12, 5, SIDE_ENEMY, 6).iState = HITO_DYING; // used, not live: stepped and counted
    Team_Flag[0] = 0xFF;
    Team_Flag[7] = 0x3D;
    TeamManeger tm;
    tm.move();
    // The step clears bits 0x3C and keeps the rest: 0xFF becomes 0xC3, and 0x3D becomes 0x01.
    EXPECT_EQ(Team_Flag[0], 0xC3);
    EXPECT_EQ(Team_Flag[7], 0x01);
    EXPECT_EQ(a.iMeleePrev, 3);
    EXPECT_EQ(a.iMelee, 0);
    EXPECT_EQ(FoeUnitCount, 2);
    EXPECT_EQ(FriendUnitCount, 1);
}

TEST_F(Team, RemovedUnitIsWrittenBackOnce) {
    // The map number goes into byte 7 of the soldier's record, where 12 is expected below.
    g_PlayMap = 12;
    Hito& h = FieldUnit(0, 5, 5);
    h.h_num = 7;
    h.CHN = 3;
    h.iGroup = 20;
    h.iKillerClass = 9;
    // HITO_WRITTENBACK is missing here, so the first step writes the record and sets that bit. The
    // bit is what makes the second step leave the record alone.
    h.iState = HITO_FREE | HITO_DYING;
    TeamManeger tm;
    tm.move();
    EXPECT_EQ(GdSoldier(7)[0], 0x40);
    EXPECT_EQ(GdSoldier(7)[19], 9);
    EXPECT_EQ(GdSoldier(7)[7], 12);
    EXPECT_EQ(GdSoldier(7)[6], 2); // player side
    EXPECT_TRUE(h.iState & HITO_WRITTENBACK);
    // Wiping the status makes a second write visible: it would bring back 0x40.
    GdSoldier(7)[0] = 0;
    tm.move();
    EXPECT_EQ(GdSoldier(7)[0], 0);
}

TEST_F(Team, WriteBackRemovedByRemovalKind) {
    // Bit 0x100 wins over 0x200: 0x308 gives status 0x80 just as 0x108 does, while 0x208 gives
    // 0x20. Bit 0x400 gives 0x10, and the low bit added in 0x409 does not change that.
    struct Case {
        uint32_t state;
        int status;
    } cases[] = {{0x108, 0x80}, {0x308, 0x80}, {0x208, 0x20}, {0x408, 0x10}, {0x409, 0x10}};
    for (const Case& c : cases) {
        Hito& h = FieldUnit(0, 5, 5);
        // Number 448 is still written back, while 449 further down keeps its old status, so the
        // limit lies between the two.
        h.h_num = 448;
        h.iState = c.state;
        // All bits are set beforehand, so the exact match below shows that the status replaces the
        // whole byte and is not merged into it.
        GdSoldier(448)[0] = 0xFF;
        Hito_WriteBackRemoved(0);
        EXPECT_EQ(GdSoldier(448)[0], c.status) << std::hex << c.state;
    }
    Hito& h = FieldUnit(0, 5, 5);
    h.h_num = 449; // beyond the soldiers that are written back
    h.iState = HITO_FREE | HITO_DYING;
    GdSoldier(449)[0] = 0x11;
    Hito_WriteBackRemoved(0);
    EXPECT_EQ(GdSoldier(449)[0], 0x11);
}

TEST_F(Team, WriteBackOfATeamWritesItsSoldiersOnly) {
    g_PlayMap = 33;
    Hito& a = FieldUnit(0, 5, 5, SIDE_PLAYER, 0);
    a.h_num = 10;
    a.CHN = 68;
    a.HP = 80;
    a.iMaxHP = 160; // wounded: written back with its full life
    a.iFatigue = 999;
    a.iMoveStat = 256;
    a.iKills = 70000;
    a.AT = 300;
    a.iGroup = 2;
    Hito& b = FieldUnit(1, 8, 5, SIDE_PLAYER, 0);
    b.h_num = 11;
    b.iState = HITO_FREE | 0x200; // captured
    Hito& c = FieldUnit(2, 11, 5, SIDE_PLAYER, 0);
    c.h_num = 12;
    c.iGroup = 30;
    c.iState = HITO_FREE | HITO_DYING;
    c.iKillerClass = 4; // the class of its killer
    c.CHN = 5;
    FieldUnit(3, 14, 5, SIDE_PLAYER, 1).h_num = 13;
    Hito& d = FieldUnit(4, 17, 5, SIDE_PLAYER, 0);
    d.h_num = 14;
    // The record holds life in eighths. 5 / 8 is 0 in whole numbers, so the stored value is raised
    // to 1 for a unit that still stands.
    d.HP = d.iMaxHP = 5; // under 8 life, still standing
    // A value different from 68, so that the skipped write of a temporary form can be told from a
    // write that happened. Soldier 12, with the ordinary character 5, does get his byte 8 written.
    GdSoldier(10)[8] = 44;
    // Soldier 13 stands alive in team 1. Were he written along with team 0, this status would turn
    // into 0, as it does for soldier 10.
    GdSoldier(13)[0] = 0x40;
    TM::Hito_WriteBack(0);
    EXPECT_EQ(GdSoldier(10)[0], 0);
    EXPECT_EQ(GdSoldier(10)[8], 44); // character 68 is a temporary form
    EXPECT_EQ(GdSoldier(10)[7], 33);
    // 160 / 8 = 20. Writing the current life of 80 would have given 10.
    EXPECT_EQ(GdSoldier(10)[10], 20);
    // Fatigue is capped at 99, so 999 does not spill over the range of the byte.
    EXPECT_EQ(GdSoldier(10)[3], 99);
    EXPECT_EQ(GdSoldier(10)[2], 0);
    // AT is 300 and the field is one byte, so it is held at 255 instead of wrapping to 44.
    EXPECT_EQ(GdSoldier(10)[14], 255);
    // The kill count has 16 bits: 70000 is held at 65535 instead of wrapping to 4464.
    EXPECT_EQ(GetSoldierPara16(10, 22), 65535);
    EXPECT_EQ(GdSoldier(11)[0], 0x20);
    EXPECT_EQ(GdSoldier(12)[0], 0x40);
    EXPECT_EQ(GdSoldier(12)[19], 4);
    EXPECT_EQ(GdSoldier(12)[8], 5);
    EXPECT_EQ(GdSoldier(13)[0], 0x40); // another team
    EXPECT_EQ(GdSoldier(14)[10], 1);   // comes back with 8 life, not 0
}

// Traced in slot order: unit 1 with 10 lies below the controlled 60, unit 2 with 5 is lower still,
// unit 3 only equals it and unit 4 with 70 is above the controlled unit. Control goes to unit 2
// and its member card opens.
TEST_F(Team, PinchChangePicksTheLowestShareBelowTheControlledUnit) {
    MyTeam = 0;
    Control_Hito = 0;
    Hito& ctl = FieldUnit(0, 5, 5);
    ctl.HP = 60;
    auto pinch = [](int i, int hp) {
        Hito& h = FieldUnit(i, 5 + 3 * i, 5);
        h.HP = hp;
        // Bit 0x1000 marks a unit in a pinch. Setting it by hand makes a unit a candidate whatever
        // its life is, which unit 4 with 70 needs.
        h.iAct |= 0x1000;
    };
    pinch(1, 10);
    pinch(2, 5);
    pinch(3, 5); // a tie keeps the first
    pinch(4, 70);
    TeamManeger tm;
    tm.move();
    EXPECT_EQ(Control_Hito, 2);
    EXPECT_EQ(UiState, UI_MEMBERCARD);
}

TEST_F(Team, PinchChangeHoldsWhileTheControlledUnitIsInAPinchOrTheOptionIsOff) {
    MyTeam = 0;
    // Each pass blocks the change by one condition alone. In the first the controlled unit is
    // itself in a pinch with the option on; in the second it is well at 60 and the option is off.
    for (int off = 0; off < 2; ++off) {
        FieldReset();
        MyTeam = 0;
        Control_Hito = 0;
        Hito& ctl = FieldUnit(0, 5, 5);
        ctl.HP = off ? 60 : 10; // below an eighth its own step marks it in a pinch
        if (off) PinchAutoChange = 0;
        Hito& h = FieldUnit(1, 9, 5);
        // With 5 life this unit is lower than the controlled one in both passes, so it would take
        // over if nothing held the change.
        h.HP = 5;
        h.iAct |= 0x1000;
        TeamManeger tm;
        tm.move();
        EXPECT_EQ(Control_Hito, 0) << off;
        EXPECT_EQ(UiState, UI_NONE);
    }
}

// A share is life over maximum, which does not exist for a maximum of 0. Taken as 0 it is below
// the share of the controlled unit, so the unit is chosen.
TEST_F(Team, PinchShareOfAUnitWithoutMaximumIsZero) {
    MyTeam = 0;
    Control_Hito = 0;
    FieldUnit(0, 5, 5).HP = 90;
    Hito& h = FieldUnit(1, 9, 5);
    h.iMaxHP = 0;
    h.HP = -1; // below an eighth of its maximum: its step marks it in a pinch
    TeamManeger tm;
    tm.move(); // no division by zero
    EXPECT_EQ(Control_Hito, 1);
}

// Roster renumbering: member numbers of the units of group 0 in slot order -> numbers after it.
struct RosterCase {
    // This list and the next are indexed by slot, while the roster is indexed by member number and
    // holds slots, so it is the inverse of the second: numbers {2, 0, 1} give the roster {1, 2,
    // 0}.
    std::vector<int> before;
    std::vector<int> after;
    std::vector<int> roster; // Team_Member in order
};

TEST_F(Team, RosterRenumbering) {
    // Gaps close up in the order of the old numbers. A duplicate goes behind the valid numbers: in
    // {0, 3, 3, 1} slot 3 gets 1, then slots 1 and 2 get 2 and 3. Numbers out of range, 25 and -4,
    // also go to the end, in slot order and not by value.
    const RosterCase cases[] = {
        {{0, 2, 5}, {0, 1, 2}, {0, 1, 2}},
        {{5, 0, 2}, {2, 0, 1}, {1, 2, 0}},
        {{0, 3, 3, 1}, {0, 2, 3, 1}, {0, 3, 1, 2}},
        {{0, 25, -4, 1}, {0, 2, 3, 1}, {0, 3, 1, 2}},
        {{}, {}, {}},
    };
    for (const RosterCase& c : cases) {
        FieldReset();
        MyTeam = 0;
        for (int i = 0; i < static_cast<int>(c.before.size()); ++i) {
            Hito& h = FieldUnit(i, 3 * i, 0);
            h.iGroup = 0;
            h.iMemberNo = c.before[i];
        }
        // Takes the slot right after the group's units, so a count that ignored the group would
        // come out one too high.
        FieldUnit(static_cast<int>(c.before.size()), 40, 40).iGroup = 1; // another group
        TM::Member_seiri_sub(0, 0);
        for (int i = 0; i < static_cast<int>(c.after.size()); ++i)
            EXPECT_EQ(TM::GetHitoSlot(i)->iMemberNo, c.after[i]) << i;
        EXPECT_EQ(Team_NINZU[0], static_cast<int>(c.roster.size()));
        // Places past the count must hold -1, or a former member could still be found through
        // them.
        for (int m = 0; m < TEAM_MEMBER_MAX; ++m)
            EXPECT_EQ(Team_Member[0][m], m < static_cast<int>(c.roster.size()) ? c.roster[m] : -1) << m;
    }
}

TEST_F(Team, RosterKeepsTwentyAndRepairsSerials) {
    for (int i = 0; i < 22; ++i) {
        Hito& h = FieldUnit(i, 2 * (i % 20), 2 * (i / 20));
        h.iGroup = 3;
        // Slots 0 to 19 fill the roster with distinct numbers, and slots 20 and 21 both claim 7 as
        // well. With 22 units for 20 places two are left over, and the last one ends with -1.
        h.iMemberNo = i < 20 ? i : 7;
    }
    // A serial that no longer fits its unit. The renumbering sets it back to 4, which here is both
    // the unit's slot and its member number.
    TM::GetHitoSlot(4)->TOOSI_NUM = 50;
    TM::Member_seiri_sub(2, 3);
    EXPECT_EQ(Team_NINZU[2], 20);
    EXPECT_EQ(TM::GetHitoSlot(4)->TOOSI_NUM, 4);
    EXPECT_EQ(TM::GetHitoSlot(21)->iMemberNo, -1);
    TM::Member_seiri_sub(-1, 3); // nothing
    TM::Member_seiri_sub(2, -1);
    EXPECT_EQ(Team_NINZU[2], 20);
}

TEST_F(Team, PaintOrderByRowFlyingLast) {
    // slot: row -> expected position in the drawing order
    FieldUnit(0, 5, 10);
    FieldUnit(1, 8, 4).iHmFlag2 = 0x10; // flying, higher on screen
    FieldUnit(2, 11, 10);               // same row as slot 0
    FieldUnit(3, 14, 2);
    FieldUnit(4, 17, 7);
    FieldUnit(5, 20, 6).iState = HITO_FREE;
    TM::Hito_MarkVisible();
    TM::Hito_SortVisible();
    ASSERT_EQ(VisibleCount, 5);
    // Rows on the ground go from small to large: slot 3 (2), slot 4 (7), then slots 0 and 2 (both
    // 10) in slot order. Slot 1 flies and comes last in spite of its row 4. The free slot 5 is
    // left out, and -1 ends the list.
    const int expected[] = {3, 4, 0, 2, 1, -1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(DrawOrder[k], expected[k]) << k;
}

TEST_F(Team, VisibilityPassMarksUnitsOnScreen) {
    // The scroll is ten cells of 16 pixels. With size 2, cell 9 lands at 144 - 160 - 16 = -32 and
    // is still on, cell 8 at -48 is off; on the right cell 90 lands at 1264 and is on, cell 91 at
    // 1280 is off.
    ScrollX = 160;
    ScrollY = 0;
    struct Case {
        float x, y;
        int size;
        bool on;
    } cases[] = {
        {10, 10, 2, true}, {9, 10, 2, true},   {8, 10, 2, false}, // left edge with margin 32 + 16
        {90, 10, 2, true}, {91, 10, 2, false},                    // right edge
        {10, 50, 2, true}, {10, 51, 2, false}, {10, 2, 6, true},  // bottom edge; a large unit
        {10, -1, 2, true}, {10, -2, 2, false},                    // top edge
    };
    int n = 0;
    for (const Case& c : cases) {
        Hito& h = FieldUnit(n++, c.x, c.y);
        h.iSize = c.size;
        h.iState |= HITO_ONSCREEN; // cleared when off screen
    }
    TM::Hito_MarkVisible();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ((TM::GetHitoSlot(i)->iState & HITO_ONSCREEN) != 0, cases[i].on) << i;
    EXPECT_EQ(TM::GetHitoSlot(0)->iScrX, 160 - 160 - 16);
    EXPECT_EQ(TM::GetHitoSlot(7)->iScrY, 32 - 40);
}

TEST_F(Team, TeamOrdersSetTheUnitFlags) {
    // The units start from 0x01, 0x0103 and 0x11. Order 0 clears bit 0x02 of iAct and 0x10 of
    // iMove, order 1 also sets 0x40 in iAct, order 2 clears only the bit of iMove, and order 3
    // sets 0x04 in iMode, clears 0x02 in iAct and keeps iMove.
    struct Case {
        int mode;
        uint32_t mode0, act0, move0;
    } cases[] = {
        {0, 0x01, 0x0101, 0x01}, {1, 0x01, 0x0141, 0x01}, {2, 0x01, 0x0103, 0x01},
        {3, 0x05, 0x0101, 0x11}, {4, 0x01, 0x0103, 0x11}, // unknown: nothing
    };
    for (const Case& c : cases) {
        Hito& h = FieldUnit(0, 5, 5, SIDE_PLAYER, 2);
        h.iMode = 0x01;
        h.iAct = 0x0103;
        h.iMove = 0x11;
        Hito& other = FieldUnit(1, 9, 5, SIDE_PLAYER, 3);
        other.iMode = 0x01;
        TM::Team_SetOrder(2, c.mode);
        EXPECT_EQ(h.iMode, c.mode0) << c.mode;
        EXPECT_EQ(h.iAct, c.act0) << c.mode;
        EXPECT_EQ(h.iMove, c.move0) << c.mode;
        EXPECT_EQ(other.iMode, 0x01u);
    }
    // Neither number is a team, so these calls only have to come back without effect.
    TM::Team_SetOrder(8, 3);
    TM::Team_SetOrder(-1, 3);
}

TEST_F(Team, TeamDirSetFacesTheLastOtherClassTeam) {
    Team_X[0] = 10;
    Team_Y[0] = 10;
    Team_NINZU[0] = 3;
    // With 99 the direction is worked out from the other teams, and there are none yet, so it is
    // -1. A direction such as 2 is stored as given.
    TM::Team_DirSet(0, 99);
    EXPECT_EQ(Team_DIR[0], -1);
    TM::Team_DirSet(0, 2);
    EXPECT_EQ(Team_DIR[0], 2);
    Team_X[3] = 10;
    Team_Y[3] = 30;
    Team_NINZU[3] = 2;
    Team_Flag[3] = 1;
    Team_X[4] = 40;
    Team_Y[4] = 12;
    Team_NINZU[4] = 2;
    Team_Flag[4] = 2; // class 2 never counts
    TM::Team_DirSet(0, 99);
    EXPECT_EQ(Team_DIR[0], 2);
    Team_Flag[4] = 3;
    TM::Team_DirSet(0, 99);
    // Team 4 now counts and decides, although it is 30 cells away and team 3 only 20: the last
    // team in order wins, not the nearest.
    EXPECT_EQ(Team_DIR[0], 1);
    // A team without a position gets -1 even when a direction is passed in.
    Team_X[0] = -1;
    TM::Team_DirSet(0, 1);
    EXPECT_EQ(Team_DIR[0], -1);
}

TEST_F(Team, SelectNextMemberSkipsOtherTeamsAndWraps) {
    // With one member there is nobody to change to, so control stays and no renumbering is
    // requested.
    Team_NINZU[0] = 1;
    FieldUnit(0, 5, 5);
    Control_Hito = 0;
    TM::SelectNextMember(1);
    EXPECT_EQ(Control_Hito, 0);
    EXPECT_EQ(Member_seiriReq, 0);

    // Forward from slot 0 the search passes the other team in slot 1 and stops at 2. From there it
    // passes the dying unit in slot 3 and wraps to 0, and backward from 0 it wraps to 2.
    Team_NINZU[0] = 3;
    FieldUnit(1, 8, 5, SIDE_ENEMY, 3);
    // These movement bits must be gone once the unit is under control.
    FieldUnit(2, 11, 5).iMove = 0xA0;
    FieldUnit(3, 14, 5).iState = HITO_DYING;
    TM::SelectNextMember(1);
    EXPECT_EQ(Control_Hito, 2);
    EXPECT_EQ(TM::GetHitoSlot(2)->iMove, 0u);
    EXPECT_EQ(Member_seiriReq, 1);
    TM::SelectNextMember(1);
    EXPECT_EQ(Control_Hito, 0);
    TM::SelectNextMember(-1);
    EXPECT_EQ(Control_Hito, 2);
}

TEST_F(Team, SelectMemberByRosterNumber) {
    FieldUnit(0, 5, 5);
    FieldUnit(1, 8, 5).iMove = 0xA0;
    Team_Member[0][0] = 0;
    Team_Member[0][1] = 1;
    Team_Member[0][2] = 40; // beyond HitoNum
    Control_Hito = 0;
    // Four ways to be refused with -1: the numbers 20 and -1 lie outside the roster, place 3 was
    // not filled, and place 2 names a slot that is not in use.
    EXPECT_EQ(TM::SelectMember(20), -1);
    EXPECT_EQ(TM::SelectMember(-1), -1);
    EXPECT_EQ(TM::SelectMember(3), -1);
    EXPECT_EQ(TM::SelectMember(2), -1);
    EXPECT_EQ(TM::SelectMember(0), 0);
    EXPECT_EQ(TM::SelectMember(1), 1);
    EXPECT_EQ(Control_Hito, 1);
    EXPECT_EQ(TM::GetHitoSlot(1)->iMove, 0u);
    EXPECT_EQ(Member_seiriReq, 1);
}

TEST_F(Team, SelectByClickTakesTheLastOwnSideUnitUnderTheCell) {
    Control_Hito = 0;
    FieldUnit(0, 5, 5);
    Hito& a = FieldUnit(1, 10, 10);
    a.iMove = 0x80;
    FieldUnit(2, 10, 10, SIDE_ENEMY, 3); // other side
    FieldUnit(3, 11, 11).iMove = 0x20;   // passive
    // The point lies in cell (11, 11), which the body of unit 1 covers from (10, 10) with its two
    // cells each way. The return value is -1 although the selection succeeds, so success has to be
    // read from Control_Hito.
    EXPECT_EQ(TM::SelectByClick(11 * 16 + 3, 11 * 16 + 15), -1);
    EXPECT_EQ(Control_Hito, 1);
    EXPECT_EQ(ClickUnit, 1);
    EXPECT_EQ(a.iMove, 0u);
    EXPECT_EQ(UiState, UI_MEMBERCARD);

    UiState = UI_NONE;
    // With DirectChange off, a click on unit 0 leaves the control where it was.
    DirectChange = 0;
    TM::SelectByClick(5 * 16, 5 * 16);
    EXPECT_EQ(Control_Hito, 1);
    ClickUnit = -1;
}

TEST_F(Team, SelectingTheLeaderFromAMemberInAPinchTurnsThePinchChangeOff) {
    MyTeam = 0;
    Team_Leader[0] = 0;
    FieldUnit(0, 5, 5);
    FieldUnit(1, 8, 5).iAct = 0x1000;
    Control_Team = 0;
    Team_Member[0][0] = 0;
    Team_Member[0][1] = 1;
    // The control starts on the marked unit. With the option left on, a later step could take the
    // control away from the leader again, so the command turns it off.
    Control_Hito = 1;
    Cmd_SelectLeader();
    EXPECT_EQ(Control_Hito, 0);
    EXPECT_EQ(PinchAutoChange, 0);
    EXPECT_EQ(NoticeCode, NOTICE_PINCHOFF);
    // From the leader itself nothing changes.
    PinchAutoChange = 1;
    PinchAutoChangePending = 0;
    Cmd_SelectLeader();
    EXPECT_EQ(PinchAutoChange, 1);
    EXPECT_EQ(PinchAutoChangePending, 0);
}

TEST_F(Team, CancelPinchAutoChangeWhenTheSelectionLeavesAUnitInAPinch) {
    FieldUnit(0, 5, 5).iAct = 0x1000;
    FieldUnit(1, 8, 5);
    // The arguments are the unit left and the unit chosen. Nothing happens when both are the same,
    // when the unit left is not in a pinch, or when there was none.
    CancelPinchAutoChange(0, 0);
    CancelPinchAutoChange(1, 0);
    CancelPinchAutoChange(-1, 0);
    EXPECT_EQ(PinchAutoChange, 1);
    CancelPinchAutoChange(0, 1);
    EXPECT_EQ(PinchAutoChange, 0);
    EXPECT_EQ(PinchAutoChangePending, 1);
    EXPECT_EQ(NoticeCode, NOTICE_PINCHOFF);
    EXPECT_EQ(NoticeTimer, 8);
    PinchAutoChangePending = 0;
}

TEST_F(Team, GroupLookupsSkipUnitsThatLeft) {
    Hito& a = FieldUnit(0, 5, 5);
    a.iGroup = 4;
    a.iMemberNo = 2;
    a.ITEM = 22;
    EXPECT_EQ(FindUnitOfGroupSlot(4, 2), 0);
    EXPECT_EQ(Group_FindItemHolder(4, 22), 0);
    // Taking the item returns the holder's slot and empties his ITEM, so the next search for a
    // holder finds nobody.
    EXPECT_EQ(Group_TakeHeldItem(4, 22), 0);
    EXPECT_EQ(a.ITEM, 0);
    EXPECT_EQ(Group_FindItemHolder(4, 22), -1);
    a.iState = HITO_FREE; // withdrawn
    EXPECT_EQ(FindUnitOfGroupSlot(4, 2), -1);
    // Bit 0x200 alone hides the unit from the lookup, even without HITO_FREE.
    a.iState = 0x200;
    EXPECT_EQ(FindUnitOfGroupSlot(4, 2), -1);
}

TEST_F(Team, AccessorsOfAMissingUnitFallBackToMyLeader) {
    MyTeam = 0;
    Team_Leader[0] = 1;
    Hito& l = FieldUnit(1, 7, 9);
    l.DIR = 3;
    // A missing slot does not give one common default: the direction and Hito_fX come from the
    // leader, while Hito_f_X gives 0 and Hito_CHN gives -1.
    EXPECT_EQ(TM::Hito_DIR(50), 3);
    EXPECT_EQ(TM::Hito_fX(-1), 7.0f);
    EXPECT_EQ(TM::Hito_f_X(-1), 0.0f);
    EXPECT_EQ(TM::Hito_CHN(100), -1);
    // A dying leader no longer stands in, so the direction falls back to 0.
    l.iState = HITO_DYING;
    EXPECT_EQ(TM::Hito_DIR(50), 0);
    EXPECT_FALSE(TM::Hito_IsAlive(1));
}

TEST_F(Team, TeamCountsAndBoss) {
    FieldUnit(0, 5, 5, SIDE_PLAYER, 2).iState = HITO_DYING;
    FieldUnit(1, 8, 5, SIDE_PLAYER, 2);
    FieldUnit(2, 11, 5, SIDE_PLAYER, 2);
    EXPECT_EQ(TM::GetBoss(2), 1);
    EXPECT_EQ(TM::GetBoss(8), -1);
    EXPECT_EQ(TM::Team_Count(2), 2);
    TM::GetHitoSlot(1)->iState = HITO_FREE;
    TM::GetHitoSlot(2)->iState = HITO_FREE;
    // The two questions are not opposites. Existing needs a live unit, being empty needs that not
    // even a dying one is left, so both are false here.
    EXPECT_FALSE(TM::Team_Exists(2));
    EXPECT_FALSE(TM::Team_IsEmpty(2)); // the dying unit is still present
    EXPECT_TRUE(TM::Team_IsEmpty(-1));
}

TEST_F(Team, DirToControlTiesGoHorizontal) {
    Control_Hito = 0;
    FieldUnit(0, 10, 10);
    // The direction leads from unit 1 to the controlled unit at (10, 10): from (10, 5) that is
    // down, 2. From (14, 14) both distances are 4, and the horizontal one wins with 1.
    struct Case {
        float x, y;
        int d;
    } cases[] = {{10, 5, 2}, {10, 15, 0}, {5, 10, 3}, {15, 10, 1}, {14, 14, 1}, {6, 6, 3}};
    for (const Case& c : cases) {
        FieldUnit(1, c.x, c.y);
        EXPECT_EQ(TM::Hito_DirToControl(1), c.d) << c.x << "," << c.y;
    }
    TM::GetHitoSlot(0)->iMove = 0x4000;
    EXPECT_EQ(TM::Hito_DirToControl(1), -1);
}

TEST_F(Team, FormationsAndTheTrail) {
    EXPECT_EQ(TM::Formation_GetX(0, 0), 4);
    EXPECT_EQ(TM::Formation_GetY(5, 18), 3);
    // Formation_GetX gives 0 for formation 9, while Formation_Get does have values for 9, 11 and
    // 12, its last argument choosing the axis. Formation 13 and member 20 are out of range and
    // give 0.
    EXPECT_EQ(TM::Formation_GetX(9, 0), 0);
    EXPECT_EQ(TM::Formation_Get(9, 19, 0), -20);
    EXPECT_EQ(TM::Formation_Get(11, 12, 1), -3);
    EXPECT_EQ(TM::Formation_Get(12, 7, 0), 2);
    EXPECT_EQ(TM::Formation_Get(13, 0, 0), 0);
    EXPECT_EQ(TM::Formation_GetX(0, 20), 0);

    Hito& lead = FieldUnit(0, 5, 5);
    lead.iGroup = 3;
    Hito& m = FieldUnit(1, 5, 5);
    m.iGroup = 3;
    m.iMemberNo = 2;
    TM::Group_FormationSet(3, 0); // 0 becomes 1
    EXPECT_EQ(GetGroupPara(3, 10), 1);
    EXPECT_EQ(m.iFormX, 4);
    EXPECT_EQ(m.iFormY, 3);
    TM::Group_FormationSet(3, 100);
    EXPECT_EQ(GetGroupPara(3, 10), 101);
    // Neither 9 nor -5 is accepted, so the group keeps 101.
    TM::Group_FormationSet(3, 9);
    TM::Group_FormationSet(3, -5);
    EXPECT_EQ(GetGroupPara(3, 10), 101);

    TM::LeaderTrail_Reset(20, 20, 100);
    EXPECT_EQ(TM::LeaderTrail_Get(4), 20);
    // Each member has three entries in the trail: member 1 has 3 to 5 and member 19 has 57 to 59.
    // They hold the start point plus the formation offset, so 20 + 3 = 23 and 20 - 6 = 14.
    EXPECT_EQ(LeaderTrail[3][0], 20); // member 1 of formation 1: (0, 3)
    EXPECT_EQ(LeaderTrail[5][1], 23);
    EXPECT_EQ(LeaderTrail[59][0], 14); // member 19: (-6, 0)
    EXPECT_EQ(LeaderTrail[60][0], -1);
    // The position is cut to the cell (21, 20). The second push names the same cell and is
    // dropped; otherwise entry 1 would hold 21 as well.
    TM::LeaderTrail_Push(21.7f, 20.2f);
    TM::LeaderTrail_Push(21, 20);
    EXPECT_EQ(LeaderTrail[0][0], 21);
    EXPECT_EQ(LeaderTrail[1][0], 20);
    EXPECT_EQ(LeaderTrail[2][0], 20);
    EXPECT_EQ(LeaderTrail[59][0], 14); // the last entry before the push moved out
    EXPECT_EQ(TM::LeaderTrail_Get(160), 0);
    EXPECT_EQ(TM::LeaderTrail_Get(-1), 0);
}

TEST_F(Team, FateBoxesOfSoldiersFallingOnOneTickAreQueued) {
    Hito& a = FieldUnit(3, 5, 5);
    a.h_num = 40;
    a.LV = 6;
    a.CHN = 12;
    Hito& b = FieldUnit(7, 8, 5);
    b.h_num = 41;
    b.LV = 9;
    b.CHN = 13;
    // The first box opens at once with code 10000 plus its slot. The second finds it open and
    // waits in the queue, with the soldier's values kept there until its turn.
    TM::Hito_RaiseFateBox(3);
    TM::Hito_RaiseFateBox(7);
    EXPECT_EQ(TalkIndex, 10003);
    EXPECT_EQ(FateHnum, 40);
    EXPECT_EQ(FateLevel, 6);
    EXPECT_EQ(FateQueue[0].soldier, 41);
    TM::FateBox_Next(); // text still open
    EXPECT_EQ(FateHnum, 40);
    TalkTimer = 0; // acknowledged
    // Opening the waiting box copies its values to the Fate fields, starts the timer at 3 and
    // frees the queue place with -1.
    TM::FateBox_Next();
    EXPECT_EQ(TalkIndex, 10007);
    EXPECT_EQ(FateUnit, 7);
    EXPECT_EQ(FateHnum, 41);
    EXPECT_EQ(FateChn, 13);
    EXPECT_EQ(TalkTimer, 3);
    EXPECT_EQ(FateQueue[0].code, -1);
}

TEST_F(Team, FateQueueLeavesOtherEntriesAndStopsWhenFull) {
    FateQueue[0] = FateEntry{1005, 3, 1, 1}; // a capture waits for the leave step
    // A running timer means that a text is open, so every box raised in the loop goes to the
    // queue.
    TalkTimer = 3;
    for (int i = 0; i < 25; ++i) {
        FieldUnit(i, 2 * (i % 20), 2 * (i / 20)).h_num = 100 + i;
        TM::Hito_RaiseFateBox(i);
    }
    // Place 0 is taken, so unit i gets place i + 1 and unit 18 the last one. Its code is soldier
    // 118 plus 1, and the later units find no place and are dropped.
    EXPECT_EQ(FateQueue[FATE_QUEUE_MAX - 1].code, 101 + 18);
    TalkTimer = 0;
    // The entry 1005 is not a fate box: it is passed over and stays in place 0 while the box of
    // unit 0 opens.
    TM::FateBox_Next();
    EXPECT_EQ(FateUnit, 0);
    EXPECT_EQ(FateQueue[0].code, 1005);
}

TEST_F(Team, SpeechBubbleStaysInsideTheScreen) {
    g_fDrawScale = 2.0f;
    g_iLogicalW = 1280;
    g_iMapViewX = g_iMapViewY = 0;
    g_iMapPadX = g_iMapPadY = 0;
    // A width of 7 at draw scale 2 gives 14. The position (100, 50) fits and is kept, while 5000
    // is pulled back to 1280 - 14 - 6 = 1260.
    TM::Fukidashi_Set(5, 100, 50, 7);
    EXPECT_EQ(BubbleText, 5);
    EXPECT_EQ(BubbleX, 100);
    EXPECT_EQ(BubbleW, 14);
    TM::Fukidashi_Set(5, 5000, 5000, 7);
    EXPECT_EQ(BubbleX, 1280 - 14 - 6);
    EXPECT_EQ(BubbleY, 800 - 6 - 1);
    g_fDrawScale = 1.0f;
}

TEST_F(Team, MapEntryPlacesMyTeamOnFreeCells) {
    g_NowGroup = 2;
    // Members are stored as soldier number plus 1, so these are the soldiers 5, 6 and 7 set up in
    // the loop below.
    GdSetMembers(2, {6, 7, 8});
    for (int h = 5; h <= 7; ++h)
        GdSoldierSet(h, h - 4);
    GdGroup(2)[2] = 20; // cell (20, 20)
    GdGroup(2)[4] = 20;
    GdGroup(2)[10] = 1;
    // A unit of size 2 at (20, 20) also covers row 21, so nobody can stand on the stored cell and
    // the placement has to look for another.
    for (int x = 15; x < 26; ++x)
        FieldBlock(x, 21); // a wall under the stored cell
    TeamManeger tm;
    tm.Team_Init();
    EXPECT_EQ(MyTeam, 0);
    EXPECT_EQ(TM::Team_Count(0), 3);
    ASSERT_GE(Control_Hito, 0);
    EXPECT_EQ(Control_Hito, Team_Leader[0]);
    EXPECT_EQ(TM::GetHitoSlot(Control_Hito)->iMemberNo, 0);
    bool seen[3] = {};
    for (int i = 0; i < HitoNum; ++i) {
        const Hito* h = TM::GetHito(i);
        if (!h || h->iTeam != MyTeam) continue; // residents and other teams of the map
        ASSERT_TRUE(h->h_num >= 5 && h->h_num <= 7);
        seen[h->h_num - 5] = true;
        // Tests the lower row of the body only, from f_Y + 1 and two cells wide.
        EXPECT_FALSE(IsAreaBlocked(static_cast<int>(h->f_X), static_cast<int>(h->f_Y) + 1, 2, 1)) << i;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // Each unit is compared with the slots below its own, so a pair is tested once and slot 0
    // needs no test.
    for (int i = 1; i < HitoNum; ++i) {
        if (TM::GetHitoSlot(i)->iTeam != MyTeam) continue;
        EXPECT_EQ(TM::Hito_FindOverlapBelow(i, TM::GetHitoSlot(i)->f_X, TM::GetHitoSlot(i)->f_Y, 2), -1) << i;
    }
    Hito_ReleaseOwnTextures();
    ReleaseAllTextures();
    CharStock_Reset();
}

} // namespace
