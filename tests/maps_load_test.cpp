// Map loading: the two-slot cache, the attribute grid file, graphic overrides, leaving the
// overview, every map of the world with pictures and grid, and screenshots of a few maps.
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/world_tables.h"
#include "field/map_view.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "platform/screenshot.h"
#include "render/draw.h"
#include "render/texture.h"
#include "platform/msgbox.h"
#include "render/file_notice.h"
#include "platform/whole_file.h"
#include "support/gamedata_fixture.h"
#include "support/render_display.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs a test inside a fresh folder that stands in for the data folder.
class MapDir {
  public:
    // The loaders use paths relative to the working directory, so changing into the new folder is
    // enough to redirect them.
    MapDir() : m_old(fs::current_path()) {
        m_dir = fs::temp_directory_path() / ("velmora_maps_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
    }
    // The working directory goes back first, so that the folder being deleted is no longer in use.
    ~MapDir() {
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Writes a picture of one opaque colour. The data is PNG although the name ends in .dat, so
    // the loader has to go by the content.
    static void Picture(int graphic, int w, int h) {
        char path[64];
        std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.dat", graphic, graphic);
        fs::create_directories(fs::path(path).parent_path());
        std::vector<uint32_t> px(size_t(w) * size_t(h), 0xFF408040);
        ASSERT_TRUE(ImageSavePng(path, px.data(), w, h));
    }

  private:
    fs::path m_old, m_dir;
};

// Path of the attribute grid relative to the data folder, with the number padded to three digits:
// 7 gives map007/map007.atr under mapbmp_vlm.
std::string AtrPath(int g) {
    char path[64];
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.atr", g, g);
    return path;
}

// The search resumes one character after a match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A grid is taken only when it has one byte for each cell of the map; any other file is refused as a
// missing one: the grid stays free and the load reports nothing read.
TEST(MapAtr, OnlyAGridOfTheMapsSizeIsTaken) {
    MapDir dir;
    SetMapSize(64, 48); // 4 x 3 cells
    std::vector<uint8_t> grid(12, 0x01);
    grid[11] = 0x82;
    struct Case {
        int graphic;
        std::vector<uint8_t> bytes; // empty with `none`: no file
        bool none;
        int read;
    } cases[] = {
        {980, grid, false, 12},
        {981, std::vector<uint8_t>(grid.begin(), grid.begin() + 6), false, 0}, // cut to half
        {982, std::vector<uint8_t>(12, 0), false, 0},                          // zeroed
        {983,
         [&] {
             std::vector<uint8_t> b = grid;
             b.push_back(0x80);
             return b;
         }(),
         false, 0},                                                     // longer than the map
        {984, std::vector<uint8_t>(MAPATR_SIZE + 100, 0x80), false, 0}, // longer than the grid
        {985, {}, false, 0},                                            // empty
        {986, {}, true, 0},                                             // missing
    };
    for (const Case& c : cases) {
        if (!c.none) MapDir::Write(AtrPath(c.graphic), c.bytes);
        std::memset(mapatrdata, 0xFF, sizeof mapatrdata);
        g_bMapAtrReady = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MapAtr_Load(c.graphic), c.read) << c.graphic;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("--- No mapatrdata ! load error!!!") != std::string::npos, c.read == 0)
            << c.graphic;
        EXPECT_EQ(g_bMapAtrReady, 1);
        EXPECT_EQ(mapatrdata[11], c.read ? 0x82 : 0) << c.graphic;
        for (int i : {0, 12, 1000, MAPATR_SIZE - 1})
            EXPECT_EQ(mapatrdata[i], c.read && i < 12 ? 0x01 : 0) << c.graphic << " " << i;
    }
}

// A cell is 16 pixels wide and high. When the grid would exceed the buffer, rows are given up and
// columns kept, because a cell's index is row times columns plus column, and a shorter row would
// shift all later cells. With 40 columns 1660 rows fit, which is 66400 cells; with 300 columns it
// is 221 rows.
TEST(MapSize, GridLargerThanTheBufferIsCut) {
    struct Case {
        int w, h, cellsY;
    } cases[] = {
        {16 * 256, 16 * 259, 259}, {16 * 300, 16 * 300, MAPATR_SIZE / 300}, {16 * 40, 16 * 2000, 1660}};
    for (const Case& c : cases) {
        SetMapSize(c.w + 7, c.h + 15); // partial cells are dropped
        EXPECT_EQ(g_MapCellsX, c.w / 16);
        EXPECT_EQ(g_MapCellsY, c.cellsY) << c.w << "x" << c.h;
        EXPECT_EQ(MapBottom, g_MapCellsY);
        EXPECT_EQ(MapTilesH, g_MapCellsY);
        EXPECT_LE(g_MapCellsX * g_MapCellsY, MAPATR_SIZE);
        EXPECT_EQ(g_MapHeight, c.h + 15); // the picture size itself is kept
    }
}

TEST(MapGraphic, StoryOverrides) {
    GdClear();
    // A row holds the map number, the flag and the graphic used while that flag is set.
    const int overrides[][3] = {
        {4, 1810, 153}, {33, 1811, 170}, {46, 1812, 171}, {50, 1813, 200}, {51, 1814, 201}};
    for (const auto& o : overrides) {
        EXPECT_NE(MapGraphicOf(o[0]), o[2]) << o[0];
        ItemBuffa_Set(o[1]);
        EXPECT_EQ(MapGraphicOf(o[0]), o[2]) << o[0];
        // Cleared again so that one row's flag cannot affect the next; map 4 then falls back to
        // 151.
        ItemBuffa_Clear(o[1]);
    }
    EXPECT_EQ(MapGraphicOf(4), 151);   // from the pair table while the flag is clear
    EXPECT_EQ(MapGraphicOf(199), 199); // a map without a pair uses its own pictures
    // The flags live in the global game buffer, so they are cleared for the tests that follow.
    GdClear();
}

// Provides three small maps that have a base picture but no upper layer and no grid. Widths are
// 64, 80 and 96 pixels for 190, 191 and 192, so the current size tells which map is active.
class MapCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_display.Ok());
        for (int g : {190, 191, 192})
            MapDir::Picture(g, 64 + (g - 190) * 16, 48);
        // The slots are globals that outlive a test. Setting -1 marks them empty; a number left
        // from before would count as a hit.
        MapCashNum[0] = MapCashNum[1] = -1;
        MapCashFlag = 0;
    }
    // Loads map m and returns how many pictures were read from disk.
    int Load(int m) {
        // The number of reads and the cache hit are taken from the loader's messages on stderr, so
        // changing those texts breaks the tests built on this helper.
        g_NowMap = m;
        testing::internal::CaptureStderr();
        MapLoad(true);
        std::string log = testing::internal::GetCapturedStderr();
        m_lastHit = log.find("--- MapCashd ! load map") != std::string::npos;
        return Count(log, "--- Loaded");
    }
    MapDir m_dir;
    RenderDisplay m_display;
    bool m_lastHit = false;
};

TEST_F(MapCache, ThirdMapReplacesTheOlderSlot) {
    EXPECT_EQ(Load(190), 1);
    EXPECT_EQ(Load(191), 1);
    // The hit makes 190 the newer of the two, so the next miss has to replace 191 even though 190
    // was read first.
    EXPECT_EQ(Load(190), 0);
    EXPECT_TRUE(m_lastHit);
    // 191 was 80 pixels wide, so 64 shows that a hit restores the size along with the picture;
    // 64/16 gives 4 cells.
    EXPECT_EQ(g_MapWidth, 64); // sizes come back from the slot
    EXPECT_EQ(g_MapCellsX, 4);
    EXPECT_EQ(Load(192), 1); // replaces 191, the older one
    std::set<int> held = {MapCashNum[0], MapCashNum[1]};
    EXPECT_EQ(held, (std::set<int>{190, 192}));
    EXPECT_EQ(MapCashNum[MapCashFlag], 192);
    EXPECT_EQ(g_bMapReady, 1);
    EXPECT_EQ(g_bMapAtrReady, 1);
    EXPECT_EQ(MapExitTable[0][0], -1);
}

TEST_F(MapCache, SameMapTwiceLoadsOnce) {
    EXPECT_EQ(Load(191), 1);
    EXPECT_EQ(Load(190), 1);
    // Repeating the current map must not take the other slot, or 191 would have to be read again
    // below.
    EXPECT_EQ(Load(190), 0);
    EXPECT_TRUE(m_lastHit);
    EXPECT_EQ(Load(191), 0); // still cached in the other slot
    EXPECT_TRUE(m_lastHit);
}

// Maps 202 and 203 have no picture files here, so the scroll position must be reset even when
// there is nothing to load.
TEST_F(MapCache, SceneMapsStartAtTheTopLeft) {
    for (int m : {202, 203}) {
        ScrollX = ScrollY = 300;
        Load(m);
        EXPECT_EQ(ScrollX, 0) << m;
        EXPECT_EQ(ScrollY, 0) << m;
    }
}

TEST_F(MapCache, LeavingTheOverviewKeepsGridAndMarks) {
    Load(191);
    MapLoad_SetPara();
    mapatrdata[5] = 0x80; // a gimmick changed the grid
    EventDone[3] = 2;     // a once-only zone has run
    // Stands in for the overview, which puts its own picture size in place of the map's.
    SetMapSize(2048, 1536);
    testing::internal::CaptureStderr();
    AllmapView_Leave();
    std::string log = testing::internal::GetCapturedStderr();
    // Leaving must restore the size from what is already loaded, 80 pixels and 48/16=3 rows.
    // Reading the files again would undo the changed grid cell and let the finished zone run once
    // more.
    EXPECT_EQ(Count(log, "loadfile2"), 0);
    EXPECT_EQ(g_MapWidth, 80);
    EXPECT_EQ(g_MapCellsY, 3);
    EXPECT_EQ(mapatrdata[5], 0x80);
    EXPECT_EQ(EventDone[3], 2);
    EXPECT_EQ(g_bMapReady, 1);
}

TEST(ManualPages, OutOfRangeLoadsTheFirstPage) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    const std::string old = fs::current_path();
    fs::current_path(std::string(std::getenv("VELMORA_BUILD_DIR")) + "/data");
    // Pages run from 0 to 15, so 16 and -1 lie just outside on either side, and both fall back to
    // page 0. The scroll position is reset as well.
    for (int page : {16, -1, 0}) {
        ManualScroll = 40;
        testing::internal::CaptureStderr();
        LoadManualPage(page);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("VLM_MANUAL/manual_0.png"), std::string::npos) << page;
        EXPECT_NE(g_lpUiTex[20], nullptr);
        EXPECT_EQ(ManualScroll, 0);
    }
    LoadManualPage(15);
    int w = 0, h = 0;
    ASSERT_TRUE(GfxGetTextureSize(g_lpUiTex[20], &w, &h));
    EXPECT_GT(w, 0);
    fs::current_path(old);
}

TEST(Overview, PictureByKindLoadedOnce) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    const std::string old = fs::current_path();
    fs::current_path(std::string(std::getenv("VELMORA_BUILD_DIR")) + "/data");
    int sizes[2][2] = {};
    for (int kind : {1, 0}) {
        // Sizes come straight from the image files, so the later checks do not depend on the code
        // under test. Kind 1 is Allmap1 and kind 0 is Allmap2.
        ImageGetInfo(kind ? "VLM_UI/Allmap1.bmp" : "VLM_UI/Allmap2.bmp", &sizes[kind][0], &sizes[kind][1]);
        ASSERT_GT(sizes[kind][0], 0);
    }
    // -1 means that no overview picture is loaded; without it a picture from an earlier test could
    // suppress the read counted here.
    AllmapLoaded = -1;
    AllmapKind = 1;
    g_bMapReady = 0;
    testing::internal::CaptureStderr();
    SetAllmapPara();
    Allmap_graphicload(); // same kind: no second load
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "Allmap1"), 1);
    EXPECT_EQ(AllmapLoaded, 1);
    EXPECT_EQ(g_MapWidth, sizes[1][0]);
    EXPECT_EQ(g_MapHeight, sizes[1][1]);
    EXPECT_EQ(g_bMapReady, 1);
    AllmapKind = 0;
    testing::internal::CaptureStderr();
    SetAllmapPara_only(); // sizes only: the loaded picture stays
    Allmap_graphicload();
    log = testing::internal::GetCapturedStderr();
    // The count covers both calls: setting the sizes reads no picture through the loader, and the
    // load that follows reads it once.
    EXPECT_EQ(Count(log, "Allmap2"), 1);
    EXPECT_EQ(AllmapLoaded, 0);
    SetAllmapPara_only();
    EXPECT_EQ(g_MapHeight, sizes[0][1]);
    fs::current_path(old);
}

// Files that cannot be read are told once each; a map without its base picture or grid is refused.
class UnreadableFiles : public MapCache {
  protected:
    void SetUp() override {
        MapCache::SetUp();
        // Told files are remembered globally, so without this reset an earlier test could silence
        // a message expected here. The base SetUp runs first because it creates the pictures and
        // clears the slots.
        FileNotice_Reset();
        MsgBoxClearLog();
        AllmapLoaded = -1;
    }
    void TearDown() override {
        FileNotice_Reset();
        MsgBoxClearLog();
        // The textures are released while the display, a member of the fixture, still exists.
        ReleaseAllTextures();
        AllmapLoaded = -1;
        AllmapKind = 0;
    }
    // Returns the texts shown since the last call and empties the log, so a repeated call shows
    // whether anything new was told.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const MsgBoxRecord& r : MsgBoxLog())
            texts.push_back(r.text);
        MsgBoxClearLog();
        return texts;
    }
};

TEST_F(UnreadableFiles, MapFilesToldOnceAndTheMapRefused) {
    using Texts = std::vector<std::string>;
    g_NowMap = 190; // base picture only
    EXPECT_FALSE(MapLoad(true));
    EXPECT_EQ(Boxes(), (Texts{"マップの絵（mapbmp_vlm/map190/map190s.dat）が読めません。",
                              "マップの地形（mapbmp_vlm/map190/map190.atr）が読めません。"}));
    EXPECT_FALSE(MapLoad(true));
    EXPECT_TRUE(Boxes().empty());                                // told once
    MapDir::Write(AtrPath(190), std::vector<uint8_t>(12, 0x80)); // 64 x 48 pixels: 4 x 3 cells
    EXPECT_TRUE(MapLoad(true)); // the foreground layer is not needed to show the map

    g_NowMap = 193; // nothing at all: the pictures are named, the grid is not read without them
    EXPECT_FALSE(MapLoad(true));
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(MapCashNum[MapCashFlag], -1); // not kept as a loaded set
}

TEST_F(UnreadableFiles, UiPicturesToldTogetherAtStartAndTheOverviewReadOnce) {
    // While notices are held they are collected without a box; releasing the hold shows them
    // joined in a single one.
    FileNotice_Hold(true);
    LaodSysBMP_TEXTURE(7, "menu");
    LaodSysBMP_TEXTURE(8, "steam");
    EXPECT_TRUE(MsgBoxLog().empty());
    FileNotice_Hold(false);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "画面の絵（VLM_UI/menu.bmp）、\n画面の絵（VLM_UI/steam.png）が読めません。"});

    AllmapKind = 1;
    // Three frames with a missing picture must give one box, so the failed read is not repeated
    // while drawing.
    for (int frame = 0; frame < 3; ++frame)
        MapView_DrawAllmap();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"画面の絵（VLM_UI/Allmap1.bmp）が読めません。"});
    // A picture that turns up later is not read on every frame the slot is empty.
    const uint32_t px[4] = {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFF102030u};
    fs::create_directories("VLM_UI");
    ASSERT_TRUE(ImageSaveBmp("VLM_UI/Allmap1.bmp", px, 2, 2));
    MapView_DrawAllmap();
    // The file now exists, but the slot stays empty because the same overview kind is not tried
    // again.
    EXPECT_EQ(g_lpUiTex[24], nullptr);
    EXPECT_TRUE(Boxes().empty());
}

// Every picture set of the world: base picture, upper layer and grid agree with the tables.
class WorldMaps : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_display.Ok());
        m_old = fs::current_path();
        fs::current_path(std::string(std::getenv("VELMORA_BUILD_DIR")) + "/data");
    }
    void TearDown() override { fs::current_path(m_old); }
    RenderDisplay m_display;
    fs::path m_old;
};

TEST_F(WorldMaps, EveryMapLoadsWithPicturesAndGrid) {
    if (WorldGraphicCount == 0) GTEST_SKIP() << "no world catalogue";
    for (int i = 0; i < WorldGraphicCount; ++i) {
        const WorldGraphic& wg = WorldGraphicTable[i];
        // Alternating between slots 0 and 1 tests both, and each load has to replace what the slot
        // held two maps before.
        MapTex_Load(wg.graphic, i & 1);
        EXPECT_NE(MapLtexBuf[i & 1], nullptr) << wg.graphic;
        EXPECT_NE(MapUPtexBuf[i & 1], nullptr) << wg.graphic;
        EXPECT_EQ(g_MapCellsX, wg.cellsW) << wg.graphic;
        EXPECT_EQ(g_MapCellsY, wg.cellsH) << wg.graphic;
        EXPECT_GE(MapPixH2, g_MapHeight) << wg.graphic;
        int n = MapAtr_Load(wg.graphic);
        EXPECT_GE(n, wg.cellsW * wg.cellsH) << wg.graphic;
        // A file may hold more than the table's cells, but it must end with a complete row.
        EXPECT_EQ(n % wg.cellsW, 0) << wg.graphic;
        int blocked = 0;
        for (int c = 0; c < wg.cellsW * wg.cellsH; ++c)
            blocked += mapatrdata[c] >> 7;
        EXPECT_GT(blocked, 0) << wg.graphic;
        EXPECT_LT(blocked, wg.cellsW * wg.cellsH * 3 / 4) << wg.graphic;
        // Foreground and cover cells have their picture in the upper layer.
        int uw = 0, uh = 0, bare = 0;
        GfxGetTextureSize(MapUPtexBuf[i & 1], &uw, &uh);
        const uint32_t* up = GfxLockTexture(MapUPtexBuf[i & 1]);
        for (int cy = 0; up && cy < wg.cellsH; ++cy)
            for (int cx = 0; cx < wg.cellsW; ++cx) {
                // The two low bits mark foreground and cover cells; the others need no picture in
                // the upper layer.
                if (!(mapatrdata[cy * wg.cellsW + cx] & 0x03)) continue;
                bool drawn = false;
                // Walks the 256 pixels of a 16 by 16 cell and stops at the first whose alpha is
                // not zero: p=17 is the pixel one right and one down from the cell's corner. The
                // texture width is the row length.
                for (int p = 0; p < 256 && !drawn; ++p)
                    drawn = (up[size_t(cy * 16 + p / 16) * size_t(uw) + size_t(cx * 16 + p % 16)] >> 24) != 0;
                bare += !drawn;
            }
        GfxUnlockTexture(MapUPtexBuf[i & 1], 0, 0, 0, 0);
        EXPECT_EQ(bare, 0) << wg.graphic;
    }
}

TEST_F(WorldMaps, EveryMapNumberLoads) {
    if (WorldMapCount == 0) GTEST_SKIP() << "no world catalogue";
    // With the story flags clear, the maps load the graphics they have before any override.
    GdClear();
    for (int i = 0; i < WorldMapCount; ++i) {
        g_NowMap = WorldMapList[i];
        testing::internal::CaptureStderr();
        MapLoad(true);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("error"), std::string::npos) << g_NowMap << ": " << log;
        EXPECT_EQ(g_bMapReady, 1);
        EXPECT_EQ(g_bMapAtrReady, 1);
        EXPECT_NE(MapLtexBuf[MapCashFlag], nullptr) << g_NowMap;
        EXPECT_NE(MapUPtexBuf[MapCashFlag], nullptr) << g_NowMap;
        // Looked up by the graphic in use and not by the map number, since a map can show the
        // pictures of another number.
        const WorldGraphic* wg = World_FindGraphic(MapGraphicNo);
        ASSERT_NE(wg, nullptr) << g_NowMap;
        EXPECT_EQ(MapRight, wg->cellsW);
        EXPECT_EQ(MapBottom, wg->cellsH);
    }
}

TEST_F(WorldMaps, ScreenshotsShowTerrain) {
    if (WorldGraphicCount == 0) GTEST_SKIP() << "no world catalogue";
    // A field, a town, an interior and the final map.
    const int wanted[] = {TERRAIN_FIELD, TERRAIN_TOWN, TERRAIN_INTERIOR, TERRAIN_FINAL};
    for (int terrain : wanted) {
        const WorldGraphic* wg = nullptr;
        // Takes the first graphic in the table with the wanted terrain, so the map shown depends
        // on the table order.
        for (int i = 0; i < WorldGraphicCount && !wg; ++i)
            if (WorldGraphicTable[i].terrain == terrain) wg = &WorldGraphicTable[i];
        ASSERT_NE(wg, nullptr) << terrain;
        // Through the map view, at zoom 1 from the top-left corner.
        g_NowMap = wg->graphic;
        if (wg->graphic == 145) ItemBuffa_Set(1855); // the final map shows once its scene has begun
        // The picture is put straight into slot 0 without MapLoad, so the current slot has to be
        // set by hand for the map view to draw it.
        MapCashFlag = 0;
        MapTex_Load(wg->graphic, 0);
        ASSERT_NE(MapLtexBuf[0], nullptr);
        // Without panels the map gets the whole 1280 by 960 screen. Zoom and scroll are set before
        // MapCenter, so no values from an earlier test enter the view.
        BottomPanelH = SidePanelLeftW = SidePanelRightW = 0;
        InitScreenSize(1280, 960);
        g_fMapZoom = 1.0f;
        ScrollX = ScrollY = 0;
        MapCenter();
        DisplayClear(0xFF000000);
        DisplayBeginScene();
        MapView_Draw();
        // Queued drawing has to be flushed before the scene ends, otherwise the pixels read back
        // could lack it.
        GfxFlush();
        DisplayEndScene();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(DisplayReadPixels(&rgba, &w, &h));
        std::set<uint32_t> colours;
        // Looks at one pixel in 97, four bytes each. As 97 does not divide the width of 1280, the
        // samples move across the columns from row to row. An empty or single-coloured picture
        // fails the colour count.
        for (size_t p = 0; p + 3 < rgba.size(); p += 4 * 97)
            colours.insert(uint32_t(rgba[p]) << 16 | uint32_t(rgba[p + 1]) << 8 | rgba[p + 2]);
        EXPECT_GT(colours.size(), 8u) << wg->graphic;
        char name[96];
        // The picture goes to the folder the test was started from, since the current one is the
        // build's data folder.
        std::snprintf(name, sizeof name, "%s/maps_shot_%03d.png", m_old.c_str(), wg->graphic);
        EXPECT_TRUE(SaveScreenshotPng(name));
    }
}

} // namespace
