// The campaign played headless through the player's keys only, from a new game along the road of the
// story, with a camp, a save into a slot and its load on the way. The map path and the ticks used
// are printed. VELMORA_PILOT_LOG=1 writes what the pilot does on stderr; VELMORA_PILOT_SEED sets the
// seed of the chances.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/save_codec.h"
#include "game/groups.h"
#include "game/world_tables.h"
#include "game/map.h"
#include "field/map_route.h"
#include "game/states.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "support/campaign_pilot.h"
#include "support/game_drive.h"
#include "support/game_reset.h"
#include "support/shell_headless.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/title_menu.h"

namespace {

// A new game started from the title with the decide key; the start questions are answered as they
// come (easiest difficulty, one-group battles, no mouse).
void StartNewGame(ShellHeadless& shell, CampaignPilot& pilot) {
    ResetAllGameState(); // whatever ran before
    ASSERT_TRUE(StartAtBoot(shell));
    pilot.Watch();             // the frames are not drawn but looked at: the game's own code still paints
    shell.DiscardPixels(true); // and their pixels are never made: no clear either
    // The clock is the test's, and so are the chances.
    const char* seed = std::getenv("VELMORA_PILOT_SEED");
    RandSeed(seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : 4u);
    shell.MouseMove(4, 4); // out of the way of every list
    ASSERT_TRUE(pilot.NewGame());
    ASSERT_EQ(g_NowMap, 60);
    EXPECT_EQ(g_Difficulty, 1);
}

// A copy of a save file into the build's window_saves folder, for the real-window runs to load.
void KeepSave(const std::string& from, const char* name) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::filesystem::path dir = std::filesystem::path(build) / "window_saves";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(from, dir / name, std::filesystem::copy_options::overwrite_existing);
}

// The new game's data coded as a player's save into slot 1, edited by the caller in grbuf first.
void ReadNewGame() {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::ifstream in(std::string(build) + "/data/Vlm_data_hon.sav", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), size_t(GRBUF_SIZE));
    ASSERT_TRUE(SaveDecode(file.data(), grbuf.bytes));
}

void WriteSlot1(ShellHeadless& shell) {
    const uint16_t sum = SaveCheckSum(grbuf.bytes);
    grbuf.bytes[0] = uint8_t(sum & 0xFF);
    grbuf.bytes[1] = uint8_t(sum >> 8);
    std::vector<uint8_t> out(GRBUF_SIZE);
    SaveEncode(grbuf.bytes, out.data());
    const std::string dir = shell.DocumentsDir() + "/ZavaDuva/VELMORA";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Vlms_data_1.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
}

// Record values of every soldier of a made-up save: level, life / 8, recovery and the four combat values.
// `joined` of the second group's soldiers join the hero's (-1: all), from its row `first`.
struct SoldierStrength {
    int level, life, recovery, combat;
    int joined = -1;
    int first = 0;
};
constexpr SoldierStrength kLongCampaign{99, 250, 99, 200};
// A group smaller than the road brings to map 51: six of the second group's soldiers with the hero.
constexpr SoldierStrength kEndOfTheRoad{12, 24, 8, 36, 6};

// A save of the player's in slot 1, made with the game's own coding from the new game's data: the hero
// on `map` at cell (x, y) with the opening's flags and `flags`; the second group's soldiers have joined
// the hero's (as the camp's exchange does), and every one has the record values `strength`. The groups
// `emptied` have no members left (their fight is behind).
void WriteGroupSave(ShellHeadless& shell, int map, int x, int y, std::initializer_list<int> flags,
                    SoldierStrength strength, std::initializer_list<int> emptied = {}) {
    ReadNewGame();
    if (::testing::Test::HasFatalFailure()) return;
    Honpen_GroupSetup();
    ItemBuffa_Set(1999);
    ItemBuffa_Set(2000);
    for (int f : flags)
        ItemBuffa_Set(f);
    SetGroupPara(0, 0, map);
    SetGroupPara(0, 2, x & 0xFF);
    SetGroupPara(0, 3, x >> 8);
    SetGroupPara(0, 4, y & 0xFF);
    SetGroupPara(0, 5, y >> 8);
    grbuf.bytes[SYS_NOWGROUP] = 0;
    grbuf.bytes[SYS_NOWMAP] = uint8_t(map);
    grbuf.bytes[SYS_DIFFICULTY] = 1;
    grbuf.bytes[SYS_PLAYTIME_TOTAL] = 100;
    std::vector<int> soldiers{0};
    for (int k = 0; k < GetGroupPara(1, 1); ++k)
        if (GetGroupMember(1, k) > 0 && k >= strength.first &&
            (strength.joined < 0 || k < strength.first + strength.joined))
            soldiers.push_back(GetGroupMember(1, k));
    Group_ClearMembers(1);
    for (size_t k = 1; k < soldiers.size(); ++k)
        ASSERT_TRUE(Group_AddMember(soldiers[k], 0));
    for (int h : soldiers)
        for (const auto& [field, v] : {std::pair{9, strength.level},
                                       {10, strength.life},
                                       {11, strength.recovery},
                                       {12, strength.combat},
                                       {13, strength.combat},
                                       {14, strength.combat},
                                       {15, strength.combat},
                                       {3, 0}})
            SetSoldierPara(h, field, v);
    for (int g : emptied)
        SetGroupPara(g, 1, 0);
    WriteSlot1(shell);
}

// From the title, slot 1 loaded by the keys into map play.
void LoadSlot1(ShellHeadless& shell, CampaignPilot& pilot);

// A made-up save of the group on `map` (WriteGroupSave), loaded from the title into map play.
void StartFromGroupSave(ShellHeadless& shell, CampaignPilot& pilot, int map, int x, int y,
                        std::initializer_list<int> flags, SoldierStrength strength,
                        std::initializer_list<int> emptied = {}) {
    WriteGroupSave(shell, map, x, y, flags, strength, emptied);
    if (::testing::Test::HasFatalFailure()) return;
    LoadSlot1(shell, pilot);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(g_NowMap, map);
}

void LoadSlot1(ShellHeadless& shell, CampaignPilot& pilot) {
    ResetAllGameState(); // whatever ran before
    ASSERT_TRUE(StartAtBoot(shell));
    pilot.Watch();
    shell.DiscardPixels(true);
    const char* seed = std::getenv("VELMORA_PILOT_SEED");
    RandSeed(seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : 7u);
    shell.MouseMove(4, 4);
    ASSERT_TRUE(pilot.Until([] { return GameSubStep == SUB_TITLECOVER; }, 2000));
    pilot.Tap(PILOT_KEY_RETURN, 20, 60);
    ASSERT_TRUE(pilot.Until([] { return GameSubStep == SUB_TITLEMENU; }, 2000));
    ASSERT_TRUE(pilot.PickRow(&CampListRow, 1));
    ASSERT_TRUE(pilot.Until([] { return GameStep == STEP_MAPPLAY; }, 6000)) << "step " << int(GameStep);
    ASSERT_TRUE(pilot.Settle());
}

void Report(const CampaignPilot& pilot) {
    std::printf("campaign path: %s\ncampaign ticks: %lld (frames %lld, game overs %d)\n",
                pilot.PathText().c_str(), static_cast<long long>(pilot.TicksUsed()),
                static_cast<long long>(pilot.FramesUsed()), pilot.Losses());
    std::printf("player's eye: %lld frames looked at, the longest blank picture %lld ms\n",
                static_cast<long long>(pilot.Eye().FramesChecked()),
                static_cast<long long>(pilot.Eye().LongestBlankMs()));
}

// Walks the route from wherever the game stands on it to its last map: a game over that reloads an
// earlier map goes on from there. Where the map allows it the group camps.
bool Road(CampaignPilot& pilot, const std::vector<int>& route) {
    int last = -1; // the route map last stood on
    for (int tries = 0; tries < int(route.size()) * 3; ++tries) {
        int at = -1;
        for (size_t k = 0; k < route.size(); ++k)
            if (route[k] == g_NowMap) at = int(k);
        if (at < 0) {
            // Pushed through a door off the route in a fight: back the way it came.
            if (last < 0 || !pilot.Settle() || !pilot.Leave(route[size_t(last)]) || !pilot.Settle())
                return false;
            continue;
        }
        last = at;
        if (at + 1 == int(route.size())) return true;
        if (!pilot.Leave(route[size_t(at) + 1]) || !pilot.Settle()) continue;
        if (CampEnable && pilot.OpenCamp() && (!pilot.LeaveCamp() || !pilot.Settle())) return false;
    }
    return false;
}

// Walks the leader into the event zone numbered `number` of this map.
bool EnterZone(CampaignPilot& pilot, int number) {
    const int* zone = nullptr;
    for (const int* row : MapEventTable)
        if (row[0] >= 0 && row[5] == number) zone = row;
    return zone && pilot.WalkTo(
                       [](int x, int y, const void* a) {
                           const int* r = static_cast<const int*>(a);
                           return x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3];
                       },
                       zone, 20000, false);
}

// Frames, answering what opens, until flag f is set (at most `limit`).
bool UntilFlag(CampaignPilot& pilot, int f, int limit) {
    for (int i = 0; i < limit && !ItemBuffa_Get(f); ++i)
        if (!pilot.Answer()) pilot.Frame();
    return ItemBuffa_Get(f);
}

// The camp of this map: the game is saved into slot 1 and loaded again from the camp's load screen; the
// loaded game holds the flags, the item stock and the soldiers as the camp left them. The slot is kept
// in the build folder as `keep`.
void CampSaveAndLoad(ShellHeadless& shell, CampaignPilot& pilot, const char* keep) {
    const int map = g_NowMap;
    ASSERT_TRUE(pilot.OpenCamp()) << "camping allowed: " << int(CampEnable);
    ASSERT_TRUE(pilot.CampSave(1)) << "camp step " << int(CampStep);
    std::vector<uint8_t> saved(grbuf.bytes, grbuf.bytes + GRBUF_SIZE);
    const std::string slot = shell.DocumentsDir() + "/ZavaDuva/VELMORA/Vlms_data_1.sav";
    ASSERT_TRUE(std::filesystem::exists(slot));
    KeepSave(slot, keep);
    if (::testing::Test::HasFatalFailure()) return;
    const int entries = pilot.Entries();
    ASSERT_TRUE(pilot.CampLoad(1)) << "camp step " << int(CampStep);
    EXPECT_GT(pilot.Entries(), entries);
    ASSERT_TRUE(pilot.Settle());
    EXPECT_EQ(g_NowMap, map);
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), map);
    for (int i = 2; i < GRBUF_SIZE; ++i) {
        if (i >= GRBUF_OFS_SYSTEM && i < GRBUF_OFS_STOCK) continue;    // play time, settings
        if (i >= GRBUF_OFS_GROUPS && i < GRBUF_OFS_SOLDIERS) continue; // places and entry cells
        ASSERT_EQ(grbuf.bytes[i], saved[size_t(i)]) << "byte " << i << " of the loaded game";
    }
    ASSERT_NE(TeamManeger::GetHito(Control_Hito), nullptr);
}

// The camp of map 14, opened by the hero's group whose hero kept his first class: the exchange moves the
// second group's soldiers but its last into his group. The camp stays open at its command menu; the
// result is the size of the hero's group.
int TakeTheSecondGroup(CampaignPilot& pilot) {
    EXPECT_EQ(GetSoldierPara(0, SOLDIER_CLASS), 3);
    const int second = GetGroupPara(1, 1);
    EXPECT_GT(second, 2);
    EXPECT_EQ(GetGroupPara(1, 0), 14);
    const int first = GetGroupPara(g_NowGroup, 1);
    if (!pilot.OpenCamp()) {
        ADD_FAILURE() << "camping allowed: " << int(CampEnable);
        return -1;
    }
    if (pilot.CampTakeSoldiers(1) != second - 1) {
        ADD_FAILURE() << "camp step " << int(CampStep);
        return -1;
    }
    EXPECT_EQ(GetGroupPara(g_NowGroup, 1), first + second - 1);
    EXPECT_EQ(GetGroupMember(g_NowGroup, 0), 0);
    EXPECT_EQ(GetGroupPara(1, 1), 1);
    return first + second - 1;
}

// The shrine of map 47: the item of the spot at (108, 50) is given to the hero, who uses it inside the
// shrine (flag 1925), once its guards are down. A game over on the way reloads the map's entry and the
// walk starts again.
void ShrineOfMap47(CampaignPilot& pilot) {
    struct Cell {
        int x, y;
    } spot{108, 50};
    for (int tries = 0; tries < 12 && !ItemBuffa_Get(1925); ++tries) {
        ASSERT_TRUE(pilot.Settle()) << "step " << int(GameStep);
        ASSERT_EQ(g_NowMap, 47);
        // The guards first: a game over after the item's use would reload the entry, from before it.
        if (!pilot.ClearFoes(60000)) continue;
        if (!pilot.WalkTo(
                [](int x, int y, const void* a) {
                    const Cell& c = *static_cast<const Cell*>(a);
                    return x == c.x && y == c.y;
                },
                &spot, 20000))
            continue;
        // The find is announced, then given to the first row, the hero.
        const Hito* hero = nullptr;
        for (int i = 0; i < 2000 && !(hero && hero->ITEM == 20); ++i) {
            if (!pilot.Answer()) pilot.Frame();
            hero = TeamManeger::GetHito(Control_Hito);
        }
        if (!hero || hero->ITEM != 20)
            std::fprintf(stderr, "[pilot] the stone is not in the hero's hand: he holds %d, the bag %d\n",
                         hero ? hero->ITEM : -1, ItemStock_CountStock(g_NowGroup, 20));
        if (!hero || hero->ITEM != 20 || !pilot.Settle()) continue;
        if (!pilot.WalkTo([](int x, int y, const void*) { return x > 50 && x < 72 && y > 12 && y < 26; },
                          nullptr, 20000))
            continue;
        if (pilot.UseHeldItem()) UntilFlag(pilot, 1925, 3000);
    }
    ASSERT_TRUE(ItemBuffa_Get(1925)) << pilot.PathText();
    ASSERT_TRUE(pilot.Settle());
}

// The shrine of map 47, then on to map 51. A game over on map 47 after the shrine reloads the map's
// entry, from before the item was used: then the group comes back from map 51 to use it again.
void ShrineOfMap47ToMap51(CampaignPilot& pilot) {
    for (int tries = 0; tries < 4; ++tries) {
        ShrineOfMap47(pilot);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(Road(pilot, {47, 51})) << pilot.PathText();
        if (ItemBuffa_Get(1925)) return;
        // Without the flag the way into map 51 leads back to map 47.
        if (g_NowMap != 47) {
            ASSERT_TRUE(pilot.Leave(47) && pilot.Settle()) << pilot.PathText();
        }
    }
    FAIL() << "the shrine's flag is lost on the way to map 51: " << pilot.PathText();
}

// The fight of map 51, led by the giant of the main chapter, again from the map's entry after a game
// over; the last foe's fall ends it. Nothing when it is won already.
void FightOfMap51(CampaignPilot& pilot) {
    for (int tries = 0; tries < 6 && !ItemBuffa_Get(1814); ++tries) {
        ASSERT_TRUE(pilot.Settle()) << "step " << int(GameStep);
        ASSERT_EQ(g_NowMap, 51);
        if (pilot.ClearFoes(60000)) UntilFlag(pilot, 1814, 3000);
    }
    ASSERT_TRUE(ItemBuffa_Get(1814)) << "game overs " << pilot.Losses();
}

// From map 51 (its fight first when a save from before it was loaded) over map 52 into the final battle
// of map 59, which is won, and up to hall 140. The hero fights the last foes alone: he rests when hurt.
void FinalBattleOfMap59(CampaignPilot& pilot) {
    pilot.retreatBelow = 5;
    ASSERT_EQ(g_NowMap, 51);
    ASSERT_TRUE(ItemBuffa_Get(1925));
    FightOfMap51(pilot);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(Road(pilot, {51, 52, 59})) << pilot.PathText();
    // A game over reloads the battle's entry.
    bool won = false;
    for (int tries = 0; tries < 6 && !won; ++tries) {
        ASSERT_TRUE(pilot.Settle()) << "step " << int(GameStep);
        ASSERT_EQ(g_NowMap, 59);
        won = pilot.ClearFoes(100000);
        ASSERT_TRUE(won || pilot.Lost()) << "step " << int(GameStep);
    }
    ASSERT_TRUE(won) << "losses " << pilot.Losses();
    ASSERT_TRUE(UntilFlag(pilot, 1819, 3000));
    ASSERT_TRUE(Road(pilot, {59, 140})) << pilot.PathText();
    ASSERT_TRUE(pilot.Settle());
}

// From hall 140 into hall 141, whose scene brings its guards; their fall opens the way to map 145. There
// the hall's zone starts the scene that sets the flags of the last fight; the final foe comes with an
// ambient scene and is fought down; the falling pieces, the fade and the ending movie run until the
// ending roll starts. A game over reloads the latest save (the camp of hall 140 or the entry of a hall)
// and the way goes on from there.
void HallsToTheRoll(CampaignPilot& pilot) {
    pilot.retreatBelow = 5;
    bool won = false;
    for (int tries = 0; tries < 8 && !won; ++tries) {
        ASSERT_TRUE(pilot.Settle()) << "step " << int(GameStep);
        if (g_NowMap == 140) {
            ASSERT_TRUE(Road(pilot, {140, 141})) << pilot.PathText();
        }
        if (g_NowMap == 141 && !ItemBuffa_Get(1852)) {
            ASSERT_TRUE(EnterZone(pilot, 1025));
            ASSERT_TRUE(UntilFlag(pilot, 1853, 4000));
            ASSERT_TRUE(pilot.Settle());
            if (!pilot.ClearFoes(100000)) {
                // Lost, or knocked through the way on into map 145.
                ASSERT_TRUE(pilot.Lost() || g_NowMap != 141) << "step " << int(GameStep);
                continue;
            }
            ASSERT_TRUE(UntilFlag(pilot, 1852, 3000));
        }
        if (g_NowMap == 141) {
            ASSERT_TRUE(Road(pilot, {141, 145})) << pilot.PathText();
        }
        ASSERT_TRUE(pilot.Settle());
        ASSERT_EQ(g_NowMap, 145);
        if (!ItemBuffa_Get(1856)) {
            ASSERT_TRUE(EnterZone(pilot, 1030));
            ASSERT_TRUE(UntilFlag(pilot, 1856, 40000));
        }
        ASSERT_TRUE(ItemBuffa_Get(1855));
        won = pilot.DefeatCharacter(95, 200000);
        ASSERT_TRUE(won || pilot.Lost()) << "step " << int(GameStep);
    }
    ASSERT_TRUE(won) << "game overs " << pilot.Losses();
    EXPECT_TRUE(ItemBuffa_Get(1859));
    ASSERT_TRUE(pilot.Until([] { return GameStep == STEP_ENDROLL; }, 100000)) << "step " << int(GameStep);
}

// From the hero's house (60) by the town (0) and the fields, the hero alone, up to the camp by the
// second group on map 14, where the game is saved into slot 1 and loaded again; game overs on the way
// reload the map's entry. The hero has kept his first class, so the camp's exchange moves the second
// group's soldiers but its last into his group; saved again, the group goes on into map 17.
TEST(SequenceCampaign, NewGameToMap17WithCampSaveLoadAndExchange) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    StartNewGame(shell, pilot);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(Road(pilot, {60, 0, 1, 3, 6, 8, 11, 14})) << pilot.PathText();

    CampSaveAndLoad(shell, pilot, "camp_map14.sav");
    if (HasFatalFailure()) return;

    // The loaded game camps again and takes the second group's soldiers.
    const int group = TakeTheSecondGroup(pilot);
    ASSERT_GT(group, 0);
    ASSERT_TRUE(pilot.CampSave(1)) << "camp step " << int(CampStep);
    ASSERT_TRUE(pilot.LeaveCamp());
    EXPECT_EQ(Team_NINZU[MyTeam], group);
    EXPECT_EQ(GetSoldierPara(0, SOLDIER_CLASS), 3);

    // The loaded game goes on with the group: out by the top of map 14 into the fight on map 17.
    ASSERT_TRUE(pilot.Leave(17)) << pilot.PathText();
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), 17);
    EXPECT_EQ(Team_NINZU[MyTeam], group);
    EXPECT_EQ(GetSoldierPara(0, SOLDIER_CLASS), 3);
    Report(pilot);
}

// The whole campaign from a new game. From the hero's house (60) by the town (0) and the fields, the hero
// alone, up to the camp by the second group on map 14; the hero has kept his first class, so the camp's
// exchange moves the second group's soldiers but its last into his group. By the road of the story to
// the shrine of map 47, the fight of map 51 and the final battle of map 59 up to hall 140, where the game
// is saved into slot 1 at the camp and loaded again; then the halls and map 145 until the ending roll
// starts. Game overs reload the map's entry (after the camp save, the camp's).
TEST(SequenceCampaign, NewGameToTheEndingRollWithExchangeAndCampSaveAndLoad) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    StartNewGame(shell, pilot);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(Road(pilot, {60, 0, 1, 3, 6, 8, 11, 14})) << pilot.PathText();

    // The camp of map 14: the second group's soldiers join the hero's.
    const int group = TakeTheSecondGroup(pilot);
    ASSERT_GT(group, 0);
    ASSERT_TRUE(pilot.LeaveCamp());
    EXPECT_EQ(Team_NINZU[MyTeam], group);
    EXPECT_EQ(GetSoldierPara(0, SOLDIER_CLASS), 3);

    ASSERT_TRUE(Road(pilot, {14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47})) << pilot.PathText();
    EXPECT_EQ(GetSoldierPara(0, SOLDIER_CLASS), 3);
    ShrineOfMap47ToMap51(pilot);
    if (HasFatalFailure()) return;
    FinalBattleOfMap59(pilot);
    if (HasFatalFailure()) return;
    CampSaveAndLoad(shell, pilot, "camp_map140.sav");
    if (HasFatalFailure()) return;
    HallsToTheRoll(pilot);
    if (HasFatalFailure()) return;
    Report(pilot);
}

// The camp's soldier exchange driven by the keys, from a save of the player's on map 14 whose hero has
// kept his first class: the second group's soldiers but its last join the hero's group. (A hero who
// crossed the town alone has become a magician, whose group the exchange refuses.) The group goes on
// by the road of the story up to map 35, camping where it may; game overs reload the map's entry.
TEST(SequenceCampaign, CampExchangeOnMap14ThenTheGroupOnToMap35) {
    ShellHeadless shell;
    ReadNewGame();
    if (HasFatalFailure()) return;
    Honpen_GroupSetup();
    SetGroupPara(0, 0, 14);
    SetGroupPara(0, 2, 22);
    SetGroupPara(0, 4, 50);
    grbuf.bytes[SYS_NOWGROUP] = 0;
    grbuf.bytes[SYS_NOWMAP] = 14;
    grbuf.bytes[SYS_DIFFICULTY] = 1;
    grbuf.bytes[SYS_PLAYTIME_TOTAL] = 100;
    const int second = GetGroupPara(1, 1);
    ASSERT_GT(second, 2);
    ASSERT_EQ(GetGroupPara(1, 0), 14);
    WriteSlot1(shell);
    CampaignPilot pilot(shell);
    LoadSlot1(shell, pilot);
    if (HasFatalFailure()) return;
    ASSERT_EQ(g_NowMap, 14);
    const int last = GetGroupMember(1, second - 1);
    ASSERT_EQ(TakeTheSecondGroup(pilot), second);
    EXPECT_EQ(GetGroupMember(1, 0), last);
    ASSERT_TRUE(pilot.LeaveCamp());
    EXPECT_EQ(Team_NINZU[MyTeam], second);
    const int life = GetSoldierPara(0, 10);
    // With the group on along the road of the story: 17 and the places above it up to map 35.
    ASSERT_TRUE(Road(pilot, {14, 17, 20, 23, 26, 29, 32, 35})) << pilot.PathText();
    EXPECT_EQ(GetGroupPara(g_NowGroup, 0), 35);
    // Wounds of the maps behind do not stay: the hero's life is whole again.
    EXPECT_GE(GetSoldierPara(0, 10), life);
    Report(pilot);
}

// The rest of the road from a save of the player's on map 35, made with the game's own coding, whose
// group has the strength of a long campaign; loaded from the title's slot list. By the road of the story
// to the shrine of map 47, where the item found there is held by the hero and used inside the shrine;
// the fight of map 51, the way over map 52 into the final battle of map 59, the halls 140 and 141 with
// their scene and fight, and map 145 until the ending roll starts.
TEST(SequenceCampaign, FromMap35ByTheShrineToTheEndingRoll) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    StartFromGroupSave(shell, pilot, 35, 60, 69, {}, kLongCampaign);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Road(pilot, {35, 38, 41, 44, 47})) << pilot.PathText();
    ShrineOfMap47ToMap51(pilot);
    if (HasFatalFailure()) return;
    FinalBattleOfMap59(pilot);
    if (HasFatalFailure()) return;
    HallsToTheRoll(pilot);
    if (HasFatalFailure()) return;
    Report(pilot);
}

// The group the middle road brings to map 35: twelve soldiers of the second group, none above the
// strength they won on the way. By the road of the story to the shrine of map 47, whose
// item is used inside it, and on to map 51, whose fight is won.
TEST(SequenceCampaign, FromMap35ByTheShrineToTheFightOfMap51) {
    ShellHeadless shell;
    CampaignPilot pilot(shell);
    StartFromGroupSave(shell, pilot, 35, 60, 69, {}, SoldierStrength{12, 28, 8, 40, 12});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Road(pilot, {35, 38, 41, 44, 47})) << pilot.PathText();
    ShrineOfMap47(pilot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Road(pilot, {47, 51})) << pilot.PathText();
    FightOfMap51(pilot);
    if (HasFatalFailure()) return;
    Report(pilot);
}

// The end of the road from a save of the player's on map 51 after its fight, with a group smaller than
// the road brings there. Over map 52 into the final battle of map 59, which is
// won; the halls 140 and 141 with their scene and guards, and map 145 until the ending roll starts.
TEST(SequenceCampaign, FromMap51ToTheEndingRoll) {
    ShellHeadless shell;
    // VELMORA_PILOT_GROUP="level,life,recovery,combat,joined" changes the group's strength.
    SoldierStrength group = kEndOfTheRoad;
    if (const char* g = std::getenv("VELMORA_PILOT_GROUP"))
        std::sscanf(g, "%d,%d,%d,%d,%d", &group.level, &group.life, &group.recovery, &group.combat,
                    &group.joined);
    CampaignPilot pilot(shell);
    // Map 51's group is gone with its fight, as the road leaves it.
    StartFromGroupSave(shell, pilot, 51, 23, 15, {1925, 1814}, group, {23});
    if (HasFatalFailure()) return;
    FinalBattleOfMap59(pilot);
    if (HasFatalFailure()) return;
    HallsToTheRoll(pilot);
    if (HasFatalFailure()) return;
    Report(pilot);
}

} // namespace
