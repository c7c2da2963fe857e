// The camp's point exchange driven through the input latches: the list of each chapter in ascending
// price, the price boundary, the question, a full stock, scrolling, cancel; and the pictures it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mapplay/field_input.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "support/canvas_ink.h"
#include "support/gamedata_fixture.h"
#include "support/picture_fixture.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/point_exchange.h"
#include "ui/screen_text.h"

namespace {

constexpr int kTop = 60;
constexpr int kCx = 640;

class PointExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GdClear();
        CampMenu_ResetState();
        CampGroups_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        PointExchange_ResetState();
        States_ResetState();
        CampStep = CAMP_IDLE;
        GameStep = STEP_CAMP;
        TopBarHeight = kTop;
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        DialogCenterX = kCx;
        DialogCenterY = 480;
        g_NowGroup = 0;
        g_NowMap = 0;
        Points = PointsSpent = 0;
        ItemNoticeItem = 0;
        NoticeCode = NoticeCode2 = NoticeY = -1;
        NoticeTimer = 0;
        Frame();
    }
    static void Frame() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 1;
    }
    // One camp frame: the step, then the questions.
    static void Run() {
        Camp_Step();
        Camp_Confirm();
    }
    // A key (NavCode), or the decide key, for one camp frame.
    static void Key(int nav) {
        Frame();
        KeyNavMode = 1;
        InputDecide = nav == 98 ? 1 : 0;
        NavCode = nav == 98 ? -1 : nav;
        Run();
    }
    // A click on shown row r of the list.
    static void ClickRow(int r) {
        Frame();
        CursorX = kCx;
        CursorY = kTop + 56 + 32 * r + 10;
        InputDecide = 1;
        Run();
    }
    // Opens the exchange and highlights entry `row` with the keys.
    static void Open(int row) {
        CampStep = CAMP_POINTEXCHANGE;
        Frame();
        Run();
        ASSERT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
        for (int i = 0; i < row; ++i)
            Key(2);
        ASSERT_EQ(CampDetailRow[0], row);
    }
    static std::vector<int> Listed() {
        std::vector<int> v;
        for (int k : PointExchangeList)
            if (k != 0) v.push_back(k);
        return v;
    }
};

TEST_F(PointExchangeTest, EachChapterListsItsItemsInAscendingPrice) {
    struct Case {
        int place, list, count;
    } cases[] = {{0, 0, 17},  {20, 0, 17}, {21, 1, 17}, {40, 1, 17},
                 {41, 2, 21}, {59, 2, 21}, {67, 0, 17}, // an alias of place 14
                 {130, 2, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.place);
        g_NowMap = c.place;
        PointExchange_Build();
        const std::vector<int> got = Listed();
        ASSERT_EQ(int(got.size()), c.count);
        // Kind 53 first; then 55 and the chapter's items from entry 2 on, by price, equal prices in list
        // order.
        std::vector<int> want = {55};
        for (int i = 2; GetShopItem(c.list, i) > 0; ++i)
            want.push_back(GetShopItem(c.list, i));
        std::stable_sort(want.begin(), want.end(),
                         [](int a, int b) { return Item_GetPrice(a) < Item_GetPrice(b); });
        want.insert(want.begin(), 53);
        EXPECT_EQ(got, want);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(PointExchangeList[i], got[i]) << "slots are packed";
    }
}

TEST_F(PointExchangeTest, ExactPointsBuyOnePointLessIsIgnored) {
    Open(3);
    const int kind = Listed()[3];
    const int price = Item_GetPrice(kind);
    Points = price - 1;
    Key(98);
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
    EXPECT_EQ(ItemNoticeItem, 0);
    EXPECT_EQ(DialogOpen, 0);
    Points = price;
    Key(98);
    ASSERT_EQ(CampStep, CAMP_POINTQUESTION);
    EXPECT_EQ(ItemNoticeItem, kind);
    EXPECT_EQ(DialogOpen, 1);
    EXPECT_EQ(DialogCursor, 1); // the question starts on no
    EXPECT_EQ(InputUsed, 1);
    // Yes: paid to the last point, the item is in the group's stock.
    DialogCursor = 0;
    Key(98);
    EXPECT_EQ(CampStep, CAMP_IDLE);
    EXPECT_EQ(Points, 0);
    EXPECT_EQ(PointsSpent, price);
    EXPECT_EQ(ItemStock_GetCount(0, kind), 1);
    EXPECT_EQ(NoticeCode, NOTICE_EXCHANGED);
    EXPECT_EQ(ExchangedItem, kind);
    EXPECT_EQ(NoticeTimer, 16);
    EXPECT_EQ(NoticeY, 480 + 128);
    EXPECT_EQ(ItemNoticeItem, 0);
    EXPECT_EQ(DialogOpen, 0);
}

TEST_F(PointExchangeTest, NoRebuildsTheListOnTheSameRow) {
    Points = 5000;
    Open(5);
    Key(98);
    ASSERT_EQ(CampStep, CAMP_POINTQUESTION);
    Key(98); // no
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE);
    EXPECT_EQ(ItemNoticeItem, 0);
    EXPECT_EQ(DialogOpen, 0);
    Frame();
    Run();
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
    Frame();
    Run();
    EXPECT_EQ(CampDetailRow[0], 5);
    EXPECT_EQ(Points, 5000);
    EXPECT_EQ(PointsSpent, 0);
    // Cancel returns to the camp.
    Key(99);
    EXPECT_EQ(CampStep, CAMP_IDLE);
    EXPECT_EQ(NavCode, -1);
}

TEST_F(PointExchangeTest, AFullStockKeepsThePoints) {
    struct Case {
        const char* what;
        void (*fill)(int kind);
    } cases[] = {
        {"99 held", [](int kind) { GdStockSet(0, 0, 99, kind); }},
        {"no free entry",
         [](int kind) {
             for (int i = 0; i < STOCK_ENTRIES; ++i)
                 GdStockSet(i, 1, 1, kind == 1 ? 2 : 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Points = 5000;
        Open(2);
        const int kind = Listed()[2];
        c.fill(kind);
        const int before = ItemStock_GetCount(0, kind);
        Key(98);
        ASSERT_EQ(CampStep, CAMP_POINTQUESTION);
        DialogCursor = 0;
        Key(98);
        EXPECT_EQ(CampStep, CAMP_IDLE);
        EXPECT_EQ(Points, 5000);
        EXPECT_EQ(PointsSpent, 0);
        EXPECT_EQ(ItemStock_GetCount(0, kind), before);
        EXPECT_EQ(NoticeCode, NOTICE_STOCKFULL);
    }
}

TEST_F(PointExchangeTest, ClicksAndScrollingOnAShortScreen) {
    Points = 5000;
    g_NowMap = 45;                    // 21 items
    g_iLogicalH = kTop + 88 + 5 * 32; // five rows
    Open(0);
    const std::vector<int> all = Listed();
    const int n = int(all.size());
    // A click off the list chooses nothing; a click on a row chooses it.
    Frame();
    InputDecide = 1;
    Run();
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
    EXPECT_EQ(InputUsed, 0);
    EXPECT_EQ(CampDetailRows[0], 5);
    // Keys carry the highlight down; the list follows so that it stays shown.
    for (int i = 0; i < 9; ++i)
        Key(2);
    EXPECT_EQ(CampDetailRow[0], 9);
    ClickRow(4);
    ASSERT_EQ(CampStep, CAMP_POINTQUESTION);
    EXPECT_EQ(ItemNoticeItem, all[9]);
    Key(98); // no
    Frame();
    Run(); // rebuilt, scroll back at the top
    // A click on the bar's end scrolls to the last items and chooses nothing.
    Frame();
    CursorX = kCx + 268;
    CursorY = kTop + 56 + 4 * 32 - 1;
    InputDecide = 1;
    Run();
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
    EXPECT_EQ(InputUsed, 1);
    ClickRow(4);
    ASSERT_EQ(CampStep, CAMP_POINTQUESTION);
    EXPECT_EQ(ItemNoticeItem, all[n - 1]);
    for (int i = 0; i < 30; ++i)
        EXPECT_GE(PointExchangeList[i], 0);
}

TEST_F(PointExchangeTest, AnEmptyGroupAndNoItemsDoNothing) {
    CampStep = CAMP_POINTEXCHANGE_RUN; // the list was never built
    Key(98);
    EXPECT_EQ(CampStep, CAMP_POINTEXCHANGE_RUN);
    EXPECT_EQ(CampDetailRows[0], 0);
    // A question without an item closes without a change.
    CampStep = CAMP_POINTQUESTION;
    DialogOpen = 1;
    DialogCursor = 0;
    Points = 100;
    Key(98);
    EXPECT_EQ(CampStep, CAMP_IDLE);
    EXPECT_EQ(Points, 100);
    EXPECT_EQ(NoticeCode, -1);
}

// Prices the points do not cover are red; a price equal to the points is not.
TEST_F(PointExchangeTest, PricesBeyondThePointsAreRed) {
    ASSERT_TRUE(FontInit()) << "no Japanese font";
    MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
    PointExchange_Build();
    const std::vector<int> all = Listed();
    Points = Item_GetPrice(all[3]);
    PointExchange_List(0);
    // Red texels in the price column of shown row r (canvas at twice the logical size).
    auto redIn = [](int r) {
        const int y0 = kTop + 57 + 32 * r;
        return CanvasInk(kCx + 180, y0, kCx + 280, y0 + 28, [](uint32_t v) {
            return CanvasOpaque(v) && ((v >> 16) & 255) > 200 && ((v >> 8) & 255) < 60;
        });
    };
    for (int r = 0; r < int(all.size()); ++r)
        if (Item_GetPrice(all[r]) <= Points)
            EXPECT_EQ(redIn(r), 0) << "row " << r;
        else
            EXPECT_GT(redIn(r), 10) << "row " << r;
    ReleaseTextureSlot(&g_lpddsBaseTex[0]);
    FontRelease();
}

// At 1280 x 960 every description of every chapter's list ends before the price column: nothing is drawn
// in the gap just left of the prices.
TEST_F(PointExchangeTest, DescriptionsStayOutOfThePriceColumn) {
    ASSERT_TRUE(FontInit()) << "no Japanese font";
    MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
    Points = 99999;
    for (int map : {0, 30, 50}) {
        SCOPED_TRACE(map);
        g_NowMap = map;
        PointExchange_Build();
        BaseTextCls(0, true);
        PointExchange_List(0);
        const int rows = CampDetailRows[0];
        ASSERT_GT(rows, 10);
        for (int r = 0; r < rows; ++r) {
            const int y0 = kTop + 57 + 32 * r;
            EXPECT_EQ(CanvasInk(kCx + 176, y0, kCx + 188, y0 + 28), 0)
                << "row " << r << ": " << Listed()[size_t(r)];
        }
    }
    ReleaseTextureSlot(&g_lpddsBaseTex[0]);
    FontRelease();
}

// The plate and the column head the list draws are in the generated pictures.
using PointExchangePictures = PictureTest;

TEST_F(PointExchangePictures, PlateAndItemHead) {
    ASSERT_EQ(LaodSysBMP_TEXTURE(9, "team"), 1);
    int w = 0, h = 0;
    GfxGetTextureSize(g_lpUiTex[9], &w, &h);
    ASSERT_GT(w, 0);
    const uint32_t* px = GfxLockTexture(g_lpUiTex[9]);
    int seen = 0;
    for (int i = 0; i < w * h; ++i)
        seen += (px[i] >> 24) > 0;
    GfxUnlockTexture(g_lpUiTex[9], 0, 0, 0, 0);
    EXPECT_GT(seen, w * h * 9 / 10) << "the plate covers the list";
    ASSERT_EQ(LaodSysBMP_TEXTURE(UI_SLOT_ATLAS, "VL_icon2"), 1);
    // Texels (464, 226) 42 x 16, stored at twice the size.
    EXPECT_GT(Opaque(g_lpUiTex[UI_SLOT_ATLAS], 928, 452, 1012, 484), 84 * 32 / 2);
}

} // namespace
