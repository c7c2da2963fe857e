// Writes every map folder of the world: base picture, upper layer and attribute grid.
#include "dat_encode.h"
#include "map_art.h"
#include "map_gen.h"
#include "map_gimmicks.h"
#include "map_png.h"
#include "mkdata.h"

#include "game/map.h"
#include "game/world_tables.h"
#include "render/picture_limits.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Sets either the style or the kind, never both: the four style terrains stay MAPKIND_FIELD, and a
// terrain without a case keeps both defaults, an open field.
void KindOf(int terrain, MapGenSpec& spec) {
    switch (terrain) {
    case TERRAIN_FOREST:
        spec.style = 1;
        break;
    case TERRAIN_HILLS:
        spec.style = 2;
        break;
    case TERRAIN_SNOW:
        spec.style = 3;
        break;
    case TERRAIN_SWAMP:
        spec.style = 4;
        break;
    case TERRAIN_TOWN:
        spec.kind = MAPKIND_TOWN;
        break;
    case TERRAIN_CASTLE:
    case TERRAIN_FINAL:
        spec.kind = MAPKIND_CASTLE;
        break;
    case TERRAIN_INTERIOR:
        spec.kind = MAPKIND_INTERIOR;
        break;
    case TERRAIN_CAVE:
        spec.kind = MAPKIND_CAVE;
        break;
    default:
        break;
    }
}

// The size checks all come before the first write, so a map that fails them returns false without
// writing a file.
bool WriteMap(const std::string& dataDir, const WorldGraphic& wg) {
    MapGenSpec spec;
    spec.graphic = wg.graphic;
    spec.cellsX = wg.cellsW;
    spec.cellsY = wg.cellsH;
    KindOf(wg.terrain, spec);
    // 4096 is only a first guess. A returned count above it is taken as the number needed, and the
    // call is repeated with a buffer of that size.
    std::vector<WorldRect> rects(4096);
    int n = World_KeyRects(wg.graphic, rects.data(), int(rects.size()));
    if (n > int(rects.size())) {
        rects.resize(size_t(n));
        n = World_KeyRects(wg.graphic, rects.data(), n);
    }
    for (int i = 0; i < n; ++i) {
        const WorldRect& r = rects[size_t(i)];
        if (r.kind == WRECT_EDGE_TOP || r.kind == WRECT_EDGE_BOTTOM)
            spec.exits.push_back({r.x, r.y, r.w, r.h});
        // An exit touching the top or bottom row is not a door. With cellsH 40, a rectangle of
        // height 1 at y 38 counts (39 < 40), one at y 39 does not.
        if (r.kind == WRECT_EXIT && r.y > 0 && r.y + r.h < wg.cellsH)
            spec.doors.push_back({r.x, r.y, r.w, r.h});
        // A 2 x 2 body standing with its top-left anywhere in the rectangle.
        spec.keep.push_back({r.x, r.y, r.w + 1, r.h + 1});
    }
    spec.gimmicks = MapGimmicksOfGraphic(wg.graphic);
    // An overhanging picture is only reported; the map is still generated.
    for (const MapGimmickArt& g : spec.gimmicks)
        if (g.dstX + g.w > wg.cellsW * 16 || g.dstY + g.h > wg.cellsH * 16)
            std::fprintf(stderr, "mkdata: map %d: a gimmick picture reaches past the map\n", wg.graphic);
    MapGenResult m = GenerateMap(spec);
    if (m.atr.size() > size_t(MAPATR_SIZE)) {
        std::fprintf(stderr, "mkdata: map %d grid of %zu cells does not fit\n", wg.graphic, m.atr.size());
        return false;
    }
    if (!PictureFits(m.width, m.height, MAP_PICTURE_MAX_PIXELS) || !MapPictureHoldsCells(m.width, m.height) ||
        !PictureFits(m.upperWidth, m.upperHeight, MAP_PICTURE_MAX_PIXELS) ||
        !DatFitsBuffer(m.upperWidth, m.upperHeight, MAP_UPPER_DAT_BUFFER)) {
        std::fprintf(stderr, "mkdata: map %d pictures %d x %d and %d x %d too large for the game's loader\n",
                     wg.graphic, m.width, m.height, m.upperWidth, m.upperHeight);
        return false;
    }
    char dir[64];
    // The folder and the file stem share the number, so graphic 7 gives
    // "/mapbmp_vlm/map007/map007", to which the three suffixes are added.
    std::snprintf(dir, sizeof dir, "/mapbmp_vlm/map%03d/map%03d", wg.graphic, wg.graphic);
    std::string base = dataDir + dir;
    std::vector<uint8_t> png = EncodeIndexedPng(m.base.data(), m.width, m.height, MapPalette());
    std::vector<uint8_t> upper = EncodeDat(m.upper.data(), m.upperWidth, m.upperHeight, MapPalette());
    // The first write that fails skips the rest, so a false result can leave some of the three
    // files written.
    return MkdataWriteFile(base + ".dat", png.data(), png.size()) &&
           MkdataWriteFile(base + "s.dat", upper.data(), upper.size()) &&
           MkdataWriteFile(base + ".atr", m.atr.data(), m.atr.size());
}

} // namespace

MKDATA_STEP(MkdataMaps, "maps") {
    if (!MkdataMakeDirs(dataDir + "/mapbmp_vlm")) return false;
    std::atomic<int> next{0};
    // Workers only ever clear this, so their order does not matter, and one failed map does not
    // stop the others.
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // The atomic increment hands each table index to exactly one worker, so no two threads
        // take the same entry.
        for (int i = next++; i < WorldGraphicCount; i = next++)
            if (!WriteMap(dataDir, WorldGraphicTable[i])) ok = false;
    };
    // hardware_concurrency may return 0, which becomes 1 thread; 16 becomes 8.
    unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(worker);
    // The workers hold references to next, ok and dataDir, so they must end before ok is read and
    // the locals go away.
    for (std::thread& t : threads)
        t.join();
    return ok;
}
