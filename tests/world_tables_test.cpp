// The world tables: accessors at their range ends, the verbatim rows, the scenario copy and the spawn choice.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/grbuf.h"
#include "game/save.h"
#include "game/world_internal.h"

namespace {

// The scenario copies leave entries past their data as they were, so a test empties both tables
// first; -1 in the first field then means that nothing was copied.
void ClearTriggerTables() {
    for (auto& r : MapExitTable)
        for (int& v : r)
            v = -1;
    for (auto& r : MapEventTable)
        for (int& v : r)
            v = -1;
}

bool NoFlag(int) {
    return false;
}
bool AllFlags(int) {
    return true;
}
int g_flag = 0;
// The query receives only a flag number, so the flag that counts as set is passed through g_flag.
bool OneFlag(int n) {
    return n == g_flag;
}

} // namespace

// Out of range, the table reads give 0, except GetShopListHead, which gives -1 because 0 could be
// a real head. The limits differ within a table too: shop 2 still has an item at index 20, while
// shops 0 and 1 end before 17. GetHMBUF(7, 0) is in range and returns the row's own number.
TEST(WorldTables, AccessorsOutsideTheirTables) {
    EXPECT_EQ(GetCharaPara(100, 0), 0);
    EXPECT_EQ(GetCharaPara(-1, 0), 0);
    EXPECT_EQ(GetCharaPara(5, 18), 0);
    EXPECT_EQ(GetHMBUF(5, 8), 0);
    EXPECT_EQ(GetHMBUF(7, 0), 7);
    EXPECT_EQ(GetMapBgm(204), 0);
    EXPECT_EQ(GetPlaceCoord(400), 0);
    EXPECT_EQ(GetMapLink(110 * 5), 0);
    EXPECT_EQ(GetPlaceLink(-1), 0);
    EXPECT_EQ(GetEntryPoint(64), 0);
    EXPECT_EQ(KindMapAttr_Get(500), 0);
    EXPECT_EQ(MapGraphic_Get(104), 0);
    EXPECT_EQ(MapGraphic_Get(102), -1); // the terminator
    EXPECT_EQ(GetShopItem(0, 17), 0);
    EXPECT_EQ(GetShopItem(2, 20), 77);
    EXPECT_EQ(GetShopItem(3, 0), 0);
    EXPECT_EQ(GetShopListHead(1, 4), 4);
    EXPECT_EQ(GetShopListHead(1, 5), -1);
    // the other end of every range
    const struct {
        // The calls run while the array is being built, so this text is what tells a failing one
        // apart.
        const char* what;
        int value, expected;
    } ends[] = {
        {"GetCharaPara (5, -1)", GetCharaPara(5, -1), 0},
        {"GetHMBUF (-1, 0)", GetHMBUF(-1, 0), 0},
        {"GetHMBUF (100, 0)", GetHMBUF(100, 0), 0},
        {"GetHMBUF (5, -1)", GetHMBUF(5, -1), 0},
        {"GetMapBgm (-1)", GetMapBgm(-1), 0},
        {"GetPlaceCoord (-1)", GetPlaceCoord(-1), 0},
        {"GetMapLink (-1)", GetMapLink(-1), 0},
        {"GetPlaceLink (480)", GetPlaceLink(PLACE_COUNT * 8), 0},
        {"GetPlaceLinkPrologue (-1)", GetPlaceLinkPrologue(-1), 0},
        {"GetPlaceLinkPrologue (480)", GetPlaceLinkPrologue(PLACE_COUNT * 8), 0},
        {"GetEntryPoint (-1)", GetEntryPoint(-1), 0},
        {"KindMapAttr_Get (-1)", KindMapAttr_Get(-1), 0},
        {"MapGraphic_Get (-1)", MapGraphic_Get(-1), 0},
        {"GetShopItem (-1, 0)", GetShopItem(-1, 0), 0},
        {"GetShopItem (0, -1)", GetShopItem(0, -1), 0},
        {"GetShopItem (1, 17)", GetShopItem(1, 17), 0},
        {"GetShopItem (2, 21)", GetShopItem(2, 21), 0},
        {"GetShopListHead (-1, 0)", GetShopListHead(-1, 0), -1},
        {"GetShopListHead (3, 0)", GetShopListHead(3, 0), -1},
        {"GetShopListHead (0, -1)", GetShopListHead(0, -1), -1},
    };
    for (const auto& e : ends)
        EXPECT_EQ(e.value, e.expected) << e.what;
}

// The two chapters share every scenario table but on the maps whose variants are named.
TEST(WorldTables, ChapterVariantsOnlyWhereNamed) {
    // Table pointers are compared, not their contents. Maps 1, 12 and 19 need two different item
    // tables, the mainItemsOnly maps have none for the prologue, and elsewhere both pointers must
    // be equal, which also allows both to be null. Only map 64 has two event tables.
    for (int m = 0; m < SCENARIO_MAPS; m++) {
        const MapScenarioEntry& e = MapScenarioTable[m];
        const bool ownItems = m == 1 || m == 12 || m == 19; // one table for each chapter
        const bool mainItemsOnly = m == 17 || m == 18 || m == 23 || m == 25 || m == 64 || m == 98 || m == 99;
        if (ownItems) {
            EXPECT_TRUE(e.items && e.itemsPrologue && e.items != e.itemsPrologue) << m;
        } else if (mainItemsOnly) {
            EXPECT_TRUE(e.items && !e.itemsPrologue) << m;
        } else {
            EXPECT_EQ(e.items, e.itemsPrologue) << m;
        }
        if (m == 64) {
            EXPECT_TRUE(e.events && e.eventsPrologue && e.events != e.eventsPrologue);
        } else {
            EXPECT_EQ(e.events, e.eventsPrologue) << m;
        }
    }
}

TEST(WorldTables, RowsGivenVerbatim) {
    // place 0 and place 6
    const int p0[8] = {2, 1, 1, 1, 0, 0, 0, 0}, p6[8] = {8, 1, 9, 5, 3, 2, 4, 4};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(GetPlaceLink(i), p0[i]);
        EXPECT_EQ(GetPlaceLink(6 * 8 + i), p6[i]);
    }
    EXPECT_EQ(GetPlaceCoord(0), 9);
    EXPECT_EQ(GetPlaceCoord(1), 62);
    EXPECT_EQ(GetPlaceCoord(2), 26);
    EXPECT_EQ(GetPlaceCoord(3), 45);
    EXPECT_EQ(GetPlaceCoord(62 + 180), 2);
    // Link rows start at map 60 with five values each, so the index is map * 5 - 300: map 70
    // starts at 50, and its second value is at 51.
    EXPECT_EQ(GetMapLink(60 * 5 - 300), 0);
    EXPECT_EQ(GetMapLink(60 * 5 - 299), 4);
    EXPECT_EQ(GetMapLink(60 * 5 - 297), 92);
    EXPECT_EQ(GetMapLink(70 * 5 - 300), 152);
    EXPECT_EQ(GetMapLink(70 * 5 - 299), 64);
    EXPECT_EQ(GetMapLink(70 * 5 - 297), 9);
    EXPECT_EQ(GetEntryPoint(13 * 2), 60);
    EXPECT_EQ(GetEntryPoint(13 * 2 + 1), 278);
    EXPECT_EQ(GetMapBgm(0), 14);
    EXPECT_EQ(GetMapBgm(1), 14);
    EXPECT_EQ(GetMapBgm(2), 3);
    EXPECT_EQ(GetMapBgm(60), 5);
    int used = 0;
    for (int r = 0; r < MAPLINK_ROWS; r++)
        used += (MapLinkTable[r][1] || MapLinkTable[r][3]) ? 1 : 0;
    // A row counts as used when either of its two target columns is set.
    EXPECT_EQ(used, 83);
    // the prologue closes the upward links of places 22, 23, 25 and 26 only
    for (int p = 0; p < PLACE_COUNT; p++) {
        for (int i = 0; i < 8; i++) {
            // The first four of a place's eight values are its upward links; closed ones read as 0
            // and the downward ones stay as in the main chapter.
            bool closed = (p == 22 || p == 23 || p == 25 || p == 26) && i < 4;
            EXPECT_EQ(GetPlaceLinkPrologue(p * 8 + i), closed ? 0 : GetPlaceLink(p * 8 + i)) << p << " " << i;
        }
    }
    EXPECT_EQ(GroupSpawnTable[0].flags, 4);
    EXPECT_EQ(GroupSpawnTable[0].kind1, 9);
    EXPECT_EQ(GroupSpawnTable[6].kind1, 90);
    EXPECT_EQ(GroupSpawnTable[6].area1[0], 18);
    // named-character rows 96..99 repeat class 95
    for (int c = 96; c < 100; c++)
        for (int i = 1; i < 18; i++)
            EXPECT_EQ(GetCharaPara(c, i), GetCharaPara(95, i)) << c;
}

// The group is the only argument, so the difficulty has to be set in g_Difficulty before each
// call. Group 20 goes 8, 16, 24 over difficulties 1 to 3, but no rule holds for all groups: group
// 58 has 0 at difficulty 1 and 12 at 3.
TEST(WorldTables, GroupLevelBonusByDifficulty) {
    const struct {
        int difficulty, group, bonus;
    } cases[] = {{1, 20, 8},
                 {2, 20, 16},
                 {3, 20, 24},
                 {1, 15, 0},
                 {3, 59, 0},
                 {0, 21, 32},
                 {3, 58, 12},
                 // the whole first row, as the world's table gives it
                 {1, 18, 16},
                 {1, 23, 16},
                 {1, 26, 12},
                 {1, 40, 4},
                 {1, 52, 0},
                 {1, 54, 8},
                 {1, 55, 0},
                 {1, 58, 0},
                 {1, 27, 0},
                 {1, 41, 0}};
    int saved = g_Difficulty;
    for (const auto& c : cases) {
        g_Difficulty = c.difficulty;
        EXPECT_EQ(GetGroupLevelBonus(c.group), c.bonus) << c.difficulty << " " << c.group;
    }
    g_Difficulty = saved;
}

TEST(WorldTables, CampPermission) {
    int saved = g_NowMap;
    const struct {
        int map;
        int camp;
    } cases[] = {{2, 0}, {142, 1}, {1, 1}, {140, 1}, {59, 0}};
    for (const auto& c : cases) {
        g_NowMap = c.map;
        // Works out MapCampFlag from g_NowMap, so the map must be set first.
        Grand_init();
        EXPECT_EQ(MapCampFlag, c.camp) << c.map;
    }
    g_NowMap = saved;
}

// A leading -1 ends the copy at once, so the two fives after it never arrive. In midRow seven
// values are copied before the -1, which leaves field 7 of the row untouched: a source need not
// end on a whole row.
TEST(WorldTables, CopyStopsAtTheFirstNegativeInt) {
    ClearTriggerTables();
    const int leading[] = {-1, 5, 5};
    MapScenario_CopyExits(leading);
    EXPECT_EQ(MapExitTable[0][0], -1);
    const int midRow[] = {1, 2, 3, 4, 60, 3, 10, -1};
    MapScenario_CopyExits(midRow);
    EXPECT_EQ(MapExitTable[0][6], 10);
    EXPECT_EQ(MapExitTable[0][7], -1); // the rest keeps its content
    // Nine rows of four values and a closing -1 at index 36. Row 7 is then 7, 307, 54, 108, and
    // its y would come back as 51 if it were cut to a byte.
    int nine[9 * 4 + 1];
    for (int i = 0; i < 9; i++) {
        nine[i * 4] = i;
        nine[i * 4 + 1] = 300 + i;
        nine[i * 4 + 2] = 54;
        nine[i * 4 + 3] = 101 + i;
    }
    nine[36] = -1;
    MapScenario_CopyItems(nine);
    EXPECT_EQ(MAP_ITEM[7].x, 7);
    EXPECT_EQ(MAP_ITEM[7].y, 307); // rows beyond 255 are kept whole
    EXPECT_EQ(MAP_ITEM[7].flag, 108);
    // A null source empties the list: row 0 held kind 54 until this call.
    MapScenario_CopyItems(nullptr);
    EXPECT_EQ(MAP_ITEM[0].kind, 0);
}

TEST(WorldTables, ScenarioOfMap50) {
    ClearTriggerTables();
    // Hero 0 together with flag 1899 selects the main chapter, whose tables the expected rows come
    // from.
    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    ItemBuffa_Clear(1813);
    MapScenario_Set(50);
    // Each row holds x, y and the item's flag; the kind is 54 for all six, and the flags run from
    // 381 to 386 in row order.
    const int spots[6][3] = {{12, 180, 381}, {49, 167, 382}, {60, 140, 383},
                             {29, 119, 384}, {34, 78, 385},  {52, 48, 386}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(MAP_ITEM[i].x, spots[i][0]);
        EXPECT_EQ(MAP_ITEM[i].y, spots[i][1]);
        EXPECT_EQ(MAP_ITEM[i].kind, 54);
        EXPECT_EQ(MAP_ITEM[i].flag, spots[i][2]);
    }
    EXPECT_GE(MapEventTable[0][0], 0);
    // with its flag set, the map's event zones are no longer copied
    ClearTriggerTables();
    ItemBuffa_Set(1813);
    MapScenario_Set(50);
    EXPECT_EQ(MapEventTable[0][0], -1);
    ItemBuffa_Clear(1813);
    ItemBuffa_Clear(1899);
}

// The chosen record's flags come back through the last argument. While storyPair1862 is -1 they
// gain a bit, 4 becoming 5, but the record itself must keep its 4, or the bit would stay for later
// spawns. With every story flag set, no record is chosen and the result is -1.
TEST(WorldTables, SpawnChoiceLeavesTheTableAsItIs) {
    SpawnConditions c{true, false, -1, 0, 0, 0, 0};
    int flags = 0;
    EXPECT_EQ(GroupSpawn_Choose(9, c, NoFlag, &flags), 8);
    EXPECT_EQ(flags, 5);
    EXPECT_EQ(GroupSpawnTable[8].flags, 4);
    c.storyPair1862 = 0;
    EXPECT_EQ(GroupSpawn_Choose(9, c, NoFlag, &flags), 8);
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(GroupSpawn_Choose(9, c, AllFlags, &flags), -1);

    const struct {
        int map;
        // A record can depend on the chapter and on the other team's presence: map 26 gives 18 in
        // the main chapter and 17 in the prologue, map 1 needs the other team, and map 10 in the
        // prologue refuses it. One story flag can also switch a record off, as 1898 does for map
        // 75.
        bool honpen, otherTeam;
        int flag; // the one story flag set, 0 none
        int record;
    } cases[] = {
        {1, true, true, 0, 0},     {1, true, false, 0, -1},     {75, false, false, 0, -1},
        {75, true, false, 0, 6},   {75, true, false, 1898, -1}, {10, false, true, 0, -1},
        {10, false, false, 0, 9},  {19, true, true, 0, 14},     {26, true, false, 0, 18},
        {26, false, false, 0, 17}, {26, true, false, 1895, -1}, {51, true, false, 1814, -1},
        {129, true, false, 0, 37}, {152, true, false, 0, 41},   {2, true, false, 0, -1},
        {23, true, true, 0, -1},
    };
    for (const auto& k : cases) {
        SpawnConditions s{k.honpen, k.otherTeam, 0, 0, 0, 0, 0};
        g_flag = k.flag;
        EXPECT_EQ(GroupSpawn_Choose(k.map, s, OneFlag, &flags), k.record) << k.map;
    }
    // The draws are passed in, so the choice can be repeated. random2 is decided before random3:
    // with random3 still 2, setting random2 to 1 moves the result from 45 to 46.
    SpawnConditions r{true, false, 0, 0, 0, 0, 0};
    EXPECT_EQ(GroupSpawn_Choose(135, r, NoFlag, &flags), 44);
    r.random3 = 2;
    EXPECT_EQ(GroupSpawn_Choose(135, r, NoFlag, &flags), 45);
    r.random2 = 1;
    EXPECT_EQ(GroupSpawn_Choose(135, r, NoFlag, &flags), 46);
}

TEST(WorldTables, EnemyNearOnlyOnPlaces) {
    int saved = g_NowMap;
    // Places are numbered below PLACE_COUNT, so 60 is the first map that is not one.
    g_NowMap = 60;
    EXPECT_EQ(Place_FindEnemyNear(), -1);
    g_NowMap = saved;
}

namespace {

struct Built {
    int chn, n, placement, x0, y0, x1, y1, level, team, flags;
};
std::vector<Built> g_built;
bool g_buildOk = true;
// Stands in for the real builder. The call is recorded before the answer is given, so a failed
// build still counts as one entry.
bool RecordBuild(int chn, int n, int placement, int x0, int y0, int x1, int y1, int level, int team,
                 int flags) {
    g_built.push_back({chn, n, placement, x0, y0, x1, y1, level, team, flags});
    return g_buildOk;
}

} // namespace

TEST(WorldTables, SpawnBuildsTheChosenRecord) {
    SpawnConditions c{true, true, 0, 0, 0, 0, 0};
    g_built.clear();
    g_buildOk = true;
    ASSERT_TRUE(GroupSpawn_Build(1, c, NoFlag, 5, RecordBuild));
    ASSERT_EQ(g_built.size(), 1u); // one kind
    EXPECT_EQ(g_built[0].chn, 9);
    EXPECT_EQ(g_built[0].n, 5);
    EXPECT_EQ(g_built[0].placement, -1);
    EXPECT_EQ(g_built[0].x1, 100);
    EXPECT_EQ(g_built[0].team, 5);
    EXPECT_EQ(g_built[0].flags, 4);

    g_built.clear();
    // Map 1 has a record only while the other team is present, so no record is found and the
    // builder must not be called.
    c.otherTeam = false;
    EXPECT_FALSE(GroupSpawn_Build(1, c, NoFlag, 5, RecordBuild)); // refused
    EXPECT_TRUE(g_built.empty());

    // two kinds, both built; a failed first kind ends the spawn
    g_built.clear();
    // Map 51 has two kinds, which makes two builder calls. When the first fails, the second is not
    // tried and the failure is passed on.
    ASSERT_TRUE(GroupSpawn_Build(51, c, NoFlag, 5, RecordBuild));
    EXPECT_EQ(g_built.size(), 2u);
    g_built.clear();
    g_buildOk = false;
    EXPECT_FALSE(GroupSpawn_Build(51, c, NoFlag, 5, RecordBuild));
    EXPECT_EQ(g_built.size(), 1u);
    g_buildOk = true;

    // a negative level base spawns nothing and succeeds
    g_built.clear();
    EXPECT_TRUE(GroupSpawn_Build(144, c, NoFlag, 5, RecordBuild));
    EXPECT_TRUE(g_built.empty());

    // a count below 1 builds 20 (the random cave of map 135, first draw)
    g_built.clear();
    ASSERT_TRUE(GroupSpawn_Build(135, c, NoFlag, 5, RecordBuild));
    ASSERT_EQ(g_built.size(), 1u);
    EXPECT_EQ(g_built[0].n, 20);
}

TEST(WorldTables, AllyNearByExitSide) {
    int savedMap = g_NowMap, savedGroup = g_NowGroup;
    uint8_t savedMode = TwoTeamMode;
    // The even values of place 6's link row name its neighbours: 8 and 9 above, 3 and 4 below.
    // Side 0 searches the first two and side 2 the others, so group 3 on place 9 and group 5 on
    // place 4 are each found from one side only.
    g_NowMap = 6; // links up to 8 and 9, down to 3 and 4
    g_NowGroup = 0;
    TwoTeamMode = 1;
    SetGroupPara(3, 0, 9); // a player group on the upper side
    SetGroupPara(3, 1, 1);
    SetGroupPara(5, 0, 4); // and one on the lower side
    SetGroupPara(5, 1, 1);
    EXPECT_EQ(Place_FindAllyNearSide(0, 1), 3);
    EXPECT_EQ(Place_FindAllyNearSide(2, 1), 5);
    EXPECT_EQ(NeighbourPlace[0], 8);
    EXPECT_EQ(NeighbourPlace[1], 9);
    EXPECT_EQ(NeighbourPlace[2], 3);
    EXPECT_EQ(NeighbourPlace[3], 4);
    // The second argument is the number of enemies; with none, no ally is reported although group
    // 3 is still next door.
    EXPECT_EQ(Place_FindAllyNearSide(0, 0), -1); // no enemies on the map
    EXPECT_TRUE(Place_HasAllyNear());
    TwoTeamMode = 0;
    EXPECT_EQ(Place_FindAllyNearSide(2, 5), -1);
    EXPECT_FALSE(Place_HasAllyNear());
    TwoTeamMode = 1;
    g_NowMap = 60;
    EXPECT_EQ(Place_FindAllyNearSide(0, 5), -1);
    for (int g : {3, 5}) {
        SetGroupPara(g, 0, 0);
        SetGroupPara(g, 1, 0);
    }
    g_NowMap = savedMap;
    g_NowGroup = savedGroup;
    TwoTeamMode = savedMode;
}

// Character 91 takes thirty times its life as a large body; the final foe is large too.
TEST(WorldTables, BossesHaveLargeBodies) {
    for (int c : {91, 95, 96, 99}) {
        int size = GetHMBUF(c, 1);
        EXPECT_TRUE(size == 0x66 || size == 0x79) << c;
    }
    EXPECT_EQ(GetHMBUF(93, 1), 0x33); // the giant: a 3 x 3 body of its own
}

// Names are drawn by byte counts: eight single-byte katakana or blanks each.
TEST(WorldTables, NamesAreEightHalfWidthCharacters) {
    // The bytes are read as unsigned because plain char may be signed, and values from 0xA1 up
    // would then compare as negative. 0xA1 to 0xDF are the single-byte katakana of Shift JIS; text
    // saved as UTF-8 would fail here, since its katakana start with a byte above 0xDF or below
    // 0xF0 in three-byte groups.
    auto halfWidth = [](const char* s) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; p++) {
            if (*p != ' ' && (*p < 0xA1 || *p > 0xDF)) return false;
        }
        return true;
    };
    for (int c = 0; c < CHARA_COUNT; c++) {
        EXPECT_EQ(std::strlen(KindName[c]), 8u) << c;
        EXPECT_TRUE(halfWidth(KindName[c])) << c;
        // A kind's name may be padded with blanks at its end but not at its start. Soldier names
        // are not held to this, since the last one is all blanks.
        EXPECT_NE(KindName[c][0], ' ') << c;
    }
    for (int h = 0; h < 448; h++) {
        EXPECT_EQ(std::strlen(SoldierName[h]), 8u) << h;
        EXPECT_TRUE(halfWidth(SoldierName[h])) << h;
    }
    EXPECT_STREQ(SoldierName[447], "        ");
}
