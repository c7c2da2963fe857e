// The world tables against each other and against the generated attribute grids.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/world_check.h"

namespace {

// Runs World_Check on the real tables alone, on the real tables with grids from disk or from
// memory, and on copies with one thing broken. The check reports by adding text to a fault list,
// so a good world must leave the list empty and a broken one must produce a known piece of text.
// Grids reach the check through a callback and a context pointer, and the context keeps the bytes
// alive while the check reads them.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& f : v)
        s += f + "\n";
    return s;
}

// The context for ReadAtr. The cache owns the bytes behind the returned pointers, so it must
// outlive the check; found tells a run with grids from one where no file was there.
struct AtrFiles {
    std::string dir;
    std::map<int, std::vector<uint8_t>> cache;
    int found = 0;
};

const uint8_t* ReadAtr(int graphic, int* size, void* ctx) {
    AtrFiles& a = *static_cast<AtrFiles*>(ctx);
    auto it = a.cache.find(graphic);
    // A file that cannot be opened is cached too, as an empty vector, so its path is tried once
    // per context.
    if (it == a.cache.end()) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/mapbmp_vlm/map%03d/map%03d.atr", a.dir.c_str(), graphic,
                      graphic);
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen(path, "rb")) {
            // An int can hold both EOF and the byte 0xFF; a narrower type would end the file at
            // such a byte or miss its end.
            int c;
            while ((c = std::fgetc(f)) != EOF)
                bytes.push_back(static_cast<uint8_t>(c));
            std::fclose(f);
            a.found++;
        }
        it = a.cache.emplace(graphic, std::move(bytes)).first;
    }
    if (it->second.empty()) return nullptr;
    *size = static_cast<int>(it->second.size());
    return it->second.data();
}

// A free grid for every graphic of the view, with the given cells blocked.
struct FakeGrids {
    const WorldView* view;
    std::map<int, std::vector<uint8_t>> grids;
    // Makes the zero-filled grid on first use and hands back the same one later, which lets a test
    // damage a grid before the check sees it. The number must belong to a graphic of the view, as
    // only those rows create a grid.
    const std::vector<uint8_t>& get(int g) {
        auto it = grids.find(g);
        if (it == grids.end()) {
            for (int i = 0; i < view->graphicCount; i++) {
                if (view->graphics[i].graphic == g)
                    it = grids
                             .emplace(g, std::vector<uint8_t>(
                                             view->graphics[i].cellsW * view->graphics[i].cellsH, 0))
                             .first;
            }
        }
        return it->second;
    }
};

const uint8_t* FakeGrid(int graphic, int* size, void* ctx) {
    FakeGrids& f = *static_cast<FakeGrids*>(ctx);
    const std::vector<uint8_t>& g = f.get(graphic);
    *size = static_cast<int>(g.size());
    return g.data();
}

// Matches part of a text, so a case names just the telling words, and further faults caused by the
// same damage do no harm.
bool HasFault(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults) {
        if (f.find(part) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST(WorldCheck, TablesAgreeWithEachOther) {
    std::vector<std::string> faults;
    World_Check(World_DefaultView(), nullptr, nullptr, &faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(WorldCheck, TablesAgreeWithTheGeneratedGrids) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    AtrFiles files{std::string(build ? build : ".") + "/data", {}, 0};
    std::vector<std::string> faults;
    World_Check(World_DefaultView(), ReadAtr, &files, &faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    // The skip comes after the expectation, so faults in the tables still fail a run that has no
    // grids.
    if (files.found == 0) GTEST_SKIP() << "no map grids generated yet";
}

TEST(WorldCheck, FreeGridsPassTheGridRules) {
    WorldView v = World_DefaultView();
    FakeGrids grids{&v, {}};
    std::vector<std::string> faults;
    World_Check(v, FakeGrid, &grids, &faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

namespace {

// A copy of the real tables that a case can break.
struct Fixture {
    std::vector<WorldGraphic> graphics{WorldGraphicTable, WorldGraphicTable + WorldGraphicCount};
    std::vector<int> maps{WorldMapList, WorldMapList + WorldMapCount};
    uint8_t placeLinks[PLACE_COUNT][8];
    int mapLinks[MAPLINK_ROWS][5];
    std::vector<MapScenarioEntry> scenario{MapScenarioTable, MapScenarioTable + SCENARIO_MAPS};
    std::vector<GroupSpawnRecord> spawns{GroupSpawnTable, GroupSpawnTable + GROUP_SPAWN_ROWS};
    std::vector<int> rows; // storage for replaced scenario rows
    WorldView view;
    Fixture() {
        std::copy(&PlaceLinkTable[0][0], &PlaceLinkTable[0][0] + PLACE_COUNT * 8, &placeLinks[0][0]);
        std::copy(&MapLinkTable[0][0], &MapLinkTable[0][0] + MAPLINK_ROWS * 5, &mapLinks[0][0]);
        rows.reserve(256); // Rows() hands out pointers into it
    }
    // The pointer is taken before the insert and stays right because the reserved capacity keeps
    // the storage in place. Past 256 ints a reallocation would leave earlier lists dangling.
    const int* Rows(std::initializer_list<int> v) {
        const int* p = rows.data() + rows.size();
        rows.insert(rows.end(), v);
        return p;
    }
    // Collects the pointers and counts afresh, so it must be called after the tables are changed:
    // an erase alters the count and a push_back may move the storage. Tables without a copy here
    // stay the real ones. The result refers to the fixture's own member and ends with it.
    const WorldView& View() {
        view = World_DefaultView();
        view.graphics = graphics.data();
        view.graphicCount = static_cast<int>(graphics.size());
        view.maps = maps.data();
        view.mapCount = static_cast<int>(maps.size());
        view.placeLinks = placeLinks;
        view.mapLinks = mapLinks;
        view.scenario = scenario.data();
        view.spawns = spawns.data();
        return view;
    }
};

// Gives null for an unknown graphic, and the cases below use the result unchecked, so they must
// name one in the table. Its distance from data() is the index to erase.
WorldGraphic* GraphicRow(Fixture& f, int g) {
    for (WorldGraphic& r : f.graphics) {
        if (r.graphic == g) return &r;
    }
    return nullptr;
}

struct BrokenCase {
    const char* what;
    void (*breakIt)(Fixture&);
    const char* fault;
};

// Link rows start at map 60, hence the index 61 - 60 for map 61. Place links are pairs of target
// and entry code, so placeLinks[6][3] is the code of link 1. The lambdas capture nothing, as
// breakIt is a plain function pointer.
const BrokenCase BrokenTables[] = {
    {"a picture larger than the grid", [](Fixture& f) { GraphicRow(f, 9)->cellsH = 700; }, "graphic 9: size"},
    {"a map whose picture is missing",
     [](Fixture& f) { f.graphics.erase(f.graphics.begin() + (GraphicRow(f, 14) - f.graphics.data())); },
     "map 14: graphic 14 is not"},
    {"a place link to a map that does not exist", [](Fixture& f) { f.placeLinks[0][0] = 170; },
     "place 0 link 0: map 170"},
    {"an entry code beyond the table", [](Fixture& f) { f.placeLinks[6][3] = 40; },
     "place 6 link 1: entry code 40"},
    {"an interior without a way out", [](Fixture& f) { f.mapLinks[61 - 60][1] = f.mapLinks[61 - 60][3] = 0; },
     "map 61: no link out"},
    {"an exit to a map that does not exist",
     [](Fixture& f) {
         // An exit row has eight ints: the rectangle as x, y, width and height, the target map in
         // the fifth, and the arrival cell in the last two. Here the target 199 is what is wrong.
         f.scenario[0].exits = f.Rows({4, 89, 2, 1, 199, 3, 10, 10, -1});
     },
     "exit to map 199"},
    {"an exit arriving outside its map",
     [](Fixture& f) {
         f.scenario[0].exits = f.Rows({4, 89, 2, 1, 60, 3, 47, 20, -1});
     },
     "arrives outside"},
    {"an exit rectangle outside the map",
     [](Fixture& f) {
         f.scenario[0].exits = f.Rows({63, 89, 2, 1, 60, 3, 20, 20, -1});
     },
     "outside the map"},
    {"two spots with one flag",
     [](Fixture& f) {
         // A spot is x, y, kind and flag. Flag 381 already belongs to a spot of map 50, so one row
         // here makes the clash. Both chapters' pointers are set, since map 2 shares one list
         // between them.
         f.scenario[2].items = f.scenario[2].itemsPrologue = f.Rows({40, 40, 54, 381, -1});
     },
     "flag 381 is also used"},
    {"a spot flag outside its range",
     [](Fixture& f) {
         f.scenario[2].items = f.scenario[2].itemsPrologue = f.Rows({40, 40, 54, 99, -1});
     },
     "flag 99 outside"},
    {"a spot of no item",
     [](Fixture& f) {
         f.scenario[2].items = f.scenario[2].itemsPrologue = f.Rows({40, 40, 98, 392, -1});
     },
     "kind 98"},
    {"an event zone number out of range",
     [](Fixture& f) {
         // An event zone is x, y, width, height, type and number. This row keeps type 0 and breaks
         // the number; the next case breaks the type.
         f.scenario[2].events = f.Rows({10, 10, 4, 4, 0, 500, -1});
     },
     "number 500"},
    {"an event zone of an unknown type",
     [](Fixture& f) {
         f.scenario[2].events = f.Rows({10, 10, 4, 4, 7, 1, -1});
     },
     "type 7"},
    {"spawns on start cells the map lacks", [](Fixture& f) { f.scenario[1].startCells = nullptr; },
     "spawn 0 on map 1"},
    {"a spawn area outside the map", [](Fixture& f) { f.spawns[6].area1[0] = 90; }, "spawn 6 on map 75"},
    {"a lost-soldier list naming an interior",
     [](Fixture& f) {
         f.scenario[65].maigo = f.Rows({0, 61, -1});
     },
     "names map 61"},
    {"a link arriving in a door", [](Fixture& f) { f.mapLinks[60 - 60][3] = 89; },
     "arrival (4, 89) lies in an exit"},
    {"a story picture that is missing",
     [](Fixture& f) { f.graphics.erase(f.graphics.begin() + (GraphicRow(f, 153) - f.graphics.data())); },
     "map 4: override graphic 153 missing"},
    {"an interior leading to a map that does not exist", [](Fixture& f) { f.mapLinks[61 - 60][0] = 199; },
     "map 61: link to map 199"},
    {"more item spots than a map holds",
     [](Fixture& f) {
         // Nine spots, one above the limit, with flags 380 down to 372 so that no two of the new
         // rows share one.
         f.scenario[2].items = f.scenario[2].itemsPrologue =
             f.Rows({40,  40, 54, 380, 41,  40, 54, 379, 42,  40, 54, 378, 43,  40, 54, 377, 44,  40, 54,
                     376, 45, 40, 54,  375, 46, 40, 54,  374, 47, 40, 54,  373, 48, 40, 54,  372, -1});
     },
     "map 2: more than 8 item spots"},
    {"more exit rows than the copy takes",
     [](Fixture& f) {
         // The start is noted before the rows go in. Twelve rows of eight ints and the end mark
         // take 97 of the 256 reserved, so the pointer holds.
         const int* t = f.rows.data() + f.rows.size();
         for (int r = 0; r < MAP_EXIT_ROWS + 1; r++)
             f.rows.insert(f.rows.end(), {2 + r, 89, 1, 1, 60, 3, 23, 25});
         f.rows.push_back(-1);
         f.scenario[0].exits = t;
     },
     "map 0: more than 11 exit rows"},
    {"more event zones than the copy takes",
     [](Fixture& f) {
         const int* t = f.rows.data() + f.rows.size();
         for (int r = 0; r < MAP_EVENT_ROWS + 1; r++)
             f.rows.insert(f.rows.end(), {2 + r, 10, 1, 1, 0, r});
         f.rows.push_back(-1);
         f.scenario[2].events = f.scenario[2].eventsPrologue = t;
     },
     "map 2: more than 8 event zones"},
    {"a spawn of a character without a template", [](Fixture& f) { f.spawns[6].kind1 = 120; },
     "spawn 6 on map 75: character out of range"},
    {"a spawn area running off the map", [](Fixture& f) { f.spawns[7].area1[2] = 64; },
     "spawn 7 on map 12: area ends outside"},
    {"two kinds on one list of start cells", [](Fixture& f) { f.spawns[0].kinds = 2; },
     "spawn 0 on map 1: both kinds"},
    {"a kind of more than 20 units", [](Fixture& f) { f.spawns[6].count1 = 21; },
     "spawn 6 on map 75: more than 20"},
    {"a map number beyond the tables", [](Fixture& f) { f.maps.push_back(MAP_COUNT); },
     "map 204 is outside the map numbers"},
    {"a map nothing leads to", [](Fixture& f) { f.placeLinks[54][2] = f.placeLinks[54][3] = 0; },
     "map 58 cannot be reached"},
    {"the road to the final battle closed", [](Fixture& f) { f.placeLinks[52][0] = f.placeLinks[52][1] = 0; },
     "from map 52 to map 59"},
};

} // namespace

TEST(WorldCheck, EachBrokenTableIsReported) {
    for (const BrokenCase& c : BrokenTables) {
        Fixture f;
        c.breakIt(f);
        std::vector<std::string> faults;
        World_Check(f.View(), nullptr, nullptr, &faults);
        EXPECT_TRUE(HasFault(faults, c.fault)) << c.what << ":\n" << Joined(faults);
    }
}

namespace {

struct GridCase {
    const char* what;
    int graphic;
    void (*breakIt)(std::vector<uint8_t>&, int w, int h);
    const char* fault;
};

// Cell (x, y) is at y * w + x, and 0x80 marks it blocked. The oversized grid has whole rows just
// past 0x10380 = 66432 bytes: at a width of 64, 1038 rows fit exactly and one more makes 66496.
// The walled-off spot keeps its own cell free inside a 7 x 7 ring, so the fault is about reaching
// it and not about a blocked cell.
const GridCase BrokenGrids[] = {
    {"a grid of the wrong size", 14, [](std::vector<uint8_t>& g, int, int) { g.resize(g.size() - 10); },
     "graphic 14: grid of"},
    {"a grid beyond the fixed buffer", 14,
     [](std::vector<uint8_t>& g, int w, int) { g.resize((0x10380 / w + 1) * static_cast<size_t>(w)); },
     "graphic 14: grid of"},
    {"an arrival cell blocked", 0, [](std::vector<uint8_t>& g, int w, int) { g[92 * w + 4] = 0x80; },
     "map 0 (graphic 0): blocked at (4, 92): arrival"},
    {"a walled-off item spot", 2,
     [](std::vector<uint8_t>& g, int w, int h) {
         // wall in the spot of map 2 at (46, 108) with a ring of blocked cells
         for (int y = 105; y < 112 && y < h; y++)
             for (int x = 43; x < 50; x++)
                 if (y == 105 || y == 111 || x == 43 || x == 49) g[y * w + x] = 0x80;
     },
     "map 2 (graphic 2): not reachable at (46, 108): item spot"},
    {"the upper edge walled off", 52,
     [](std::vector<uint8_t>& g, int w, int) {
         // Row 3 is closed over the full width. Cell (29, 0) stays free, but no path from below
         // gets to it.
         for (int x = 0; x < w; x++)
             g[3 * w + x] = 0x80;
     },
     "not reachable at (29, 0): top edge"},
};

} // namespace

TEST(WorldCheck, EachBrokenGridIsReported) {
    for (const GridCase& c : BrokenGrids) {
        WorldView v = World_DefaultView();
        FakeGrids grids{&v, {}};
        const WorldGraphic* wg = World_FindGraphic(World_BaseGraphic(c.graphic));
        ASSERT_NE(wg, nullptr) << c.what;
        // Creates the full-size grid first. Without this call grids[] below would insert an empty
        // vector, and breakIt would write past its end. FakeGrid later finds the damaged grid in
        // the same map.
        grids.get(wg->graphic);
        c.breakIt(grids.grids[wg->graphic], wg->cellsW, wg->cellsH);
        std::vector<std::string> faults;
        World_Check(v, FakeGrid, &grids, &faults);
        EXPECT_TRUE(HasFault(faults, c.fault)) << c.what << ":\n" << Joined(faults);
    }
}
