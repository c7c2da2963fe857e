// The generated map content: the same files on every run, in their stated formats.
#include "game/map.h"
#include "game/world_tables.h"
#include "platform/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the map data generator by its output. One test runs velmora-mkdata into a temporary
// folder and compares each generated file, byte for byte, with the same relative path under the
// build's data folder; the others open the files in that build folder directly. All of them find
// the build through the VELMORA_BUILD_DIR environment variable, so it must be set. A file that
// cannot be opened reads as empty bytes and so differs from any generated file with content.
std::vector<char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MapContent, GeneratedTwiceTheSame) {
    const std::string build = std::getenv("VELMORA_BUILD_DIR");
    const fs::path dir = fs::temp_directory_path() / ("velmora_mapgen_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd = build + "/velmora-mkdata " + dir.string() + " maps overview manual 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), dir);
        EXPECT_EQ(ReadAll(e.path()), ReadAll(fs::path(build) / "data" / rel)) << rel;
        ++files;
    }
    // The loop compares just the files it finds, so an empty or partial run would pass without
    // this count: three files per map graphic, two overview pictures and sixteen manual pages.
    EXPECT_EQ(files, WorldGraphicCount * 3 + 2 + 16);
    fs::remove_all(dir);
}

TEST(MapContent, GridsHoldOneBytePerCell) {
    const std::string data = std::string(std::getenv("VELMORA_BUILD_DIR")) + "/data/mapbmp_vlm/";
    for (int i = 0; i < WorldGraphicCount; ++i) {
        const WorldGraphic& wg = WorldGraphicTable[i];
        char name[32];
        std::snprintf(name, sizeof name, "map%03d/map%03d.atr", wg.graphic, wg.graphic);
        const auto size = fs::file_size(data + name);
        EXPECT_EQ(size, uintmax_t(wg.cellsW) * uintmax_t(wg.cellsH)) << name;
        EXPECT_LE(size, uintmax_t(MAPATR_SIZE)) << name;
    }
}

// A page names its topic and no page number: pages are opened from their topics and are not turned.
TEST(MapContent, ManualPagesCarryNoPageNumber) {
    const std::string data = std::string(std::getenv("VELMORA_BUILD_DIR")) + "/data/VLM_MANUAL/";
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(ImageLoadArgb((data + "manual_" + std::to_string(n) + ".png").c_str(), &px, &w, &h));
        // The pixel offsets below reach column 1239 and rely on this width.
        ASSERT_EQ(w, 1280);
        // The right half of the title plate is the plate's colour alone.
        int ink = 0;
        for (int y = 36; y < 116; ++y)
            for (int x = 900; x < 1240; ++x)
                ink += px[size_t(y) * size_t(w) + size_t(x)] != 0xFF2C3C5Cu;
        EXPECT_EQ(ink, 0);
    }
}

} // namespace
