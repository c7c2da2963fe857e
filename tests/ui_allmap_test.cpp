// The overview map: the marker passes (stacking, hiding, blinking, repair of lost groups), the journey,
// scrolling by keys, the place names and their range; the generated names and pictures agree with the
// place positions.
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "input/input.h"
#include "platform/text.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "support/picture_fixture.h"
#include "support/render_recorder.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kAllchara = 21;
constexpr int kAllcharaUra = 22;

// A map number from 60 to 170 that belongs to place p, -1 when none does.
int AliasOf(int p) {
    for (int m = ALLMAP_PLACES; m <= ALLMAP_LAST_ALIAS; ++m)
        if (GetPlaceCoord(m + 180) == p) return m;
    return -1;
}

void ResetAll() {
    GrBuf_ResetState();
    AllmapView_ResetState();
    States_ResetState();
    ScreenText_ResetState();
    LogicTick_ResetState();
    FieldInput_Reset();
    Map_ResetState();
    ScreenLayout_ResetState();
    MapView_Reset();
    std::memset(g_InputAction, 0, sizeof g_InputAction);
}

class Overview : public ::testing::Test {
  protected:
    RecordingDevice rec;
    void SetUp() override {
        ResetAll();
        g_lpUiTex[kAllchara] = GfxCreateTexture(1024, 1024);
        g_lpUiTex[kAllcharaUra] = GfxCreateTexture(1024, 1024);
        g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTexture(2048, 1024);
        g_fDrawScale = 1.0f;
        g_fMapZoom = 1.0f;
        g_iMapPadX = g_iMapPadY = g_iMapViewX = g_iMapViewY = 0;
        ScrollX = ScrollY = 0;
        AllmapKind = 0;
        g_NowGroup = 0;
    }
    void TearDown() override {
        ReleaseAllTextures();
        ResetAll();
    }
    // A group of one member (soldier g) whose leader is of the given kind.
    static void Group(int g, int place, int kind, int state = 0, int moved = 0, bool leader = true) {
        int r[36] = {};
        r[0] = place;
        r[1] = 1;
        r[13] = state;
        r[14] = moved;
        r[16] = leader ? g + 1 : 0;
        SetGroupRecord(g, r);
        SetSoldierPara(g, SOLDIER_CLASS, kind);
    }
    struct Mark {
        int slot;   // 21, 22, or 3 for a badge
        float x, y; // top-left in pixels
        int frame;  // badge frame, or the sprite's texel column / 64
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> Marks() const {
        std::vector<Mark> out;
        for (const RecordedQuad& q : rec.quads) {
            if (q.tex == g_lpUiTex[UI_SLOT_ATLAS] && q.ty0 == 258)
                out.push_back({UI_SLOT_ATLAS, q.x0, q.y0, int(q.tx0) / 32});
            for (int s : {kAllchara, kAllcharaUra})
                if (q.tex == g_lpUiTex[s]) out.push_back({s, q.x0, q.y0, int(q.tx0) / 64});
        }
        return out;
    }
    // View point of a place's marker.
    static std::pair<float, float> View(int p) {
        EXPECT_GE(Allmap_PlacePos(p), 0);
        return {float(PlaceViewX), float(PlaceViewY)};
    }
};

TEST_F(Overview, PlacePositionsAndAliases) {
    const int alias = AliasOf(5);
    ASSERT_GE(alias, 0);
    struct Case {
        int kind, place, result, cellX, cellY;
    } cases[] = {
        {0, 0, 0, 9, 62},      {1, 0, 0, 6, 45},                          // pair 1 with x - 20
        {0, alias, 5, 23, 56}, {0, 171, -1, 23, 56}, {0, -1, -1, 23, 56}, // -1 changes nothing
    };
    ScrollX = 100;
    ScrollY = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        AllmapKind = c.kind;
        EXPECT_EQ(Allmap_PlacePos(c.place), c.result);
        EXPECT_EQ(PlaceCellX, c.cellX);
        EXPECT_EQ(PlaceCellY, c.cellY);
        EXPECT_EQ(PlaceViewX, c.cellX * 32 - 100 - 16);
        EXPECT_EQ(PlaceViewY, c.cellY * 32 - 40 - 16);
    }
    EXPECT_EQ(Allmap_PlacePosFrom(12), 12);
    EXPECT_EQ(FromCellX, 18);
    EXPECT_EQ(FromViewY, 48 * 32 - 40 - 16);
    EXPECT_EQ(PlaceCellX, 23); // the other pair is left alone
}

// Two player groups and two other groups at one place (one of them through an alias of the place):
// 0, 16, 32 and 48 px apart, player groups first; sprites and badges by side and state.
TEST_F(Overview, MarkersStackAtTheirPlace) {
    Group(16, 5, 7, 0);
    Group(1, AliasOf(5), 6);
    Group(0, 5, 5);
    Group(17, 5, 8, 2);
    Allmap_PaintGroups(-1);
    const auto [x, y] = View(5);
    const std::vector<Mark> want = {
        {kAllcharaUra, x, y, 1},      {UI_SLOT_ATLAS, x + 8, y + 8, 0},  // group 0, kind 5
        {kAllcharaUra, x + 16, y, 1}, {UI_SLOT_ATLAS, x + 24, y + 8, 0}, // group 1, kind 6
        {kAllcharaUra, x + 32, y, 1}, {UI_SLOT_ATLAS, x + 40, y + 8, 0}, // group 16, state 0
        {kAllchara, x + 48, y, 2},                                       // group 17, state 2: no badge
    };
    EXPECT_EQ(Marks(), want);
    EXPECT_EQ(PlaceMarkerCount[5], 4);
}

TEST_F(Overview, LostPlayerGroupsGoHomeOthersAreLeftAlone) {
    Group(0, 200, 5);
    Group(1, 5, 5, 0, 0, false); // members but no leader
    Group(2, 200, 5);
    SetGroupPara(2, 1, 0); // no members: not a group on the map
    Group(16, 200, 5);
    Allmap_PaintGroups(-1);
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(GetGroupPara(0, 0), 0);
    EXPECT_EQ(GetGroupPara(1, 0), 0);
    EXPECT_EQ(GetGroupPara(2, 0), 200);
    EXPECT_EQ(GetGroupPara(16, 0), 200);
}

TEST_F(Overview, OtherGroupsShowByState) {
    struct Case {
        int state, moved;
        std::vector<int> slots; // sprite slot, then the badge frame when there is one
    } cases[] = {
        {1, 0, {}},
        {1, 1, {}},
        {5, 1, {}},
        {3, 0, {}},
        {3, 1, {kAllchara, 4}},
        {7, 1, {kAllchara, 4}},
        {2, 0, {kAllchara}},
        {0, 0, {kAllcharaUra, 0}},
        {4, 0, {kAllcharaUra, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.moved);
        GrBuf_ResetState();
        rec.Clear();
        Group(30, 12, 5, c.state, c.moved);
        Allmap_PaintGroups(-1);
        std::vector<int> got;
        for (const Mark& m : Marks())
            got.push_back(m.slot == UI_SLOT_ATLAS ? m.frame : m.slot);
        EXPECT_EQ(got, c.slots);
    }
}

TEST_F(Overview, CurrentGroupAndChosenGroupBlink) {
    Group(0, 5, 5);
    Group(1, 12, 5);
    Group(16, 20, 5);
    const auto p0 = View(5), p1 = View(12), p16 = View(20);
    struct Case {
        int clock, blink;
        std::vector<Mark> want;
    } cases[] = {
        {2,
         -1, // group 0 blinks: badge only
         {{UI_SLOT_ATLAS, p0.first + 8, p0.second + 8, 2},
          {kAllcharaUra, p1.first, p1.second, 1},
          {UI_SLOT_ATLAS, p1.first + 8, p1.second + 8, 2},
          {kAllcharaUra, p16.first, p16.second, 1},
          {UI_SLOT_ATLAS, p16.first + 8, p16.second + 8, 2}}},
        {7,
         16, // group 16 blinks; the current group does not
         {{kAllcharaUra, p0.first, p0.second, 1},
          {UI_SLOT_ATLAS, p0.first + 8, p0.second + 8, 3},
          {kAllcharaUra, p1.first, p1.second, 1},
          {UI_SLOT_ATLAS, p1.first + 8, p1.second + 8, 3},
          {UI_SLOT_ATLAS, p16.first + 8, p16.second + 8, 3}}},
        {1,
         -1, // bit 1 clear: everybody shows
         {{kAllcharaUra, p0.first, p0.second, 1},
          {UI_SLOT_ATLAS, p0.first + 8, p0.second + 8, 1},
          {kAllcharaUra, p1.first, p1.second, 1},
          {UI_SLOT_ATLAS, p1.first + 8, p1.second + 8, 1},
          {kAllcharaUra, p16.first, p16.second, 1},
          {UI_SLOT_ATLAS, p16.first + 8, p16.second + 8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        rec.Clear();
        g_AnimClock3 = c.clock;
        Allmap_PaintGroups(c.blink);
        EXPECT_EQ(Marks(), c.want);
    }
}

TEST_F(Overview, SpritesFollowTheSheetAndKindsWithoutACellStillTakeTheirPlace) {
    Group(0, 5, 64);  // no cell: the badge alone
    Group(1, 5, 93);  // cell 63: column 15, band 3
    Group(16, 5, 75); // no cell: nothing at all
    Group(17, 5, 0, 3, 1);
    g_AnimClock3 = 5; // sprite frame 2, badge frame 1
    Allmap_PaintGroups(16);
    const auto [x, y] = View(5);
    const std::vector<Mark> want = {
        {UI_SLOT_ATLAS, x + 8, y + 8, 1},  {kAllcharaUra, x + 16, y, 15},
        {UI_SLOT_ATLAS, x + 24, y + 8, 1}, {kAllchara, x + 48, y, 0},
        {UI_SLOT_ATLAS, x + 56, y + 8, 5},
    };
    EXPECT_EQ(Marks(), want);
    bool bandFrame = false;
    for (const RecordedQuad& q : rec.quads)
        bandFrame |= q.tex == g_lpUiTex[kAllcharaUra] && q.ty0 == 3 * 256 + 2 * 64 && q.x1 - q.x0 == 64;
    EXPECT_TRUE(bandFrame);
}

TEST_F(Overview, JourneyMarkerBetweenTwoPlaces) {
    Group(0, 5, 5); // the travelling group
    Group(1, 5, 5);
    Group(16, 5, 5, 0);
    Group(17, 12, 5, 3, 0); // in state 3 before moving: hidden
    const auto from = View(5), to = View(12);
    struct Case {
        float fraction, x, y;
    } cases[] = {
        {1.0f, from.first, from.second},
        {0.0f, to.first, to.second},
        {0.5f, (from.first + to.first) / 2, (from.second + to.second) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        rec.Clear();
        Allmap_PaintGroupsTravel(0, 5, 12, c.fraction);
        const std::vector<Mark> want = {
            {kAllcharaUra, from.first, from.second, 1},      // group 1: no badge
            {kAllcharaUra, from.first + 16, from.second, 1}, // group 16: no badge
            {kAllcharaUra, c.x, c.y, 1},
            {UI_SLOT_ATLAS, c.x + 8, c.y + 8, 0},
        };
        EXPECT_EQ(Marks(), want);
    }
    // Another group on its way keeps its state's sprite and badge; a group without members draws nothing.
    rec.Clear();
    Group(17, 12, 5, 3, 1);
    Allmap_PaintGroupsTravel(17, 12, 5, 1.0f);
    ASSERT_GE(Marks().size(), 2u);
    EXPECT_EQ(Marks()[Marks().size() - 2], (Mark{kAllchara, to.first, to.second, 1}));
    EXPECT_EQ(Marks().back(), (Mark{UI_SLOT_ATLAS, to.first + 8, to.second + 8, 4}));
    rec.Clear();
    Allmap_PaintGroupsTravel(40, 5, 12, 0.5f);
    EXPECT_EQ(Marks().size(), 4u); // the sprites of groups 0, 1, 16 and 17, no badges
}

TEST_F(Overview, ScrollByKeysPointerAndNavigation) {
    SetMapSize(1600, 2176);
    g_iLogicalW = 1280;
    g_iLogicalH = 960;
    TopBarHeight = 60;
    PlayAreaW = 1280;
    PlayAreaH = 900;
    AllmapView = 1; // no margin beyond the picture
    const int maxX = 1600 - 1280, maxY = 2176 - 900;
    struct Case {
        int x0, y0, nav;
        std::vector<int> actions;
        bool pointerRight;
        int x1, y1;
    } cases[] = {
        {100, 100, -1, {32}, false, 102, 100},     {100, 100, -1, {31}, false, 98, 100},
        {100, 100, -1, {31, 32}, false, 100, 100}, // opposite keys cancel out
        {100, 100, -1, {33}, false, 100, 98},      {100, 100, 2, {}, false, 100, 102},
        {100, 100, 2, {34}, false, 100, 102}, // key and navigation count once
        {100, 100, -1, {}, true, 102, 100},   // the held pointer right of the centre
        {100, 100, 0, {}, true, 102, 98},          {0, 0, 1, {33}, false, 0, 0}, // at the top-left corner
        {maxX, maxY, 3, {34}, false, maxX, maxY},  {maxX - 1, 100, -1, {32}, false, maxX, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.nav << "," << c.pointerRight);
        std::memset(g_InputAction, 0, sizeof g_InputAction);
        for (int a : c.actions)
            g_InputAction[a] = 1;
        NavCode = c.nav;
        InputDecide = c.pointerRight ? 1 : 0;
        CursorX = c.pointerRight ? 1200 : 640;
        CursorY = 510;
        ScrollX = c.x0;
        ScrollY = c.y0;
        Allmap_ScrollByKeys();
        EXPECT_EQ(ScrollX, c.x1);
        EXPECT_EQ(ScrollY, c.y1);
        EXPECT_EQ(NavCode, c.nav); // not consumed
    }
}

// Place names on the text canvas.
class OverviewNames : public Overview {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    static inline bool fonts = false;
    void SetUp() override {
        Overview::SetUp();
        if (!fonts) GTEST_SKIP() << "no Japanese font";
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        TopBarHeight = 60;
        g_iMapViewY = 60;
    }
    // Canvas texels of a logical rectangle, and how many of them have the given colour.
    static std::vector<uint32_t> Texels(int x, int y, int w, int h) {
        std::vector<uint32_t> out;
        const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
        for (int j = 2 * y; j < 2 * (y + h); ++j)
            for (int i = 2 * x; i < 2 * (x + w); ++i)
                out.push_back(i >= 0 && j >= 0 && i < CANVAS_SIZE && j < CANVAS_SIZE
                                  ? t[size_t(j) * CANVAS_SIZE + size_t(i)]
                                  : 0);
        GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
        return out;
    }
    static int Count(const std::vector<uint32_t>& px, uint32_t argb) {
        int n = 0;
        for (uint32_t v : px)
            n += v == argb;
        return n;
    }
    static int Ink(const std::vector<uint32_t>& px) {
        int n = 0;
        for (uint32_t v : px)
            n += v != 0;
        return n;
    }
    // The screen point of a place's label, as the overview computes it at zoom 1.
    static std::pair<int, int> Label(int p) {
        Allmap_PlacePos(p);
        return {PlaceViewX + g_iMapPadX + g_iMapViewX, PlaceViewY + 48 + g_iMapPadY + g_iMapViewY};
    }
};

TEST_F(OverviewNames, LabelsOfTheVisiblePlaces) {
    ShowPlaceNames = 1;
    for (int scroll : {0, 200}) { // from the top every row shows; scrolled, the first rows go under the bar
        BaseTextCls(0, true);
        ScrollY = scroll;
        Allmap_PaintPlaceNames();
        int shown = 0;
        for (int p = 0; p < ALLMAP_PLACES; ++p) {
            SCOPED_TRACE(testing::Message() << scroll << " " << p);
            const auto [x, y] = Label(p);
            if (y + 24 > 2048 || y < 0) continue; // beyond the canvas: nothing to look at
            const bool named = p <= 54 && p != 48 && p != 49;
            const bool inside = y > TopBarHeight && y < g_iLogicalH - BottomPanelH;
            const std::vector<uint32_t> px = Texels(x, y, 96, 24);
            EXPECT_EQ(Ink(px) > 0, named && inside);
            if (named && inside) {
                EXPECT_GT(Count(px, 0xFFC0C0C0u), 0);
                ++shown;
            }
        }
        EXPECT_GT(shown, 10);
    }
}

TEST_F(OverviewNames, NamesOnlyWhenAskedAndInTheVisualColour) {
    struct Case {
        uint8_t show;
        CampStepValue step;
        int page, kind;
        uint32_t colour; // 0: nothing drawn
    } cases[] = {
        {0, CAMP_IDLE, -1, 0, 0},
        {1, CAMP_MANUAL, 0, 0, 0},
        {1, CAMP_MANUAL, -1, 0, 0xFFC0C0C0u},
        {1, CAMP_IDLE, 3, 1, 0xFFC96030u},
    };
    ScrollY = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step) * 10 + c.kind);
        BaseTextCls(0, true);
        ShowPlaceNames = c.show;
        CampStep = c.step;
        ManualPage = c.page;
        AllmapKind = c.kind;
        Allmap_PaintPlaceNames();
        const auto [x, y] = Label(20);
        const std::vector<uint32_t> px = Texels(x, y, 96, 24);
        if (c.colour == 0) {
            EXPECT_EQ(Ink(px), 0);
        } else {
            EXPECT_GT(Count(px, c.colour), 0);
        }
    }
}

// A map number of 60 to 170 is named after its place; anything out of range draws nothing.
TEST_F(OverviewNames, DrawPlaceNameMapsAliasesAndRefusesTheRest) {
    auto drawn = [](int place) {
        BaseTextCls(0, true);
        DrawPlaceName(place, 100, 100, 0xFFFF80, 24);
        return Texels(100, 100, 240, 32);
    };
    const int alias = AliasOf(5);
    ASSERT_GE(alias, 0);
    EXPECT_EQ(drawn(alias), drawn(5));
    EXPECT_EQ(drawn(170), drawn(GetPlaceCoord(350)));
    EXPECT_EQ(drawn(60), drawn(GetPlaceCoord(240)));
    EXPECT_GT(Ink(drawn(59)), 0);
    for (int place : {-1, 171, 200, 255, 1000})
        EXPECT_EQ(Ink(drawn(place)), 0) << place;
    EXPECT_EQ(g_TextColorR, 250); // the canvas colour afterwards
}

// One CP932 character at a time: whether the name holds the character c (two bytes).
bool HasChar(const char* name, const char* c) {
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(name); *s;) {
        const bool lead = (*s >= 0x81 && *s <= 0x9F) || (*s >= 0xE0 && *s <= 0xFC);
        if (lead && s[1] && s[0] == uint8_t(c[0]) && s[1] == uint8_t(c[1])) return true;
        s += lead && s[1] ? 2 : 1;
    }
    return false;
}

TEST(OverviewContent, PlaceNamesAreJapaneseAndUnique) {
    std::set<std::string> seen;
    for (int p = 0; p < ALLMAP_PLACES; ++p) {
        SCOPED_TRACE(p);
        const char* n = PlaceNameTable[p];
        ASSERT_NE(n, nullptr);
        ASSERT_GT(std::strlen(n), 0u);
        // Every character is a double-byte one of code page 932, and the text survives the way out.
        for (const unsigned char* s = reinterpret_cast<const unsigned char*>(n); *s; s += 2) {
            ASSERT_TRUE((*s >= 0x81 && *s <= 0x9F) || (*s >= 0xE0 && *s <= 0xFC)) << int(*s);
            ASSERT_TRUE(s[1] >= 0x40 && s[1] != 0x7F && s[1] <= 0xFC) << int(s[1]);
        }
        const std::string utf8 = Cp932ToUtf8(n);
        EXPECT_FALSE(utf8.empty());
        EXPECT_EQ(Utf8ToCp932(utf8.c_str()), n);
        EXPECT_TRUE(seen.insert(n).second) << "twice: " << utf8;
        EXPECT_LE(std::strlen(n), 16u) << utf8; // at size 24 a label stays within the gap to the next place
    }
}

// A name that names a landscape stands where the overview paints that landscape.
TEST(OverviewContent, PlaceNamesMatchTheLandscapeOfThePicture) {
    const struct {
        const char* c;
        int terrain;
    } words[] = {{"森", TERRAIN_FOREST}, {"沼", TERRAIN_SWAMP}, {"湿", TERRAIN_SWAMP}, {"雪", TERRAIN_SNOW},
                 {"氷", TERRAIN_SNOW},   {"凍", TERRAIN_SNOW},  {"岩", TERRAIN_HILLS}};
    for (int p = 0; p < ALLMAP_PLACES; ++p) {
        const WorldGraphic* g = World_FindGraphic(World_BaseGraphic(p));
        ASSERT_NE(g, nullptr) << p;
        for (const auto& w : words)
            if (HasChar(PlaceNameTable[p], w.c)) {
                EXPECT_EQ(g->terrain, w.terrain) << p << " " << Cp932ToUtf8(PlaceNameTable[p]);
            }
    }
}

// Each place's position lies on the place the overview picture paints, with room for its marker.
using OverviewPictures = PictureTest;

TEST_F(OverviewPictures, PlacesLieOnTheirMarksInBothPictures) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(LaodSysBMP_TEXTURE(24, kind ? "Allmap1" : "Allmap2"), 1);
        GfxTexture* t = g_lpUiTex[24];
        int w = 0, h = 0;
        GfxGetTextureSize(t, &w, &h);
        AllmapKind = kind;
        ScrollX = ScrollY = 0;
        const uint32_t* px = GfxLockTexture(t);
        std::set<std::pair<int, int>> cells;
        uint32_t mark = 0;
        for (int p = 0; p < ALLMAP_PLACES; ++p) {
            SCOPED_TRACE(p);
            ASSERT_EQ(Allmap_PlacePos(p), p);
            const int x = PlaceCellX * 32, y = PlaceCellY * 32;
            EXPECT_TRUE(cells.insert({PlaceCellX, PlaceCellY}).second) << "two places on one cell";
            ASSERT_TRUE(x - 16 >= 0 && y - 16 >= 0 && x + 48 <= w && y + 48 <= h) << x << "," << y;
            const uint32_t c = px[size_t(y) * size_t(w) + size_t(x)];
            const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            EXPECT_GT(c >> 24, 128u);
            EXPECT_FALSE(b > r + 40 && b > g) << "water at the place";
            if (p == 0) mark = c;
            EXPECT_EQ(c, mark) << "the place mark differs";
        }
        GfxUnlockTexture(t, 0, 0, 0, 0);
        for (int m = ALLMAP_PLACES; m <= ALLMAP_LAST_ALIAS; ++m)
            EXPECT_GE(Allmap_PlacePos(m), 0) << m;
    }
    AllmapKind = 0;
    ScrollX = ScrollY = 0;
}

} // namespace
