// The story path played through the game's own rules: each stage entered from the new-game data with the
// flags of the stages before it, its condition brought about by casts, kills, steps and answers, and its
// story step seen to fire once with what follows it.
#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/team_build.h"
#include "field/talk_lists.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "game/world_tables.h"
#include "sequence/logic_tick.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "support/field_harness.h"
#include "support/game_reset.h"
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

namespace fs = std::filesystem;

class StoryPath : public ::testing::Test {
  protected:
    void SetUp() override {
        Clear();
        old_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::current_path(std::string(build) + "/data");
    }
    void TearDown() override {
        fs::current_path(old_);
        Clear();
    }
    static void Clear() {
        ResetAllGameState();
        FieldHarness::Reset();
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        g_bGrbufValid = 0;
        g_NowMap = 0;
        g_NowGroup = 0;
        ClearExits();
        EventScript_ResetState();
        TalkBuf_ResetState();
        for (auto& row : MapEventTable)
            for (int& v : row)
                v = -1;
        PendingAction = TalkTeamDelay = EngageTimer = ExtraCallTimer = 0;
        TalkTeam = -1;
        CampEnable = 0;
        EventMode = InputLock = 0;
        g_Difficulty = 1;
        KeyNavMode = MouseUse = InputDecide = InputUsed = 0;
        NavCode = -1;
        NextPlace = NextEntry = ExitSide = 0;
        EntryX = EntryY = -1;
    }
    static void ClearExits() {
        for (auto& row : MapExitTable)
            for (int& v : row)
                v = -1;
    }

    // The new game with the flags of the earlier stages, my group entering map m.
    void Enter(int m, std::initializer_list<int> flags) {
        ASSERT_TRUE(ParaLoad_sub("Vlm_data_hon.sav"));
        for (int f : flags)
            ItemBuffa_Set(f);
        g_NowGroup = 0;
        SetGroupPara(0, 0, m);
        for (int f = 2; f <= 5; ++f)
            SetGroupPara(0, f, 0);
        EnterMap(m);
    }
    // Map m entered as the map change does: its grid, its exits cleared, the teams built.
    static void EnterMap(int m) {
        const WorldGraphic* g = World_FindGraphic(MapGraphicOf(m));
        ASSERT_NE(g, nullptr) << "map " << m;
        SetMapSize(g->cellsW * 16, g->cellsH * 16);
        ASSERT_GT(MapAtr_Load(g->graphic), 0) << "map " << m;
        ClearExits();
        g_NowMap = m;
        RandSeed(uint32_t(4000 + m));
        GameStep = STEP_MAPPLAY;
        TeamManeger tm;
        tm.Team_Init();
        ASSERT_GE(Control_Hito, 0) << "map " << m;
    }

    // One logic tick of map play; talk windows are answered at once. The watched script's starts and
    // the runs that reached its end command are counted.
    void Tick() {
        TalkTimer = 0;
        const bool was = Watched();
        EventScript_Run();
        if (was && !g_bEventRun && g_EventPos == EventScript_Length(watch_) - 1) ++ends_;
        if (GameStep == STEP_MAPPLAY && !g_bEventFreeze) {
            MapTrigger_Check();
            field_.Tick();
        }
        if (Watched() && !was) ++starts_;
    }
    void Watch(int n) {
        watch_ = n;
        starts_ = ends_ = 0;
    }
    bool Watched() const { return watch_ > 0 && g_bEventRun && g_pEventCmd == EventScript_Get(watch_); }
    // Ticks until the run mark drops; the ticks taken.
    int RunWhile(const uint8_t& run, int limit = 20000) {
        int t = 0;
        while (run && t < limit) {
            Tick();
            ++t;
        }
        return t;
    }
    static Hito& Leader() { return *TeamManeger::GetHito(Control_Hito); }
    // The leader on a free cell near (x, y).
    static void PutLeader(int x, int y) {
        Hito& l = Leader();
        ASSERT_EQ(TeamManeger::Team_FindPassablePoint(x, y, Control_Hito), 0);
        l.f_X = float(FreePointX);
        l.f_Y = float(FreePointY);
        l.bRoute = 0;
    }
    // Every unit of another side than the leader's killed by the leader, until none is left.
    void ClearMap() {
        for (int t = 0; t < 600 && TeamManeger::Hito_FindOtherSide(Control_Hito) >= 0; ++t) {
            for (int i = 0; i < HitoNum; ++i) {
                const Hito* h = TeamManeger::GetHito(i);
                if (h && h->iSide != Leader().iSide && !(h->iState & HITO_INACTIVE)) {
                    TeamManeger::Hito_Damage(Control_Hito, i, h->HP + 10000, 1);
                    TeamManeger::Hito_Death(i, Control_Hito);
                }
            }
            Tick();
        }
        ASSERT_LT(TeamManeger::Hito_FindOtherSide(Control_Hito), 0);
    }
    // The zone row of number n on the current map.
    static const int* Zone(int n) {
        for (const int* row : MapEventTable)
            if (row[0] >= 0 && row[5] == n) return row;
        return nullptr;
    }
    static bool OnField(int chn) {
        for (int i = 0; i < HITO_MAX; ++i)
            if (const Hito* h = TeamManeger::GetHito(i); h && h->CHN == chn) return true;
        return false;
    }
    FieldHarness field_;
    int watch_ = 0;  // script counted by Tick
    int starts_ = 0; // ticks it was started on
    int ends_ = 0;   // runs that reached its end command
    fs::path old_;
};

TEST_F(StoryPath, CastInTheShrineOf47LiftsTheCurseOnce) {
    Enter(47, {});
    ASSERT_FALSE(ItemBuffa_Get(1925));
    Watch(1);
    auto cast = [] {
        const Hito& l = Leader();
        MagicManager::Cast(10, Control_Hito, -1, l.f_X, l.f_Y, 0, l.iSide, 100, 0, 0, false);
    };
    // Outside the rectangle the cast does nothing for the story.
    PutLeader(20, 50);
    cast();
    EXPECT_EQ(g_bEventRun, 0);
    PutLeader(60, 20);
    ASSERT_TRUE(Leader().f_X > 39 && Leader().f_X < 83 && Leader().f_Y > 5 && Leader().f_Y < 33);
    cast();
    starts_ += Watched();
    ClearMap(); // the scene plays out once the foes are beaten
    EXPECT_LT(RunWhile(g_bEventRun), 20000);
    EXPECT_TRUE(ItemBuffa_Get(1925));
    ASSERT_NE(TeamManeger::GetHito(Control_Hito), nullptr);
    // A second cast there does not start the scene again.
    cast();
    starts_ += Watched();
    for (int t = 0; t < 200; ++t)
        Tick();
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(EventMode, 0);
    EXPECT_EQ(InputLock, 0);
}

TEST_F(StoryPath, ClearedMap51SetsItsFlag) {
    Enter(51, {1925});
    ASSERT_GE(TeamManeger::Hito_FindOtherSide(Control_Hito), 0) << "map 51 has foes";
    Tick();
    EXPECT_FALSE(ItemBuffa_Get(1814));
    ClearMap();
    Tick();
    EXPECT_TRUE(ItemBuffa_Get(1814));
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
}

TEST_F(StoryPath, Map52UpwardExitLeadsToTheFinalBattleOn59) {
    Enter(52, {1925});
    ClearMap();
    KeyNavMode = 0;
    MouseUse = 0;
    // Without the bridge of 51 the way up stays shut.
    TeamManeger::Team_MapExit(0, 0);
    EXPECT_NE(UiState, UI_LEAVEPLACE);
    ItemBuffa_Set(1814);
    UiState = UI_NONE;
    TeamManeger::Team_MapExit(0, 0);
    ASSERT_EQ(UiState, UI_LEAVEPLACE);
    EXPECT_EQ(ExitSide, 0);
    EXPECT_EQ(NextPlace, 59);
    // The question is answered yes with the keys.
    KeyNavMode = 1;
    NavCode = -1;
    DialogCursor = 0;
    InputDecide = 1;
    InputUsed = 0;
    Dialog_Run();
    ASSERT_EQ(UiState, UI_LEAVERESULT);
    InputDecide = 0;
    Dialog_Run();
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(GameStep, STEP_MAPCHANGE);
    ASSERT_EQ(g_NowMap, 59);
    EXPECT_EQ(GetGroupPara(0, 0), 59);
    // My group arrives on 59 among its foes; the way back stays shut until they are beaten.
    EnterMap(59);
    EXPECT_GE(TeamManeger::Hito_FindOtherSide(Control_Hito), 0);
    EXPECT_FALSE(ItemBuffa_Get(1819));
}

TEST_F(StoryPath, ClearedMap59SetsTheFinalFlag) {
    Enter(59, {1925, 1814});
    ASSERT_GE(TeamManeger::Hito_FindOtherSide(Control_Hito), 0) << "map 59 has foes";
    Tick();
    EXPECT_FALSE(ItemBuffa_Get(1819));
    KeyNavMode = 0;
    MouseUse = 0;
    TeamManeger::Team_MapExit(0, 0); // the way back is shut during the battle
    EXPECT_EQ(UiState, UI_NONE);
    ClearMap();
    Tick();
    EXPECT_TRUE(ItemBuffa_Get(1819));
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
    TeamManeger::Team_MapExit(0, 2); // and the way on once it is won
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(GameStep, STEP_MAPPLAY);
}

TEST_F(StoryPath, GateOf141RunsItsSceneOnce) {
    for (int difficulty : {1, 3}) {
        Clear();
        Enter(141, {1925, 1814, 1819});
        g_Difficulty = difficulty;
        const int n = difficulty == 1 ? 37 : 38;
        Watch(n);
        const int* z = Zone(1025);
        ASSERT_NE(z, nullptr);
        ClearMap();
        EXPECT_FALSE(ItemBuffa_Get(1852)) << "cleared before the gate's scene";
        PutLeader(z[0] + z[2] / 2, z[1] + z[3] / 2);
        for (int t = 0; t < 200 && starts_ == 0; ++t)
            Tick();
        RunWhile(g_bEventRun);
        EXPECT_TRUE(ItemBuffa_Get(1853)) << difficulty;
        for (int t = 0; t < 200; ++t)
            Tick();
        EXPECT_EQ(starts_, 1) << difficulty;
        EXPECT_EQ(ends_, 1) << difficulty;
        // Once the gate's scene is over, the cleared map sets its flag.
        ClearMap();
        Tick();
        EXPECT_TRUE(ItemBuffa_Get(1852)) << difficulty;
    }
}

TEST_F(StoryPath, GatheringOn140TalksOnce) {
    Enter(140, {1925, 1814, 1819});
    Watch(35);
    const int* z = Zone(1040);
    ASSERT_NE(z, nullptr);
    ClearMap();
    PutLeader(z[0] + z[2] / 2, z[1] + z[3] / 2);
    for (int t = 0; t < 200 && starts_ == 0; ++t)
        Tick();
    RunWhile(g_bEventRun);
    // The leader stays in the zone: the talk is not held again.
    for (int t = 0; t < 400; ++t)
        Tick();
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(ends_, 1);
}

TEST_F(StoryPath, HallOf145RunsScript39ThenBringsTheFinalFoe) {
    Enter(145, {1925, 1814, 1819, 1853, 1852});
    Watch(39);
    const int* z = Zone(1030);
    ASSERT_NE(z, nullptr);
    PutLeader(z[0] + z[2] / 2, z[1] + z[3] / 2);
    for (int t = 0; t < 200 && starts_ == 0; ++t)
        Tick();
    RunWhile(g_bEventRun);
    EXPECT_TRUE(ItemBuffa_Get(1855));
    EXPECT_TRUE(ItemBuffa_Get(1856));
    // The ambient scenes follow one another and one of them brings character 95.
    RandSeed(11);
    for (int t = 0; t < 20000 && !OnField(95); ++t)
        Tick();
    ASSERT_TRUE(OnField(95));
    for (int t = 0; t < 200; ++t)
        Tick();
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(ends_, 1);
    // The hall is not left until the end; the final foe's defeat leads to the ending.
    KeyNavMode = 0;
    MouseUse = 0;
    UiState = UI_NONE;
    for (int e = 0; e < 4; ++e) {
        TeamManeger::Team_MapExit(0, e);
        EXPECT_EQ(UiState, UI_NONE) << e;
        EXPECT_EQ(GameStep, STEP_MAPPLAY) << e;
    }
    for (int i = 0; i < HITO_MAX; ++i)
        if (const Hito* h = TeamManeger::GetHito(i); h && h->CHN == 95)
            TeamManeger::Hito_Death(i, Control_Hito);
    EXPECT_TRUE(ItemBuffa_Get(1859));
    EXPECT_EQ(GameStep, STEP_FINALBATTLE);
}

} // namespace
