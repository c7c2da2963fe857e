// The map overlay through a recording drawing device: exit arrows, item markers, member and focus markers,
// the route target, gauges, bonus texts, the level-up sign, point pop-ups and the weather layer; and the
// atlas cells it draws from in the generated data.
#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "support/combat_fixture.h"
#include "support/picture_fixture.h"
#include "support/render_recorder.h"
#include "ui/map_overlay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Colours are ARGB with alpha in the top byte, so all of these are opaque. In the gauge test green
// is an own unit's life, cyan a foe's, red the lost part and yellow the stamina.
constexpr uint32_t kBlack = 0xFF000000, kGreen = 0xFF00FF00, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00,
                   kCyan = 0xFF00FFFF;

// Fixture that paints into a recording device and reads back the quads. The atlas, the white plate
// and the digit sheet are separate textures, so the texture of a quad alone tells markers, solid
// bars and text apart.
class Overlay : public CombatFixture {
  protected:
    RecordingDevice rec;
    GfxTexture* atlas = nullptr;
    GfxTexture* white = nullptr;
    GfxTexture* suuji = nullptr;

    // The base fixture is set up first and torn down last, so the resets here act on top of its
    // state. Most of what is set is global and would otherwise carry over from one test to the
    // next.
    void SetUp() override {
        CombatFixture::SetUp();
        States_ResetState();
        Save_ResetState();
        ScreenLayout_ResetState();
        MapOverlay_ResetState();
        EventScript_ResetState();
        // With a scale of 1 and no view offset or padding, recorded coordinates equal logical
        // pixels. Tests that need a scale or an offset set their own.
        g_fDrawScale = 1.0f;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        g_iMapViewX = g_iMapViewY = 0;
        g_iMapPadX = g_iMapPadY = 0;
        PlayAreaW = 1280;
        PlayAreaH = 800;
        // The textures stay blank: the tests look at which texture a quad uses and at its corners,
        // not at its pixels.
        atlas = g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTexture(2048, 2048);
        white = g_lpUiTex[UI_SLOT_WHITE] = GfxCreateTexture(16, 16);
        suuji = g_lpUiTex[UI_SLOT_SUUJI] = GfxCreateTexture(1024, 768);
        for (auto& row : MapExitTable)
            for (int& v : row)
                v = -1;
        for (MapItemSpot& s : MAP_ITEM)
            s = MapItemSpot{};
        SceneMode = SCENE_MAPPLAY;
        EventMode = 0;
        GaugeLife = 1;
        GaugeStamina = 0;
        GaugeEnemyOnly = 0;
        MyTeam = 0;
        Control_Team = 0;
        // No controlled and no clicked unit by default, so a test gets a focus marker only when it
        // names a unit.
        Control_Hito = -1;
        ClickUnit = -1;
        g_FrameCount = 0;
    }
    void TearDown() override {
        ReleaseAllTextures();
        for (auto& row : MapExitTable)
            for (int& v : row)
                v = -1;
        for (MapItemSpot& s : MAP_ITEM)
            s = MapItemSpot{};
        EventMode = 0;
        GaugeLife = GaugeStamina = GaugeEnemyOnly = 0;
        ClickUnit = -1;
        g_FrameCount = 0;
        EventScript_ResetState();
        MapOverlay_ResetState();
        ScreenLayout_ResetState();
        Save_ResetState();
        States_ResetState();
        CombatFixture::TearDown();
    }
    // A unit of team `team` on screen with its sprite at map-view (sx, sy).
    static Hito* OnScreen(int i, int sx, int sy, int side, int foe, int team) {
        // The unit is placed on the whole cell under the point, as 100 / 16 gives cell 6, while
        // the screen position below keeps the exact pixel. The expected marker and gauge places
        // are counted from that pixel.
        Hito* h = Place(i, float(sx / 16), float(sy / 16), side, foe, team);
        h->iMove = 0;
        h->iGroup = 0;
        h->iScrX = sx;
        h->iScrY = sy;
        // Without this flag the unit gets no gauge, as the "off screen" case of the gauge test
        // shows.
        h->iState |= HITO_ONSCREEN;
        return h;
    }
    // Keeps the drawing order, which the gauge comparisons rely on.
    std::vector<RecordedQuad> From(GfxTexture* t) const {
        std::vector<RecordedQuad> out;
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == t) out.push_back(q);
        return out;
    }
    // Atlas quads whose stored texel corner is that of logical (u, v).
    std::vector<RecordedQuad> AtlasAt(float u, float v) const {
        // The stored atlas has twice the logical size, so logical (96, 448) is looked up as texel
        // (192, 896). Only the top left corner is compared; the drawn size has to be checked
        // apart.
        std::vector<RecordedQuad> out;
        for (const RecordedQuad& q : From(atlas))
            if (q.tx0 == 2 * u && q.ty0 == 2 * v) out.push_back(q);
        return out;
    }
    struct Rect {
        float x, y, w, h;
        uint32_t argb;
        // Exact comparison of position, size and colour lets a whole list of bars be compared at
        // once, order included: a frame drawn after its bars would fail.
        bool operator==(const Rect&) const = default;
    };
    std::vector<Rect> Solids() const {
        std::vector<Rect> out;
        for (const RecordedQuad& q : From(white))
            out.push_back({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0, q.argb});
        return out;
    }
};

// Each zone row is x, y, width and height in cells of 16 pixels. The arrow stands beside the
// middle cell of the long side: the first zone starts at row 10 and is 6 tall, so its arrow is at
// row 10 + 3 = 13.
TEST_F(Overlay, ExitArrowsPointAtTheirZones) {
    MapLeft = 0;
    MapRight = 64;
    g_iMapViewX = 10;
    g_iMapViewY = 60;
    g_AnimClock3 = 6; // phase 2: ten pixels out
    const int zones[][4] = {
        {50, 10, 1, 6}, // right half, tall: to its left
        {-1, 0, 0, 0},  // a negative row does not stop the scan
        {10, 20, 6, 1}, // wide: below its middle cell
        {5, 30, 1, 4},  // left half, tall: to its right
        {70, 5, 1, 4},  // outside the map's cells
    };
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 4; ++k)
            MapExitTable[r][k] = zones[r][k];
    MapOverlay_PaintExitArrows();
    // The names give the side of the zone the arrow stands on, not its direction. The one to the
    // left uses the right-pointing cell at u = 96, the one to the right the left-pointing cell at
    // u = 32, and the one below points up.
    const auto left = AtlasAt(96, 448), below = AtlasAt(0, 448), right = AtlasAt(32, 448);
    ASSERT_EQ(left.size(), 1u);
    // The zone's edge is at 50 * 16 + 10 = 810; the arrow's own width of 32 and the ten pixels of
    // the phase put it at 768.
    EXPECT_EQ(left[0].x0, 50 * 16 + 10 - 32 - 10);
    EXPECT_EQ(left[0].y0, 13 * 16 + 60);
    EXPECT_EQ(left[0].x1 - left[0].x0, 32);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].x0, 13 * 16 + 10);
    EXPECT_EQ(below[0].y0, 20 * 16 + 60 + 32 + 10);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].x0, 5 * 16 + 10 + 32 + 10);
    EXPECT_EQ(right[0].y0, 32 * 16 + 60);
    // Five rows give three arrows: the negative row and the one at column 70, beyond MapRight =
    // 64, draw nothing, and the rows after the negative one are still read.
    EXPECT_EQ(rec.quads.size(), 3u);
    for (const RecordedQuad& q : rec.quads)
        EXPECT_EQ(q.argb, 0x80FFFFFFu);

    // The zones from above stay in the table, so the count depends only on the map number and the
    // open window: maps 18 and 46 show all three arrows, map 19 none, and the pause window hides
    // them on map 18.
    const struct {
        int map;
        UiStateValue ui;
        size_t arrows;
    } cases[] = {{18, UI_NONE, 3}, {46, UI_NONE, 3}, {19, UI_NONE, 0}, {18, UI_PAUSE, 0}};
    SceneMode = SCENE_NONE; // no member overlay
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        g_NowMap = c.map;
        UiState = c.ui;
        rec.Clear();
        MapOverlay_Paint();
        EXPECT_EQ(rec.quads.size(), c.arrows);
    }
    UiState = UI_NONE;
    g_NowMap = 18;
    // Map 18 with no window open drew three arrows just above, so the empty result comes from the
    // step alone.
    GameStep = STEP_FINALBATTLE;
    rec.Clear();
    MapOverlay_Paint();
    EXPECT_TRUE(rec.quads.empty()) << "nothing in the final scene";
}

// Five spots differ in one respect each, and only the first may be drawn. The items are looked up
// in the table by whether they have an icon cell, so the test doesn't depend on particular item
// numbers.
TEST_F(Overlay, ItemMarkersBlinkWhereTheirFlagIsClear) {
    int withIcon = -1, withoutIcon = -1;
    for (int k = 1; k < 98; ++k) {
        if (withIcon < 0 && Item_GetCell(k, 0) > 0) withIcon = k;
        if (withoutIcon < 0 && Item_GetCell(k, 0) == 0) withoutIcon = k;
    }
    ASSERT_GT(withIcon, 0);
    g_fMapZoom = 1.5f;
    ScrollX = 32;
    ScrollY = 16;
    g_iMapViewX = 4;
    g_AnimClock2 = 3;
    MAP_ITEM[0] = {10, 12, uint8_t(withIcon), 1500};
    MAP_ITEM[1] = {20, 12, uint8_t(withIcon), 1501}; // taken: its flag is set
    MAP_ITEM[2] = {30, 12, 0, 1502};                 // no item
    MAP_ITEM[3] = {64, 12, uint8_t(withIcon), 1503}; // outside the map's cells
    // The table may have no item without an icon; the search then leaves -1 and this spot is left
    // out instead of storing -1 as a byte.
    if (withoutIcon > 0) MAP_ITEM[4] = {40, 12, uint8_t(withoutIcon), 1504};
    ItemBuffa_Set(1501);
    MapOverlay_Items();
    const auto q = From(atlas);
    ASSERT_EQ(q.size(), 1u);
    // Scroll is subtracted before the zoom and the view offset is added after it: (160 + 8 - 32) *
    // 1.5 + 4 = 208. The y is (208 - 16) * 1.5 = 288, counted from row 13, one below the item's
    // row 12.
    EXPECT_EQ(q[0].x0, float(int((16 * 10 + 8 - 32) * 1.5f) + 4));
    EXPECT_EQ(q[0].y0, float(int((16 * 13 - 16) * 1.5f)));
    EXPECT_FLOAT_EQ(q[0].x1 - q[0].x0, 24);
    EXPECT_EQ(q[0].argb, Item_GetBlinkColorAt(withIcon, 3));
    for (int map : {57, 133}) {
        g_NowMap = map;
        rec.Clear();
        MapOverlay_Items();
        EXPECT_TRUE(rec.quads.empty()) << map;
    }
}

// Unit 0 is controlled and leads the team, unit 1 is a plain member, unit 2 is passive and unit 3
// is a foe. Mode 0 marks members and the focus, mode 1 the focus only, mode 2 neither.
TEST_F(Overlay, MarkersFollowTheMarkMode) {
    Hito* me = OnScreen(0, 100, 100, SIDE_PLAYER, SIDE_ENEMY, 0);
    OnScreen(1, 200, 100, SIDE_PLAYER, SIDE_ENEMY, 0);
    OnScreen(2, 300, 100, SIDE_PLAYER, SIDE_ENEMY, 0)->iMove = 0x20; // passive: no marker
    OnScreen(3, 400, 100, SIDE_ENEMY, SIDE_PLAYER, 2);
    Control_Hito = 0;
    Team_Leader[0] = 0;
    GaugeLife = 0;
    g_AnimClock3 = 5;
    g_AnimClock2 = 2;
    // The last two numbers are the atlas corner of the expected focus frame, in strips with 16
    // logical pixels per frame. 16 is the second frame of the normal strip, 464 = 448 + 16 the
    // second of the strip without auto move, and 32 the third of the normal strip, expected for a
    // clicked unit.
    const struct {
        int mode, autoMove, click;
        size_t members;
        bool focus;
        float fu, fv;
    } cases[] = {
        {0, 1, -1, 1, true, 16, 129}, {1, 1, -1, 0, true, 16, 129}, {2, 1, -1, 0, false, 0, 0},
        {1, 0, -1, 0, true, 464, 1},  {1, 1, 0, 0, true, 32, 129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " auto " << c.autoMove << " click " << c.click);
        MarkMode = c.mode;
        AutoMove = c.autoMove;
        ClickUnit = c.click;
        rec.Clear();
        MapOverlay_Members();
        const auto members = AtlasAt(64 + 16, 129);
        ASSERT_EQ(members.size(), c.members);
        if (c.members) {
            // Unit 1 stands at 200 and the marker 12 further right. The controlled unit carries
            // the focus marker in place of a member marker, so it isn't counted here.
            EXPECT_EQ(members[0].x0, 212);
        }
        const auto focus = AtlasAt(c.fu, c.fv);
        ASSERT_EQ(focus.size(), c.focus ? 1u : 0u);
        if (c.focus) {
            EXPECT_EQ(focus[0].x0, 112);
            EXPECT_EQ(focus[0].x1 - focus[0].x0, 15);
            EXPECT_EQ(focus[0].y1 - focus[0].y0, 16);
        }
        // The total catches stray markers that the two corner searches would miss, such as one on
        // the foe or the passive unit.
        EXPECT_EQ(From(atlas).size(), c.members + (c.focus ? 1 : 0));
    }
    // The route target of the controlled unit while the mouse steers it.
    MarkMode = 2;
    // Mode 2 has hidden the other markers, so the route target is checked by itself. Its goal is
    // held in cells: 20 * 16 - 16 of scroll + 8 = 312.
    me->bRoute = 1;
    me->fClickX = 20;
    me->fClickY = 30;
    ScrollX = 16;
    for (int mouse : {0, 1}) {
        MouseUse = MouseHold = mouse;
        rec.Clear();
        MapOverlay_Members();
        const auto target = AtlasAt(128 + 16, 128);
        ASSERT_EQ(target.size(), size_t(mouse));
        if (mouse) {
            EXPECT_EQ(target[0].x0, 20 * 16 - 16 + 8);
            EXPECT_EQ(target[0].y0, 30 * 16 + 8);
            EXPECT_FALSE(target[0].linear);
        }
    }
}

TEST_F(Overlay, GaugesBySideAndSetting) {
    // Life 50 of 100 and fatigue 250 on a bar of 24: life part 12, stamina part 18.
    const float bx = 116, by = 152;
    // The black frame reaches one pixel beyond the bars on every side, so 24 becomes 26 wide. Its
    // height is 1 + 2 + 1 = 4 for life alone and 1 + 2 + 1 + 2 + 1 = 7 with the stamina bar, whose
    // top is at by + 3.
    const Rect blackLong{bx - 1, by - 1, 26, 7, kBlack}, blackShort{bx - 1, by - 1, 26, 4, kBlack};
    const Rect green{bx, by, 12, 2, kGreen}, red{bx + 12, by, 12, 2, kRed},
        yellow{bx, by + 3, 18, 2, kYellow};
    const Rect cyan{bx, by, 12, 2, kCyan};
    // Stamina is shown for own units only: the foe has the setting on and still gets the short
    // frame. The foes-only setting removes own gauges, and a neutral unit gets none at all.
    const struct {
        const char* name;
        int side, foe, mode;
        uint8_t enemyOnly, stamina;
        std::vector<Rect> rects;
    } cases[] = {
        {"mine with stamina", SIDE_PLAYER, SIDE_ENEMY, 0, 0, 1, {blackLong, green, red, yellow}},
        {"mine", SIDE_PLAYER, SIDE_ENEMY, 0, 0, 0, {blackShort, green, red}},
        {"mine, foes only", SIDE_PLAYER, SIDE_ENEMY, 0, 1, 1, {}},
        {"foe", SIDE_ENEMY, SIDE_PLAYER, 0, 0, 1, {blackShort, cyan, red}},
        {"foe, foes only", SIDE_ENEMY, SIDE_PLAYER, 0, 1, 0, {blackShort, cyan, red}},
        {"foe holding", SIDE_ENEMY, SIDE_PLAYER, 0x04, 1, 0, {}},
        {"neutral", SIDE_NEUTRAL, SIDE_ENEMY, 0, 0, 1, {}},
    };
    // Own units are told by way of this leader. The tested unit is in team 3 while MyTeam is 0, so
    // an equal team number is not what makes it mine.
    Hito* leader = OnScreen(0, 600, 600, SIDE_PLAYER, SIDE_ENEMY, 0);
    leader->iGroup = -2; // no gauge of its own
    Team_Leader[0] = 0;
    MarkMode = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hito* h = OnScreen(1, 100, 100, c.side, c.foe, 3);
        h->HP = 50;
        h->iFatigue = 250;
        h->iMode = uint32_t(c.mode);
        GaugeEnemyOnly = c.enemyOnly;
        GaugeStamina = c.stamina;
        rec.Clear();
        MapOverlay_Members();
        EXPECT_EQ(Solids(), c.rects);
    }
    // Bars never leave their frame: life above its maximum, or a maximum of 0.
    GaugeEnemyOnly = GaugeStamina = 0;
    Hito* h = OnScreen(1, 100, 100, SIDE_PLAYER, SIDE_ENEMY, 3);
    h->HP = 150;
    rec.Clear();
    MapOverlay_Members();
    // Life of 150 out of 100 is cut to the full 24 pixels, and no red rectangle follows since
    // nothing is lost.
    EXPECT_EQ(Solids(), (std::vector<Rect>{blackShort, {bx, by, 24, 2, kGreen}}));
    h->iMaxHP = 0;
    rec.Clear();
    MapOverlay_Members();
    // A maximum of 0 counts as no life left even though HP is still 150: the green part is drawn
    // with width 0 and the red part fills the bar.
    EXPECT_EQ(Solids(), (std::vector<Rect>{blackShort, {bx, by, 0, 2, kGreen}, {bx, by, 24, 2, kRed}}));
    // No gauge off screen, asleep, stray, or with gauges off.
    const struct {
        const char* name;
        void (*set)(Hito&);
    } hidden[] = {
        {"off screen", [](Hito& u) { u.iState &= ~HITO_ONSCREEN; }},
        {"asleep", [](Hito& u) { u.iMove = 0x10; }},
        {"side swapped", [](Hito& u) { u.iMove = 0x10000; }},
        {"stray", [](Hito& u) { u.iGroup = -2; }},
        {"gauges off", [](Hito&) { GaugeLife = 0; }},
    };
    for (const auto& c : hidden) {
        SCOPED_TRACE(c.name);
        // The last case turns the gauges off for everyone, so the setting is restored each time;
        // placing the unit again undoes the changes to its flags and group.
        GaugeLife = 1;
        Hito* u = OnScreen(1, 100, 100, SIDE_PLAYER, SIDE_ENEMY, 3);
        c.set(*u);
        rec.Clear();
        MapOverlay_Members();
        EXPECT_TRUE(Solids().empty());
    }
    // Without a leader of my team nobody is mine.
    Team_Leader[0] = -1;
    // Switched on again after the last case above; with it off the empty result would say nothing
    // about the missing leader.
    GaugeLife = 1;
    OnScreen(1, 100, 100, SIDE_PLAYER, SIDE_ENEMY, 3);
    MyTeam = -1;
    rec.Clear();
    MapOverlay_Members();
    EXPECT_TRUE(Solids().empty());
}

TEST_F(Overlay, TheFocusMarkerLiesOverEveryGauge) {
    Team_Leader[0] = 0;
    MarkMode = 1;
    // Two more units come after the controlled one. If its marker were drawn along with the unit,
    // their gauges would be recorded later and the order check at the end would fail.
    Control_Hito = 1;
    for (int i = 0; i < 4; ++i)
        OnScreen(i, 100 + 50 * i, 100, SIDE_PLAYER, SIDE_ENEMY, 0);
    rec.Clear();
    MapOverlay_Members();
    int lastSolid = -1, focus = -1;
    for (int k = 0; k < int(rec.quads.size()); ++k) {
        if (rec.quads[k].tex == white) lastSolid = k;
        if (rec.quads[k].tex == atlas) focus = focus < 0 ? k : -2;
    }
    // At full life there is no red part, so four units give 4 * 2 = 8 rectangles.
    EXPECT_EQ(Solids().size(), 8u) << "a black frame and a full life bar each";
    ASSERT_GE(focus, 0) << "one focus marker";
    EXPECT_GT(focus, lastSolid);
}

// The unit has a level-up sign and a running bonus at once; the bonus text has to wait until the
// sign's time is 0.
TEST_F(Overlay, LevelUpSignAndBonusTexts) {
    Hito* a = OnScreen(0, 100, 200, SIDE_ENEMY, SIDE_PLAYER, 2);
    GaugeLife = 0;
    a->iLevelUpTime = 6;
    a->iBuff = 4;
    a->iBuffTime = 10;
    MapOverlay_Members();
    auto sign = From(atlas);
    ASSERT_EQ(sign.size(), 1u) << "the level-up sign comes first";
    EXPECT_EQ(sign[0].x0, 120);
    // The time left is part of the height: 200 - 12 + 6 = 194.
    EXPECT_EQ(sign[0].y0, 200 - 12 + 6);
    EXPECT_EQ(sign[0].tx0, 192);
    EXPECT_TRUE(From(suuji).empty());

    a->iLevelUpTime = 0;
    a->iBlink = 3;
    // Blanks take up width but draw no glyph, so "AT +5" gives four quads. Half the text width, at
    // 8 * 0.7 per character, is cut to an integer and taken from x + 32: six characters give 132 -
    // 16 = 116. The sheet's letters run thirteen to a row in steps of 64, so M is column 12 of the
    // row at 256 and R column 4 of the row at 384.
    const struct {
        int buff, value;
        size_t glyphs;
        float x;
        uint32_t colour;
        float tx, ty;
    } cases[] = {
        {2, 0, 6, 100 + 32 - int(4 * 6 * 0.7f), 0xFFFF0000, 12 * 64, 256},  // "MUTEKI"
        {4, 5, 4, 100 + 32 - int(4 * 5 * 0.7f), 0xFFFF8000, 0, 256},        // "AT +5"
        {7, -12, 5, 100 + 32 - int(4 * 7 * 0.7f), 0xFF00FFFF, 3 * 64, 256}, // "DR  -12"
        {3, 0, 4, 100 + 32 - int(4 * 5 * 0.7f), 0xFFFF8000, 4 * 64, 384},   // "RE +0"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buff);
        a->iBuff = c.buff;
        a->iBuffVal = c.value;
        rec.Clear();
        MapOverlay_Members();
        const auto g = From(suuji);
        ASSERT_EQ(g.size(), c.glyphs);
        EXPECT_FLOAT_EQ(g[0].x0, c.x);
        EXPECT_FLOAT_EQ(g[0].y0, 200 + 3 - 10);
        EXPECT_FLOAT_EQ(g[0].x1 - g[0].x0, 8 * 0.7f);
        EXPECT_EQ(g[0].argb, c.colour);
        EXPECT_EQ(g[0].tx0, c.tx);
        EXPECT_EQ(g[0].ty0, c.ty);
    }
    // These two kinds have no text even with time left, while the kinds in the table above do.
    for (int buff : {1, 8}) {
        a->iBuff = buff;
        rec.Clear();
        MapOverlay_Members();
        EXPECT_TRUE(From(suuji).empty()) << buff;
    }
    a->iBuff = 4;
    a->iBuffTime = 0;
    rec.Clear();
    MapOverlay_Members();
    EXPECT_TRUE(From(suuji).empty()) << "the bonus has run out";
}

// A pop-up loses 2 of its life when the clock has moved since the last painting, not with each
// painted frame, so its duration doesn't depend on the frame rate.
TEST_F(Overlay, PointPopupsRiseForTenClockSteps) {
    PointPopup_Life[3] = 20;
    PointPopup_Value[3] = 120;
    PointPopup_X[3] = 100;
    PointPopup_Y[3] = 200;
    g_AnimClock2 = 1;
    int drawn = 0;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame % 2 == 0) ++g_AnimClock2; // two painted frames per clock step
        // Read before painting, because the painting itself lowers it: the first frame draws at
        // 200 + 20 + 4 = 224 and leaves 18 behind.
        const int life = PointPopup_Life[3];
        rec.Clear();
        MapOverlay_Members();
        const auto g = From(suuji);
        if (life <= 0) {
            EXPECT_TRUE(g.empty());
            continue;
        }
        ++drawn;
        ASSERT_EQ(g.size(), 6u) << "\"+120 pt\": seven characters, one blank";
        EXPECT_EQ(g[0].x0, 108);
        EXPECT_EQ(g[0].y0, 200 + life + 4);
        EXPECT_EQ(g[0].argb, 0xFFFFFF00);
        EXPECT_EQ(PointPopup_Life[3], frame % 2 == 0 ? life - 2 : life);
    }
    // Life goes from 20 to 0 on the even frames 0 to 18. Frame 18 still draws with life 2, and
    // frame 19 is the first without a pop-up, so frames 0 to 18 make 19.
    EXPECT_EQ(drawn, 19) << "ten counting frames and the nine between them";
    EXPECT_EQ(PointPopup_Life[3], 0);

    // They age only while the member overlay is drawn.
    PointPopup_Life[3] = 20;
    // Event mode keeps the member overlay from being drawn, so the life stays at 20 although the
    // clock has moved on.
    EventMode = 1;
    ++g_AnimClock2;
    MapOverlay_Members();
    EXPECT_EQ(PointPopup_Life[3], 20);
    PointPopup_Life[3] = 0;
}

TEST_F(Overlay, WeatherLayerColoursAndDrift) {
    WeatherMode = 1;
    MapOverlay_Sky();
    EXPECT_TRUE(rec.quads.empty()) << "the picture is loaded first";
    // The slot is emptied before a texture of known identity goes in, so that whatever it held is
    // released and not just overwritten.
    ReleaseTextureSlot(&g_lpUiTex[18]);
    GfxTexture* sky = g_lpUiTex[18] = GfxCreateTexture(64, 64);
    g_fDrawScale = 1.5f;
    // The drift starts at (0.5, 0.3) after each reset, and one painting adds one step. In the last
    // case -30 * 0.02 leads to -0.1, which wraps to 0.9, and 40 * 0.02 leads to 1.1, which wraps
    // to 0.1.
    const struct {
        int map, mode;
        float wx, wy;
        uint32_t colour;
        float sx, sy;
    } cases[] = {
        {1, 1, 1, 1, 0xCC333399, 0.5f + 0.02f * 0.75f, 0.3f - 0.02f * 0.75f},
        {47, 2, 1, 1, 0xCCE53319, 0.5f + 0.02f * 0.25f * 0.25f, 0.3f + 0.02f * 0.75f},
        {1, 3, -30, 40, 0xCC333399, 0.5f - 0.6f + 1, 0.3f + 0.8f - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MapOverlay_ResetState();
        g_NowMap = c.map;
        WeatherMode = c.mode;
        WindX = c.wx;
        WindY = c.wy;
        rec.Clear();
        MapOverlay_Sky();
        EXPECT_NEAR(SkyScrollX, c.sx, 1e-5);
        EXPECT_NEAR(SkyScrollY, c.sy, 1e-5);
        const auto q = From(sky);
        ASSERT_EQ(q.size(), 4u);
        // One tile is as large as the whole scaled screen, 1920 by 1440. Four tiles in two rows,
        // moved back by the scroll fraction, leave no gap for any scroll from 0 to 1: at 0.515 the
        // first column starts at -988.8 and the second at 931.2.
        const float pw = 1280 * 1.5f, ph = 960 * 1.5f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(q[k].x0, -SkyScrollX * pw + float(k & 1) * pw);
            EXPECT_FLOAT_EQ(q[k].y0, -SkyScrollY * ph + float(k >> 1) * ph);
            EXPECT_FLOAT_EQ(q[k].x1 - q[k].x0, pw);
            EXPECT_EQ(q[k].argb, c.colour);
            EXPECT_FALSE(q[k].linear);
        }
    }
}

// A positive counter fades the layer in and a negative one fades it out, one step per painting. It
// stops at 1 or -1 and not at 0, since 0 stands for the steady 0.8: a hundred paintings from 100
// end at 1.
TEST_F(Overlay, FadeOnMapFortyNine) {
    GfxTexture* sky = g_lpUiTex[18] = GfxCreateTexture(64, 64);
    g_NowMap = 49;
    WeatherMode = 1;
    // Opacity is taken before the counter moves: 100 gives 0, and 1 gives 0.99 * 255, cut to 252.
    // For -250 the formula would give 2.5, so it is held at 255.
    const struct {
        int start, frames;
        uint32_t first, last;
        int end;
    } cases[] = {
        {100, 100, 0x00, 252, 1},  // fades in: invisible, then 0.99
        {-100, 100, 255, 2, -1},   // fades out
        {0, 3, 204, 204, 0},       // steady 0.8
        {250, 2, 0x00, 0x00, 248}, // a start beyond 100 stays invisible, never wraps
        {-250, 2, 255, 255, -248},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        WeatherFade = c.start;
        uint32_t first = 0, last = 0;
        for (int f = 0; f < c.frames; ++f) {
            rec.Clear();
            MapOverlay_Sky();
            const auto q = From(sky);
            ASSERT_EQ(q.size(), 4u);
            // The fade changes the alpha only; the grey of this map stays the same throughout.
            EXPECT_EQ(q[0].argb & 0xFFFFFF, 0xCCCCCCu);
            if (f == 0) first = q[0].argb >> 24;
            last = q[0].argb >> 24;
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(WeatherFade, c.end);
    }
}

using OverlayPictures = PictureTest;

// Checks that the generated pictures have something drawn at the corners the overlay uses; the
// other tests run on blank textures and can't notice an empty cell.
TEST_F(OverlayPictures, AtlasHoldsEveryOverlayCell) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(3, "VL_icon2"), 1);
    GfxTexture* t = g_lpUiTex[3];
    struct Cell {
        const char* name;
        int u, v, w, h, share;
    } cells[] = {{"arrow up", 0, 448, 32, 32, 8},
                 {"arrow left", 32, 448, 32, 32, 8},
                 {"arrow right", 96, 448, 32, 32, 8},
                 {"class change plate", 128, 112, 64, 16, 2},
                 {"level-up sign", 96, 144, 32, 16, 100}};
    // A cell covers 2w by 2h texels, and more than one part in "share" of them must be opaque:
    // over 4 * 32 * 32 / 8 = 512 for an arrow, but only over 20 for the level-up sign.
    for (const Cell& c : cells)
        EXPECT_GT(Opaque(t, 2 * c.u, 2 * c.v, 2 * (c.u + c.w), 2 * (c.v + c.h)), 4 * c.w * c.h / c.share)
            << c.name;
    // Every animation frame is checked, since one empty frame would make a marker flicker. Frame 1
    // of the member marker starts at texel (160, 258), the same corner as logical (80, 129) in the
    // marker test.
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_GT(Opaque(t, 2 * (64 + 16 * f), 258, 2 * (79 + 16 * f), 288), 20) << "member marker";
        EXPECT_GT(Opaque(t, 32 * f, 258, 32 * f + 30, 288), 40) << "focus marker";
        EXPECT_GT(Opaque(t, 2 * (448 + 16 * f), 2, 2 * (463 + 16 * f), 32), 40)
            << "focus marker, no auto move";
        EXPECT_GT(Opaque(t, 2 * (128 + 16 * f), 256, 2 * (144 + 16 * f), 288), 20) << "route target";
        EXPECT_GT(Opaque(t, 2 * (128 + 16 * f), 288, 2 * (144 + 16 * f), 320), 20) << "click cursor";
    }
    // The weather picture and the menu plate the overlay and the menus stretch.
    ASSERT_EQ(LaodSysBMP_TEXTURE(18, "EFFECT1"), 1);
    ASSERT_EQ(LaodSysBMP_TEXTURE(8, "steam"), 1);
}

} // namespace
