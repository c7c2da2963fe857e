// The campaign's scripts: their fixed facts, their messages, and the story path from the first map to the
// final battle through the scenario tables.
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "platform/rand.h"
#include "game/world_internal.h"
#include "game/world_residents.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"
#include "ui/game_ui.h"
#include "sequence/test_hooks.h"

#include <set>
#include <vector>

namespace {

// Script number, its map, the zone number that starts it (0 for other starts), the flags it sets.
struct ScriptFacts {
    int n;
    int map;
    int trigger;
    std::set<int> sets;
    int last; // b of its end command
};

// Sorted by script number without gaps, because the tests look up script n as Facts[n - 1].
// Several scripts may share a zone, as 7, 8 and 9 share 1001; the game's state then decides which
// one starts.
const ScriptFacts Facts[] = {
    {1, 47, 0, {1925}, 0},      {2, 2, 1018, {}, 0},        {3, 4, 1019, {1810}, 0},
    {4, 75, 0, {}, 0},          {5, 1, 1000, {1882}, 0},    {6, 1, 1000, {}, 0},
    {7, 27, 1001, {1930}, 0},   {8, 27, 1001, {}, 0},       {9, 27, 1001, {1800}, 0},
    {10, 0, 1009, {}, 0},       {11, 33, 1002, {1811}, 0},  {12, 104, 1003, {1801}, 0},
    {13, 39, 1004, {1802}, 0},  {14, 0, 1008, {}, 0},       {15, 0, 1008, {}, 0},
    {16, 0, 1008, {}, 0},       {17, 14, 1007, {}, 0},      {18, 42, 1005, {1803}, 0},
    {19, 46, 0, {1812}, 0},     {20, 45, 1015, {}, 0},      {21, 49, 1010, {}, 0},
    {22, 49, 1011, {1805}, 0},  {23, 49, 1012, {}, 0},      {24, 49, 1013, {1806}, 0},
    {25, 49, 1006, {1804}, 0},  {26, 50, 1016, {}, 0},      {27, 50, 1016, {1813}, 0},
    {28, 51, 1017, {}, 0},      {29, 95, 1020, {1820}, 0},  {30, 95, 1021, {1821}, 0},
    {31, 95, 1022, {1822}, 0},  {32, 114, 1045, {1959}, 0}, {33, 114, 1045, {}, 0},
    {34, 114, 1045, {}, 0},     {35, 140, 1040, {}, 0},     {36, 142, 1041, {}, 0},
    {37, 141, 1025, {1853}, 0}, {38, 141, 1025, {1853}, 0}, {39, 145, 1030, {1855, 1856}, 0},
    {40, 145, 0, {}, 1},        {41, 145, 0, {}, 1},        {42, 145, 0, {}, 1},
    {43, 145, 0, {}, 1},        {44, 145, 0, {}, 1},        {45, 60, 0, {2000, 2002, 2003}, 0},
};

// Commands per script, the end command included, in the same order as Facts. They add up to 597,
// which TableFacts compares with EVENT_CMD_COUNT, so a script that grows or shrinks needs its
// entry changed here.
const int Lengths[EVENT_SCRIPT_COUNT] = {8,  5, 11, 25, 12, 9, 10, 7,  19, 4,  10, 16, 17, 21, 21,
                                         21, 4, 11, 11, 5,  3, 8,  3,  8,  55, 4,  11, 5,  11, 7,
                                         7,  8, 5,  5,  5,  5, 13, 15, 19, 8,  10, 10, 18, 18, 89};

// True for an operation number from 0 to EVENT_OP_LAST that is not in the list of those without
// effect. TableFacts uses it to reject a script command that would do nothing.
bool HasEffect(int op) {
    static const std::set<int> none = {
        28,  33,  37,  41,  44,  48,  51,  59,  66,  67,  68,  69,  72,  73,  74,  86,  87,  88,  89,
        92,  93,  94,  104, 106, 107, 108, 109, 113, 114, 116, 117, 118, 119, 123, 124, 125, 126, 127,
        128, 129, 136, 137, 138, 139, 141, 142, 143, 144, 146, 147, 148, 149, 155, 156, 157, 158, 159};
    return op >= 0 && op <= EVENT_OP_LAST && none.count(op) == 0;
}

// Only EV_END with b equal to 0 or 1 counts as an end. The ambient scripts 40 to 44 use 1 and the
// others 0.
bool IsEnd(const EventCmd& c) {
    return c.op == EV_END && (c.b == 0 || c.b == 1);
}

// The map's talk lists: both situations where it has two.
std::vector<const char* const*> TalkListsOf(int map) {
    std::vector<const char* const*> lists;
    // A variant without a list gives null and is left out, so the result may be empty; callers
    // that need a list check for that.
    for (int v = 0; v < 2; ++v)
        if (const char* const* l = World_TalkList(map, v)) lists.push_back(l);
    return lists;
}

// Searches one of the map's two zone tables. A row is six ints with the zone number in the last,
// so row 2 starts at t[12] and has its number at t[17]. A negative first int ends the table early,
// MAP_EVENT_ROWS bounds it otherwise, and a null table has no zones.
bool ZoneOnMap(int map, int number, bool honpen) {
    const MapScenarioEntry& e = MapScenarioTable[map];
    const int* t = honpen ? e.events : e.eventsPrologue;
    for (int r = 0; t && r < MAP_EVENT_ROWS && t[r * 6] >= 0; ++r)
        if (t[r * 6 + 5] == number) return true;
    return false;
}

TEST(StoryContent, TableFacts) {
    int total = 0;
    for (int n = 1; n <= EVENT_SCRIPT_COUNT; ++n) {
        const ScriptFacts& f = Facts[n - 1];
        ASSERT_EQ(f.n, n);
        const int len = EventScript_Length(n);
        EXPECT_EQ(len, Lengths[n - 1]) << n;
        total += len;
        const EventCmd* s = EventScript_Get(n);
        EXPECT_EQ(s[len - 1].op, EV_END) << n;
        EXPECT_EQ(s[len - 1].b, f.last) << n;
        std::set<int> sets;
        // Follows the last freeze or unfreeze command seen, so a script that freezes the field
        // must release it before its end.
        int freeze = 0;
        for (int i = 0; i < len; ++i) {
            const EventCmd& c = s[i];
            EXPECT_TRUE(HasEffect(c.op)) << n << " " << i;
            if (i < len - 1) {
                EXPECT_FALSE(IsEnd(c)) << n << " " << i;
            }
            // Both commands set flag b. The sets are compared for equality below, so an extra flag
            // fails just as a missing one does.
            if (c.op == EV_ONCE || c.op == EV_FLAG_SET) sets.insert(c.b);
            if (c.op == EV_ONCE) {
                EXPECT_LE(i, 4) << n; // once-only from its start
            }
            if (c.op == EV_FREEZE) freeze = 1;
            if (c.op == EV_UNFREEZE) freeze = 0;
            // An end is read before the wait: a pacing wait right before it would be lost.
            if (i + 1 < len && IsEnd(s[i + 1])) {
                EXPECT_FALSE(c.op == EV_WAIT && c.b > 1) << n;
            }
            EXPECT_NE(c.op, EV_MOVIE) << n; // map play shows no movie
            EXPECT_FALSE(c.op == EV_ENDING_ROLL || c.op == EV_PLAY_GROUP || c.op == EV_EVENTMODE_END) << n;
        }
        EXPECT_EQ(freeze, 0) << n << " ends frozen";
        EXPECT_EQ(sets, f.sets) << n;
    }
    EXPECT_EQ(total, EVENT_CMD_COUNT);
    // The start table has one entry more than there are scripts; it marks the end of the last one.
    EXPECT_EQ(EventScriptStart[EVENT_SCRIPT_COUNT], EVENT_CMD_COUNT);

    const EventCmd* s45 = EventScript_Get(45);
    EXPECT_EQ(s45[4].op, EV_ONCE);
    EXPECT_EQ(s45[4].b, 2000);
    EXPECT_EQ(s45[5].op, EV_FLAG_SET);
    EXPECT_EQ(s45[5].b, 2002);
    EXPECT_EQ(s45[6].op, EV_FLAG_SET);
    EXPECT_EQ(s45[6].b, 2003);
    EXPECT_EQ(s45[87].op, EV_ASK_MOUSEUSE);

    // The class changes and their points.
    const int hero[][3] = {{14, 0, 300}, {15, 0, 300}, {16, 21, 500}};
    for (const auto& h : hero) {
        const EventCmd* s = EventScript_Get(h[0]);
        int chn = -1, points = -1;
        for (int i = 0; i < EventScript_Length(h[0]); ++i) {
            if (s[i].op == EV_HERO_CLASS) chn = s[i].b;
            if (s[i].op == EV_REWARD_POINTS) points = s[i].b;
        }
        EXPECT_EQ(chn, h[1]) << h[0];
        EXPECT_EQ(points, h[2]) << h[0];
    }
    // The reload right after the flag, so that the map shows its new picture.
    for (int n : {3, 11, 19, 27}) {
        const EventCmd* s = EventScript_Get(n);
        int i = 0;
        while (i < EventScript_Length(n) && s[i].op != EV_ONCE)
            ++i;
        // Asserted before s[i + 1] is read: the search stops at the script's length when it finds
        // no EV_ONCE, and the command after it must exist too.
        ASSERT_LT(i + 1, EventScript_Length(n)) << n;
        EXPECT_EQ(s[i + 1].op, EV_MAP_RELOAD) << n;
    }
    // 1856 is the last flag of script 39; the ambient scripts bring the final foe.
    const EventCmd* s39 = EventScript_Get(39);
    // Length - 2 is the command just before the end: script 39 has 19 commands, so this is index
    // 17.
    EXPECT_EQ(s39[EventScript_Length(39) - 2].op, EV_FLAG_SET);
    EXPECT_EQ(s39[EventScript_Length(39) - 2].b, 1856);
    for (int n = 40; n <= 44; ++n) {
        bool trio = false;
        for (int i = 0; i < EventScript_Length(n); ++i)
            trio = trio || EventScript_Get(n)[i].op == EV_SPAWN_TRIO;
        EXPECT_TRUE(trio) << n;
    }
}

TEST(StoryContent, EveryMessageExistsOnItsMap) {
    for (const ScriptFacts& f : Facts) {
        const auto lists = TalkListsOf(f.map);
        ASSERT_FALSE(lists.empty()) << "map " << f.map;
        // Every variant is checked, since a script may run with either list loaded; a message
        // present in only one of them fails.
        for (const char* const* list : lists) {
            for (int i = 0; i < EventScript_Length(f.n); ++i) {
                const EventCmd& c = EventScript_Get(f.n)[i];
                if (c.op != EV_TALK && c.op != EV_TEXT) continue;
                const int first = Message_FirstLine(list, c.b);
                EXPECT_GT(first, 0) << "script " << f.n << " message " << c.b;
                EXPECT_GT(Message_LineCount(list, first), 0) << "script " << f.n << " message " << c.b;
            }
        }
    }
    for (int m = 0; m < MAP_COUNT; ++m)
        for (const char* const* list : TalkListsOf(m)) {
            int n = 0;
            while (list[n])
                ++n;
            // The lists end at a null pointer, which is not counted. Each one must fit the talk
            // buffer by itself.
            EXPECT_LE(n, TALK_BUF_LINES) << m;
        }
}

TEST(StoryContent, TriggersLieOnTheirMaps) {
    for (const ScriptFacts& f : Facts) {
        if (f.trigger == 0) continue;
        // Either table will do, because a zone may exist only in the prologue's or only in the
        // other.
        EXPECT_TRUE(ZoneOnMap(f.map, f.trigger, true) || ZoneOnMap(f.map, f.trigger, false))
            << "zone " << f.trigger << " on map " << f.map;
    }
}

// Looks for character 95 in all HITO_MAX slots and passes over empty ones.
bool FinalFoeOnField() {
    for (int i = 0; i < HITO_MAX; ++i)
        if (const Hito* h = TeamManeger::GetHito(i); h && h->CHN == 95) return true;
    return false;
}

// Runs scripts on the field fixture. The scripts work on globals shared by the whole test program,
// so these are cleared before and after each test: after the base SetUp, and before the base
// TearDown.
class StoryRun : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        Clear();
    }
    void TearDown() override {
        Clear();
        FieldTest::TearDown();
    }
    // Puts the globals that scripts read or change back to one known state. It does not call
    // FieldReset, so a test that needs an empty field does that itself. Tests then override single
    // values such as g_NowMap, and a new global used by scripts belongs here too.
    static void Clear() {
        EventScript_ResetState();
        Dialog_ResetState();
        TalkBuf_ResetState();
        RandScript(nullptr, 0);
        GdClear();
        // The value -1 in a row's first column marks the end of a zone table, so this leaves no
        // zones.
        for (auto& r : MapEventTable)
            for (int& v : r)
                v = -1;
        StatusShow = 1;
        KeyNavMode = 0;
        NavCode = -1;
        InputLock = InputUsed = 0;
        EventMode = FastForward = 0;
        ForceHold = 0;
        g_bEventFreeze = 0;
        GameStep = STEP_MAPPLAY;
        GameSubStep = SUB_NONE;
        g_NowMap = 14;
        g_NowGroup = 0;
        g_HeroHnum = 1;
        LeaderHnum = 0;
        g_Difficulty = 1;
        CampEnable = 0;
        GiftItem = 0;
        PointGain = PointNoticeTimer = 0;
        g_EventInterval = 14;
        TalkFont = TalkRise = TalkShake = TalkColor = 0;
        CameraScrollMode = 0;
        CameraScrollOn = 1;
        CameraDoubleStep = 0;
        CameraLock = 0;
        g_fMapZoom = g_fMapZoomLast = 1.0f;
        FadeSpeed = 4;
        FadeToBlackLevel = FadeFromBlackLevel = 0;
        g_ShakeCount = g_ShakeLen = g_ShakeAmp = 0;
        UiState = UI_NONE;
        EventPicture = -1;
        ScrollDirX = ScrollDirY = 0;
    }
    // Fills the talk buffer for one map: the common lists first, the map's own list last. The
    // reset before them keeps lines of the previous map out. The variant must have a list, which
    // EveryScriptRunsToItsEnd checks before it calls this.
    static void MapTalk(int map, int variant) {
        TalkBuf_ResetState();
        TeamManeger::TalkList_CopyCommon(TalkList_Common);
        TeamManeger::TalkList_CopyMap(TalkList_Common);
        TeamManeger::TalkList_CopyMap(World_TalkList(map, variant));
    }
    // Runs the started script to its end; the gifts are taken as the notice code would.
    static int RunToEnd(const uint8_t& run, std::vector<int>* gifts) {
        // The run flag comes in by reference because EventScript_Run clears the global itself; a
        // copy would never change. The limit of 20000 ticks stops a script that never ends, and
        // the returned count lets the caller notice it. With null for gifts, items are taken but
        // not recorded.
        int ticks = 0;
        while (run && ticks < 20000) {
            EventScript_Run();
            if (GiftItem != 0) {
                if (gifts) gifts->push_back(GiftItem);
                GiftItem = 0;
            }
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(StoryRun, EveryScriptRunsToItsEnd) {
    for (const ScriptFacts& f : Facts) {
        for (int v = 0; v < 2; ++v) {
            if (World_TalkList(f.map, v) == nullptr) continue;
            Clear();
            // Clear leaves the units alone, so those of the previous script are removed here
            // before the hero is placed.
            FieldReset();
            Hito& hero = FieldUnit(0, 20, 20, SIDE_PLAYER, 0);
            // Any class other than 21 would do for script 16, whose check below must see a real
            // change.
            hero.CHN = 3;
            MyTeam = 0;
            Team_Leader[0] = 0;
            Control_Hito = 0;
            g_NowMap = f.map;
            MapTalk(f.map, v);
            const bool ambient = f.n >= 40 && f.n <= 44;
            if (ambient) {
                // Scripts 40 to 44 run under g_bEventRun145, and EventScript_Ambient145 takes no
                // script number. To reach each of them, the command pointer, length, position and
                // flag are set by hand, along with flag 1856, which script 39 sets in play.
                ItemBuffa_Set(1856);
                g_pEventCmd = EventScript_Get(f.n);
                g_EventLen = EventScript_Length(f.n);
                g_EventPos = 0;
                g_bEventRun145 = 1;
            } else {
                EventScript_Begin();
                EventScript_Start(f.n);
            }
            std::vector<int> gifts;
            // Both flags have the same type, so the conditional yields the chosen global itself
            // and the reference keeps following it.
            const int ticks = RunToEnd(ambient ? g_bEventRun145 : g_bEventRun, &gifts);
            EXPECT_LT(ticks, 20000) << f.n;
            // Ended at its own end command, not cut short by a bad one.
            EXPECT_EQ(g_EventPos, EventScript_Length(f.n) - 1) << "script " << f.n << " variant " << v;
            for (int flag : f.sets)
                EXPECT_TRUE(ItemBuffa_Get(flag)) << f.n << " " << flag;
            EXPECT_EQ(EventMode, 0) << f.n;
            EXPECT_EQ(InputLock, 0) << f.n;
            EXPECT_EQ(g_bEventFreeze, 0) << f.n;
            if (f.n == 12) {
                EXPECT_EQ(gifts, std::vector<int>{21}); // the amulet asked for by zone 1019
            }
            if (f.n == 18) {
                EXPECT_EQ(gifts, std::vector<int>{22}); // and the one by zone 1016
            }
            if (f.n == 45) {
                EXPECT_EQ(UiState, UI_MOUSEUSE);
            }
            if (f.n == 16) {
                EXPECT_EQ(TeamManeger::GetHitoSlot(0)->CHN, 21);
            }
            if (ambient) {
                EXPECT_TRUE(FinalFoeOnField()) << f.n;
            }
        }
    }
}

// The path from the opening to the final foe, step by step through the tables and the starts.
TEST_F(StoryRun, CriticalPath) {
    // The opening on map 60 starts once.
    EventScript_SelectMap(60);
    EXPECT_EQ(g_pEventCmd, EventScript_Get(45));
    MapTalk(60, 0);
    g_NowMap = 60;
    RunToEnd(g_bEventRun, nullptr);
    EXPECT_TRUE(ItemBuffa_Get(2000));
    // Flag 2000, set by the first run, must keep the same map from starting the script again.
    EventScript_SelectMap(60);
    EXPECT_EQ(g_bEventRun, 0);

    // The cast inside the shrine of map 47 lifts the curse: flag 1925.
    g_NowMap = 47;
    MapTalk(47, 0);
    // This starts script 1, which has no zone in Facts and is the one that sets 1925.
    StartEventScript1925();
    RunToEnd(g_bEventRun, nullptr);
    EXPECT_TRUE(ItemBuffa_Get(1925));

    // Map 51 is a place whose clearing sets 1814; its zone talks only until then.
    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    EXPECT_TRUE(ZoneOnMap(51, 1017, true));
    // The flag is set directly instead of playing the map; zone 1017 must then start nothing.
    ItemBuffa_Set(1814);
    EventScript_SelectTrigger(1017, 0);
    EXPECT_EQ(g_bEventRun, 0);

    // Map 52's upward exit leads to the final battle on 59.
    EXPECT_EQ(PlaceLinkTable[52][0], 59);

    // The gathering on 140, the gate on 141, the hall on 145.
    EXPECT_TRUE(ZoneOnMap(140, 1040, true));
    EXPECT_TRUE(ZoneOnMap(141, 1025, true));
    EXPECT_TRUE(ZoneOnMap(145, 1030, true));
    for (int difficulty : {1, 3}) {
        // Both scripts set 1853, so it is cleared before each pass; otherwise the second check
        // could pass on the first run's flag. Difficulty 1 must select script 37 and difficulty 3
        // script 38.
        ItemBuffa_Clear(1853);
        g_Difficulty = difficulty;
        g_NowMap = 141;
        MapTalk(141, 0);
        EventScript_SelectTrigger(1025, 0);
        EXPECT_EQ(g_pEventCmd, EventScript_Get(difficulty == 1 ? 37 : 38));
        RunToEnd(g_bEventRun, nullptr);
        EXPECT_TRUE(ItemBuffa_Get(1853));
    }

    // Zone 1030 runs script 39 once; then the ambient scripts follow one another and bring character 95.
    FieldReset(); // a new map: the teams of 141 are gone
    FieldUnit(0, 20, 20, SIDE_PLAYER, 0);
    g_NowMap = 145;
    MapTalk(145, 0);
    EventScript_SelectTrigger(1030, 0);
    EXPECT_EQ(g_pEventCmd, EventScript_Get(39));
    RunToEnd(g_bEventRun, nullptr);
    EXPECT_TRUE(ItemBuffa_Get(1855));
    EXPECT_TRUE(ItemBuffa_Get(1856));
    // The first run set flags 1855 and 1856, and entering the zone again must not restart script
    // 39.
    EventScript_SelectTrigger(1030, 0);
    EXPECT_EQ(g_bEventRun, 0);
    // A fixed seed makes the run repeatable wherever random numbers are drawn.
    RandSeed(7);
    for (int k = 0; k < 3; ++k) {
        EventScript_Ambient145();
        // Each round must start a new ambient script after the previous one ended; without this
        // check RunToEnd would return at once and hide the failure.
        ASSERT_EQ(g_bEventRun145, 1);
        RunToEnd(g_bEventRun145, nullptr);
    }
    EXPECT_TRUE(FinalFoeOnField());
}

} // namespace
