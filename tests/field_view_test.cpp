// The map view: gimmick pictures and their attribute blocks, the camera on a unit, the zoom centred on
// the controlled unit and the key scroll's clamp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapplay/field_input.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "platform/gfx.h"
#include "render/picture_limits.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "game/world_tables.h"
#include "sequence/vl_web.h"
#include "support/render_recorder.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"

namespace {

class FieldViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        std::memset(EventDone, 0, sizeof EventDone);
        MapView_Reset();
        FieldInput_Reset();
        SetMapSize(2048, 2048);
        g_fMapZoom = g_fMapZoomLast = 1.0f;
        g_fDrawScale = 1.0f;
        g_iLogicalW = 1280;
        g_iLogicalH = 800;
        PlayAreaW = 1280;
        PlayAreaH = 800;
        g_iMapViewX = g_iMapViewY = 0;
        g_iMapPadX = g_iMapPadY = 0;
        MouseUse = 0;
        UiState = UI_NONE;
        AllmapView = 0;
        EventMode = 0;
        GameStep = STEP_MAPPLAY;
        SceneMode = SCENE_MAPPLAY;
        g_ShakeOffset = 0;
        EventPicture = -1;
        Control_Hito = -1;
        upper_ = GfxCreateTexture(16, 16);
        ASSERT_NE(upper_, nullptr);
        MapCashFlag = 0;
        MapUPtexBuf[0] = upper_;
    }
    void TearDown() override {
        MapUPtexBuf[0] = nullptr;
        GfxReleaseTexture(upper_);
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        std::memset(EventDone, 0, sizeof EventDone);
        std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
        TeamManeger_ResetState();
        States_ResetState();
        MapView_Reset();
        FieldInput_Reset();
        Control_Hito = -1;
        g_NowMap = 0;
        g_fMapZoom = g_fMapZoomLast = 1.0f;
    }
    uint8_t Cell(int x, int y) const { return mapatrdata[y * g_MapCellsX + x]; }
    GfxTexture* upper_ = nullptr;
    RecordingDevice rec_;
};

TEST_F(FieldViewTest, ShownGimmicksDrawAndCopyTheirBlockOnce) {
    // Map 141: three rows share id 0; only the first copies its block.
    g_NowMap = 141;
    const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(141);
    ASSERT_NE(table, nullptr);
    mapatrdata[80 * g_MapCellsX + 0] = 0x80; // source of the first row: cell (0, 80)
    mapatrdata[80 * g_MapCellsX + 9] = 0x81; // source of the second row: cell (9, 80)
    EventDone[0] = 1;
    MapView_DrawGimmicks(table);
    ASSERT_EQ(rec_.quads.size(), 3u);
    EXPECT_EQ(EventDone[0], 2);
    EXPECT_EQ(Cell(5, 1), 0x80);     // destination of the first row: cell (80 / 16, 16 / 16)
    EXPECT_EQ(Cell(16, 1), 0x00);    // the second row's destination stays
    EXPECT_EQ(rec_.quads[0].x0, 82); // inset by 2
    EXPECT_EQ(rec_.quads[0].ty0, 1282);
    // Drawn again: copies nothing more.
    mapatrdata[80 * g_MapCellsX + 0] = 0x00;
    rec_.Clear();
    MapView_DrawGimmicks(table);
    EXPECT_EQ(rec_.quads.size(), 3u);
    EXPECT_EQ(Cell(5, 1), 0x80);
}

TEST_F(FieldViewTest, GimmickStatesAndSourcesBelowTheMap) {
    struct Case {
        int map, state;
        size_t drawn;
        float srcY;  // first quad's texel y
        bool copied; // the destination cell took the source's value
    };
    const Case cases[] = {
        {141, 0, 0, 0, false},    // hidden
        {141, 2, 3, 1282, false}, // shown by a preset that marks it copied
        {57, 1, 1, 2050, false},  // src y -1: from just below the map (2048 + 2), never copies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 10 + c.state);
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(c.map);
        ASSERT_NE(table, nullptr);
        const int* row = table[0];
        const int srcCell = row[GM_SRCY] < 0 ? -1 : (row[GM_SRCY] / 16) * g_MapCellsX + row[GM_SRCX] / 16;
        if (srcCell >= 0) mapatrdata[srcCell] = 0x80;
        g_NowMap = c.map;
        EventDone[0] = uint8_t(c.state);
        rec_.Clear();
        ScrollX = ScrollY = 0;
        // Keep the picture on the logical screen.
        ScrollX = row[GM_DSTX] - 100;
        ScrollY = row[GM_DSTY] - 100;
        MapView_DrawGimmicks(table);
        ASSERT_EQ(rec_.quads.size(), c.drawn);
        if (c.drawn > 0) {
            EXPECT_EQ(rec_.quads[0].ty0, c.srcY);
        }
        const int dst = (row[GM_DSTY] / 16) * g_MapCellsX + row[GM_DSTX] / 16;
        EXPECT_EQ(mapatrdata[dst] == 0x80, c.copied);
        EventDone[0] = 0;
    }
}

TEST_F(FieldViewTest, OneRowIsDrawnOnlyInsideItsTable) {
    // Map 4 has one row: row 1 is its end and rows beyond it are not read.
    const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(4);
    g_NowMap = 4;
    mapatrdata[256 * g_MapCellsX + 0] = 0x80;
    for (int n : {-1, 1, 5, GIMMICK_ROWS_MAX}) {
        SCOPED_TRACE(n);
        MapView_DrawGimmick(table, n);
        EXPECT_TRUE(rec_.quads.empty());
    }
    // Row 0 is drawn whatever its state and copies its block every time.
    MapView_DrawGimmick(table, 0);
    ASSERT_EQ(rec_.quads.size(), 1u);
    EXPECT_EQ(Cell(25, 120), 0x80);
    mapatrdata[120 * g_MapCellsX + 25] = 0;
    MapView_DrawGimmick(table, 0);
    EXPECT_EQ(Cell(25, 120), 0x80);
    // Map 49's row 6 takes its picture from source y 32.
    g_NowMap = 49;
    rec_.Clear();
    MapView_DrawGimmick(MapGimmickTable(49), 6);
    ASSERT_EQ(rec_.quads.size(), 1u);
    EXPECT_EQ(rec_.quads[0].ty0, 34);
}

TEST_F(FieldViewTest, PresetsAndTheEventPictureOnMapDraw) {
    // Map 27: flag 1800 shows gimmick 0; the event picture row 2 is drawn too.
    g_NowMap = 27;
    MapLtexBuf[0] = nullptr;
    ItemBuffa_Set(1800);
    EventPicture = 2;
    ScrollX = 300;
    ScrollY = 3300;
    MapView_Draw();
    EXPECT_EQ(EventDone[0], 2);
    ASSERT_EQ(rec_.quads.size(), 2u); // row 0, then the event row
    EXPECT_EQ(rec_.quads[0].tx0, 770);
    EXPECT_EQ(rec_.quads[1].tx0, 514);
    // A preset never lowers a copied state: the block is not copied again.
    mapatrdata[(4096 / 16) * g_MapCellsX + 768 / 16] = 0x80;
    MapView_Draw();
    EXPECT_EQ(EventDone[0], 2);
    EXPECT_EQ(Cell(24, 214), 0x00);
}

TEST_F(FieldViewTest, CameraCentresOnTheUnitAndTheZoomKeepsIt) {
    Hito* h = TeamManeger::GetHitoSlot(7);
    h->iState = 0;
    h->f_X = 60;
    h->f_Y = 50;
    h->iSubX = 8;
    h->iSubY = 0;
    CenterViewOnUnit(7);
    // Unit pixel (968, 800): + 16 - half the view.
    EXPECT_EQ(ScrollX, 968 + 16 - 640);
    EXPECT_EQ(ScrollY, 800 + 16 - 400);
    EXPECT_EQ(FollowScrX, 640 - 16);
    // Zooming in while the unit is controlled keeps it in the middle of the smaller view.
    Control_Hito = 7;
    Zoom_In();
    const float vw = 1280.0f / g_fMapZoom;
    EXPECT_EQ(ScrollX, int(968 + 16 - vw / 2));
    // A unit that is not live moves nothing.
    h->iState = HITO_FREE;
    ScrollX = 5;
    CenterViewOnUnit(7);
    CenterViewOnUnit(-1);
    EXPECT_EQ(ScrollX, 5);
}

TEST_F(FieldViewTest, KeyScrollStopsAtTheEdgesAndAnyOtherDirectionOnlyClamps) {
    struct Case {
        int dir, startX, startY, x, y;
    };
    const Case cases[] = {
        {0, 100, 100, 100, 96},  {1, 100, 100, 96, 100}, {2, 100, 100, 100, 104},
        {3, 100, 100, 104, 100}, {0, 0, 0, 0, 0},        {3, 768, 0, 768, 0}, // at the edges
        {4, -50, 5000, 0, 1248},                                              // no move, but kept inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        ScrollX = c.startX;
        ScrollY = c.startY;
        MapView_Scroll(c.dir, 4);
        EXPECT_EQ(ScrollX, c.x);
        EXPECT_EQ(ScrollY, c.y);
    }
}

} // namespace

namespace {

// The generated maps hold what the gimmick rows read: the picture in the upper layer and, for rows
// with an attribute copy, a free block at the source cells.
TEST(GimmickContent, UpperLayersHoldThePicturesAndFreeSourceBlocks) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string data = std::string(build) + "/data/mapbmp_vlm/";
    int rowsChecked = 0;
    for (int i = 0; i < WorldMapCount; ++i) {
        const int map = WorldMapList[i];
        const int(*table)[GIMMICK_FIELDS] = MapGimmickTable(map);
        if (table == nullptr) continue;
        const int graphic = World_BaseGraphic(map);
        const WorldGraphic* wg = World_FindGraphic(graphic);
        ASSERT_NE(wg, nullptr) << map;
        char name[48];
        std::snprintf(name, sizeof name, "map%03d/map%03ds.dat", graphic, graphic);
        std::ifstream in(data + name, std::ios::binary);
        const std::vector<uint8_t> raw((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        std::vector<uint8_t> bmp;
        DatPicture upper;
        ASSERT_TRUE(!raw.empty() && DatDecodeRuns(raw.data(), raw.size(), MAP_UPPER_DAT_BUFFER, &bmp) &&
                    DatParseBitmap(bmp.data(), bmp.size(), &upper))
            << name;
        std::snprintf(name, sizeof name, "map%03d/map%03d.atr", graphic, graphic);
        std::ifstream atrIn(data + name, std::ios::binary);
        std::vector<uint8_t> atr((std::istreambuf_iterator<char>(atrIn)), std::istreambuf_iterator<char>());
        atr.resize(MAPATR_SIZE, 0); // the grid beyond the file reads as free
        const int mapH = wg->cellsH * 16;
        for (int n = 0; n < GIMMICK_ROWS_MAX && table[n][GM_ID] >= 0; ++n) {
            SCOPED_TRACE(testing::Message() << "map " << map << " row " << n);
            const int* row = table[n];
            const int sx = row[GM_SRCX];
            // Map 49's event row 6 is drawn from source y 32.
            for (int sy : {row[GM_SRCY] < 0 ? mapH : row[GM_SRCY], map == 49 && n == 6 ? 32 : -1}) {
                if (sy < 0) continue;
                ASSERT_LE(sx + row[GM_W], upper.width);
                ASSERT_LE(sy + row[GM_H], upper.height);
                int opaque = 0;
                for (int y = sy; y < sy + row[GM_H]; ++y)
                    for (int x = sx; x < sx + row[GM_W]; ++x)
                        if (upper.argb[size_t(y) * size_t(upper.width) + size_t(x)] >> 24) ++opaque;
                EXPECT_EQ(opaque, row[GM_W] * row[GM_H]) << "source y " << sy;
            }
            ++rowsChecked;
            if (row[GM_SRCY] < 0 || map == 145) continue;
            const int srcRow = map == 55 ? 290 : row[GM_SRCY] / 16;
            for (int r = 0; r < row[GM_H] / 16; ++r)
                for (int c = 0; c < row[GM_W] / 16; ++c) {
                    const long k = long(srcRow + r) * wg->cellsW + sx / 16 + c;
                    if (k < MAPATR_SIZE) {
                        EXPECT_EQ(atr[size_t(k)] & 0x80, 0) << "cell " << k;
                    }
                }
        }
    }
    EXPECT_GE(rowsChecked, 100); // every row of every table
}

} // namespace
