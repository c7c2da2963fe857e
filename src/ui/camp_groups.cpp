// The camp operations over the player groups (deploy, soldier exchange, new leader, item exchange),
// the group pick list and the switch-group list with its detail panel.
#include "ui/camp_groups.h"

#include <algorithm>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "input/input.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/sequence_state.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"
#include "ui/title_menu.h"

int CampDetailRow[2] = {};
int CampDetailRows[2] = {};
// -1 is the start value here because 0 is a real cell index; CampGroups_ResetState restores the
// same value.
int GridHover[2] = {-1, -1};
int GridCount[2] = {};
int GridKeyCell[2] = {};
int GridFocus = 0;
// WideCaption reads elements 0 and 2 for the caption and 1 and 2 for the roster header, so 2 is
// shared by both.
int CampPanelPos[3] = {};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kCyan = 0xFF60F0F0;
// Listed and CampMemberRow_Paint reject higher soldier numbers, so a group led by one appears in
// neither list.
constexpr int kLastListedSoldier = 447;
constexpr int kShiftAction = 46;

// Pick list types.
enum PickType {
    // The values index kTitle in CampTitle_Paint, so the order here and the order of the titles
    // must stay the same.
    PICK_DEPLOY = 0,
    PICK_EXCHANGE = 1,
    PICK_EXCHANGEPARTNER = 2,
    PICK_NEWLEADER = 3,
    PICK_ITEMS = 4,
    PICK_ITEMSPARTNER = 5,
};
// Member panel types.
constexpr int PANEL_CHOOSE = 1;
constexpr int PANEL_EXCHANGE = 2;
constexpr int PANEL_ITEMS = 4;
// Captions over the wide panel.
constexpr int CAPTION_ITEMEXCHANGE = 0;
constexpr int CAPTION_POSITIONS = 2;
constexpr int CAPTION_NEWLEADER = 3;

// The bounds are exclusive. A list area of 8 rows of 32 px therefore gives offsets 1 to 255, and
// offset / 32 stays within rows 0 to 7; an area of height 0 never matches.
bool Inside(int x0, int y0, int x1, int y1) {
    return CursorX > x0 && CursorX < x1 && CursorY > y0 && CursorY < y1;
}

// A pressed pointer on a scroll bar's area (the bar follows while the button is held).
bool ScrollPressed(int x0, int y0, int x1, int y1) {
    return InputDecide && !InputUsed && Inside(x0, y0, x1, y1);
}

// Overwrites the canvas with alpha 0 and leaves that as the draw colour, so text drawn afterwards
// needs its own SetDrawColor first.
void ClearCanvasUnder(int x, int y, int w, int h) {
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, y, w, h);
}

void Head(int x, int y, int u, int v, int w) {
    DrawUiAtlas(x, y, w, 16, u, v, w, 16, kWhite, true);
}

// A place of -1 accepts groups anywhere; otherwise the place number must match exactly. The leader
// is checked too, so the painters can read a listed group's leader without testing for -1.
bool Listed(int g, int place) {
    if (GetGroupPara(g, 1) <= 0) return false;
    if (place >= 0 && GetGroupPara(g, 0) != place) return false;
    const int leader = GetGroupMember(g, 0);
    return leader >= 0 && leader <= kLastListedSoldier;
}

// The listed player groups in group order; their count.
int ListGroups(int place, int out[PLAYER_GROUP_COUNT]) {
    // Only the first n entries of out are written; the rest stay uninitialised, so callers must
    // not index the list when the count is 0.
    int n = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (Listed(g, place)) out[n++] = g;
    return n;
}

void Relayout() {
    SetLayout(true);
    MapView_Clamp();
}

// The wide panel's caption and the roster header hints.
void WideCaption(int caption) {
    Caption_Paint(caption, CampPanelPos[0], CampPanelPos[2] + 8);
    RosterHeader_Hint(CampPanelPos[1], CampPanelPos[2]);
}

// Code 99 is the cancel input. It is consumed by writing -1; otherwise the step entered here would
// see the same press and cancel as well.
void Cancel(CampStepValue to) {
    if (NavCode != 99) return;
    NavCode = -1;
    CampStep = to;
}

// Colour 3 marks a soldier whose field 9 has reached LvMax.
int StatColor(int soldier) {
    return GetSoldierPara(soldier, 9) >= LvMax ? 3 : 1;
}

} // namespace

// CampScroll, CampListRow and the CampPick values are not touched here, although the lists below
// use them.
void CampGroups_ResetState() {
    for (int i = 0; i < 2; ++i) {
        CampDetailRow[i] = 0;
        CampDetailRows[i] = 0;
        GridHover[i] = -1;
        GridCount[i] = 0;
        GridKeyCell[i] = 0;
    }
    GridFocus = 0;
    for (int& v : CampPanelPos)
        v = 0;
}

// The operations.

void CampDeploy_Step() {
    // Only groups at the current map are offered. The result is -1 until a row is decided, and
    // group 0 is a valid pick, hence the test for >= 0.
    const int g = CampGroupPick_Paint(PICK_DEPLOY, g_NowMap);
    if (g >= 0) {
        BaseTextCls(0, true);
        Relayout();
        g_NowGroup = g;
        GameStep = STEP_RESTARTMAP;
        return;
    }
    Cancel(CAMP_IDLE);
}

// Runs in stages chosen by CampPickGroupA and CampPickGroupB: first group, partner, then the
// member panels. The list's return value is ignored because CampGroupPick_Paint stores the picks
// itself, so the next call enters the next stage. Cancelling leads to CAMP_IDLE during the picks,
// but to CAMP_EXCHANGE from the panels.
void CampExchange_Step() {
    if (CampPickGroupA < 0) {
        CampGroupPick_Paint(PICK_EXCHANGE, g_NowMap);
        Cancel(CAMP_IDLE);
    } else if (CampPickGroupB < 0) {
        CampGroupPick_Paint(PICK_EXCHANGEPARTNER, g_NowMap);
        Cancel(CAMP_IDLE);
    } else if (CampPickGroupA == CampPickGroupB) {
        CampMemberDetail_Paint(PANEL_EXCHANGE, 0, CampPickGroupA, -1);
        WideCaption(CAPTION_POSITIONS);
        Cancel(CAMP_EXCHANGE);
    } else {
        CampMemberDetail_Paint(PANEL_EXCHANGE, 0, CampPickGroupA, 0);
        CampMemberDetail_Paint(PANEL_EXCHANGE, 0, CampPickGroupB, 1);
        Cancel(CAMP_EXCHANGE);
    }
}

void CampNewLeader_Step() {
    // CampPickSoldierGroup decides the stage, while the panel below reads CampPickGroupA, which
    // the list fills only if it was still negative.
    if (CampPickSoldierGroup < 0) {
        CampPickSoldierGroup = CampGroupPick_Paint(PICK_NEWLEADER, g_NowMap);
        Cancel(CAMP_IDLE);
        return;
    }
    const int g = CampPickGroupA;
    const int h = CampMemberDetail_Paint(PANEL_CHOOSE, 0, g, -1);
    WideCaption(CAPTION_NEWLEADER);
    // Soldier 0 is a soldier like any other (the hero's refusal comes from the group rule).
    if (h >= 0) {
        // A group of one has nobody to split off, so the choice changes nothing there, yet the
        // step still moves on to CAMP_NEWLEADER.
        if (GetGroupPara(g, 1) > 1) Group_SplitMember(h, g);
        CampStep = CAMP_NEWLEADER;
        return;
    }
    Cancel(CAMP_NEWLEADER);
}

// Follows the same stages as CampExchange_Step, with the item lists and item panels.
void CampItemExchange_Step() {
    if (CampPickGroupA < 0) {
        CampGroupPick_Paint(PICK_ITEMS, g_NowMap);
        Cancel(CAMP_IDLE);
    } else if (CampPickGroupB < 0) {
        CampGroupPick_Paint(PICK_ITEMSPARTNER, g_NowMap);
        Cancel(CAMP_IDLE);
    } else if (CampPickGroupA == CampPickGroupB) {
        CampMemberDetail_Paint(PANEL_ITEMS, 0, CampPickGroupA, -1);
        WideCaption(CAPTION_ITEMEXCHANGE);
        Cancel(CAMP_ITEMEXCHANGE);
    } else {
        CampMemberDetail_Paint(PANEL_ITEMS, 0, CampPickGroupA, 0);
        CampMemberDetail_Paint(PANEL_ITEMS, 0, CampPickGroupB, 1);
        Cancel(CAMP_ITEMEXCHANGE);
    }
}

int CampGroupList_Paint() {
    return CampSwitchGroup_Paint();
}

// The group pick list.

void CampTitle_Paint(int type, int cx, int top) {
    static const char* const kTitle[6] = {"出動部隊選択",   "兵士交換選択", "交換対象選択",
                                          "新隊長選出選択", "アイテム交換", "アイテム交換対象"};
    if (type < 0 || type > 5) return;
    // The title is centred as a box 32 px wider than the text, and the text starts 10 px inside
    // it: a width of 144 starts at cx - 78.
    const int w = GetJpTextWidth(kTitle[type], 0, 0, 24);
    SetDrawColor(255, 255, 255, 255);
    DrawCanvasText(kTitle[type], cx - (w + 32) / 2 + 10, top + 24, 0, 24);
}

// Paints the list for one frame and handles pointer and keys. Returns the decided group or -1, and
// records it in CampPickGroupA or CampPickGroupB. Cancel (NavCode 99) is left untouched for the
// calling step.
int CampGroupPick_Paint(int type, int place) {
    const int cx = DialogCenterX, top = TopBarHeight;
    // As many 32 px rows as fit, at most 16. The 112 px are the 80 px head plus 32 px kept free
    // below: with a height of 600 and a top bar of 40, 448 / 32 gives 14 rows and h = 528. A very
    // low window gives 0 rows, and then nothing can be picked.
    const int v = std::clamp((g_iLogicalH - TopBarHeight - 112) / 32, 0, 16);
    const int x = cx - 227, h = v * 32 + 80;
    if (ShowPlaceNames) ClearCanvasUnder(x, top, 454, h);
    if (g_lpUiTex[8] != nullptr) DrawUiTexture(8, x, top, 454, h, kWhite, true);
    CampTitle_Paint(type, cx, top);
    Head(cx - 149, top + 60, 8, 226, 52);
    Head(cx - 31, top + 60, 100, 226, 48);
    Head(cx + 55, top + 60, 186, 226, 26);
    Head(cx + 95, top + 60, 390, 286, 32);
    Head(cx + 139, top + 60, 436, 286, 52);

    int list[PLAYER_GROUP_COUNT];
    const int n = ListGroups(place, list);
    int first = 0;
    // With v = 1 the length would be 0 and the division below would fail, so the bar needs at
    // least two rows.
    if (n > v && v > 1) {
        const int length = v * 32 - 32;
        if (ScrollPressed(cx + 125, top + 64, cx + 227, top + 80 + length))
            CampScroll[2] = CursorY - (top + 64);
        // The press area reaches beyond the bar's travel, so the raw pointer offset can exceed
        // length and must be limited before it is used.
        CampScroll[2] = std::clamp(CampScroll[2], 0, length);
        DrawScrollBar(cx + 141, top + 80, length, CampScroll[2], true);
        // Maps the bar position to the first visible entry: 16 groups in 10 rows with length 288
        // and the bar at 144 give 6 * 144 / 288 = 3.
        first = std::min((n - v) * CampScroll[2] / length, n - v);
    }
    const int shown = std::min(n - first, v);

    MouseOnList = 0;
    bool overNothing = false; // the pointer lies on the list below its last row
    if (Inside(cx - 167, top + 80, cx + 53, top + 80 + 32 * v)) {
        MouseOnList = 1;
        const int row = (CursorY - top - 80) / 32;
        // Below the last entry the old CampListRow is kept but a decision is refused further down;
        // otherwise a click on the empty part would pick the row marked before.
        overNothing = row >= shown;
        if (!overNothing) CampListRow = row;
    }
    if (KeyNavMode && (NavCode == 0 || NavCode == 2)) {
        CampListRow += NavCode == 2 ? 1 : -1;
        // Consumed so that one press moves one row; other codes stay for the caller.
        NavCode = -1;
    }
    // Also pulls back a row left over from a longer list. The inner max keeps the upper limit from
    // falling below 0 when the list is empty.
    CampListRow = std::clamp(CampListRow, 0, std::max(shown - 1, 0));

    const bool partner = type == PICK_EXCHANGEPARTNER || type == PICK_ITEMSPARTNER;
    for (int i = 0; i < shown; ++i) {
        const int g = list[first + i];
        const int leader = GetGroupMember(g, 0);
        const int y = top + 80 + 32 * i;
        Allchara_PaintKind(leader, cx - 219, y - 24, true);
        DrawSuujiNumberI(g + 1, 1, cx - 155, y + 1, 1.5f, 0);
        DrawSoldierName(leader, 0, cx - 143, y + 2, 8, false, 20);
        DrawKindName(GetSoldierPara(leader, SOLDIER_CLASS), 1, cx - 35, y + 2, 8, 20);
        DrawSuujiNumberI(GetSoldierPara(leader, 9), 1, cx + 77, y + 1, 1.5f, 0);
        const int members = GetGroupPara(g, 1);
        // A full group shows its member count in colour 5 instead of 4.
        DrawSuujiNumberI(members, members >= GROUP_MEMBER_SLOTS ? 5 : 4, cx + 123, y + 1, 1.5f, 0);
        DrawSuujiNumberI(TeamManeger::Group_PowerFromGrBuf(g), 0, cx + 179, y + 1, 1.5f, 0);
        if (partner && g == CampPickGroupA) DrawFrameRect(float(cx - 167), float(y), 220, 26, kYellow);
        // Drawn after the yellow frame of group A, so the cursor frame stays visible when both are
        // on the same row.
        if (i == CampListRow) DrawFrameRect(float(cx - 167), float(y), 220, 26, partner ? kCyan : kWhite);
    }
    // CampDecide comes last, so it is asked only when there is a row to pick.
    if (shown <= 0 || overNothing || !CampDecide()) return -1;
    const int g = list[first + CampListRow];
    // With no first group yet, a partner list fills A and returns -1, and the following pick fills
    // B. The exchange steps ask for a partner only once A is set.
    if (partner && CampPickGroupA < 0) {
        CampPickGroupA = g;
        return -1;
    }
    if (partner) {
        CampPickGroupB = g;
        return g;
    }
    // An A that is already set is kept, although the newly picked group is returned.
    if (CampPickGroupA < 0) CampPickGroupA = g;
    return g;
}

// The switch-group list.

int CampSwitchGroup_Paint() {
    if (g_InputAction[kShiftAction]) {
        MouseOnList = 0; // the keys scroll the map that shows
        return -1;
    }
    const int x = MenuFocus == 0 ? 16 : ViewW - 408, y = TopBarHeight;
    int list[PLAYER_GROUP_COUNT];
    const int n = ListGroups(-1, list);
    // The frame has room for at least 5 rows even with fewer groups, but never more than fit the
    // height and never less than 1. Two groups give rows = 5, v = 2 and, if there is room, h =
    // 196.
    const int rows = std::min(std::max(5, n), std::max((g_iLogicalH - TopBarHeight - 32) / 32, 1));
    const int v = std::min(rows, n);
    const int h = 32 * rows + 36;
    if (ShowPlaceNames) ClearCanvasUnder(x, y, 400, h);
    DrawSolidRectI(x, y, 400, h, 0x80000000, false);
    DrawFrameRect(float(x + 1), float(y + 1), 398, float(h - 2), kWhite);
    DrawFrameRect(float(x), float(y), 400, float(h), 0xFF606060);
    static const char kHeader[] = "　全部隊　名 　 LV  　数  Power";
    // The black copy, offset by one pixel, must come first to act as a shadow behind the yellow
    // text.
    SetDrawColor(0, 0, 0, 255);
    DrawCanvasText(kHeader, x + 13, y + 6, 0, 20);
    SetDrawColor(250, 250, 0, 255);
    DrawCanvasText(kHeader, x + 12, y + 5, 0, 20);

    int first = 0;
    // Since n > v here, v is at least 1 and length at least 16, so the division below needs no
    // extra guard.
    if (v < n) {
        const int length = 32 * v - 16;
        if (ScrollPressed(x + 368, y + 16, x + 400, y + 32 + length)) CampScroll[3] = CursorY - (y + 16);
        CampScroll[3] = std::clamp(CampScroll[3], 0, length);
        DrawScrollBar(x + 384, y + 32, length, CampScroll[3], true);
        first = std::min((n - v) * CampScroll[3] / length, n - v);
    }

    MouseOnList = 0;
    if (Inside(x + 6, y + 32, x + 394, y + 32 + 32 * v)) {
        MouseOnList = 1;
        HintText = "一覧表から部隊を選びます。";
        CampListRow = (CursorY - y - 32) / 32;
        // x was computed from the old MenuFocus, so a change here or by the keys below moves the
        // list only on the next call, while the detail panel already uses the new side.
        MenuFocus = CursorX > g_iLogicalW / 2 ? 1 : 0;
    }
    if (KeyNavMode) {
        switch (NavCode) {
        case 0:
            --CampListRow;
            NavCode = -1;
            break;
        case 2:
            ++CampListRow;
            NavCode = -1;
            break;
        // Codes 1 and 3 put the list on the left or right side of the screen.
        case 1:
            MenuFocus = 0;
            NavCode = -1;
            break;
        case 3:
            MenuFocus = 1;
            NavCode = -1;
            break;
        default:
            break;
        }
    }
    CampListRow = std::clamp(CampListRow, 0, std::max(v - 1, 0));

    for (int i = 0; i < v; ++i) {
        const int g = list[first + i];
        const int leader = GetGroupMember(g, 0);
        const int y0 = y + 32 + 32 * i;
        const bool current = g == g_NowGroup;
        DrawSuujiNumberI(g + 1, 1, x + 24, y0 + 1, 1.5f, 0);
        DrawSoldierName(leader, current ? 3 : 0, x + 40, y0 + 2, 8, false, 20);
        DrawSuujiNumberI(GetSoldierPara(leader, 9), 1, x + 168, y0 + 1, 1.5f, 0);
        DrawSuujiNumberI(GetGroupPara(g, 1), 4, x + 208, y0 + 1, 1.5f, 0);
        DrawSuujiNumberI(TeamManeger::Group_PowerFromGrBuf(g), 0, x + 260, y0 + 1, 1.5f, 0);
        DrawPlaceName(Dialog_PlaceOf(GetGroupPara(g, 0)), x + 276, y0 + 4, current ? 0xFF8000 : 0xFFFFFF, 20);
        if (i == CampListRow) DrawFrameRect(float(x + 6), float(y0), 388, 26, kWhite);
    }
    // Handled after the rows are painted, so the list is still complete in the frame in which it
    // is cancelled.
    if (NavCode == 99) {
        NavCode = -1;
        CampStep = CAMP_SWITCHGROUP_LOAD;
        return -1;
    }
    // Must precede the access to list, which holds no valid entry when no group is listed.
    if (v <= 0) return -1;
    const int g = list[first + CampListRow];
    // The detail panel appears only while the pointer is on the list; moving by keys alone does
    // not open it.
    if (MouseOnList) CampGroupDetail_Paint(g);
    if (!CampDecide()) return -1;
    g_NowGroup = g;
    Allmap_CentreOnPlace(GetGroupPara(g, 0));
    return g;
}

void CampGroupDetail_Paint(int group) {
    // The check for 0 has to come before the row height is divided by m.
    const int m = std::min(GetGroupPara(group, 1), GROUP_MEMBER_SLOTS);
    if (m <= 0) return;
    // Shares the free height among the members within 34 to 48 px: 200 px for 5 members gives 40
    // each, while 400 px would give 80 and is cut to 48.
    const int rowH = std::clamp((g_iLogicalH - BottomPanelH - TopBarHeight - 40) / m, 34, 48);
    // Sits directly beside the switch-group list: 416 is 16 + 400, and ViewW - 1128 is the list's
    // ViewW - 408 less the panel's own 720.
    const int x = MenuFocus == 0 ? 416 : ViewW - 1128, top = TopBarHeight;
    const int h = m * rowH + 20;
    ClearCanvasUnder(x, top, 720, h);
    if (g_lpUiTex[UI_SLOT_WHITE] != nullptr) DrawUiTexture(UI_SLOT_WHITE, x, top, 720, h, 0xA0101010, false);
    struct H {
        // Offset from the panel's left edge, source position in the atlas and width of one column
        // head.
        int dx, u, v, w;
    };
    // The offsets belong to the number positions in CampMemberRow_Paint; for example, the head at
    // 234 is 26 wide and its number is placed at 256. Move both together.
    static const H kHeads[] = {{58, 8, 226, 52},    {148, 100, 225, 48}, {234, 186, 226, 26},
                               {268, 216, 226, 26}, {302, 250, 226, 26}, {336, 284, 226, 26},
                               {370, 320, 226, 26}, {402, 352, 226, 26}, {434, 386, 227, 26},
                               {466, 418, 227, 26}, {498, 389, 263, 26}, {530, 420, 263, 28},
                               {572, 464, 227, 42}};
    // The piece with u = 389 is set one pixel lower than the others.
    for (const H& hd : kHeads)
        Head(x + hd.dx, top + (hd.u == 389 ? 3 : 2), hd.u, hd.v, hd.w);
    for (int i = 0; i < m; ++i)
        CampMemberRow_Paint(group, x, top, i, rowH);
}

void CampMemberRow_Paint(int group, int x, int top, int i, int rowHeight) {
    const int h = GetGroupMember(group, i);
    // An empty slot leaves its row blank; the rows after it keep their places because y depends on
    // i alone.
    if (h < 0 || h > kLastListedSoldier) return;
    const int y = top + i * rowHeight;
    Allchara_PaintKind(h, x, y + 4, true);
    DrawSoldierName(h, 0, x + 64, y + 25, 8, false, 16);
    DrawKindName(GetSoldierPara(h, SOLDIER_CLASS), 1, x + 152, y + 25, 8, 16);
    const int item = GetSoldierPara(h, SOLDIER_ITEM);
    const float s = 1.25f;
    const int ny = y + 24;
    DrawSuujiNumberI(GetSoldierPara(h, 9), StatColor(h), x + 256, ny, s, 2);
    DrawSuujiNumberI(GetSoldierPara(h, 10), 0, x + 290, ny, s, 2);
    // Shows what is left of 100: a fatigue of 30 appears as 70, and anything above 100 appears as
    // 0.
    DrawSuujiNumberI(std::max(0, 100 - GetSoldierPara(h, SOLDIER_FATIGUE)), 3, x + 324, ny, s, 2);
    // From here on the values are calculated with the carried item, not shown as stored. The field
    // numbers do not follow the column order: AT reads 14, AR 12, DF 15 and DR 13.
    DrawSuujiNumberI(TeamManeger::Hito_CalcHR(item, GetSoldierPara(h, 11), 0), 2, x + 358, ny, s, 2);
    DrawSuujiNumberI(TeamManeger::Hito_CalcAT(item, GetSoldierPara(h, 14), 0, 0), 3, x + 392, ny, s, 2);
    DrawSuujiNumberI(TeamManeger::Hito_CalcAR(item, GetSoldierPara(h, 12), 0, 0), 3, x + 424, ny, s, 2);
    DrawSuujiNumberI(TeamManeger::Hito_CalcDF(item, GetSoldierPara(h, 15), 0, 0), 4, x + 456, ny, s, 2);
    DrawSuujiNumberI(TeamManeger::Hito_CalcDR(item, GetSoldierPara(h, 13), 0, 0), 4, x + 488, ny, s, 2);
    DrawSuujiNumberI(MagicManager::CalcYD(item, GetSoldierPara(h, 16), 8), 2, x + 520, ny, s, 2);
    DrawSuujiNumberI(MagicManager::CalcMD(item, GetSoldierPara(h, 17), 8), 2, x + 552, ny, s, 2);
    CampItem_Paint(item, x + 572, y + 25, 40);
}

// Accepts groups of both sides. The range test comes first so that no record outside the table is
// read; an empty group or one without a leader also gives -1.
int Group_LeaderKind(int group) {
    if (group < 0 || group >= GROUP_COUNT || GetGroupPara(group, 1) <= 0) return -1;
    const int h = GetGroupMember(group, 0);
    return h < 0 ? -1 : GetSoldierPara(h, SOLDIER_CLASS);
}

// Bit 2 stands for rations in the stock and bit 1 for rations held, both asked for the current
// group: 3 means both, 0 neither.
int Group_RationFlags() {
    constexpr int kRation = 52;
    int flags = 0;
    if (ItemStock_CountStock(g_NowGroup, kRation) > 0) flags |= 2;
    if (ItemStock_CountHeld(g_NowGroup, kRation) > 0) flags |= 1;
    return flags;
}
