// A gate on the map screen: the team stands before the gate of map 6; once the gate's mark is set the
// gate picture is drawn and its cells take the open block, so the way through is free. Frames are
// written to build/shots for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/states.h"
#include "sequence/vl_web.h"
#include "support/campaign_pilot.h"
#include "support/game_drive.h"
#include "support/shell_headless.h"
#include "support/shots.h"
#include "ui/dialog.h"

namespace {

// Cells of the gate's block that are blocked now.
int BlockedCells(const int* row) {
    int n = 0;
    for (int y = row[GM_DSTY] / 16; y < (row[GM_DSTY] + row[GM_H]) / 16; ++y)
        for (int x = row[GM_DSTX] / 16; x < (row[GM_DSTX] + row[GM_W]) / 16; ++x)
            if (mapatrdata[y * g_MapCellsX + x] & 0x80) ++n;
    return n;
}

TEST(SequenceGate, AnOpenedGateShowsItsPassageAndFreesItsCells) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    ASSERT_TRUE(StartAtBoot(shell));
    RandSeed(4);
    shell.MouseMove(4, 4);
    ASSERT_TRUE(pilot.NewGame());

    // The group is sent to map 6, two cells below its gate, and the map is entered again.
    const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(6);
    ASSERT_NE(table, nullptr);
    const int* gate = table[0];
    const int cx = (gate[GM_DSTX] + gate[GM_W] / 2) / 16, cy = (gate[GM_DSTY] + gate[GM_H]) / 16 + 2;
    ASSERT_TRUE(pilot.EnterAt(6, cx, cy));
    const Hito* leader = TeamManeger::GetHito(Control_Hito);
    ASSERT_NE(leader, nullptr);
    pilot.Frames(240); // the fade from black and the place title are over
    pilot.Answer();
    const int closed = BlockedCells(gate);
    EXPECT_GT(closed, 0) << "the closed gate blocks its way";
    EXPECT_TRUE(shell.WritePng(ShotPath("gate_closed.png")));

    EventDone[0] = 1; // the gate's mark, as its event sets it
    pilot.Frames(4);
    EXPECT_EQ(EventDone[0], 2) << "the gate's block is copied once";
    EXPECT_LT(BlockedCells(gate), closed) << "the opened gate frees its way";
    EXPECT_TRUE(shell.WritePng(ShotPath("gate_open.png")));
}

} // namespace
