// The point exchange of the camp: the list of offered items, the choice and the exchange question.
#include "ui/point_exchange.h"

#include <algorithm>
#include <cstdio>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"

// Builds the list of items offered for points, shows it with scrolling and selection, and carries
// out the exchange after a yes/no question. PointExchange_Build fills the list; PointExchange_Step
// then runs it until an affordable item is picked, and PointExchange_Confirm takes over through
// CampStep. The picked item travels between the two in ItemNoticeItem. A 0 in the list marks an
// empty slot.
int PointExchangeList[POINT_EXCHANGE_SLOTS] = {};

void PointExchange_ResetState() {
    std::fill(std::begin(PointExchangeList), std::end(PointExchangeList), 0);
}

namespace {

constexpr int kRowH = 32;
constexpr int kMaxRows = 21;
constexpr uint32_t kWhite = 0xFFFFFFFF;

bool Strictly(int v, int lo, int hi) {
    return v > lo && v < hi;
}

// "%d PT" with the number's end kept in place: the offset for numbers of fewer digits.
int DigitsOffset(int n, int step) {
    // Shifts shorter numbers right by one step per missing digit, up to four digits: with a step
    // of 10, 57 moves 20 pixels and 1000 none.
    return n < 10 ? 3 * step : n < 100 ? 2 * step : n < 1000 ? step : 0;
}

void DrawPoints(int n, int x, int y) {
    char text[24];
    std::snprintf(text, sizeof text, "%d PT", n);
    DrawCanvasText(text, x, y, 0, 0);
}

} // namespace

// Refills the whole list for the current place. Slots 0 and 1 get fixed items, and the rest come
// from one of three shop lists, sorted by price as they are added.
void PointExchange_Build() {
    int p = g_NowMap;
    // Map numbers above 59 are first turned into a place number, so 70 is looked up as 250. The
    // result picks the shop list: up to 20, up to 40, or above.
    if (p > 59) p = GetPlaceCoord(p + 180);
    PointExchange_ResetState();
    PointExchangeList[0] = 53;
    PointExchangeList[1] = 55;
    const int list = p <= 20 ? 0 : p <= 40 ? 1 : 2;
    for (int i = 2; i < POINT_EXCHANGE_SLOTS; ++i) {
        const int k = GetShopItem(list, i);
        // The first entry without an item or a price ends the list, so later entries are not read
        // and their slots stay 0.
        if (k <= 0 || Item_GetPrice(k) <= 0) break;
        // Insertion sort, one item at a time: prices 40 and 60 from slot 1 on, with a new 50,
        // become 40, 50, 60. Slot 0 is not compared, but a cheaper item can take slot 1.
        PointExchangeList[i] = k;
        // Up past dearer items, never above slot 1; equal prices keep the list order.
        for (int j = i;
             j > 1 && Item_GetPrice(PointExchangeList[j]) < Item_GetPrice(PointExchangeList[j - 1]); --j)
            std::swap(PointExchangeList[j], PointExchangeList[j - 1]);
    }
}

// Draws the list and returns the item decided on in this call, or -1. It does not refuse items
// that are too dear; PointExchange_Step checks the price.
int PointExchange_List(int group) {
    const int top = TopBarHeight;
    const int cx = DialogCenterX;
    // Rows that fit on the screen, at least 1 and at most 21. A height of 720 with a top bar of 40
    // gives 592 / 32 = 18.
    const int v = std::clamp((g_iLogicalH - top - 88) / kRowH, 1, kMaxRows);
    const int left = cx - 288, w = 576, h = kRowH * v + 56;
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(left, top, w, h);
    }
    if (g_lpUiTex[9] != nullptr) DrawUiTexture(9, left, top, w, h, kWhite, true);
    CampPanelPos[0] = cx;
    CampPanelPos[1] = left;
    CampPanelPos[2] = top;

    DrawSoldierName(GetGroupMember(group, 0), 1, cx - 278, top + 7, 8, false, 20);
    SetDrawColor(250, 250, 0, 255);
    DrawPoints(Points, cx + 172 + DigitsOffset(Points, 10), top + 24);
    DrawUiAtlas(cx - 272, top + 30, 42, 16, 464, 226, 42, 16, kWhite, true);

    int kinds[POINT_EXCHANGE_SLOTS];
    int n = 0;
    for (int k : PointExchangeList)
        if (k != 0) kinds[n++] = k;

    // Scroll bar; a click on it moves the list and chooses nothing.
    int& row = CampDetailRow[0];
    // Row and scroll refer to camp state, so the position survives from one call to the next.
    int& scroll = CampScroll[0];
    const int length = kRowH * v - kRowH;
    const bool scrolls = v < n && length > 0;
    bool inBar = false;
    int first = 0;
    if (scrolls) {
        inBar = Strictly(CursorX, cx + 256, cx + 280) && Strictly(CursorY, top + 40, top + 56 + length);
        if (inBar && InputDecide && !InputUsed) {
            // Spending the press here also keeps the row loop below from returning an item for the
            // same click.
            scroll = CursorY - (top + 40);
            InputUsed = 1;
        }
        scroll = std::clamp(scroll, 0, length);
        // The track is split into n - v + 1 equal bands, one per possible first row. With 20
        // items, 18 rows and a length of 544, a scroll of 200 gives row 1; the far end would give
        // 3 and is cut to 2.
        first = std::min(scroll * (n - v + 1) / length, n - v);
        DrawScrollBar(cx + 264, top + 56, length, scroll, inBar);
    } else {
        scroll = 0;
    }

    if (Strictly(CursorX, cx - 280, cx + 256) && Strictly(CursorY, top + 56, top + 56 + kRowH * v)) {
        MouseOnList = 1;
        row = first + std::max(0, (CursorY - top - 56) / kRowH);
    } else {
        MouseOnList = 0;
    }
    // Remembered because NavCode is cleared here, and the scroll correction further down still
    // needs to know.
    const bool keyMoved = KeyNavMode && (NavCode == 2 || NavCode == 0);
    if (keyMoved) {
        row += NavCode == 2 ? 1 : -1;
        NavCode = -1;
    }
    // The inner max keeps the upper bound from falling below 0 for an empty list, which std::clamp
    // does not allow.
    row = std::clamp(row, 0, std::max(n - 1, 0));
    if (n == 0) {
        CampDetailRows[0] = 0;
        return -1;
    }
    // Keys may move the highlight past the rows shown: the list follows it.
    if (keyMoved && scrolls && (row < first || row >= first + v)) {
        first = row < first ? row : row - v + 1;
        // Rounded up, so that the division above finds the same first row next time. With length
        // 544 and 3 bands, row 1 is stored as 182, which reads back as 1; 181 would read back as
        // 0.
        scroll = (first * length + (n - v + 1) - 1) / (n - v + 1);
    }

    int result = -1, drawn = 0;
    for (int i = 0; i < v && first + i < n; ++i, ++drawn) {
        const int k = kinds[first + i];
        const int y = top + 57 + kRowH * i;
        DrawUiGlyph16(Item_GetCell(k, 0), cx - 272, y - 1, 1.25f, Item_GetColor(k));
        DrawSuujiGlyphI(Item_GetCell(k, 1), ItemCellColor(Item_GetKind(k)), cx - 252, y, 1.25f, 0);
        SetDrawColor(250, 250, 250, 255);
        if (const char* desc = Item_GetDesc(k)) DrawCanvasText(desc, cx - 222, y + 1, 0, 0);
        const int price = Item_GetPrice(k);
        if (price <= Points)
            SetDrawColor(250, 250, 250, 255);
        else
            SetDrawColor(250, 0, 0, 255);
        DrawPoints(price, cx + 188 + DigitsOffset(price, 8), y + 1);
        if (first + i == row && !inBar) {
            DrawFrameRect(float(cx - 274), float(y - 5), 544.0f, 30.0f, kWhite);
            // The press is not marked as spent here; the caller does that once it accepts the
            // item.
            if (!InputUsed && InputDecide && (MouseOnList || KeyNavMode)) result = k;
        }
    }
    SetDrawColor(250, 250, 250, 255);
    CampDetailRows[0] = drawn;
    return result;
}

void PointExchange_Step() {
    const int a = PointExchange_List(g_NowGroup);
    Caption_Paint(4, CampPanelPos[0], CampPanelPos[2] + 8);
    // An item that costs too much is ignored and the list stays open.
    if (a > 0 && Item_GetPrice(a) <= Points) {
        PlaySe_Decide();
        ItemNoticeItem = a;
        CampStep = CAMP_POINTQUESTION;
        InputUsed = 1;
        // Clears any earlier answer, so that PointExchange_Confirm does not act on it before the
        // player has chosen.
        DialogAnswer = 0;
        DialogOpen = 1;
        DialogCursor = 1;
        NavCode = -1;
    } else if (NavCode == 99) {
        CampStep = CAMP_IDLE;
        NavCode = -1;
    }
}

// Runs while the question is open. An answer of 1 makes the exchange and leaves for CAMP_IDLE, -1
// returns to the list, and anything else waits for the next call.
void PointExchange_Confirm() {
    Dialog_YesNo(DLG_POINTEXCHANGE);
    if (DialogAnswer == 1) {
        UiState = UI_NONE;
        DialogAnswer = 0;
        DialogOpen = 0;
        const int item = ItemNoticeItem;
        const int price = Item_GetPrice(item);
        // Item and price are tested again against the current points, since the choice was made in
        // an earlier step. If this fails, the question closes without a notice.
        if (item > 0 && price > 0 && price <= Points) {
            // The item goes into the stock first; the points are paid only when it went in.
            if (ItemStock_Add(g_NowGroup, item, 1, false)) {
                Points -= price;
                PointsSpent += price;
                // Sorting follows a successful add; a full stock leaves both the points and the
                // order of the stock alone.
                ItemStock_Sort(g_NowGroup);
                ExchangedItem = item;
                NoticeCode = NOTICE_EXCHANGED;
            } else {
                NoticeCode = NOTICE_STOCKFULL;
            }
            NoticeCode2 = -1;
            NoticeTimer = 16;
            NoticeY = DialogCenterY + 128;
        }
        ItemNoticeItem = 0;
        InputUsed = 1;
        CampStep = CAMP_IDLE;
    } else if (DialogAnswer == -1) {
        ItemNoticeItem = 0;
        UiState = UI_NONE;
        DialogAnswer = 0;
        DialogOpen = 0;
        CampStep = CAMP_POINTEXCHANGE;
        InputUsed = 1;
    }
}
