// The two overview pictures: "Allmap1" (painted land) and "Allmap2" (the same land with the routes).
#include "dat_encode.h"
#include "map_art.h"
#include "mkdata.h"

#include "game/world_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int OVERVIEW_CELL = 32; // pixels per place cell
constexpr int CELL = 16;          // pixels per painted cell

// The coordinates are filled in even when used is false and can then be negative, so test used
// before reading x or y.
struct Place {
    bool used;
    int x, y; // pixels
};

// Each place has four table values. Kind 0 reads the first pair, any other kind the second pair
// with its column shifted left by 20. With kind 1 a pair (25, 3) becomes cell (5, 3), pixel (160,
// 96). For both kinds a first pair of (0, 0) marks the place as unused, and so does a cell that
// ends up negative.
std::vector<Place> PlacesOf(int kind) {
    std::vector<Place> out(PLACE_COUNT);
    for (int p = 0; p < PLACE_COUNT; ++p) {
        int cx = PlaceCoordTable[4 * p + (kind ? 2 : 0)] - (kind ? 20 : 0);
        int cy = PlaceCoordTable[4 * p + (kind ? 3 : 1)];
        bool used = PlaceCoordTable[4 * p] != 0 || PlaceCoordTable[4 * p + 1] != 0;
        out[size_t(p)] = {used && cx >= 0 && cy >= 0, cx * OVERVIEW_CELL, cy * OVERVIEW_CELL};
    }
    return out;
}

// A place without a graphic counts as field, so callers need no null check.
int TerrainOfPlace(int p) {
    const WorldGraphic* g = World_FindGraphic(World_BaseGraphic(p));
    return g ? g->terrain : TERRAIN_FIELD;
}

// Unsigned arithmetic wraps, so the same inputs scatter the same way on each run.
uint32_t Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// Takes as many steps as the longer axis and visits both ends. From (0, 0) to (4, 2) it yields
// (0,0), (1,0), (2,1), (3,1), (4,2). The test of n avoids a division by zero when both ends
// coincide.
template <typename F> void Segment(int x0, int y0, int x1, int y1, F&& f) {
    int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i)
        f(n ? x0 + (x1 - x0) * i / n : x0, n ? y0 + (y1 - y0) * i / n : y0);
}

// Calls f(a, b) for every link between two used places; a link to no place is skipped.
template <typename F> void ForEachLink(const std::vector<Place>& places, F&& f) {
    for (int p = 0; p < PLACE_COUNT; ++p) {
        if (!places[size_t(p)].used) continue;
        for (int k = 0; k < 4; ++k) {
            int dst = PlaceLinkTable[p][2 * k], code = PlaceLinkTable[p][2 * k + 1];
            // The range tests must stay ahead of places[dst], which they protect.
            if (code == 0 || dst < 0 || dst >= PLACE_COUNT || !places[size_t(dst)].used) continue;
            f(places[size_t(p)], places[size_t(dst)]);
        }
    }
}

bool WriteOverview(const std::string& dataDir, int kind, const char* name) {
    std::vector<Place> places = PlacesOf(kind);
    int maxX = 0, maxY = 0;
    for (const Place& p : places)
        if (p.used) {
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // Leaves six place cells from the furthest place's corner to the edge: maxX 1600 gives (50 +
    // 6) * 32 = 1792. Both sizes stay multiples of 32, so they divide evenly into painted cells.
    const int W = std::max(1600, (maxX / OVERVIEW_CELL + 6) * OVERVIEW_CELL);
    const int H = std::max(1216, (maxY / OVERVIEW_CELL + 6) * OVERVIEW_CELL);
    const int cw = W / CELL, ch = H / CELL;
    std::vector<uint8_t> ter(size_t(cw) * size_t(ch), TER_WATER);
    // Null outside the grid; the brushes below rely on this for clipping.
    auto at = [&](int x, int y) -> uint8_t* {
        return (x < 0 || y < 0 || x >= cw || y >= ch) ? nullptr : &ter[size_t(y) * size_t(cw) + size_t(x)];
    };
    // The extra r in the limit fattens small discs: radius 1 fills the whole 3 x 3 block, radius 2
    // a 5 x 5 block without its corners. With onlyLand, water cells keep their type, so decoration
    // can't extend the coast.
    auto disc = [&](int cx, int cy, int r, uint8_t t, bool onlyLand) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (uint8_t* c = at(x, y); c && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r)
                    if (!onlyLand || *c != TER_WATER) *c = t;
    };
    // Land around the places and along their links.
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const Place& a = places[size_t(p)];
        if (!a.used) continue;
        disc(a.x / CELL, a.y / CELL, 9 + int(Hash(p, 1) % 4), TER_GRASS, false);
    }
    // Follows the same cells as the road pass, so roads have land under them and on both sides.
    ForEachLink(places, [&](const Place& a, const Place& b) {
        Segment(a.x / CELL, a.y / CELL, b.x / CELL, b.y / CELL,
                [&](int x, int y) { disc(x, y, 5, TER_GRASS, false); });
    });
    // The look of each place's surroundings.
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const Place& a = places[size_t(p)];
        if (!a.used) continue;
        int cx = a.x / CELL, cy = a.y / CELL;
        int t = TerrainOfPlace(p);
        for (int i = 0; i < 14; ++i) {
            int x = cx + int(Hash(p, i * 2) % 15) - 7, y = cy + int(Hash(p, i * 2 + 1) % 15) - 7;
            // Offsets run from -7 to 7; a spot within two cells on both axes is dropped, not
            // redrawn, so a place may get fewer than 14.
            if (std::abs(x - cx) < 3 && std::abs(y - cy) < 3) continue;
            switch (t) {
            case TERRAIN_FOREST:
                disc(x, y, 2, TER_FOREST, true);
                break;
            case TERRAIN_HILLS:
                if (uint8_t* c = at(x, y); c && *c != TER_WATER) *c = TER_ROCK;
                break;
            case TERRAIN_SNOW:
                disc(x, y, 3, TER_SNOW, true);
                break;
            case TERRAIN_SWAMP:
                disc(x, y, 1, i % 2 ? TER_WATER : TER_BUSH, true);
                break;
            default:
                if (i % 3 == 0) disc(x, y, 1, TER_FOREST, true);
                break;
            }
        }
    }
    // Roads along the links, then the places themselves.
    ForEachLink(places, [&](const Place& a, const Place& b) {
        Segment(a.x / CELL, a.y / CELL, b.x / CELL, b.y / CELL, [&](int x, int y) {
            if (uint8_t* c = at(x, y)) *c = *c == TER_WATER ? TER_BRIDGE : TER_DIRT;
        });
    });
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const Place& a = places[size_t(p)];
        if (!a.used) continue;
        int cx = a.x / CELL, cy = a.y / CELL, t = TerrainOfPlace(p);
        // Comes after the roads so that the stone covers their ends.
        disc(cx, cy, 1, TER_STONE, false);
        if (t == TERRAIN_TOWN || t == TERRAIN_CASTLE || t == TERRAIN_FINAL)
            for (int y = cy - 2; y <= cy - 1; ++y)
                for (int x = cx - 1; x <= cx; ++x)
                    if (uint8_t* c = at(x, y)) *c = t == TERRAIN_TOWN ? TER_ROOF_R : TER_WALL;
    }
    std::vector<uint8_t> pix(size_t(W) * size_t(H));
    PaintTerrain(ter.data(), cw, ch, uint32_t(kind) * 31u + 5u, pix.data(), W, nullptr, nullptr);

    if (kind == 0) { // the route view: bright routes and a ring on every place
        auto dot = [&](int x, int y, int r, uint8_t c) {
            for (int yy = y - r; yy <= y + r; ++yy)
                for (int xx = x - r; xx <= x + r; ++xx)
                    if (xx >= 0 && yy >= 0 && xx < W && yy < H) pix[size_t(yy) * size_t(W) + size_t(xx)] = c;
        };
        // Works in pixels, not painted cells, and runs before the rings so that they stay on top.
        ForEachLink(places, [&](const Place& a, const Place& b) {
            Segment(a.x, a.y, b.x, b.y, [&](int x, int y) { dot(x, y, 2, 107); });
        });
        for (const Place& a : places) {
            if (!a.used) continue;
            for (int y = -14; y <= 14; ++y)
                for (int x = -14; x <= 14; ++x) {
                    int d = x * x + y * y;
                    int px = a.x + x, py = a.y + y;
                    if (px < 0 || py < 0 || px >= W || py >= H) continue;
                    // The ring spans radii of about 11 to 14 pixels in two palette indices: at
                    // offset (12, 0) d is 144 and gives 149, at (13, 0) it is 169 and gives 125.
                    if (d <= 196 && d >= 120) pix[size_t(py) * size_t(W) + size_t(px)] = d >= 160 ? 125 : 149;
                }
        }
    }
    std::vector<uint8_t> bmp = DatBitmapBytes(pix.data(), W, H, MapPalette());
    return MkdataWriteFile(dataDir + "/VLM_UI/" + name + ".bmp", bmp.data(), bmp.size());
}

} // namespace

MKDATA_STEP(MkdataOverview, "overview") {
    // If the first picture fails, the second is not attempted and the step reports failure.
    return WriteOverview(dataDir, 1, "Allmap1") && WriteOverview(dataDir, 0, "Allmap2");
}
