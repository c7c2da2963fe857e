// The campaign played headless through the player's keys only, from a new game along the road of the
// story, with a camp, a save into a slot and its load on the way. The map path and the ticks used
// are printed. VELMORA_PILOT_LOG=1 writes what the pilot does on stderr.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/rand.h"
#include "game/save.h"
#include "game/states.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/map_trigger_entry.h"
#include "support/campaign_pilot.h"
#include "support/shell_headless.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"

namespace {

// A new game started from the title with the decide key; the start questions are answered as they
// come (easiest difficulty, one-group battles, no mouse).
void StartNewGame(ShellHeadless& shell, CampaignPilot& pilot) {
    GameSubStep = SUB_TITLEMUSIC;
    GameStep = STEP_RESET;
    SceneMode = SCENE_NONE;
    g_bGrbufValid = 0;
    UiState = UI_NONE;
    ASSERT_TRUE(shell.Start());
    shell.DiscardDraws(true); // the frames run without drawing: the game's own code still paints
    // The clock is the test's, and so are the chances.
    const char* seed = std::getenv("VELMORA_PILOT_SEED");
    RandSeed(seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : 4u);
    shell.MouseMove(4, 4); // out of the way of every list
    ASSERT_TRUE(pilot.Until([] { return GameSubStep == SUB_TITLECOVER; }, 2000));
    pilot.Tap(PILOT_KEY_RETURN, 20, 60);
    pilot.Tap(PILOT_KEY_RETURN, 20, 60);
    ASSERT_TRUE(pilot.Until([] { return GameStep == STEP_MAPPLAY; }, 6000));
    ASSERT_TRUE(pilot.Settle());
    ASSERT_EQ(g_NowMap, 60);
    EXPECT_EQ(g_Difficulty, 1);
}

void Report(const CampaignPilot& pilot) {
    std::printf("campaign path: %s\ncampaign ticks: %lld (frames %lld, game overs %d)\n",
                pilot.PathText().c_str(), static_cast<long long>(pilot.TicksUsed()),
                static_cast<long long>(pilot.FramesUsed()), pilot.Losses());
}

// From the hero's house (60) by the town (0) and the fields up to the camp by the second group on map
// 14, where the game is saved into slot 1 and loaded again; the loaded game goes on to map 17. The road
// ends there: the hero walks alone (the new game's group 0), and the camp's soldier exchange that
// brings the second group's soldiers to him is not built yet.
TEST(SequenceCampaign, RoadToMap17WithCampSaveAndLoadOnMap14) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    StartNewGame(shell, pilot);
    if (HasFatalFailure()) return;

    for (int m : {0, 1, 3, 6, 8, 11, 14}) {
        ASSERT_TRUE(pilot.Leave(m)) << "from " << g_NowMap << " to " << m << ": " << pilot.PathText();
        ASSERT_TRUE(pilot.Settle());
    }
    ASSERT_EQ(g_NowMap, 14);

    ASSERT_TRUE(pilot.OpenCamp()) << "camping allowed: " << int(CampEnable);
    ASSERT_TRUE(pilot.CampSave(1)) << "camp step " << int(CampStep);
    // What the slot holds: the flags, the item stock and the soldiers, as the camp left them.
    std::vector<uint8_t> saved(grbuf.bytes, grbuf.bytes + GRBUF_SIZE);
    EXPECT_TRUE(std::filesystem::exists(shell.DocumentsDir() + "/ZavaDuva/VELMORA/Vlms_data_1.sav"));
    const int entries = pilot.Entries();
    ASSERT_TRUE(pilot.CampLoad(1)) << "camp step " << int(CampStep);
    EXPECT_GT(pilot.Entries(), entries);
    ASSERT_TRUE(pilot.Settle());
    EXPECT_EQ(g_NowMap, 14);
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), 14);
    for (int i = 2; i < GRBUF_SIZE; ++i) {
        if (i >= GRBUF_OFS_SYSTEM && i < GRBUF_OFS_STOCK) continue;    // play time, settings
        if (i >= GRBUF_OFS_GROUPS && i < GRBUF_OFS_SOLDIERS) continue; // places and entry cells
        ASSERT_EQ(grbuf.bytes[i], saved[size_t(i)]) << "byte " << i << " of the loaded game";
    }
    ASSERT_NE(TeamManeger::GetHito(Control_Hito), nullptr);
    // The loaded game goes on: out by the top of map 14 into the fight on map 17.
    ASSERT_TRUE(pilot.Leave(17)) << pilot.PathText();
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), 17);
    Report(pilot);
}

} // namespace
