// Recruiting from the residents: after a new game the hero's group is sent to each map with a soldier
// among its residents, walks up to him and takes him through the talk, the question when there is one,
// and the join. Each recruit talk kind has one such soldier.
#include <gtest/gtest.h>

#include <cstdlib>

#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/states.h"
#include "game/world_residents.h"
#include "support/campaign_pilot.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"

namespace {

struct RecruitCase {
    int map, soldier, kind, flag;
};

// The resident row of the soldier in any table of the map, nullptr when there is none.
const int* ResidentRow(int map, int soldier) {
    for (const MapResidentEntry* e = MapResidentTables; e->map >= 0; ++e) {
        if (e->map != map) continue;
        for (int r = 0; r < e->table[1]; ++r)
            if (e->table[3 + r * 6] == soldier) return e->table + 3 + r * 6;
    }
    return nullptr;
}

int g_Soldier = -1;

bool NearTheSoldier(int x, int y, const void*) {
    const Hito* h = TeamManeger::GetHito(TeamManeger::Hito_FindSoldierNo(g_Soldier));
    return h && std::abs(x - int(h->f_X)) <= 2 && std::abs(y - int(h->f_Y)) <= 2;
}

bool Joined(int soldier) {
    const Hito* h = TeamManeger::GetHito(TeamManeger::Hito_FindSoldierNo(soldier));
    return !h || h->iSide == SIDE_PLAYER || (h->iGroup >= 0 && h->iGroup < PLAYER_GROUP_COUNT);
}

TEST(SequenceRecruit, EveryRecruitTalkKindHasASoldierWhoJoins) {
    const RecruitCase cases[] = {
        {62, 300, 10, 1963},  {63, 301, 11, 1964}, {66, 302, 12, 1965}, {67, 303, 13, 1966},
        {69, 304, 14, 1967},  {72, 305, 15, 1968}, {92, 306, 16, 1969}, {101, 307, 17, 1970},
        {113, 308, 18, 1971}, {81, 438, 10, 1972},
    };
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    ASSERT_TRUE(StartAtBoot(shell));
    RandSeed(4);
    shell.MouseMove(4, 4);
    ASSERT_TRUE(pilot.NewGame());

    for (const RecruitCase& c : cases) {
        SCOPED_TRACE(c.map);
        const int* row = ResidentRow(c.map, c.soldier);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row[2], c.kind);
        // The group arrives a few rows below the soldier's cell.
        const int x = row[4], y = row[5] + 4;
        ASSERT_TRUE(pilot.EnterAt(c.map, x, y));
        const Hito* r = TeamManeger::GetHito(TeamManeger::Hito_FindSoldierNo(c.soldier));
        ASSERT_NE(r, nullptr) << "the soldier stands among the residents";
        EXPECT_EQ(r->iSide, SIDE_ALLY);
        EXPECT_EQ(r->iRetreatDir, c.flag) << "his recruit flag";
        g_Soldier = c.soldier;
        pilot.WalkTo(NearTheSoldier, nullptr, 6000, false);
        for (int f = 0; f < 3000 && !Joined(c.soldier); ++f)
            if (!pilot.Answer()) pilot.Frame();
        const Hito* j = TeamManeger::GetHito(TeamManeger::Hito_FindSoldierNo(c.soldier));
        ASSERT_NE(j, nullptr);
        EXPECT_TRUE(Joined(c.soldier)) << "he joined";
        EXPECT_TRUE(ItemBuffa_Get(c.flag)) << "his recruit flag is set";
        pilot.Settle();
        // Talk kind 12 makes a player group of its own; the others join the hero's team.
        if (c.kind == 12) {
            EXPECT_NE(j->iGroup, g_NowGroup);
        } else {
            EXPECT_EQ(j->iSide, SIDE_PLAYER);
            EXPECT_EQ(j->iGroup, g_NowGroup);
        }
        EXPECT_GE(j->iGroup, 0);
        EXPECT_LT(j->iGroup, PLAYER_GROUP_COUNT);
    }
}

} // namespace
