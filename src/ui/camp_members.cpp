// The camp's member panels and item grids: soldiers exchanged between groups or chosen as a new
// leader, items handed between soldiers and the group stocks.
#include <algorithm>
#include <cstdio>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "ui/screen_layout.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "ui/allmap_view.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"

namespace {

// Paints the soldier panels of the camp and the stock grid beneath them, and acts on pointer and
// keys in the same pass. A panel fixes its size, turns its scroll position into a first row, lets
// the pointer and then the keys move the highlight, paints the rows and last handles a decide; an
// item panel then runs its grid in much the same way. Moves take two decides: the first fills the
// pick registers, the second carries out the move and clears them, even across two panels. Scroll,
// focus and highlight live in globals, so they carry over between frames.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kCyan = 0xFF60F0F0;
constexpr int kCellW = 112;
constexpr int kCellH = 32;
// Highest index that the stock moves and the row decides accept; a member above it is still
// painted in his row.
constexpr int kLastSoldier = 447;

constexpr int PANEL_CHOOSE = 1;
constexpr int PANEL_EXCHANGE = 2;
constexpr int PANEL_ITEMS = 4;

// Spends the decide: a later test of InputUsed in the same frame fails, so one press cannot act
// twice.
void TakeInput() {
    InputUsed = 1;
    NavCode = -1;
    PlaySe_Decide();
}

// All four borders are exclusive, so a pointer exactly on the edge shared by two cells lies in
// neither.
bool Inside(int x0, int y0, int x1, int y1) {
    return CursorX > x0 && CursorX < x1 && CursorY > y0 && CursorY < y1;
}

// Tests the press without consuming it; InputUsed stays as it was.
bool ScrollPressed(int x0, int y0, int x1, int y1) {
    return InputDecide && !InputUsed && Inside(x0, y0, x1, y1);
}

void Head(int x, int y, int u, int v, int w) {
    DrawUiAtlas(x, y, w, 16, u, v, w, 16, kWhite, true);
}

void Refuse() {
    NoticeCode = NOTICE_STOCKFULL;
    NoticeCode2 = -1;
    NoticeTimer = 8;
}

// An item's text colour by kind; the grid has its own paler shades of red and green.
void SetItemTextColor(int kind, bool grid) {
    if (grid && (kind == 1 || kind == 3 || kind == 4 || kind == 6))
        SetDrawColor(250, 150, 150, 255);
    else if (grid && kind == 8)
        SetDrawColor(0, 250, 0, 255);
    else
        SetItemNameColor(kind);
}

// Whether group g's stock can take one item of kind k once one item of kind freed has left it.
bool StockTakes(int g, int k, int freed) {
    // A negative count is taken as "no entry for this kind". An existing entry needs only room
    // below the limit; a new kind needs a free entry, or the one that empties when the last item
    // of kind freed leaves. With all entries in use and a single item of kind 7 stored, a new kind
    // fits if freed is 7, but not if two of kind 7 are there.
    const int count = ItemStock_GetCount(g, k);
    if (count >= 0) return count < STOCK_MAX_COUNT;
    return ItemStock_HasFreeEntry() || (freed > 0 && ItemStock_GetCount(g, freed) == 1);
}

// Moving an item between the player's own groups and soldiers is no find: it earns no points.
struct KeepPoints {
    // Captured at construction, so the object has to be declared before the stock calls whose
    // points it takes back; the destructor restores both values when the scope ends.
    int gain = PointGain, timer = PointNoticeTimer;
    ~KeepPoints() {
        PointGain = gain;
        PointNoticeTimer = timer;
    }
};

// Drops the soldier and item picks but leaves the group picks and the scroll positions, so the
// lists stay where the player left them after a move.
void ClearPicks() {
    CampPickSoldier = CampPickSoldierGroup = -1;
    CampPickItem = CampPickItemGroup = -1;
}

// Column x offsets from the panel's left edge: two-panel form, wide form (-1: not shown).
struct Column {
    int two, wide;
};
constexpr Column kName = {52, 56};
constexpr Column kKind = {-1, 152};
constexpr Column kLevel = {148, 256};
constexpr Column kStamina = {-1, 332};
constexpr Column kLife = {182, 298};
constexpr Column kHR = {216, 366};
constexpr Column kAT = {250, 400};
constexpr Column kAR = {282, 432};
constexpr Column kDF = {314, 464};
constexpr Column kDR = {346, 496};
constexpr Column kYD = {378, 528};
constexpr Column kMD = {410, 560};
constexpr Column kItem = {430, 580};

// A column marked -1 must not be asked for in the two-panel form; the callers read kKind and
// kStamina only under a test of wide.
int At(Column c, bool wide) {
    return wide ? c.wide : c.two;
}

// Takes its offsets from the same Column table as PanelRow, so changing an entry there moves head
// and value together.
void PanelHeads(int x, int y, bool wide) {
    Head(x + At(kName, wide) + 2, y, 8, 226, 52);
    if (wide) Head(x + kKind.wide - 4, y, 100, 225, 48);
    Head(x + At(kLevel, wide) - 22, y, 186, 226, 26);
    // The atlas labels 216 "HP" and 250 "ST" (as the roster reads them): each head stands over its own
    // column.
    if (wide) Head(x + kStamina.wide - 22, y, 250, 226, 26);
    Head(x + At(kLife, wide) - 22, y, 216, 226, 26);
    Head(x + At(kHR, wide) - 22, y, 284, 226, 26);
    Head(x + At(kAT, wide) - 22, y, 320, 226, 26);
    Head(x + At(kAR, wide) - 22, y, 352, 226, 26);
    Head(x + At(kDF, wide) - 22, y, 386, 227, 26);
    Head(x + At(kDR, wide) - 22, y, 418, 227, 26);
    Head(x + At(kYD, wide) - 22, y, 389, 263, 26);
    Head(x + At(kMD, wide) - 22, y, 420, 263, 28);
    Head(x + At(kItem, wide), y, 464, 227, 42);
}

// Paints one soldier with y0 as the text line. The combat values are worked out from his base
// values and the item he holds, so they change on the next paint after an exchange of items.
void PanelRow(int h, int x, int y0, bool wide) {
    Allchara_PaintKind(h, x, y0 - 28, true);
    DrawSoldierName(h, 0, x + At(kName, wide), y0 + 1, 8, false, 16);
    if (wide) DrawKindName(GetSoldierPara(h, SOLDIER_CLASS), 1, x + kKind.wide, y0 + 1, 8, 16);
    const int item = GetSoldierPara(h, SOLDIER_ITEM);
    const float s = 1.25f;
    DrawSuujiNumberI(GetSoldierPara(h, 9), 1, x + At(kLevel, wide), y0, s, 0);
    // Stamina is what fatigue leaves of 100, not below zero: fatigue 30 shows 70, fatigue 120
    // shows 0.
    if (wide)
        DrawSuujiNumberI(std::max(0, 100 - GetSoldierPara(h, SOLDIER_FATIGUE)), 3, x + kStamina.wide, y0, s,
                         0);
    DrawSuujiNumberI(GetSoldierPara(h, 10), 0, x + At(kLife, wide), y0, s, 0);
    DrawSuujiNumberI(TeamManeger::Hito_CalcHR(item, GetSoldierPara(h, 11), 0), 2, x + At(kHR, wide), y0, s,
                     0);
    DrawSuujiNumberI(TeamManeger::Hito_CalcAT(item, GetSoldierPara(h, 14), 0, 0), 21, x + At(kAT, wide), y0,
                     s, 0);
    DrawSuujiNumberI(TeamManeger::Hito_CalcAR(item, GetSoldierPara(h, 12), 0, 0), 3, x + At(kAR, wide), y0, s,
                     0);
    DrawSuujiNumberI(TeamManeger::Hito_CalcDF(item, GetSoldierPara(h, 15), 0, 0), 20, x + At(kDF, wide), y0,
                     s, 0);
    DrawSuujiNumberI(TeamManeger::Hito_CalcDR(item, GetSoldierPara(h, 13), 0, 0), 4, x + At(kDR, wide), y0, s,
                     0);
    DrawSuujiNumberI(MagicManager::CalcYD(item, GetSoldierPara(h, 16), 8), 18, x + At(kYD, wide), y0, s, 0);
    DrawSuujiNumberI(MagicManager::CalcMD(item, GetSoldierPara(h, 17), 8), 2, x + At(kMD, wide), y0, s, 0);
    CampItem_Paint(item, x + At(kItem, wide), y0, 38);
}

// The scroll position that shows `first` as the first row, for a bar of `length` over k steps.
int ScrollFor(int first, int length, int k) {
    // Rounds up because the painters round down when they turn the position back into a row. With
    // first 3, length 288 and 7 steps this gives 124, and 7 * 124 / 288 is 3 again; rounding down
    // would give 123, which reads back as row 2 and undoes the key press. This holds while there
    // are no more steps than pixels.
    return k > 0 ? (first * length + k - 1) / k : 0;
}

// A decide on a soldier row of the item panel.
void ItemPanelDecide(int h, int group) {
    // With nothing picked the soldier becomes the pick. With a stock item picked he takes it, and
    // with a soldier picked the two swap items directly, without touching a stock.
    if (CampPickSoldier < 0) {
        if (CampPickItem < 0) {
            CampPickSoldier = h;
            CampPickSoldierGroup = group;
            return;
        }
        if (ItemStock_GetCount(CampPickItemGroup, CampPickItem) >= 1)
            Camp_SoldierTakeItem(h, CampPickItemGroup, CampPickItem);
        // The pick ends whether or not the item changed hands, so a refused move has to be started
        // afresh.
        ClearPicks();
        return;
    }
    // Choosing the picked soldier again only cancels the pick.
    if (h != CampPickSoldier) {
        const int mine = GetSoldierPara(h, SOLDIER_ITEM);
        SetSoldierPara(h, SOLDIER_ITEM, GetSoldierPara(CampPickSoldier, SOLDIER_ITEM));
        SetSoldierPara(CampPickSoldier, SOLDIER_ITEM, mine);
    }
    ClearPicks();
}

// Frames the highlighted row of the focused panel and acts on a decide; the soldier acted on, or -1.
int HighlightedRow(int type, int group, int x, int y0, int rowW, int itemX, int slot, int m) {
    // A slot at or past the member count is the empty row of the exchange panel. A decide there
    // moves the picked soldier into this group, with -1 standing for "no partner"; without a pick
    // it is consumed and changes nothing. The result stays -1 either way.
    if (slot >= m) {
        DrawFrameRect(float(x + 48), float(y0 - 4), float(rowW), 26, kCyan);
        if (!CampDecide()) return -1;
        if (CampPickSoldier >= 0) Group_SwapMembers(CampPickSoldier, CampPickSoldierGroup, -1, group, false);
        ClearPicks();
        return -1;
    }
    const int h = GetGroupMember(group, slot);
    // Leaving before CampDecide paints no frame and keeps the decide unspent.
    if (h < 0 || h > kLastSoldier) return -1; // a named character in a player group is not moved here
    const bool picked = h == CampPickSoldier;
    switch (type) {
    case PANEL_CHOOSE:
        DrawFrameRect(float(x + 48), float(y0 - 4), float(rowW), 26, kWhite);
        break;
    case PANEL_EXCHANGE:
        DrawFrameRect(float(x + 48), float(y0 - 4), float(rowW), 26, picked ? kGreen : kCyan);
        break;
    case PANEL_ITEMS:
        DrawFrameRect(float(itemX), float(y0 - 4), 144, 26, picked ? kGreen : kCyan);
        break;
    default:
        return -1;
    }
    if (!CampDecide()) return -1;
    // The first decide stores the soldier with his group, since the second may come from the other
    // panel, where group is a different one. Deciding on him again cancels without a swap.
    if (type == PANEL_EXCHANGE) {
        if (CampPickSoldier < 0) {
            CampPickSoldier = h;
            CampPickSoldierGroup = group;
        } else {
            if (!picked) Group_SwapMembers(CampPickSoldier, CampPickSoldierGroup, h, group, false);
            ClearPicks();
        }
    } else if (type == PANEL_ITEMS) {
        ItemPanelDecide(h, group);
    }
    // Returned for a first pick, a swap and a cancel alike, so the result tells which row was
    // decided on, not what came of it.
    return h;
}

} // namespace

// Makes every check before the first change, so a refusal leaves both the stock and the soldier as
// they were.
bool Camp_SoldierTakeItem(int h, int g, int k) {
    if (h < 0 || h > kLastSoldier || ItemStock_GetCount(g, k) < 1) return false;
    const int held = GetSoldierPara(h, SOLDIER_ITEM);
    // He already holds this kind: handing it over and taking it back would change nothing, so it
    // counts as done.
    if (held == k) return true;
    const bool holds = Item_IsValid(held);
    if (holds && !StockTakes(g, held, k)) {
        Refuse();
        return false;
    }
    const KeepPoints keep;
    // The removal has to come before the addition: StockTakes may have counted on the entry that
    // this item empties.
    ItemStock_Remove(g, k, 1);
    if (holds) ItemStock_Add(g, held, 1, true);
    ItemStock_Sort(g);
    SetSoldierPara(h, SOLDIER_ITEM, k);
    return true;
}

// A soldier with no valid item counts as success, as there is nothing to store; false means a bad
// index or a stock without room.
bool Camp_SoldierStoreItem(int h, int g) {
    if (h < 0 || h > kLastSoldier || g < 0 || g >= GROUP_COUNT) return false;
    const int held = GetSoldierPara(h, SOLDIER_ITEM);
    if (!Item_IsValid(held)) return true;
    // Nothing leaves the stock here, so 0 is passed and only an existing entry with room or a free
    // entry will do.
    if (!StockTakes(g, held, 0)) {
        Refuse();
        return false;
    }
    const KeepPoints keep;
    ItemStock_Add(g, held, 1, true);
    ItemStock_Sort(g);
    SetSoldierPara(h, SOLDIER_ITEM, 0);
    return true;
}

void CampItem_Paint(int item, int x, int y, int nameDx) {
    if (!Item_IsValid(item) || Item_GetCell(item, 0) == 0) return;
    const int kind = Item_GetKind(item);
    DrawUiGlyph16(Item_GetCell(item, 0), x, y, 1.0f, Item_GetColor(item));
    DrawSuujiGlyphI(Item_GetCell(item, 1), ItemCellColor(kind), x + 20, y, 1.0f, 0);
    SetItemTextColor(kind, false);
    DrawCanvasText(Item_GetName(item), x + nameDx, y, 0, 16);
    // The draw colour is shared state and the item name has changed it, so it is put back for
    // whatever text follows.
    SetDrawColor(250, 250, 250, 255);
}

// The left and the wide panel share list index 0 and the right one uses 1. Two panels of 592 meet
// at DialogCenterX, while the wide one of 738 is centred on it.
int CampMemberDetail_Paint(int type, int, int group, int side) {
    const bool wide = side < 0;
    const int index = side == 0 ? 1 : 0;
    const int width = wide ? 738 : 592;
    const int x = side == 0 ? DialogCenterX : wide ? DialogCenterX - 369 : DialogCenterX - 592;
    const int top = TopBarHeight;
    // Rows of 32 px that fit under the top bar: 88 is the 56 of header and margin plus 32 spare
    // below, where the grid's scroll bar goes, and the grid itself takes 96 more. With a screen
    // height of 720 and a bar of 40 this gives 592 / 32 = 18 rows, or 496 / 32 = 15 for items. At
    // least one row is kept however low the screen is.
    const int r = std::clamp((g_iLogicalH - top - 88 - (type == PANEL_ITEMS ? 96 : 0)) / 32, 1, 21);
    const int height = r * 32 + 56;
    CampPanelPos[0] = x + width / 2;
    CampPanelPos[1] = x;
    CampPanelPos[2] = top;
    if (wide) MenuFocus = 0;
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, top, width, height);
    }
    if (g_lpUiTex[9] != nullptr) DrawUiTexture(9, x, top, width, height, kWhite, true);

    // Header.
    const int m = std::clamp(GetGroupPara(group, 1), 0, GROUP_MEMBER_SLOTS);
    DrawSoldierName(GetGroupMember(group, 0), 1, x + 10, top + 7, 8, false, 20);
    const bool full = !wide && m >= GROUP_MEMBER_SLOTS;
    DrawSuujiNumberI(m, full ? 5 : 4, x + 120, top + 5, 1.25f, 0);
    if (full) {
        SetDrawColor(255, 250, 0, 255);
        DrawCanvasText("MAX", x + 130, top + 7, 0, 0);
        SetDrawColor(250, 250, 250, 255);
    }
    DrawSuujiString("POWER:", 0, float(x + width - 120), float(top + 5), 6, 0, 1.25f);
    DrawSuujiNumberI(TeamManeger::Group_PowerFromGrBuf(group), 0, x + width - 32, top + 5, 1.25f, 0);
    PanelHeads(x, top + 30, wide);

    // Rows: the members, and in the exchange the empty row after them.
    const bool emptyRow = type == PANEL_EXCHANGE && m < GROUP_MEMBER_SLOTS;
    const int total = m + (emptyRow ? 1 : 0);
    // One row gives length 0; scrolls then stays false, which also keeps the division by length
    // from being reached.
    const int length = r * 32 - 32;
    // One step more than the members need, which lets the exchange reach its empty row. With 20
    // members and 18 rows there are 4 steps over 544 px: position 300 gives first row 2, and the
    // far end gives 4, cut to 3 in the exchange and to 2 elsewhere.
    const int steps = m - r + 2;
    const bool scrolls = r < m + 1 && length > 0;
    int first = 0;
    if (scrolls) {
        const int e = x + (wide ? 730 : 592);
        if (ScrollPressed(e - 24, top + 40, e, top + 56 + length)) CampScroll[index] = CursorY - top - 40;
        CampScroll[index] = std::clamp(CampScroll[index], 0, length);
        DrawScrollBar(e - 16, top + 56, length, CampScroll[index], true);
        if (steps > 0) first = std::clamp(steps * CampScroll[index] / length, 0, std::max(0, total - r));
    }
    // Provisional count for the pointer and the keys; it is taken again once the keys may have
    // moved first.
    int shown = std::max(0, std::min(total - first, r));

    // Cleared by each panel, so the flag speaks for the list painted last and a row's decide has
    // to be handled within the same call.
    MouseOnList = 0;
    bool overNothing = false; // the pointer lies on the panel below its last row
    // The pointer over the rows takes the focus for this panel and takes the keys back from the
    // item grids.
    if (Inside(x + 8, top + 56, x + width - 32, top + 56 + 32 * r)) {
        MenuFocus = index;
        MouseOnList = 1;
        GridFocus = 0;
        const int row = (CursorY - top - 56) / 32;
        overNothing = row >= shown;
        if (!overNothing) CampDetailRow[index] = row;
    }
    const bool focused = MenuFocus == index;
    const bool gridHasKeys = type == PANEL_ITEMS && GridFocus;
    int& row = CampDetailRow[index];
    if (focused && KeyNavMode && !gridHasKeys) {
        switch (NavCode) {
        case 1:
        case 3: {
            const int to = NavCode == 1 ? 0 : 1;
            if (!wide && to != index) {
                MenuFocus = to;
                // The highlight keeps its height when it crosses over, limited to the rows the
                // other panel drew last: row 7 becomes row 2 where three rows are shown.
                CampDetailRow[to] = std::clamp(row, 0, std::max(CampDetailRows[to] - 1, 0));
            }
            NavCode = -1;
            break;
        }
        case 0:
            // The highlight moves first and the list scrolls only once it is at the edge. The
            // scroll position is rewritten along with first, since the next frame derives first
            // from it.
            if (row > 0) {
                --row;
            } else if (scrolls && first > 0) {
                CampScroll[index] = ScrollFor(first - 1, length, steps);
                --first;
            }
            NavCode = -1;
            break;
        case 2:
            if (row < shown - 1) {
                ++row;
            } else if (scrolls && first + shown < total) {
                CampScroll[index] = ScrollFor(first + 1, length, steps);
                ++first;
            } else if (type == PANEL_ITEMS) {
                // Past the last row the keys pass to the stock grid. NavCode is cleared below, so
                // the grid painted later in this call does not move on the same press.
                GridFocus = 1;
            }
            NavCode = -1;
            break;
        default:
            break;
        }
    }
    // A scroll by key has changed first, and the member count may have shrunk since the last
    // frame, so the stored row is fitted to the rows now shown; an empty list leaves it at 0.
    const int rows = std::max(0, std::min(total - first, r));
    row = std::clamp(row, 0, std::max(rows - 1, 0));
    CampDetailRows[index] = rows;
    shown = rows;

    const int rowW = wide ? 520 : 370;
    const int itemX = x + (wide ? 578 : 428);
    if (type == PANEL_EXCHANGE)
        HintText = CampPickSoldier < 0 ? "選びたい人をクリックします。"
                                       : "交換相手選択：部隊に追加する時は、部隊下の空きをクリックします";
    if (type == PANEL_ITEMS && CampPickSoldier >= 0) {
        const char* desc = Item_GetDesc(GetSoldierPara(CampPickSoldier, SOLDIER_ITEM));
        if (desc != nullptr) HintText = desc;
    }
    for (int i = 0; i < shown; ++i) {
        const int y0 = top + 60 + 32 * i;
        if (first + i >= m) continue; // the empty row
        const int h = GetGroupMember(group, first + i);
        if (h < 0) continue;
        PanelRow(h, x, y0, wide);
        if (h == CampPickSoldier) {
            if (type == PANEL_EXCHANGE) DrawFrameRect(float(x + 48), float(y0 - 4), float(rowW), 26, kYellow);
            if (type == PANEL_ITEMS) DrawFrameRect(float(itemX), float(y0 - 4), 144, 26, kYellow);
        }
        // The hint follows the pointer only while nothing is picked; otherwise the description of
        // the picked item stays.
        if (CampPickSoldier < 0 && CampPickItem < 0 && Inside(itemX, y0 - 4, itemX + 144, y0 + 22)) {
            const char* desc = Item_GetDesc(GetSoldierPara(h, SOLDIER_ITEM));
            if (desc != nullptr) HintText = desc;
        }
    }

    // The highlighted row of the panel that has the focus, then the stock grid of the item panel.
    const int result = focused && shown > 0 && !overNothing && !gridHasKeys
                           ? HighlightedRow(type, group, x, top + 60 + 32 * row, rowW, itemX, first + row, m)
                           : -1;
    // The grid has to come after the row's decide because it clears MouseOnList for itself. A
    // decide spent on a row has set InputUsed, so the grid ignores that press.
    if (type == PANEL_ITEMS) CampItemGrid_Paint(group, index, x, top + height, width, 96, side);
    return result;
}

// Cells run down three lines and then to the next column, so cell 4 is the middle of the second
// column. A width of 592 gives 5 columns and 15 cells, 738 gives 6 and 18.
int CampItemGrid_Paint(int group, int index, int x, int y, int width, int height, int side) {
    const bool wide = side < 0;
    const int cols = std::max(width / kCellW, 1);
    const int cells = 3 * cols;
    int kinds[ITEM_MAX];
    int counts[ITEM_MAX];
    int entries = 0;
    for (int n = 0; n < ITEM_MAX; ++n) {
        // The first negative kind ends the stock. Invalid kinds are skipped, so positions in kinds
        // and counts can differ from the stock's own entry numbers.
        const int k = ItemStock_GetKind(group, n);
        if (k < 0) break;
        if (!Item_IsValid(k)) continue;
        kinds[entries] = k;
        // Read directly after ItemStock_GetKind, with no other stock call between, because the
        // count is taken to belong to that entry.
        counts[entries] = StockCount;
        ++entries;
    }
    // The three extra cells keep room for an empty column, so there is a place to drop an item.
    GridCount[index] = 3 + entries;

    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, y, width, height);
    }
    if (g_lpUiTex[1] != nullptr) DrawUiTextureRect(1, x, y, width, height, 0, 320, 512, 96, kWhite, true);
    DrawFrameRect(float(x + 1), float(y + 1), float(width - 2), float(height - 2), 0xFFF0F0F0);
    DrawFrameRect(float(x), float(y), float(width), float(height), 0xFF909090);

    // Scroll bar under the grid; the last column shown is the empty one after the entries.
    const int length = width - 16;
    // Rounds the cells up to whole columns: 20 entries make 23 cells and 8 columns, so with 5
    // shown the last first column is 3.
    const int lastFirst = std::max(0, (GridCount[index] + 2) / 3 - cols);
    const bool scrolls = cells < GridCount[index] && length > 0;
    // Counted in cells, hence the division by 3 below. For those 23 cells, 15 of them visible,
    // there are 11 steps: over 576 px, position 300 gives 5 cells and so column 1, and the far end
    // gives column 3.
    const int steps = GridCount[index] - cells + 3;
    int& firstCol = GridFirstColumn[index];
    if (scrolls) {
        if (ScrollPressed(x + 8, y + 96, x + width - 8, y + 136)) GridScroll[index] = CursorX - (x + 8);
        GridScroll[index] = std::clamp(GridScroll[index], 0, length);
        DrawScrollBarH(x + 8, y + 104, length, GridScroll[index], true);
        firstCol = std::clamp(steps * GridScroll[index] / length / 3, 0, lastFirst);
    } else {
        firstCol = 0;
    }

    MouseOnList = 0;
    GridHover[index] = -1;
    for (int i = 0; i < cols; ++i) {
        if (!Inside(x + kCellW * i, y, x + kCellW * (i + 1), y + 96)) continue;
        MouseOnList = 1;
        GridHover[index] = std::min((CursorY - y) / kCellH, 2) + 3 * i;
        GridFocus = 1;
        MenuFocus = wide ? 0 : (CursorX > g_iLogicalW / 2 ? 1 : 0);
        // The key cell follows the pointer, so the keys carry on from where it last was.
        GridKeyCell[index] = GridHover[index];
    }
    const bool focused = GridFocus && MenuFocus == index;
    int& key = GridKeyCell[index];
    // The key cell counts from the first visible column, not from the start of the stock.
    key = std::clamp(key, 0, cells - 1);
    if (focused && KeyNavMode && !InputUsed) {
        const int col = key / 3;
        bool used = true;
        switch (NavCode) {
        case 1:
            // Sideways keys first move within the visible columns, then scroll by one, then cross
            // to the other panel's grid. ScrollFor is given three times the column because the
            // steps are cells.
            if (col > 0)
                key -= 3;
            else if (scrolls && firstCol > 0)
                GridScroll[index] = ScrollFor(3 * --firstCol, length, steps);
            else if (!wide && index == 1)
                MenuFocus = 0;
            break;
        case 3:
            if (col < cols - 1)
                key += 3;
            else if (scrolls && firstCol < lastFirst)
                GridScroll[index] = ScrollFor(3 * ++firstCol, length, steps);
            else if (!wide && index == 0)
                MenuFocus = 1;
            break;
        case 2:
            if (key % 3 < 2) ++key;
            break;
        case 0:
            // Up from the top line hands the keys back to the member rows.
            if (key % 3 > 0)
                --key;
            else
                GridFocus = 0;
            break;
        default:
            used = false;
            break;
        }
        // A key that was used also spends the frame's input, so a decide arriving with it is
        // dropped.
        if (used) {
            NavCode = -1;
            InputUsed = 1;
        }
        // A key decide is entered as a hover, so pointer and keys share the decide code at the
        // end.
        if (InputDecide) GridHover[index] = key;
    }

    if (CampPickItem >= 0 && Item_GetDesc(CampPickItem) != nullptr) HintText = Item_GetDesc(CampPickItem);
    char text[80];
    for (int i = 0; i < cells; ++i) {
        const int cx = x + kCellW * (i / 3), cy = y + kCellH * (i % 3);
        // From visible cell to stock entry: with first column 1, cell 4 shows entry 7.
        const int e = 3 * firstCol + i;
        const bool holds = e < entries;
        // The group is compared too, since both grids can hold the same kind.
        const bool picked = holds && group == CampPickItemGroup && kinds[e] == CampPickItem;
        if (holds) {
            SetItemTextColor(Item_GetKind(kinds[e]), true);
            if (counts[e] > 1)
                std::snprintf(text, sizeof text, "%sx%d", Item_GetName(kinds[e]), counts[e]);
            else
                std::snprintf(text, sizeof text, "%s", Item_GetName(kinds[e]));
            DrawCanvasText(text, cx + 4, cy + 7, 0, 0);
        }
        if (picked) DrawFrameRect(float(cx), float(cy + 5), float(kCellW), 18, 0xFFF0F000);
        if (i == GridHover[index] && !picked) {
            DrawFrameRect(float(cx), float(cy), float(kCellW), float(kCellH), 0xFF40F0F0);
            if (holds && Item_GetDesc(kinds[e]) != nullptr) HintText = Item_GetDesc(kinds[e]);
        }
        if (focused && i == key) DrawFrameRect(float(cx), float(cy), float(kCellW), float(kCellH), kCyan);
    }
    SetDrawColor(250, 250, 250, 255);

    // A decide on the hovered cell.
    const int cell = GridHover[index];
    // MouseOnList was cleared above, so here it means the pointer is on this grid; a key decide
    // needs the focus instead.
    if (cell < 0 || !InputDecide || InputUsed || !(MouseOnList || (KeyNavMode && focused))) return -1;
    const int e = 3 * firstCol + cell;
    if (e < entries) {
        const int k = kinds[e];
        TakeInput();
        if (CampPickItem < 0 && CampPickSoldier < 0) {
            CampPickItem = k;
            CampPickItemGroup = group;
        } else if (CampPickItem < 0) {
            Camp_SoldierTakeItem(CampPickSoldier, group, k);
            ClearPicks();
        } else if (k == CampPickItem) {
            // Tested before the group, so choosing the same kind in the other group's grid cancels
            // the pick as well instead of trading like for like.
            CampPickItem = CampPickItemGroup = -1;
        } else if (CampPickItemGroup == group) {
            // Another kind from the same stock replaces the pick, as there is nothing to trade
            // within one group.
            CampPickItem = k;
        } else {
            const KeepPoints keep;
            if (!ItemStock_Trade(CampPickItemGroup, CampPickItem, group, k)) Refuse();
            ClearPicks();
        }
    } else if (CampPickSoldier >= 0 && CampPickItem < 0) {
        // On an empty cell a picked soldier lays down his item, and an item picked in the other
        // group moves here. Any other decide on an empty cell is left unspent.
        TakeInput();
        Camp_SoldierStoreItem(CampPickSoldier, group);
        ClearPicks();
    } else if (CampPickItem >= 0 && CampPickItemGroup != group && CampPickSoldier < 0) {
        TakeInput();
        const KeepPoints keep;
        if (!ItemStock_Give(CampPickItemGroup, CampPickItem, group)) Refuse();
        ClearPicks();
    }
    return -1;
}
