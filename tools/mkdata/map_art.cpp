/*
 * Paints a grid of terrain codes as 16 x 16 pixel cells of palette indices. A first pass copies a
 * prebuilt ground tile into each cell and frays the borders between soft terrains; a second pass
 * draws raised blocks and tree canopies over that ground. Variation comes from a hash of
 * positions, cell variants and the seed, not from a running random state, so equal input gives an
 * equal picture. The palette and the tile bank are built on first use and only read afterwards.
 * Two optional outputs collect the pixels and cells that belong in front of units.
 */
#include "map_art.h"

#include <array>
#include <cstring>

namespace {

// Palette layout: ramps of shades per material, dark to light.
enum : int {
    // Each base is the previous base plus its number of shades, for example 1 + 12 = 13 for
    // P_DIRT. Changing a length moves all later bases and must be matched in kRamps and in the
    // counts passed to Noise.
    P_GRASS = 1,    // 12
    P_DIRT = 13,    // 12
    P_SAND = 25,    // 8
    P_WATER = 33,   // 12
    P_STONE = 45,   // 12
    P_WOOD = 57,    // 12
    P_CARPET = 69,  // 8
    P_CAVE = 77,    // 10
    P_LEAF = 87,    // 12
    P_ROOFR = 99,   // 10
    P_ROOFB = 109,  // 10
    P_FLOWER = 119, // 6 single colours
    P_OUTLINE = 125,
    P_SHADOW = 126,
    P_TRUNK = 127, // 4
    P_VOID = 131,
    P_PLASTER = 132, // 10
    P_GLASS = 142,   // 4
    P_GOLD = 146,    // 4
    P_SNOW = 150,    // 10
};

// Shade 0 is lo and sits at index base; shade count - 1 is hi.
struct Ramp {
    int base, count;
    uint32_t lo, hi;
};

constexpr Ramp kRamps[] = {
    {P_GRASS, 12, 0x2E5426, 0x98C862},   {P_DIRT, 12, 0x6A4C30, 0xD2B482},  {P_SAND, 8, 0xA89468, 0xEEDCA8},
    {P_WATER, 12, 0x1C3C78, 0x86C0E8},   {P_STONE, 12, 0x4A4A54, 0xC4C4CA}, {P_WOOD, 12, 0x5A3A20, 0xC8925A},
    {P_CARPET, 8, 0x641418, 0xC43C40},   {P_CAVE, 10, 0x3A3230, 0x8A7A68},  {P_LEAF, 12, 0x12301A, 0x5E9A48},
    {P_ROOFR, 10, 0x6E221E, 0xD65C46},   {P_ROOFB, 10, 0x22325E, 0x6A86C8}, {P_TRUNK, 4, 0x3C2614, 0x7A5232},
    {P_PLASTER, 10, 0x8A7A60, 0xEADAB6}, {P_GLASS, 4, 0x304C70, 0x9CC8E8},  {P_GOLD, 4, 0x8A6A18, 0xF0D060},
    {P_SNOW, 10, 0x9AA8BE, 0xF6F8FC},
};

// Blends channel by channel, with i from 0 to n - 1 so that both ends come out exact. Grass red
// runs from 46 to 152, so shade 6 of 12 is 46 + 106 * 6 / 11 = 103. The test on n avoids a
// division by zero for a ramp of one shade.
uint32_t Lerp(uint32_t a, uint32_t b, int i, int n) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        int ca = int((a >> s) & 0xFF), cb = int((b >> s) & 0xFF);
        int c = n > 1 ? ca + (cb - ca) * i / (n - 1) : ca;
        out |= uint32_t(c) << s;
    }
    return out;
}

struct Palette {
    uint32_t c[256];
    // Everything starts grey and the known entries are then overwritten, so the indices from 160
    // up, which no material uses, stay 0x808080.
    Palette() {
        for (auto& v : c)
            v = 0x808080;
        c[0] = 0x010101;
        for (const Ramp& r : kRamps)
            for (int i = 0; i < r.count; ++i)
                c[r.base + i] = Lerp(r.lo, r.hi, i, r.count);
        const uint32_t flowers[6] = {0xF0D040, 0xF4F4F0, 0xF08CB4, 0x9A6ADA, 0xD83A3A, 0xF09A3A};
        for (int i = 0; i < 6; ++i)
            c[P_FLOWER + i] = flowers[i];
        c[P_OUTLINE] = 0x140F0C;
        c[P_SHADOW] = 0x2A241E;
        c[P_VOID] = 0x06060A;
    }
};

const Palette& Pal() {
    static const Palette p;
    return p;
}

// Unsigned arithmetic wraps by definition, so the result is the same on every platform. The third
// argument separates uses: the same position with another constant gives an unrelated pattern.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t s) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ s * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

constexpr int kVariants = 8;
using Tile = std::array<uint8_t, 256>;

// Ground tiles by terrain and variant; bush and bridge pixels marked in the mask.
struct TileBank {
    // Indexed by terrain code, including codes without a ground picture of their own; those hold
    // plain void tiles.
    Tile tile[TER_COUNT][kVariants];
    // Filled only while the bush tile of the same variant is made, so mask and tile match pixel
    // for pixel.
    Tile fgMask[kVariants]; // bush pixels
    TileBank() {
        for (int t = 0; t < TER_COUNT; ++t)
            for (int v = 0; v < kVariants; ++v)
                Make(t, v);
    }
    void Noise(Tile& tl, int base, int count, int mid, int spread, int v, int t) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Offsetting by 16 * v and 16 * t gives each variant and terrain its own area of
                // the hash, so their noise does not repeat.
                uint32_t h = Hash(uint32_t(x + 16 * v), uint32_t(y + 16 * t), 7);
                // Gives -spread to +spread. With mid 6 and spread 1, grass uses shades 5 to 7,
                // which are indices 6 to 8; the clamp keeps the result inside the material's ramp.
                int d = int(h % uint32_t(2 * spread + 1)) - spread;
                tl[y * 16 + x] = uint8_t(base + Clamp(mid + d, 0, count - 1));
            }
    }
    void Make(int t, int v) {
        Tile& tl = tile[t][v];
        switch (t) {
        case TER_GRASS:
        case TER_FLOWER:
        case TER_BUSH:
        case TER_FOREST:
            // TER_GRASS is passed instead of t, so all four terrains share the same base for a
            // given variant and differ only in what is added below.
            Noise(tl, P_GRASS, 12, 6, 1, v, TER_GRASS);
            for (int k = 0; k < 6; ++k) {
                uint32_t h = Hash(uint32_t(v), uint32_t(k), 11);
                // y stops at 14 because the darker pixel goes into the row beneath.
                int x = int(h % 16), y = int((h >> 8) % 15);
                tl[y * 16 + x] = uint8_t(P_GRASS + 10);
                tl[(y + 1) * 16 + x] = uint8_t(P_GRASS + 3);
            }
            if (t == TER_FLOWER)
                for (int k = 0; k < 3; ++k) {
                    uint32_t h = Hash(uint32_t(v), uint32_t(k), 13);
                    // Both coordinates lie in 1 to 13, so the 2 x 2 blossom stays inside the tile.
                    int x = 1 + int(h % 13), y = 1 + int((h >> 8) % 13);
                    uint8_t c = uint8_t(P_FLOWER + (h >> 16) % 6);
                    tl[y * 16 + x] = c;
                    tl[y * 16 + x + 1] = c;
                    tl[(y + 1) * 16 + x] = c;
                    tl[(y + 1) * 16 + x + 1] = uint8_t(P_GRASS + 2);
                }
            if (t == TER_BUSH) {
                fgMask[v].fill(0);
                int cx = 7 + int(v % 3), cy = 8;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) {
                        // Stretching dy makes the bush wider than tall: it reaches 6 pixels
                        // sideways and 5 up or down. With cx at most 9 the right edge ends at
                        // column 15.
                        int dx = x - cx, dy = (y - cy) * 5 / 4;
                        int r2 = dx * dx + dy * dy;
                        if (r2 > 44) {
                            // A thin dark ring just outside the lower half gives the bush a ground
                            // shadow. It is not put into the mask, so it stays behind units.
                            if (r2 <= 60 && y > cy) tl[y * 16 + x] = uint8_t(P_GRASS + 2); // shadow
                            continue;
                        }
                        // The upper left is lit: the offset (-3, -3) gives 7 + 2 = 9, while (3, 3)
                        // gives 5, each plus 0 or 1 of noise. The rim is then set to a dark shade.
                        int shade = 7 - (dx + dy) / 3 + int(Hash(uint32_t(x), uint32_t(y), uint32_t(v)) % 2);
                        if (r2 > 34) shade = 1;
                        tl[y * 16 + x] = uint8_t(P_LEAF + Clamp(shade, 0, 11));
                        fgMask[v][y * 16 + x] = 1;
                    }
            }
            break;
        case TER_DIRT:
            Noise(tl, P_DIRT, 12, 6, 1, v, t);
            for (int k = 0; k < 3; ++k) {
                uint32_t h = Hash(uint32_t(v), uint32_t(k), 17);
                int x = int(h % 15), y = int((h >> 8) % 15);
                tl[y * 16 + x] = uint8_t(P_DIRT + 10);
                tl[y * 16 + x + 1] = uint8_t(P_DIRT + 2);
            }
            break;
        case TER_SAND:
            Noise(tl, P_SAND, 8, 5, 1, v, t);
            break;
        case TER_SNOW:
            Noise(tl, P_SNOW, 10, 7, 1, v, t);
            for (int k = 0; k < 3; ++k) {
                uint32_t h = Hash(uint32_t(v), uint32_t(k), 59);
                // Evaluates left to right as row * 16 + column, both 0 to 15.
                tl[(h >> 8) % 16 * 16 + h % 16] = uint8_t(P_SNOW + 3);
            }
            break;
        case TER_CAVE:
            Noise(tl, P_CAVE, 10, 4, 1, v, t);
            for (int k = 0; k < 2; ++k) {
                uint32_t h = Hash(uint32_t(v), uint32_t(k), 19);
                tl[(h >> 8) % 16 * 16 + h % 16] = uint8_t(P_CAVE + 1);
            }
            break;
        case TER_WATER:
            Noise(tl, P_WATER, 12, 5, 1, v, t);
            for (int k = 0; k < 2; ++k) {
                uint32_t h = Hash(uint32_t(v), uint32_t(k), 23);
                // x is at most 9, so the five-pixel glint ends at column 13 or earlier. Its two
                // end pixels are one shade darker.
                int x = int(h % 10), y = int((h >> 8) % 16);
                for (int i = 0; i < 5; ++i)
                    tl[y * 16 + x + i] = uint8_t(P_WATER + 10 - (i == 0 || i == 4));
            }
            break;
        case TER_STONE:
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Slabs are 8 x 8 and the lower row is shifted by 4, so its joints fall at x =
                    // 4 and 12 instead of 0 and 8.
                    int bx = (x + ((y / 8) & 1) * 4) % 8, by = y % 8;
                    // Hashes the slab number instead of the pixel, so a slab has one shade. A tile
                    // row touches up to three slab numbers, hence v * 3 to keep the variants
                    // apart.
                    uint32_t h = Hash(uint32_t((x + ((y / 8) & 1) * 4) / 8 + v * 3), uint32_t(y / 8), 29);
                    int shade = 6 + int(h % 3) - 1;
                    // Joints are dark, and the pixel row and column just inside them are lighter,
                    // which reads as a bevelled edge.
                    if (bx == 0 || by == 0)
                        shade = 3;
                    else if (bx == 1 || by == 1)
                        shade += 2;
                    tl[y * 16 + x] = uint8_t(P_STONE + Clamp(shade, 0, 11));
                }
            break;
        case TER_WOOD:
        case TER_BRIDGE:
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    int plank = y / 4;
                    // The end joint moves 5 pixels per plank: variant 0 has them at columns 0, 5,
                    // 10 and 15, variant 1 at 3, 8, 13 and 2.
                    int joint = (plank * 5 + v * 3) % 16;
                    uint32_t h = Hash(uint32_t(x), uint32_t(y), uint32_t(v + 31));
                    int shade = 6 + int(h % 2) + (plank & 1);
                    if (y % 4 == 3 || x == joint) shade = 2;
                    tl[y * 16 + x] = uint8_t(P_WOOD + Clamp(shade, 0, 11));
                }
            if (t == TER_BRIDGE)
                for (int y = 0; y < 16; ++y) {
                    tl[y * 16] = uint8_t(P_OUTLINE);
                    tl[y * 16 + 15] = uint8_t(P_OUTLINE);
                }
            break;
        case TER_CARPET:
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    int shade = 4 + int(Hash(uint32_t(x), uint32_t(y), uint32_t(v + 37)) % 2);
                    // Two sets of diagonals cross in a diamond lattice. Their spacing of 8 divides
                    // the tile size of 16, so the lines carry on from cell to cell.
                    if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) shade = 6;
                    tl[y * 16 + x] = uint8_t(P_CARPET + shade);
                }
            break;
        default:
            // Raised terrains land here too; Painter::Raised later covers their cells completely.
            tl.fill(uint8_t(P_VOID));
            break;
        }
    }
};

const TileBank& Bank() {
    static const TileBank b;
    return b;
}

// Soft-edge priority among ground terrains; -1 keeps a hard edge.
int BlendPrio(int t) {
    // The higher value spreads over the lower, so grass frays into dirt and dirt into water, while
    // snow spreads over all of them. Floors and raised blocks neither spread nor get frayed.
    switch (t) {
    case TER_WATER:
        return 0;
    case TER_CAVE:
        return 1;
    case TER_SAND:
        return 2;
    case TER_SNOW:
        return 5;
    case TER_DIRT:
        return 3;
    case TER_GRASS:
    case TER_FLOWER:
    case TER_BUSH:
    case TER_FOREST:
        return 4;
    default:
        return -1;
    }
}

// Treats the grass-based terrains as one, so no fringe appears between, say, grass and a bush.
int GroundOf(int t) {
    return (t == TER_BUSH || t == TER_FOREST || t == TER_FLOWER) ? TER_GRASS : t;
}

// Borrows the caller's buffers for a single PaintTerrain call. pix and upper are pixel buffers
// that share stride, whereas fg has one byte per cell with cx cells per row. upper and fg may be
// null and are tested before use.
struct Painter {
    const uint8_t* ter;
    int cx, cy;
    uint32_t seed;
    uint8_t* pix;
    int stride;
    uint8_t* upper;
    uint8_t* fg;

    // Returns -1 outside the grid, so callers must test for a negative value before using it as a
    // terrain code.
    int At(int x, int y) const {
        if (x < 0 || y < 0 || x >= cx || y >= cy) return -1;
        return ter[y * cx + x];
    }
    uint8_t* Px(int x, int y) const { return pix + size_t(y) * size_t(stride) + size_t(x); }
    void Put(int x, int y, int px, int py, int c) const { *Px(x * 16 + px, y * 16 + py) = uint8_t(c); }
    // Depends only on cell and seed, so a later call for the same cell picks the same variant;
    // Ground relies on this to pair a bush tile with its mask.
    int Var(int x, int y) const { return int(Hash(uint32_t(x), uint32_t(y), seed) % kVariants); }

    void Ground(int x, int y) const {
        int t = ter[y * cx + x];
        // Raised cells have no ground tile of their own and get void as a base until the second
        // pass paints them.
        int g = TerrainRaised(t) || t == TER_VOID ? TER_VOID : t;
        if (t == TER_FOREST) g = TER_GRASS;
        const Tile& tl = Bank().tile[g][Var(x, y)];
        for (int py = 0; py < 16; ++py)
            std::memcpy(Px(x * 16, y * 16 + py), &tl[py * 16], 16);
        if (t == TER_BUSH) {
            const Tile& m = Bank().fgMask[Var(x, y)];
            // The bush pixels go into the upper layer as well as the picture, and the cell is
            // marked 2, as cover.
            if (upper)
                for (int py = 0; py < 16; ++py)
                    for (int px = 0; px < 16; ++px)
                        if (m[py * 16 + px])
                            upper[size_t(y * 16 + py) * size_t(stride) + size_t(x * 16 + px)] =
                                tl[py * 16 + px];
            if (fg) fg[y * cx + x] = 2;
        }
        // Soft edges: a neighbour of higher priority frays into this cell.
        int pr = BlendPrio(GroundOf(t));
        if (pr < 0 || TerrainRaised(t)) return;
        // Order of sides is up, left, down, right; the px and py choices below depend on it.
        static const int dxs[4] = {0, -1, 0, 1}, dys[4] = {-1, 0, 1, 0};
        for (int s = 0; s < 4; ++s) {
            int n = At(x + dxs[s], y + dys[s]);
            if (n < 0) continue;
            int ng = GroundOf(n);
            int npr = BlendPrio(ng);
            // Only the lower-priority cell is changed, so a border is frayed on one side and this
            // cell never writes into its neighbour.
            if (npr <= pr || ng == GroundOf(t)) continue;
            const Tile& nt = Bank().tile[ng][Var(x + 1, y)];
            for (int d = 0; d < 4; ++d) {
                // Chance out of 256 that a pixel takes the neighbour's colour, by distance d from
                // the border: 230, 165, 100 and 35, so the fringe thins out within four pixels.
                int limit = 230 - d * 65;
                for (int k = 0; k < 16; ++k) {
                    // d counts inwards from the shared border and k runs along it. For the right
                    // side, s = 3, d = 0 is column 15.
                    int px = s == 1 ? d : s == 3 ? 15 - d : k;
                    int py = s == 0 ? d : s == 2 ? 15 - d : k;
                    if (int(Hash(uint32_t(x * 16 + px), uint32_t(y * 16 + py), seed + 3) & 0xFF) < limit)
                        Put(x, y, px, py, nt[py * 16 + px]);
                }
            }
        }
    }

    // Raised blocks: lighter top surface, a front face on the lowest row, dark outline.
    void Raised(int x, int y) const {
        int t = ter[y * cx + x];
        // Raised blocks of different kinds join without an outline between them, such as wall and
        // rock. Tables and pillars join only their own kind, so they stand out against a wall.
        auto same = [&](int nx, int ny) {
            int n = At(nx, ny);
            return n == t || (n >= 0 && TerrainRaised(n) && TerrainRaised(t) && t != TER_TABLE &&
                              n != TER_TABLE && t != TER_PILLAR && n != TER_PILLAR);
        };
        // Cells outside the grid count as joined, so a block at the picture's edge looks as if it
        // continued instead of ending in an outline.
        bool up = same(x, y - 1) || At(x, y - 1) < 0, down = same(x, y + 1) || At(x, y + 1) < 0;
        bool left = same(x - 1, y) || At(x - 1, y) < 0, right = same(x + 1, y) || At(x + 1, y) < 0;
        // One value for the whole cell, so choices such as door or window are the same for all its
        // pixels.
        uint32_t hv = Hash(uint32_t(x), uint32_t(y), seed + 5);
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) {
                uint32_t h = Hash(uint32_t(x * 16 + px), uint32_t(y * 16 + py), seed + 9);
                int n = int(h % 2);
                int c = P_VOID;
                // Only a block with nothing joined below shows a front, in rows 6 to 15. In a wall
                // three cells high, just the bottom cell has one.
                bool face = !down && py >= 6;
                switch (t) {
                case TER_WALL:
                case TER_PILLAR: {
                    if (face) {
                        // Front bricks are 4 rows high with every second course shifted by half a
                        // brick. The top below uses larger slabs, 16 wide and 8 high.
                        int bx = (px + ((py / 4) & 1) * 4) % 8;
                        c = P_STONE + ((py % 4 == 1 || bx == 0) ? 2 : 5 + n);
                    } else {
                        int bx = (px + ((py / 8) & 1) * 8) % 16;
                        c = P_STONE + ((py % 8 == 0 || bx == 0) ? 0 : 2 + n);
                    }
                    break;
                }
                case TER_ROCK:
                    // The top gets light and dark specks plus crack lines, whose columns and rows
                    // are shifted by hv from cell to cell. Skipping pixels where h % 3 is 0 breaks
                    // the lines up.
                    c = face
                            ? P_CAVE + 2 + n + ((px * 3 + py) % 7 == 0 ? -1 : 0)
                            : P_CAVE + 6 + n + int(h % 5 == 0) - int(h % 7 == 0) * 3 -
                                  2 * int(((px + 3 * int(hv % 5)) % 11 == 0 || (py + int(hv % 7)) % 9 == 0) &&
                                          h % 3 != 0);
                    break;
                case TER_ROOF_R:
                case TER_ROOF_B: {
                    int base = t == TER_ROOF_R ? P_ROOFR : P_ROOFB;
                    if (face) {
                        c = P_PLASTER + 6 + n;
                        // hv % 4 == 0 gives a door down to the ground, and the other three values
                        // give a window in rows 8 to 12, so a front cell has one or the other.
                        bool door = (hv % 4) == 0 && px >= 4 && px <= 11 && py >= 8;
                        bool win = !door && (hv % 4) != 0 && px >= 4 && px <= 11 && py >= 8 && py <= 12;
                        if (door)
                            c = (px == 4 || px == 11 || py == 8) ? P_OUTLINE : P_WOOD + 3 + (px == 9);
                        else if (win)
                            c = (px == 4 || px == 11 || py == 8 || py == 12) ? P_WOOD + 2
                                                                             : P_GLASS + 1 + (px < 7);
                    } else {
                        // Adding y * 16 keeps the six-pixel tile courses running across cells,
                        // since 16 is not a multiple of 6.
                        int row = (py + y * 16) % 6;
                        c = base + (row == 0 ? 2 : row < 3 ? 6 + n : 4 + n);
                    }
                    break;
                }
                case TER_TABLE:
                    c = face ? P_WOOD + 2 + (py > 13 ? -1 : 0) : P_WOOD + 8 + n;
                    break;
                default:
                    c = P_VOID;
                    break;
                }
                // From here on edges replace the material colour, and the later line wins where
                // they meet. At column 0 of row 6, for example, the shadow below replaces the side
                // outline.
                if (!up && py < 3 && t != TER_VOID)
                    c = py == 0 ? P_OUTLINE : (t == TER_WALL || t == TER_PILLAR) ? P_STONE + 10 : c + 2;
                if (!left && px == 0) c = P_OUTLINE;
                if (!right && px == 15) c = P_OUTLINE;
                if (!down && py == 15) c = P_OUTLINE;
                if (!down && py == 6 && t != TER_TABLE) c = P_SHADOW;
                Put(x, y, px, py, c);
            }
    }

    // Tree canopy; trunks on its lowest row; the top row overhangs into the cell above.
    void Forest(int x, int y) const {
        // Outside the grid counts as forest, so no ragged top or row of trunks appears at the
        // picture's edge.
        bool up = At(x, y - 1) == TER_FOREST || At(x, y - 1) < 0;
        bool down = At(x, y + 1) == TER_FOREST || At(x, y + 1) < 0;
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) {
                int gx = x * 16 + px, gy = y * 16 + py;
                // Overlapping round crowns on a 12-pixel lattice.
                int best = 1000, shade = 0;
                // Tests the four lattice points around the pixel and keeps the nearest crown
                // centre. For gx = 30 the columns are 24 and 36; the hash moves each centre by up
                // to 2 pixels. Lattice and hash use picture coordinates, so crowns run across cell
                // borders unbroken.
                for (int k = 0; k < 4; ++k) {
                    int lx = (gx / 12 + (k & 1)) * 12, ly = (gy / 12 + (k >> 1)) * 12;
                    uint32_t h = Hash(uint32_t(lx), uint32_t(ly), seed + 41);
                    int ox = lx + int(h % 5) - 2, oy = ly + int((h >> 4) % 5) - 2;
                    int dx = gx - ox, dy = gy - oy, d = dx * dx + dy * dy;
                    if (d < best) {
                        best = d;
                        shade = 6 - (dx + dy) / 3;
                    }
                }
                int c = P_LEAF + Clamp(shade + int(Hash(uint32_t(gx), uint32_t(gy), 43) % 2), 0, 11);
                // Pixels more than 8 from the nearest centre form the dark gaps between crowns.
                if (best > 64) c = P_LEAF + 1;
                // In the lowest forest cell rows 11 to 15 show trunks, two pixels wide at columns
                // 3 to 4 and 11 to 12.
                if (!down && py >= 11) {
                    bool trunk = (px % 8 == 3 || px % 8 == 4);
                    c = trunk ? P_TRUNK + 1 + (px % 8 == 4) : (py >= 13 ? P_GRASS + 3 : P_LEAF + 1);
                    if (py == 15 && !trunk) c = P_GRASS + 4;
                }
                if (!up && py < 2) {
                    // Dividing gx by 6 gives six neighbouring pixels the same hash, so the edge
                    // breaks up in clumps instead of single pixels.
                    uint32_t h = Hash(uint32_t(gx / 6), uint32_t(y), seed + 47);
                    if ((h & 1) || py == 0) continue; // ragged crown top, ground shows through
                }
                Put(x, y, px, py, c);
            }
        // Overhang: the lower part of the cell above shows crown tops, drawn over units too.
        int above = At(x, y - 1);
        // Only walkable cells get an overhang. The second pass paints nothing else in such cells,
        // so these pixels are not overwritten later.
        if (!up && above >= 0 && !TerrainBlocked(above)) {
            for (int py = 10; py < 16; ++py)
                for (int px = 0; px < 16; ++px) {
                    int gx = x * 16 + px;
                    // The height is 3 to 6 pixels, which is why the loop starts at row 10: a bump
                    // of 6 fills rows 10 to 15, a bump of 3 rows 13 to 15.
                    int bump = 3 + int(Hash(uint32_t(gx / 6), uint32_t(y), seed + 47) % 4);
                    if (16 - py > bump) continue;
                    int c =
                        P_LEAF + Clamp(7 - (16 - py) + int(Hash(uint32_t(gx), uint32_t(py), 53) % 2), 0, 11);
                    Put(x, y - 1, px, py, c);
                    if (upper) upper[size_t((y - 1) * 16 + py) * size_t(stride) + size_t(gx)] = uint8_t(c);
                }
            // Marks the cell as foreground only if it is still 0, so a bush above keeps its value
            // of 2.
            if (fg && fg[(y - 1) * cx + x] == 0) fg[(y - 1) * cx + x] = 1;
        }
    }
};

} // namespace

// Includes everything raised, so a new raised terrain also blocks without a change here.
bool TerrainBlocked(int t) {
    return t == TER_WATER || t == TER_FOREST || t == TER_VOID || TerrainRaised(t);
}

bool TerrainRaised(int t) {
    return t == TER_WALL || t == TER_ROCK || t == TER_ROOF_R || t == TER_ROOF_B || t == TER_TABLE ||
           t == TER_PILLAR;
}

// Bit 7 is the blocked bit and the field from bit 4 up concerns arrows. Bush gives 0x62, forest
// 0xD0, and walls, roofs, rock, pillars and void 0xF0.
uint8_t TerrainAtr(int t) {
    switch (t) {
    case TER_BUSH:
        return 0x02 | (6 << 4); // cover; stops an arrow now and then
    case TER_FOREST:
        return 0x80 | (5 << 4);
    case TER_WATER:
        return 0x80;
    // Listed separately because a table counts as raised; the default branch would give it 0xF0
    // instead of an arrow field of 0.
    case TER_TABLE:
        return 0x80;
    default:
        return TerrainBlocked(t) ? uint8_t(0x80 | (7 << 4)) : 0;
    }
}

const uint32_t* MapPalette() {
    // Points into a static object, so it stays valid until the program ends and must not be freed.
    return Pal().c;
}

void PaintTerrain(const uint8_t* ter, int cellsX, int cellsY, uint32_t seed, uint8_t* pix, int stride,
                  uint8_t* upper, uint8_t* fg) {
    // pix is filled completely, but upper and fg are written only where there is foreground. The
    // caller has to clear both first, or old values remain and the test for 0 in Forest fails to
    // mark cells.
    Painter p{ter, cellsX, cellsY, seed, pix, stride, upper, fg};
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x)
            p.Ground(x, y);
    // Must follow the ground pass, since canopies leave some pixels unpainted and rely on the
    // grass already being there.
    for (int y = 0; y < cellsY; ++y)
        for (int x = 0; x < cellsX; ++x) {
            int t = ter[y * cellsX + x];
            if (TerrainRaised(t))
                p.Raised(x, y);
            else if (t == TER_FOREST)
                p.Forest(x, y);
        }
}

// Covers columns 1 to 14 and rows 4 to 15 and leaves the other pixels alone. Call it after
// PaintTerrain, which would paint over the door. The cell is not checked against the picture size.
void PaintDoor(uint8_t* pix, int stride, int x, int y) {
    for (int py = 4; py < 16; ++py)
        for (int px = 1; px < 15; ++px) {
            bool frame = px == 1 || px == 14 || py == 4;
            // Every fourth column is a dark board seam at P_WOOD + 1, and the single pixel at (11,
            // 10) becomes a bright knob at P_WOOD + 9.
            int c = frame ? P_OUTLINE : P_WOOD + 3 + (px % 4 == 0 ? -2 : 0) + (py == 10 && px == 11 ? 6 : 0);
            pix[size_t(y * 16 + py) * size_t(stride) + size_t(x * 16 + px)] = uint8_t(c);
        }
}
