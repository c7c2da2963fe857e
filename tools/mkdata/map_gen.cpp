/*
 * Builds a map as a grid of terrain cells, each 16 x 16 pixels, and turns it into pictures and an
 * attribute grid. GenerateMap first marks the cells that must stay reachable, then one Fill
 * function lays out random terrain, and afterwards blocked terrain under the marks is replaced.
 * The marks must come first because the fillers test them before placing most obstacles and
 * borders. The random choices here draw on the one generator in Layout, seeded from the graphic
 * number, so adding or reordering a draw changes whatever follows it. A second copy of the grid,
 * with the gimmick areas opened, supplies the gimmick pictures.
 */
#include "map_gen.h"

#include "map_art.h"

#include <algorithm>
#include <cstring>

namespace {

// Linear congruential generator: the same seed gives the same sequence, which makes a map
// repeatable from run to run.
struct Rng {
    uint32_t s;
    // Gives 0 to n - 1 from bits 16 to 30 of the state, as the low bits of such a generator repeat
    // quickly. The state advances even when n is zero or negative and the result is 0.
    int N(int n) {
        s = s * 214013u + 2531011u;
        return n > 0 ? int(((s >> 16) & 0x7FFF) % uint32_t(n)) : 0;
    }
    // Both ends are included: Range(3, 4) calls N(2) and gives 3 or 4.
    int Range(int lo, int hi) { return lo + N(hi - lo + 1); }
};

// The order is a ranking: Reserve replaces a mark only by a higher one, so a road wins over a kept
// area and that over a plain path.
enum : uint8_t { RES_NONE, RES_PATH, RES_KEEP, RES_ROAD };

// `t` holds the terrain and `res` the reservation marks, both row by row. T and R do not check
// their arguments, so coordinates that may lie outside need In first.
struct Layout {
    int w, h;
    std::vector<uint8_t> t, res;
    // Stays empty for the other kinds, and GenerateMap tests that to choose the replacement
    // ground.
    std::vector<uint8_t> floor; // interiors: the floor of each cell's room
    Rng rng;

    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t& T(int x, int y) { return t[size_t(y) * size_t(w) + size_t(x)]; }
    uint8_t& R(int x, int y) { return res[size_t(y) * size_t(w) + size_t(x)]; }

    // Clips to the map and never lowers a mark, so overlapping reservations give the same result
    // in any order.
    void Reserve(int x0, int y0, int rw, int rh, uint8_t mark) {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x)
                if (In(x, y) && R(x, y) < mark) R(x, y) = mark;
    }
    // A path `width` cells wide from (x0, y0) to (x1, y1): across, down at a bend column, across.
    void Path(int x0, int y0, int x1, int y1, int width, uint8_t mark, bool bendAtEnd = false) {
        // With x0 = 4 and x1 = 10 the bend is 4 + N(7), so 4 to 10. With `bendAtEnd` the first leg
        // follows row y0 all the way to column x1, which keeps a door's path from turning up into
        // its building early.
        int bend = bendAtEnd ? x1 : x0 == x1 ? x0 : std::min(x0, x1) + rng.N(std::abs(x1 - x0) + 1);
        // Walks cell by cell with both ends included. The line must be horizontal or vertical: on
        // a slant with unequal sides the end test would never match.
        auto run = [&](int ax, int ay, int bx, int by) {
            int dx = bx > ax ? 1 : bx < ax ? -1 : 0, dy = by > ay ? 1 : by < ay ? -1 : 0;
            for (int x = ax, y = ay;; x += dx, y += dy) {
                // The square reaches width / 2 cells up and left: width 3 covers x - 1 to x + 1,
                // width 2 covers x - 1 to x.
                Reserve(x - width / 2, y - width / 2, width, width, mark);
                if (x == bx && y == by) break;
            }
        };
        run(x0, y0, bend, y0);
        run(bend, y0, bend, y1);
        run(bend, y1, x1, y1);
    }
    // The limit r * r + r is close to (r + 0.5) squared and gives a rounder edge. For r = 1 it is
    // 2, so the corners count too and the disc is a full 3 x 3 square.
    void Disc(int cx, int cy, int r, uint8_t ter, bool overReserved) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (In(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r &&
                    (overReserved || R(x, y) == RES_NONE))
                    T(x, y) = ter;
    }
    // An irregular patch: a disc with smaller discs around its rim.
    void Blob(int cx, int cy, int r, uint8_t ter, bool overReserved) {
        Disc(cx, cy, r, ter, overReserved);
        for (int k = 0; k < 3; ++k) {
            int dx = rng.N(2 * r + 1) - r, dy = rng.N(2 * r + 1) - r;
            Disc(cx + dx, cy + dy, std::max(1, r * 2 / 3), ter, overReserved);
        }
    }
    // Skips reserved cells, which is what leaves the exits open in the surrounding band.
    void Border(int thickTop, int thick, uint8_t ter) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((y < thickTop || y >= h - thick || x < thick || x >= w - thick) && R(x, y) == RES_NONE)
                    T(x, y) = ter;
    }
    // The margin must lie inside the map as well and show the same ground. Since placed boxes
    // change the terrain, this also keeps a new box off earlier ones.
    bool FreeBox(int x0, int y0, int bw, int bh, int margin, uint8_t ground) {
        for (int y = y0 - margin; y < y0 + bh + margin; ++y)
            for (int x = x0 - margin; x < x0 + bw + margin; ++x)
                if (!In(x, y) || R(x, y) != RES_NONE || T(x, y) != ground) return false;
        return true;
    }
    void Box(int x0, int y0, int bw, int bh, uint8_t ter) {
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = x0; x < x0 + bw; ++x)
                if (In(x, y)) T(x, y) = ter;
    }
};

void FillField(Layout& L, int style) {
    const uint8_t ground = style == 3 ? TER_SNOW : TER_GRASS;
    std::fill(L.t.begin(), L.t.end(), ground);
    int area = L.w * L.h;
    // The river runs across the shorter side. It ignores the reservations on purpose: GenerateMap
    // later turns water under them into bridges or sand.
    if (style != 4 && L.rng.N(3) == 0) { // a river across the map
        bool vertical = L.w >= L.h;
        int len = vertical ? L.h : L.w, span = vertical ? L.w : L.h;
        // Starts in the middle third: a span of 60 gives 20 to 39.
        int pos = span / 3 + L.rng.N(std::max(1, span / 3));
        int width = L.rng.Range(3, 4);
        for (int i = 0; i < len; ++i) {
            if (L.rng.N(3) == 0) pos += L.rng.N(3) - 1;
            // Keeps at least three cells of land before the river and four after it on wide maps.
            // The inner max keeps the bounds in order on narrow ones, as std::clamp requires.
            pos = std::clamp(pos, 3, std::max(3, span - 4 - width));
            for (int k = 0; k < width; ++k) {
                int x = vertical ? pos + k : i, y = vertical ? i : pos + k;
                if (L.In(x, y)) L.T(x, y) = TER_WATER;
            }
        }
    } else {
        // A map of 3000 cells gets 2 ponds, or 13 in style 4.
        for (int n = area / (style == 4 ? 250 : 3000) + 1; n > 0; --n)
            L.Blob(L.rng.N(L.w), L.rng.N(L.h), L.rng.Range(3, style == 4 ? 5 : 6), TER_WATER, true);
    }
    // Cells of map per forest patch, so a smaller number means denser forest: 3000 cells give 33
    // patches in style 1, 5 in style 4 and 8 otherwise.
    int forest = style == 1 ? 90 : style == 4 ? 600 : 350;
    for (int n = area / forest; n > 0; --n)
        L.Blob(L.rng.N(L.w), L.rng.N(L.h), L.rng.Range(2, 5), TER_FOREST, false);
    if (style == 2)
        for (int n = area / 250; n > 0; --n) {
            int bw = L.rng.Range(2, 6), bh = L.rng.Range(2, 4);
            int x = L.rng.N(L.w - bw), y = L.rng.N(L.h - bh);
            if (L.FreeBox(x, y, bw, bh, 0, ground)) L.Box(x, y, bw, bh, TER_ROCK);
        }
    // Laid before the bushes and flowers, which look for remaining ground and so do not break up
    // the border.
    L.Border(2, 2, style == 2 ? TER_ROCK : TER_FOREST);
    for (int n = area / (style == 4 ? 30 : 90); n > 0; --n) {
        int x = L.rng.N(L.w), y = L.rng.N(L.h);
        if (L.T(x, y) == ground && L.R(x, y) == RES_NONE) L.T(x, y) = TER_BUSH;
    }
    if (style != 3)
        for (int n = area / 400; n > 0; --n) {
            int cx = L.rng.N(L.w), cy = L.rng.N(L.h);
            // Twelve throws into a 5 x 5 square; a second hit on the same cell finds a flower and
            // changes nothing, so clusters vary in size.
            for (int k = 0; k < 12; ++k) {
                int x = cx + L.rng.N(5) - 2, y = cy + L.rng.N(5) - 2;
                if (L.In(x, y) && L.T(x, y) == TER_GRASS) L.T(x, y) = TER_FLOWER;
            }
        }
}

void FillTown(Layout& L) {
    std::fill(L.t.begin(), L.t.end(), TER_GRASS);
    // Comes before the buildings, because FreeBox asks for grass and so keeps them off the square.
    L.Disc(L.w / 2, L.h / 2, 4, TER_STONE, true);
    int area = L.w * L.h;
    // Counts attempts, not buildings. Margin 1 leaves a lane around each building that is placed.
    for (int n = area / 12; n > 0; --n) {
        int bw = L.rng.Range(3, 6), bh = L.rng.Range(3, 5);
        int x = L.rng.N(L.w - bw), y = L.rng.N(L.h - bh);
        if (!L.FreeBox(x, y, bw, bh, 1, TER_GRASS)) continue;
        L.Box(x, y, bw, bh, L.rng.N(2) ? TER_ROOF_R : TER_ROOF_B);
    }
    for (int n = area / 120; n > 0; --n) {
        int x = L.rng.N(L.w), y = L.rng.N(L.h);
        if (L.FreeBox(x, y, 2, 2, 0, TER_GRASS)) L.Box(x, y, 2, 2, TER_FOREST);
    }
    for (int n = area / 150; n > 0; --n) {
        int x = L.rng.N(L.w), y = L.rng.N(L.h);
        if (L.T(x, y) == TER_GRASS && L.R(x, y) == RES_NONE) L.T(x, y) = L.rng.N(2) ? TER_BUSH : TER_FLOWER;
    }
    L.Border(3, 2, TER_WALL);
}

void FillInterior(Layout& L, bool castle) {
    const uint8_t floors[3] = {TER_WOOD, TER_STONE, TER_CARPET};
    // Rooms of about 12 to 24 cells; a castle has halls, carpeted rooms and open courtyards.
    const uint8_t castleFloors[4] = {TER_STONE, TER_CARPET, TER_GRASS, TER_STONE};
    // A map of 60 x 40 cells gets 3 columns and 2 rows, so rooms of 20 x 20.
    int cols = std::clamp(L.w / 20, 1, 8);
    int rows = std::clamp(L.h / 18, 1, 8);
    for (int y = 0; y < L.h; ++y)
        for (int x = 0; x < L.w; ++x) {
            int room = (x * cols / L.w) + (y * rows / L.h) * cols;
            // The castle's room / cols term shifts the pattern from row to row: with 4 columns,
            // room 0 takes entry 0, while room 4 just below takes 21 % 4 = 1.
            L.T(x, y) = castle ? castleFloors[(room * 5 + room / cols) % 4] : floors[(room * 7 + L.w) % 3];
        }
    // Must be copied before the walls go in: doorways and reserved cells take their floor back
    // from here.
    L.floor = L.t;
    // Partition walls with doorways.
    for (int c = 1; c < cols; ++c) {
        int x = c * L.w / cols;
        for (int y = 0; y < L.h; ++y)
            L.T(x, y) = TER_WALL;
        for (int r = 0; r < rows; ++r) {
            int y0 = r * L.h / rows, y1 = (r + 1) * L.h / rows;
            // For a room from row 0 to 20 this is 3 to 15, so the three-cell doorway ends at row
            // 17 at the latest. The start of 3 clears the two-row wall that the next loop draws at
            // the top of the room.
            int d = y0 + 3 + L.rng.N(std::max(1, y1 - y0 - 7));
            for (int k = 0; k < 3; ++k)
                if (L.In(x, d + k)) L.T(x, d + k) = L.floor[size_t(d + k) * size_t(L.w) + size_t(x)];
        }
    }
    // Drawn after the vertical walls. More than one row needs a height of at least 36, so the
    // second wall row y + 1 is still inside the map.
    for (int r = 1; r < rows; ++r) {
        int y = r * L.h / rows;
        for (int x = 0; x < L.w; ++x)
            L.T(x, y) = L.T(x, y + 1) = TER_WALL;
        for (int c = 0; c < cols; ++c) {
            int x0 = c * L.w / cols, x1 = (c + 1) * L.w / cols;
            int d = x0 + 2 + L.rng.N(std::max(1, x1 - x0 - 6));
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 2; ++j)
                    if (L.In(d + k, y + j))
                        L.T(d + k, y + j) = L.floor[size_t(y + j) * size_t(L.w) + size_t(d + k)];
        }
    }
    // Furniture or pillars.
    int area = L.w * L.h;
    for (int n = area / (castle ? 40 : 60); n > 0; --n) {
        int bw = castle ? 1 : L.rng.Range(2, 3), bh = castle ? 2 : L.rng.Range(1, 2);
        int x = L.rng.N(L.w - bw), y = L.rng.N(L.h - bh);
        uint8_t g = L.T(x, y);
        // The piece and a ring of one cell around it must share one floor, so furniture touches
        // neither a wall nor another piece.
        if (g == TER_WALL || !L.FreeBox(x, y, bw, bh, 1, g)) continue;
        L.Box(x, y, bw, bh,
              g == TER_GRASS ? (L.rng.N(3) ? TER_BUSH : TER_FOREST)
              : castle       ? TER_PILLAR
                             : TER_TABLE);
    }
    L.Border(3, 1, TER_WALL);
}

void FillCave(Layout& L) {
    std::fill(L.t.begin(), L.t.end(), TER_ROCK);
    int area = L.w * L.h;
    // The first tunnel starts at the middle of the map and each later one where the previous
    // ended, which chains the caverns together.
    int px = L.w / 2, py = L.h / 2;
    for (int n = area / 220 + 3; n > 0; --n) {
        int x = L.rng.N(L.w), y = L.rng.N(L.h), r = L.rng.Range(2, 5);
        L.Disc(x, y, r, TER_CAVE, true);
        // Tunnel from the previous cavern.
        for (int i = 0; i < 400 && (px != x || py != y); ++i) {
            // Each step brings one coordinate closer, with a coin toss choosing the axis while
            // both differ. This gives a crooked tunnel without detours, three cells wide through
            // the disc of radius 1.
            if (px != x && (py == y || L.rng.N(2)))
                px += x > px ? 1 : -1;
            else
                py += y > py ? 1 : -1;
            L.Disc(px, py, 1, TER_CAVE, true);
        }
        // Pools avoid reserved cells, and the radius is 2 for a cavern of radius 5 and 1 for the
        // smaller ones.
        if (L.rng.N(4) == 0) L.Disc(x, y, std::max(1, r - 3), TER_WATER, false);
    }
    L.Border(2, 1, TER_ROCK);
}

// Walkable terrain that replaces blocked cells. Interiors and castles take the saved room floor
// for their reserved cells instead, and come here for opened gimmick areas.
uint8_t FreeGround(int kind, int style) {
    if (kind == MAPKIND_FIELD && style == 3) return TER_SNOW;
    switch (kind) {
    case MAPKIND_TOWN:
        return TER_STONE;
    case MAPKIND_INTERIOR:
        return TER_WOOD;
    case MAPKIND_CAVE:
        return TER_CAVE;
    case MAPKIND_CASTLE:
        return TER_STONE;
    default:
        return TER_GRASS;
    }
}

uint8_t RoadGround(int kind) {
    switch (kind) {
    case MAPKIND_FIELD:
        return TER_DIRT;
    case MAPKIND_INTERIOR:
        return TER_CARPET;
    case MAPKIND_CASTLE:
        return TER_CARPET;
    default:
        return FreeGround(kind, 0);
    }
}

} // namespace

MapGenResult GenerateMap(const MapGenSpec& spec) {
    MapGenResult out;
    const int W = spec.cellsX, H = spec.cellsY;
    // The vectors start zeroed, so `res` begins as RES_NONE throughout.
    Layout L{W,
             H,
             std::vector<uint8_t>(size_t(W) * size_t(H)),
             std::vector<uint8_t>(size_t(W) * size_t(H)),
             {},
             Rng{uint32_t(spec.graphic) * 7919u + 17u}};
    // The roads meet at the centre, moved off any gimmick picture that sits inside the map area.
    int hubX = W / 2, hubY = H / 2;
    for (const MapGimmickArt& g : spec.gimmicks) {
        if (g.srcY < 0 || g.srcY >= H * 16) continue;
        // x1 and y1 are rounded up and lie one past the picture: srcX 100 with width 50 covers
        // cells 6 to 9, so x1 is 10.
        int x0 = g.srcX / 16, y0 = g.srcY / 16, x1 = (g.srcX + g.w + 15) / 16, y1 = (g.srcY + g.h + 15) / 16;
        // True when the 3 x 3 block around the hub would touch the picture. The hub then moves
        // below it, or to its left where the map ends too soon.
        if (hubX >= x0 - 1 && hubX <= x1 && hubY >= y0 - 1 && hubY <= y1) {
            if (y1 + 2 < H - 2)
                hubY = y1 + 2;
            else
                hubX = std::max(2, x0 - 3);
        }
    }
    bool roads = spec.kind == MAPKIND_FIELD || spec.kind == MAPKIND_TOWN || spec.kind == MAPKIND_CASTLE;
    for (const MapCellRect& e : spec.exits) {
        L.Reserve(e.x, e.y, e.w, e.h, RES_ROAD);
        // Keeps the three-cell path inside the map even for an exit on the very edge.
        int ax = std::clamp(e.x + e.w / 2, 1, std::max(1, W - 3));
        int ay = std::clamp(e.y + e.h / 2, 1, std::max(1, H - 3));
        L.Path(ax, ay, hubX, hubY, 3, roads ? RES_ROAD : RES_PATH);
    }
    for (const MapCellRect& k : spec.keep) {
        L.Reserve(k.x, k.y, k.w, k.h, RES_KEEP);
        int ax = std::clamp(k.x + k.w / 2, 0, W - 1), ay = std::clamp(k.y + k.h / 2, 0, H - 1);
        L.Path(ax, ay, hubX, hubY, 2, RES_PATH);
    }
    // Doors are reached from below, away from the building over them.
    for (const MapCellRect& d : spec.doors)
        L.Path(std::clamp(d.x + d.w / 2, 0, W - 1), std::clamp(d.y + d.h + 1, 0, H - 1), hubX, hubY, 2,
               RES_PATH, true);
    L.Reserve(hubX - 1, hubY - 1, 3, 3, RES_KEEP);
    // A gimmick's grid block is copied from beyond the grid file (read as free) or from a free corner of
    // the map, so every gimmick opens its ground: the large ones stand on free ground from the start,
    // and pictures kept inside the map area lie on free ground without foreground.
    for (const MapGimmickArt& g : spec.gimmicks) {
        // Up to 64 cells, such as 8 x 8, counts as small; those are not reserved here and get
        // closed by walls further down.
        if (g.w / 16 * (g.h / 16) > 64 || spec.kind == MAPKIND_CASTLE)
            L.Reserve(g.dstX / 16, g.dstY / 16, g.w / 16, g.h / 16, RES_KEEP);
        if (g.srcY >= 0 && g.srcY < H * 16 && g.srcX < W * 16)
            L.Reserve(g.srcX / 16, g.srcY / 16, (g.w + 15) / 16 + 1, (g.h + 15) / 16 + 1, RES_KEEP);
    }

    switch (spec.kind) {
    case MAPKIND_TOWN:
        FillTown(L);
        break;
    case MAPKIND_INTERIOR:
        FillInterior(L, false);
        break;
    case MAPKIND_CAVE:
        FillCave(L);
        break;
    case MAPKIND_CASTLE:
        FillInterior(L, true);
        break;
    default:
        FillField(L, spec.style);
        break;
    }

    // Reserved cells stay walkable; roads show as roads, over water as bridges.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Runs after the filler, so random terrain cannot cut a path. Roads replace whatever
            // lies there, while other marks change just water and blocked cells.
            uint8_t r = L.R(x, y);
            if (r == RES_NONE) continue;
            uint8_t& t = L.T(x, y);
            if (t == TER_WATER)
                t = r == RES_ROAD ? TER_BRIDGE : TER_SAND;
            else if (r == RES_ROAD)
                t = RoadGround(spec.kind);
            else if (TerrainBlocked(t))
                t = L.floor.empty() ? FreeGround(spec.kind, spec.style)
                                    : L.floor[size_t(y) * size_t(W) + size_t(x)];
        }
    if (spec.kind == MAPKIND_FIELD) // shores
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (L.T(x, y) != TER_GRASS && L.T(x, y) != TER_FLOWER && L.T(x, y) != TER_SNOW) continue;
                // Looks up, left, down and right. Sand is not water, so writing into the grid
                // during the scan does not spread the shore beyond one cell.
                for (int d = 0; d < 4; ++d) {
                    int nx = x + (d == 3) - (d == 1), ny = y + (d == 2) - (d == 0);
                    if (L.In(nx, ny) && L.T(nx, ny) == TER_WATER) L.T(x, y) = TER_SAND;
                }
            }

    // A building over every door.
    for (const MapCellRect& d : spec.doors) {
        // The building takes the four rows above the door, so a door too near the top gets none.
        if (d.y < 5) continue;
        uint8_t wall =
            (spec.kind == MAPKIND_CASTLE || spec.kind == MAPKIND_INTERIOR || spec.kind == MAPKIND_CAVE)
                ? uint8_t(TER_WALL)
            : (d.x + d.y) % 2 ? uint8_t(TER_ROOF_R)
                              : uint8_t(TER_ROOF_B);
        for (int y = d.y - 4; y < d.y; ++y)
            for (int x = d.x - 2; x < d.x + d.w + 2; ++x)
                if (L.In(x, y) && L.R(x, y) == RES_NONE) L.T(x, y) = wall;
    }

    // Small gimmicks: a closed gate until their event opens it.
    int upperW = W * 16, upperH = H * 16;
    for (const MapGimmickArt& g : spec.gimmicks) {
        upperW = std::max(upperW, g.srcX + g.w);
        // A srcY of -1 places the picture right under the map: with 40 rows and a height of 96 the
        // upper layer grows from 640 to 736 pixels.
        upperH = std::max(upperH, (g.srcY < 0 ? H * 16 : g.srcY) + g.h);
        int cw = g.w / 16, ch = g.h / 16;
        // Frames above 0 share the destination of frame 0, which has already closed it. Reserved
        // cells stay open even here.
        if (g.frame != 0 || cw * ch > 64 || spec.kind == MAPKIND_CASTLE) continue;
        for (int y = g.dstY / 16; y < g.dstY / 16 + ch; ++y)
            for (int x = g.dstX / 16; x < g.dstX / 16 + cw; ++x)
                if (L.In(x, y) && L.R(x, y) == RES_NONE) L.T(x, y) = TER_WALL;
    }
    // From here `L.t` is the map before the events and `after` the map once they have run; the
    // copy must follow the closing of the gates.
    std::vector<uint8_t> after = L.t;
    for (const MapGimmickArt& g : spec.gimmicks)
        for (int y = g.dstY / 16; y < g.dstY / 16 + g.h / 16; ++y)
            for (int x = g.dstX / 16; x < g.dstX / 16 + g.w / 16; ++x) {
                if (!L.In(x, y)) continue;
                uint8_t& t = after[size_t(y) * size_t(W) + size_t(x)];
                if (t == TER_WALL && g.w / 16 * (g.h / 16) <= 64)
                    t = RoadGround(spec.kind); // the gate's passage
                else if (TerrainBlocked(t) || t == TER_BUSH)
                    t = t == TER_WATER ? uint8_t(TER_BRIDGE) : FreeGround(spec.kind, spec.style);
            }

    // Base picture and foreground.
    const int stride = upperW;
    out.width = W * 16;
    out.height = H * 16;
    out.upperWidth = upperW;
    out.upperHeight = upperH;
    std::vector<uint8_t> pix(size_t(stride) * size_t(H) * 16, 0);
    out.upper.assign(size_t(upperW) * size_t(upperH), 0);
    std::vector<uint8_t> fg(size_t(W) * size_t(H), 0);
    uint32_t seed = uint32_t(spec.graphic) * 131u + 7u;
    PaintTerrain(L.t.data(), W, H, seed, pix.data(), stride, out.upper.data(), fg.data());
    for (const MapCellRect& d : spec.doors)
        for (int x = d.x; x < d.x + d.w; ++x)
            if (L.In(x, d.y - 1) && TerrainRaised(L.T(x, d.y - 1))) PaintDoor(pix.data(), stride, x, d.y - 1);
    out.base.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.base[size_t(y) * size_t(out.width)], &pix[size_t(y) * size_t(stride)],
                    size_t(out.width));

    out.atr.assign(size_t(W) * size_t(H), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            size_t i = size_t(y) * size_t(W) + size_t(x);
            uint8_t a = TerrainAtr(L.t[i]);
            // The foreground bits are merged only into cells whose attribute lacks bit 0x80.
            if (!(a & 0x80)) a |= fg[i];
            out.atr[i] = a;
        }

    // Gimmick pictures: the state after the event.
    for (const MapGimmickArt& g : spec.gimmicks) {
        // Takes one more cell on each side, so the piece is painted together with its
        // surroundings; the + 16 below skips that ring again.
        int cx0 = g.dstX / 16 - 1, cy0 = g.dstY / 16 - 1, cw = g.w / 16 + 2, ch = g.h / 16 + 2;
        std::vector<uint8_t> sub(size_t(cw) * size_t(ch));
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                // Past the map edge the nearest edge cell is repeated.
                int mx = std::clamp(cx0 + x, 0, W - 1), my = std::clamp(cy0 + y, 0, H - 1);
                sub[size_t(y) * size_t(cw) + size_t(x)] = after[size_t(my) * size_t(W) + size_t(mx)];
            }
        std::vector<uint8_t> subPix(size_t(cw) * 16 * size_t(ch) * 16);
        PaintTerrain(sub.data(), cw, ch, seed + uint32_t(g.frame) * 977u, subPix.data(), cw * 16, nullptr,
                     nullptr);
        int sy = g.srcY < 0 ? H * 16 : g.srcY;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                uint8_t c = subPix[size_t(y + 16) * size_t(cw) * 16 + size_t(x + 16)];
                if (spec.kind == MAPKIND_CASTLE && ((x * 7 + y * 3 + g.frame * 5) % 23) == 0)
                    c = uint8_t(146 + (x + y + g.frame) % 4); // glow of the altar
                // Index 0 is transparent in the upper layer and would let the closed state show
                // through.
                if (c == 0) c = 131;
                out.upper[size_t(sy + y) * size_t(upperW) + size_t(g.srcX + x)] = c;
            }
    }
    // Moved last, since painting and attributes still read it above.
    out.terrain = std::move(L.t);
    return out;
}
