// Consistency check of the world tables and the attribute grids of their maps.
#include "game/world_check.h"
#include "game/world_residents.h"

#include <cstdio>

// Gathers faults in the world tables as text lines, first by comparing the tables with each other
// and then by walking the attribute grids. World_Check reads them through a WorldView, finds a
// map's size through its graphic, and lets World_MapRects list the places a team has to be able to
// stand on. CheckGrid floods a grid from the first free arrival in that list and reports the
// rectangles the flood does not touch. The grid pass comes last and passes over missing graphics
// and short grids, which the table rules have reported by then. World_KeyRects hands out the same
// rectangles by graphic number.
static const int StoryOverrides[][2] = {{4, 153}, {33, 170}, {46, 171}, {50, 200}, {51, 201}, {-1, -1}};
// Neighbours in this list form the legs the check tries one by one: 60 to 14, 14 to 47, and so on
// up to 141 to 145.
static const int StoryPath[] = {60, 14, 47, 51, 52, 59, 140, 141, 145, -1};
// Entry r is the map of record r in GroupSpawnTable, so the two must keep the same order. A map
// with several records is repeated, as 26 is twice and 135 three times. An entry left out would
// shift the later ones and fill the end with 0, which is itself a map number.
static const int SpawnMaps[GROUP_SPAWN_ROWS] = {
    1,  3,   4,   5,  6,  7,  75, 12, 9,  10, 15, 16, 17, 18,  19, 21, 23, 26,  26, 27, 28,  29,  30, 31,
    36, 109, 144, 38, 40, 41, 43, 44, 45, 57, 58, 48, 49, 129, 50, 51, 56, 152, 54, 53, 135, 135, 135};

// The view holds pointers into static tables and owns nothing, so it can be returned and copied
// freely. A caller may swap single members before passing it to World_Check.
WorldView World_DefaultView() {
    WorldView v{};
    v.graphics = WorldGraphicTable;
    v.graphicCount = WorldGraphicCount;
    v.maps = WorldMapList;
    v.mapCount = WorldMapCount;
    v.mapGraphic = MapGraphicTable;
    v.overrides = StoryOverrides;
    v.placeLinks = PlaceLinkTable;
    v.mapLinks = MapLinkTable;
    v.entryPoints = EntryPointTable;
    v.scenario = MapScenarioTable;
    v.scenarioCount = SCENARIO_MAPS;
    v.spawns = GroupSpawnTable;
    v.spawnMaps = SpawnMaps;
    v.spawnCount = GROUP_SPAWN_ROWS;
    v.startMap = 60;
    v.storyPath = StoryPath;
    return v;
}

const WorldGraphic* World_FindGraphic(int graphic) {
    for (int i = 0; i < WorldGraphicCount; i++) {
        if (WorldGraphicTable[i].graphic == graphic) return &WorldGraphicTable[i];
    }
    return nullptr;
}

// A map without a row is drawn with the graphic of its own number, so the table needs rows for the
// exceptions alone. With two rows for one map the first wins.
static int GraphicOf(const WorldView& v, int m) {
    for (int i = 0; v.mapGraphic[i][0] >= 0; i++) {
        if (v.mapGraphic[i][0] == m) return v.mapGraphic[i][1];
    }
    return m;
}

// Gives the graphic without story overrides; those are a separate list that World_KeyRects and
// World_Check go through themselves.
int World_BaseGraphic(int map) {
    return GraphicOf(World_DefaultView(), map);
}

static const WorldGraphic* FindIn(const WorldView& v, int g) {
    for (int i = 0; i < v.graphicCount; i++) {
        if (v.graphics[i].graphic == g) return &v.graphics[i];
    }
    return nullptr;
}

static bool IsWorldMap(const WorldView& v, int m) {
    for (int i = 0; i < v.mapCount; i++) {
        if (v.maps[i] == m) return true;
    }
    return false;
}

// On failure w and h stay unset, so callers must test the result before they use them. It fails
// when the map's graphic has no row in the graphic table.
static bool MapSize(const WorldView& v, int m, int* w, int* h) {
    const WorldGraphic* g = FindIn(v, GraphicOf(v, m));
    if (!g) return false;
    *w = g->cellsW;
    *h = g->cellsH;
    return true;
}

// The bounds test lets callers pass map numbers beyond the scenario table. A non-null entry may
// still have null lists, which ForRows and RowCount accept.
static const MapScenarioEntry* ScenarioOf(const WorldView& v, int m) {
    return (m >= 0 && m < v.scenarioCount) ? &v.scenario[m] : nullptr;
}

// Calls fn for each row of a table of n-int rows ended by a negative int.
template <typename Fn> static void ForRows(const int* t, int n, int maxRows, Fn fn) {
    if (!t) return;
    for (int r = 0; r < maxRows; r++) {
        const int* row = t + r * n;
        for (int i = 0; i < n; i++) {
            if (row[i] < 0) return;
        }
        fn(row);
    }
}

// Rows before the terminator, counted up to limit + 1 (every table ends with a negative int).
static int RowCount(const int* t, int n, int limit) {
    if (!t) return 0;
    for (int i = 0; i <= limit * n; i++) {
        if (t[i] < 0) return i / n;
    }
    return limit + 1;
}

// Arrival cell of a link code on a map of size w x h.
static void ArrivalOf(const WorldView& v, int code, int w, int h, int* x, int* y) {
    if (code == 1) {
        *x = w / 2;
        *y = h - 6;
    } else if (code == 2) {
        *x = w / 2;
        *y = 6;
    } else if (code >= 3 && code < ENTRY_CODES) {
        *x = v.entryPoints[code][0];
        *y = v.entryPoints[code][1];
    } else {
        *x = w / 2;
        *y = h / 2;
    }
}

// Appends the cells that are fixed here by map number and not taken from a table. Areas larger
// than one cell pass the grid check as soon as one of their cells is reached, so a place that must
// be tested by itself needs its own entry, as on map 145. The return value tells whether the map
// has such cells.
static bool HasStoryCells(int m, std::vector<WorldRect>* out) {
    auto add = [&](int x, int y, int w, int h) { out->push_back({m, WRECT_STORY, x, y, w, h}); };
    switch (m) {
    case 47:
        add(40, 6, 42, 26);
        return true;
    case 46:
        add(5, 44, 56, 37);
        return true;
    case 145:
        add(17, 4, 1, 1);
        add(6, 5, 25, 1);
        add(17, 10, 5, 2);
        return true;
    case 9:
        add(20, 6, 1, 1);
        return true;
    case 29:
    case 45:
        add(32, 27, 1, 1);
        return true;
    case 53:
        add(63, 142, 1, 1);
        return true;
    case 60:
        add(22, 17, 1, 1);
        return true;
    case 23:
        // The event bands of flags 1932 and 1933.
        add(49, 122, 1, 1);
        add(13, 122, 1, 1);
        return true;
    default:
        return false;
    }
}

// Appends to out without clearing it, and adds nothing when the map has no size. Arrivals have to
// come first and the centre last among them, because CheckGrid starts its flood at the first
// arrival with room for a body.
void World_MapRects(const WorldView& v, int m, std::vector<WorldRect>* out) {
    int w, h;
    if (!MapSize(v, m, &w, &h)) return;
    auto add = [&](int kind, int x, int y, int rw, int rh) { out->push_back({m, kind, x, y, rw, rh}); };
    // Arrivals: by place links, map links and exit rows of every map.
    for (int p = 0; p < PLACE_COUNT; p++) {
        for (int k = 0; k < 4; k++) {
            const uint8_t* l = v.placeLinks[p] + k * 2;
            // A place has four (map, code) byte pairs, and code 0 marks a pair that is not in use.
            // The map byte cannot tell this, since 0 is a map number.
            if (l[1] && l[0] == m) {
                int x, y;
                ArrivalOf(v, l[1], w, h, &x, &y);
                add(WRECT_ARRIVAL, x, y, 1, 1);
            }
        }
    }
    for (int r = 0; r < MAPLINK_ROWS; r++) {
        const int* l = v.mapLinks[r];
        // Values 1 and 3 of a map link row are the arrival cell on the target map in value 0; both
        // zero means there is no link.
        if (l[0] == m && (l[1] || l[3])) add(WRECT_ARRIVAL, l[1], l[3], 1, 1);
    }
    for (int s = 0; s < v.scenarioCount; s++) {
        ForRows(v.scenario[s].exits, 8, MAP_EXIT_ROWS, [&](const int* e) {
            if (e[4] != m) return;
            int x = e[6], y = e[7];
            // Up to code 2 the cell is worked out from the size of this map, the target; higher
            // codes keep the cell written in the exit row itself.
            if (e[5] <= 2) ArrivalOf(v, e[5], w, h, &x, &y);
            add(WRECT_ARRIVAL, x, y, 1, 1);
        });
    }
    add(WRECT_ARRIVAL, w / 2, h / 2, 1, 1);
    // Edges the map is left by.
    if (m < PLACE_COUNT) {
        const uint8_t* l = v.placeLinks[m];
        // The first two links belong to the top edge and the last two to the bottom one. The strip
        // is six cells wide around the middle: on a map 64 wide it covers x 29 to 34.
        if (l[1] || l[3]) add(WRECT_EDGE_TOP, w / 2 - 3, 0, 6, 1);
        // The strip lies in row h - 2 because a body is two cells high; from row h - 1 it would
        // stick out of the map and BodyFree would refuse it.
        if (l[5] || l[7]) add(WRECT_EDGE_BOTTOM, w / 2 - 3, h - 2, 6, 1);
    } else if (m - MAPLINK_FIRST < MAPLINK_ROWS) {
        const int* l = v.mapLinks[m - MAPLINK_FIRST];
        if (l[1] || l[3]) add(WRECT_EDGE_BOTTOM, w / 2 - 3, h - 2, 6, 1);
    }
    if (const MapScenarioEntry* e = ScenarioOf(v, m)) {
        ForRows(e->exits, 8, MAP_EXIT_ROWS, [&](const int* r) { add(WRECT_EXIT, r[0], r[1], r[2], r[3]); });
        for (const int* t : {e->events, e->eventsPrologue}) {
            ForRows(t, 6, MAP_EVENT_ROWS, [&](const int* r) { add(WRECT_ZONE, r[0], r[1], r[2], r[3]); });
        }
        for (const int* t : {e->items, e->itemsPrologue}) {
            ForRows(t, 4, MAP_ITEM_SPOTS, [&](const int* r) { add(WRECT_SPOT, r[0], r[1], 1, 1); });
        }
        if (e->startCells) {
            for (int i = 0; i < 20; i++)
                add(WRECT_START, e->startCells[i][0], e->startCells[i][1], 1, 1);
        }
    }
    for (int r = 0; r < v.spawnCount; r++) {
        const GroupSpawnRecord& s = v.spawns[r];
        // An area with x1 = x0 + 1 and y1 = y0 + 1 holds a single cell, so that cell has to be
        // usable. Larger areas are drawn at random and give no fixed cell, and records with flag 4
        // use the start cells instead.
        if (v.spawnMaps[r] == m && !(s.flags & 4) && s.area1[2] == s.area1[0] + 1 &&
            s.area1[3] == s.area1[1] + 1)
            add(WRECT_SPAWN, s.area1[0], s.area1[1], 1, 1);
    }
    HasStoryCells(m, out);
    // Residents stand on their cells as the tables give them.
    for (const MapResidentEntry* e = MapResidentTables; e->map >= 0; ++e) {
        if (e->map != m || !e->table) continue;
        // Value 1 of a resident table is its row count, and rows of six values start at index 3,
        // with the cell in values 4 and 5. Rows whose cell adds up to 3 or less, such as (0, 0),
        // are passed over.
        for (int r = 0; r < e->table[1] && r < RESIDENT_ROWS_MAX; ++r) {
            const int* row = e->table + 3 + r * 6;
            if (row[4] + row[5] > 3) add(WRECT_STORY, row[4], row[5], 1, 1);
        }
    }
}

// Returns the full number of rectangles even if out holds fewer, so a result above max tells the
// caller that the list was cut. Maps drawn with the graphic by default and maps that take it
// through an override are both included.
int World_KeyRects(int graphic, WorldRect* out, int max) {
    WorldView v = World_DefaultView();
    std::vector<WorldRect> all;
    for (int i = 0; i < v.mapCount; i++) {
        int m = v.maps[i];
        bool drawn = GraphicOf(v, m) == graphic;
        for (int j = 0; v.overrides[j][0] >= 0; j++) {
            if (v.overrides[j][0] == m && v.overrides[j][1] == graphic) drawn = true;
        }
        if (drawn) World_MapRects(v, m, &all);
    }
    for (int i = 0; i < static_cast<int>(all.size()) && i < max; i++)
        out[i] = all[i];
    return static_cast<int>(all.size());
}

namespace {

struct Faults {
    std::vector<std::string>* out;
    // The arguments are all int, so fmt may use %d alone; texts such as the rectangle names are
    // appended to the last line afterwards. Lines are cut at 199 characters.
    void add(const char* fmt, int a = 0, int b = 0, int c = 0, int d = 0) {
        char buf[200];
        std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
        out->push_back(buf);
    }
};

// Indexed by WorldRect::kind, so the order has to follow the WRECT_ constants.
const char* const RectNames[] = {"arrival",  "start cell",  "item spot",  "exit",      "event zone",
                                 "top edge", "bottom edge", "spawn cell", "story cell"};

// A position means the top left cell of a 2 x 2 body, and bit 0x80 in any of its four cells blocks
// it. The bounds come first so that the grid is not read outside: with w = 64, x = 62 is the last
// column accepted.
bool BodyFree(const uint8_t* g, int w, int h, int x, int y) {
    if (x < 0 || y < 0 || x + 1 >= w || y + 1 >= h) return false;
    for (int dy = 0; dy < 2; dy++) {
        for (int dx = 0; dx < 2; dx++) {
            if (g[(y + dy) * w + x + dx] & 0x80) return false;
        }
    }
    return true;
}

bool InsideMap(const WorldRect& r, int w, int h) {
    return r.x >= 0 && r.y >= 0 && r.w >= 1 && r.h >= 1 && r.x + r.w <= w && r.y + r.h <= h;
}

// The grid rules for one map drawn with one graphic.
void CheckGrid(const WorldView& v, int m, int graphic, const uint8_t* g, int w, int h, Faults& f) {
    std::vector<WorldRect> rects;
    World_MapRects(v, m, &rects);
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    std::vector<int> stack;
    for (const WorldRect& r : rects) {
        if (r.kind == WRECT_ARRIVAL && BodyFree(g, w, h, r.x, r.y)) {
            stack.push_back(r.y * w + r.x);
            seen[r.y * w + r.x] = 1;
            break;
        }
    }
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        // Cells are packed as y * w + x: with w = 64 cell 133 unpacks to (5, 2).
        int x = c % w, y = c / w;
        const int nx[4] = {x, x - 1, x, x + 1}, ny[4] = {y - 1, y, y + 1, y};
        for (int k = 0; k < 4; k++) {
            // BodyFree has to be asked first, since it keeps the index into seen within the map.
            // Marking a cell when it is pushed, not when it is popped, puts it on the stack once
            // at most.
            if (BodyFree(g, w, h, nx[k], ny[k]) && !seen[ny[k] * w + nx[k]]) {
                seen[ny[k] * w + nx[k]] = 1;
                stack.push_back(ny[k] * w + nx[k]);
            }
        }
    }
    for (const WorldRect& r : rects) {
        if (!InsideMap(r, w, h)) continue; // reported by the table rules
        bool free = false, reached = false;
        // One reached cell is enough for the whole rectangle. If none is reached, free tells a
        // rectangle that is walled up from one that has room but lies cut off.
        for (int y = r.y; y < r.y + r.h && !reached; y++) {
            for (int x = r.x; x < r.x + r.w && !reached; x++) {
                if (BodyFree(g, w, h, x, y)) {
                    free = true;
                    reached = seen[y * w + x] != 0;
                }
            }
        }
        if (!free) {
            f.add("map %d (graphic %d): blocked at (%d, %d): ", m, graphic, r.x, r.y);
            f.out->back() += RectNames[r.kind];
        } else if (!reached) {
            f.add("map %d (graphic %d): not reachable at (%d, %d): ", m, graphic, r.x, r.y);
            f.out->back() += RectNames[r.kind];
        }
    }
}

} // namespace

// Faults are appended, so lines already in the vector stay. The rules do not stop at the first
// fault; a lookup that fails skips the tests that would depend on it.
void World_Check(const WorldView& v, WorldGridFn grid, void* ctx, std::vector<std::string>* faults) {
    Faults f{faults};
    // Sizes and pictures.
    for (int i = 0; i < v.graphicCount; i++) {
        const WorldGraphic& g = v.graphics[i];
        if (g.cellsW < 1 || g.cellsH < 1 || g.cellsW * g.cellsH > 0x10380)
            f.add("graphic %d: size %d x %d does not fit the grid", g.graphic, g.cellsW, g.cellsH);
        if (!grid) continue;
        int size = 0;
        // Rows below the map hold the attribute blocks of its gimmicks.
        if (grid(g.graphic, &size, ctx) &&
            (size < g.cellsW * g.cellsH || size % g.cellsW != 0 || size > 0x10380))
            f.add("graphic %d: grid of %d bytes, the table says %d x %d", g.graphic, size, g.cellsW,
                  g.cellsH);
    }
    for (int i = 0; i < v.mapCount; i++) {
        int m = v.maps[i];
        if (!FindIn(v, GraphicOf(v, m)))
            f.add("map %d: graphic %d is not in the graphic table", m, GraphicOf(v, m));
    }
    for (int j = 0; v.overrides[j][0] >= 0; j++) {
        if (!FindIn(v, v.overrides[j][1]))
            f.add("map %d: override graphic %d missing", v.overrides[j][0], v.overrides[j][1]);
    }
    // Link targets.
    for (int p = 0; p < PLACE_COUNT; p++) {
        if (!IsWorldMap(v, p)) continue;
        for (int k = 0; k < 4; k++) {
            const uint8_t* l = v.placeLinks[p] + k * 2;
            if (!l[1]) continue;
            int w, h;
            if (l[1] >= ENTRY_CODES)
                f.add("place %d link %d: entry code %d out of range", p, k, l[1]);
            else if (!IsWorldMap(v, l[0]) || !MapSize(v, l[0], &w, &h))
                f.add("place %d link %d: map %d does not exist", p, k, l[0]);
        }
    }
    for (int i = 0; i < v.mapCount; i++) {
        int m = v.maps[i];
        if (m < MAPLINK_FIRST || m - MAPLINK_FIRST >= MAPLINK_ROWS) continue;
        const int* l = v.mapLinks[m - MAPLINK_FIRST];
        // A place may leave its links unused, but a map with a row in the map link table must have
        // a way out.
        if (!l[1] && !l[3])
            f.add("map %d: no link out", m);
        else if (!IsWorldMap(v, l[0]))
            f.add("map %d: link to map %d that does not exist", m, l[0]);
    }
    // Per-map tables.
    std::vector<int> flagOwner(2048, -1);
    for (int i = 0; i < v.mapCount; i++) {
        int m = v.maps[i];
        int w, h;
        if (!MapSize(v, m, &w, &h)) continue;
        if (const MapScenarioEntry* e = ScenarioOf(v, m)) {
            // Rows past what the copy takes would never reach the map.
            if (RowCount(e->exits, 8, MAP_EXIT_ROWS) > MAP_EXIT_ROWS)
                f.add("map %d: more than %d exit rows", m, MAP_EXIT_ROWS);
            for (const int* t : {e->events, e->eventsPrologue}) {
                if (RowCount(t, 6, MAP_EVENT_ROWS) > MAP_EVENT_ROWS)
                    f.add("map %d: more than %d event zones", m, MAP_EVENT_ROWS);
            }
            for (const int* t : {e->items, e->itemsPrologue}) {
                if (RowCount(t, 4, MAP_ITEM_SPOTS) > MAP_ITEM_SPOTS)
                    f.add("map %d: more than %d item spots", m, MAP_ITEM_SPOTS);
            }
            ForRows(e->exits, 8, MAP_EXIT_ROWS, [&](const int* r) {
                int dw, dh;
                if (!IsWorldMap(v, r[4]) || !MapSize(v, r[4], &dw, &dh))
                    f.add("map %d: exit to map %d that does not exist", m, r[4]);
                else if (r[5] > 2 && (r[6] + r[7] <= 3 || r[6] + 1 >= dw || r[7] + 1 >= dh))
                    f.add("map %d: exit to map %d arrives outside it at (%d, %d)", m, r[4], r[6], r[7]);
            });
            for (const int* t : {e->events, e->eventsPrologue}) {
                ForRows(t, 6, MAP_EVENT_ROWS, [&](const int* r) {
                    bool typeOk = r[4] <= 3 || (r[4] >= 10 && r[4] <= 12);
                    bool numOk = r[5] <= 99 || (r[5] >= 1000 && r[5] <= 1999);
                    if (!typeOk || !numOk) f.add("map %d: event zone type %d number %d", m, r[4], r[5]);
                });
            }
            for (int pass = 0; pass < 2; pass++) {
                const int* t = pass ? e->itemsPrologue : e->items;
                // Without this test a table used for both chapters would report its own flags as
                // used twice.
                if (pass && t == e->items) continue; // one table for both chapters
                ForRows(t, 4, MAP_ITEM_SPOTS, [&](const int* r) {
                    if (r[2] < 1 || r[2] > 97) f.add("map %d: item spot of kind %d", m, r[2]);
                    if (r[3] < 101 || r[3] > 391)
                        f.add("map %d: item spot flag %d outside 101..391", m, r[3]);
                    else if (flagOwner[r[3]] >= 0)
                        f.add("map %d: item spot flag %d is also used on map %d", m, r[3], flagOwner[r[3]]);
                    else
                        flagOwner[r[3]] = m;
                });
            }
            if (e->maigo) {
                for (int k = 0; e->maigo[k] >= 0 && k < 16; k++) {
                    if (e->maigo[k] >= PLACE_COUNT)
                        f.add("map %d: lost-soldier list names map %d", m, e->maigo[k]);
                }
            }
        }
        std::vector<WorldRect> rects;
        World_MapRects(v, m, &rects);
        // A team that arrives inside an exit would leave again at once.
        for (const WorldRect& a : rects) {
            if (a.kind != WRECT_ARRIVAL) continue;
            for (const WorldRect& e : rects) {
                if (e.kind == WRECT_EXIT && a.x >= e.x && a.x < e.x + e.w && a.y >= e.y && a.y < e.y + e.h)
                    f.add("map %d: arrival (%d, %d) lies in an exit", m, a.x, a.y);
            }
        }
        for (const WorldRect& r : rects) {
            // Single cells are places a body stands on and need a free column and row beyond them;
            // larger areas just have to lie inside. On a map 64 wide a spot at x = 63 is inside
            // but still reported.
            if (!InsideMap(r, w, h) || (r.w == 1 && r.h == 1 && (r.x + 1 >= w || r.y + 1 >= h))) {
                f.add("map %d: outside the map at (%d, %d): ", m, r.x, r.y);
                f.out->back() += RectNames[r.kind];
            }
        }
    }
    for (int r = 0; r < v.spawnCount; r++) {
        const GroupSpawnRecord& s = v.spawns[r];
        int m = v.spawnMaps[r], w, h;
        if (!MapSize(v, m, &w, &h)) continue;
        if (s.levelBase < 0) continue;
        // Listed cells: unit j of each kind stands on start cell j, so a second kind would stand on
        // the cells of the first.
        if (s.flags & 4) {
            const MapScenarioEntry* e = ScenarioOf(v, m);
            if (!e || !e->startCells) f.add("spawn %d on map %d places on start cells the map lacks", r, m);
            if (s.kinds == 2) f.add("spawn %d on map %d: both kinds stand on the same start cells", r, m);
        } else {
            // Random cells: x0 + RandN (x1 - x0), and the 2 x 2 body must fit.
            for (int k = 0; k < s.kinds && k < 2; k++) {
                const int* a = k ? s.area2 : s.area1;
                if (a[0] < 0 || a[1] < 0 || a[0] >= w || a[1] >= h)
                    f.add("spawn %d on map %d: area starts outside the map", r, m);
                else if (a[2] <= a[0] || a[3] <= a[1] || a[2] > w - 1 || a[3] > h - 1)
                    f.add("spawn %d on map %d: area ends outside the map at (%d, %d)", r, m, a[2], a[3]);
            }
        }
        if (s.count1 > 20 || (s.kinds == 2 && s.count2 > 20))
            f.add("spawn %d on map %d: more than 20 units of a kind", r, m);
        if (s.kind1 < 0 || s.kind1 > 99 || (s.kinds == 2 && (s.kind2 < 0 || s.kind2 > 99)))
            f.add("spawn %d on map %d: character out of range", r, m);
    }
    // Reachability by links from the start map, and the story path in order.
    auto reach = [&](int from, std::vector<uint8_t>& seen) {
        std::vector<int> todo{from};
        seen.assign(MAP_COUNT, 0);
        if (from < 0 || from >= MAP_COUNT) return;
        seen[from] = 1;
        while (!todo.empty()) {
            int m = todo.back();
            todo.pop_back();
            auto go = [&](int d) {
                if (d >= 0 && d < MAP_COUNT && !seen[d] && IsWorldMap(v, d)) {
                    seen[d] = 1;
                    todo.push_back(d);
                }
            };
            if (m < PLACE_COUNT) {
                for (int k = 0; k < 4; k++) {
                    if (v.placeLinks[m][k * 2 + 1]) go(v.placeLinks[m][k * 2]);
                }
            } else if (m - MAPLINK_FIRST < MAPLINK_ROWS) {
                const int* l = v.mapLinks[m - MAPLINK_FIRST];
                if (l[1] || l[3]) go(l[0]);
            }
            if (const MapScenarioEntry* e = ScenarioOf(v, m))
                ForRows(e->exits, 8, MAP_EXIT_ROWS, [&](const int* r) { go(r[4]); });
        }
    };
    std::vector<uint8_t> seen;
    reach(v.startMap, seen);
    for (int i = 0; i < v.mapCount; i++) {
        if (v.maps[i] < 0 || v.maps[i] >= MAP_COUNT)
            f.add("map %d is outside the map numbers 0..%d", v.maps[i], MAP_COUNT - 1);
        else if (!seen[v.maps[i]])
            f.add("map %d cannot be reached from map %d", v.maps[i], v.startMap);
    }
    // Each leg is searched from its own start, because links are one-way: two maps that can both
    // be reached from the start map need not lead to each other.
    for (int i = 0; v.storyPath && v.storyPath[i] >= 0 && v.storyPath[i + 1] >= 0; i++) {
        reach(v.storyPath[i], seen);
        if (!seen[v.storyPath[i + 1]])
            f.add("the story cannot go on from map %d to map %d", v.storyPath[i], v.storyPath[i + 1]);
    }
    // The grids.
    if (!grid) return;
    for (int i = 0; i < v.mapCount; i++) {
        int m = v.maps[i];
        // The default picture and the override are checked separately, since the same rectangles
        // have to work on both. If a map had several override rows, the last one would be taken
        // here.
        int graphics[2] = {GraphicOf(v, m), -1};
        for (int j = 0; v.overrides[j][0] >= 0; j++) {
            if (v.overrides[j][0] == m) graphics[1] = v.overrides[j][1];
        }
        for (int gnum : graphics) {
            const WorldGraphic* wg = gnum >= 0 ? FindIn(v, gnum) : nullptr;
            if (!wg) continue;
            int size = 0;
            const uint8_t* g = grid(gnum, &size, ctx);
            if (!g || size < wg->cellsW * wg->cellsH) continue;
            CheckGrid(v, m, gnum, g, wg->cellsW, wg->cellsH, f);
        }
    }
}
