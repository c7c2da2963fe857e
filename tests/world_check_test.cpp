// The world tables against each other and against the generated attribute grids.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/world_check.h"

namespace {

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& f : v)
        s += f + "\n";
    return s;
}

struct AtrFiles {
    std::string dir;
    std::map<int, std::vector<uint8_t>> cache;
    int found = 0;
};

const uint8_t* ReadAtr(int graphic, int* size, void* ctx) {
    AtrFiles& a = *static_cast<AtrFiles*>(ctx);
    auto it = a.cache.find(graphic);
    if (it == a.cache.end()) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/mapbmp_vlm/map%03d/map%03d.atr", a.dir.c_str(), graphic,
                      graphic);
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen(path, "rb")) {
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
    if (files.found == 0) GTEST_SKIP() << "no map grids generated yet";
}

TEST(WorldCheck, FreeGridsPassTheGridRules) {
    WorldView v = World_DefaultView();
    FakeGrids grids{&v, {}};
    std::vector<std::string> faults;
    World_Check(v, FakeGrid, &grids, &faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(WorldCheck, HasFaultFindsText) {
    EXPECT_TRUE(HasFault({"map 3: x"}, "map 3"));
}
