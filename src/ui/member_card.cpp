// The member card of the controlled unit and the roster window of a whole team.
#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "game/tick_state.h"
#include "shell/shell.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"

#include <algorithm>

// Paints the figures of units: a small card for the controlled unit, a roster window with a row
// per team member, and help lines for the roster's column headings. Painting and input share one
// pass, so the calls that draw also open the item dialog or swap a carried item, and then set
// InputUsed to mark the press as spent. Attack and defence values after bonuses pass through the
// shared AttackParam and DefenceParam, which have to be recalculated for a unit right before its
// figures are drawn.
const char* const RosterHeaderHint[ROSTER_COLUMNS] = {
    "Name：各勇士の名前です。",
    "Class：職種・階級で様々な特性があります。",
    "LV：兵士のレベル。最大になったら赤く表示されます",
    "HP：生命力で０になると戦闘不能になります。",
    "ST：体力％です。疲れると下がり、防御が甘くなります",
    "HR：生命回復力。短時間で生命力を回復できる割合です",
    "AT：攻撃力。一回に敵に与えるダメージです",
    "AR：攻撃率。一回の攻撃が成功する割合です",
    "DF：防御力。敵からダメージを減らします",
    "DR：防御率。一回の防御が成功する割合です",
    "YD：矢防御力。矢からのダメージを減らします",
    "MD：魔法防御力。魔法からのダメージを減らします",
    "ITEM：持ち物です。個人は一つだけアイテムを持てます",
};
// Offset from the x given to RosterHeader_Hint and width, in the same column order as
// RosterHeaderHint. These are the hover zones; the drawn headings take their places from kHeaders.
const int RosterHeaderSpan[ROSTER_COLUMNS][2] = {{58, 70},  {148, 70}, {234, 30}, {276, 30}, {310, 30},
                                                 {332, 30}, {366, 30}, {398, 30}, {430, 30}, {462, 30},
                                                 {494, 30}, {526, 30}, {558, 60}};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHighlight = 0xFFF0F0F0;
constexpr int kCardSlot = 6;   // mini_st
constexpr int kWhiteSlot = 19; // WHITE

// Roster column headers: x offset, texel corner and size in the UI atlas.
struct Header {
    // x counts from the window's left edge. w and h serve as both source and target size, so the
    // headings are drawn unscaled.
    int x, u, v, w, h;
};
constexpr Header kHeaders[ROSTER_COLUMNS] = {
    {10, 8, 226, 52, 16},    {84, 100, 225, 48, 16},  {168, 186, 226, 26, 16}, {208, 216, 226, 26, 16},
    {254, 250, 226, 26, 16}, {304, 284, 226, 26, 16}, {350, 320, 226, 26, 16}, {398, 352, 226, 26, 16},
    {454, 386, 227, 26, 16}, {502, 418, 227, 26, 16}, {544, 389, 264, 26, 16}, {576, 420, 263, 28, 16},
    {624, 464, 227, 42, 16},
};

void Slash(float x, float y, float scale, int shadow) {
    DrawSuujiGlyph(GlyphIndexOfChar('/'), 0, x, y, scale, shadow);
}

// A member card line: label, the value after bonuses, "/" and the unit's own value.
void CardLine(const char* label, int labelColor, int y, int calc, int calcColor, int own, int ownColor,
              int x) {
    DrawSuujiString(label, labelColor, float(x + 16), float(y), 16, 0, 1.5f);
    DrawSuujiNumber(calc, calcColor, float(x + 72), float(y), 1.3f, 0);
    DrawSuujiGlyph(GlyphIndexOfChar('/'), 0, float(x + 78), float(y), 1.3f, 0);
    DrawSuujiNumber(own, ownColor, float(x + 110), float(y), 1.3f, 0);
}

} // namespace

// Works out the card's rectangle from the current screen and panel sizes. StatusSide 2 puts it
// beside the left panel, any other value beside the right one: with a logical width of 1280 and a
// right panel of 200, x is 1280 - 200 - 128 - 24 = 928. Without a controlled unit the last
// rectangle stays as it was.
void MemberCard_Place() {
    if (TeamManeger::GetHitoSlot(Control_Hito) == nullptr) return;
    MemberCardW = 128;
    MemberCardH = 240;
    MemberCardX = StatusSide == 2 ? SidePanelLeftW + 24 : g_iLogicalW - SidePanelRightW - MemberCardW - 24;
    MemberCardY = g_iLogicalH - MemberCardH - BottomPanelH - 24;
}

// Places the card anew on each paint, so it follows changes of layout, then draws it and handles a
// click on it. The item part at the end is skipped for a unit that carries nothing.
void MemberCard_Paint() {
    const Hito* h = TeamManeger::GetHitoSlot(Control_Hito);
    if (h == nullptr) return;
    MemberCard_Place();
    const int x = MemberCardX, y = MemberCardY, w = MemberCardW, hh = MemberCardH;
    DrawUiTexture(kCardSlot, x, y, w, hh, kWhite, true);
    // Both calls leave their results in AttackParam and DefenceParam, which the roster rows use as
    // well. The AT to DR lines below would show another unit's values without them.
    TeamManeger::Hito_AttackCalc(Control_Hito);
    TeamManeger::Hito_DefenceCalc(Control_Hito);
    DrawSoldierNameCentred(h->h_num, 0, x + w / 2, y + 10, 8, 0);
    DrawKindNameCentred(h->CHN, 1, x + w / 2, y + 32, 10, 0);
    DrawSuujiString("LEVEL:", 1, float(x + 16), float(y + 56), 16, 0, 1.5f);
    DrawSuujiNumber(h->LV, h->LV >= LvMax ? 3 : 1, float(x + 110), float(y + 56), 1.3f, 0);
    CardLine("AT:", 3, y + 78, AttackParam.CalcAT, 3, h->AT, 11, x);
    CardLine("AR:", 3, y + 100, AttackParam.CalcAR, 3, h->AR, 11, x);
    CardLine("DF:", 4, y + 122, DefenceParam.CalcDF, 4, h->DF, 12, x);
    CardLine("DR:", 4, y + 144, DefenceParam.CalcDR, 4, h->DR, 12, x);
    CardLine("YD:", 2, y + 166, MagicManager::CalcYD(h->ITEM, h->YD, h->CHN), 2, h->YD, 10, x);
    CardLine("MD:", 2, y + 188, MagicManager::CalcMD(h->ITEM, h->MD, h->CHN), 2, h->MD, 10, x);
    const int item = h->ITEM;
    if (item < 1) return;
    // An id outside the item table gets kind -1, which matches no usable kind and avoids a lookup
    // with a bad id.
    const int kind = Item_IsValid(item) ? Item_GetKind(item) : -1;
    if (h->GetItemUse() >= 0) {
        HintText = "Ｕキーか小ウインドウクリックでアイテムが使えます";
        // The click counts only while no other window is open or the card itself is the open
        // state, so it cannot replace another dialog. The right and bottom edges lie outside the
        // hit area.
        if (InputDecide && !InputUsed && CursorX >= x && CursorX < x + w && CursorY >= y &&
            CursorY < y + hh && (UiState == UI_NONE || UiState == UI_MEMBERCARD)) {
            UiState = UI_USEITEM;
            InputUsed = 1;
        }
    } else if (kind == 1 || kind == 3) {
        HintText = "スペースキーでアイテムが使えます";
    }
    // ItemNameTable is indexed by the id below, so an invalid id has to leave here.
    if (!Item_IsValid(item)) return;
    const char* name = ItemNameTable[item];
    const int tw = GetJpTextWidth(name, 0, 0, 16);
    SetItemNameColor(kind);
    DrawCanvasText(name, x + (w - tw) / 2, y + hh - 26, 0, 16);
    // SetItemNameColor changed the shared drawing colour; this puts the usual near-white back for
    // whatever is drawn next.
    SetDrawColor(250, 250, 250, 255);
}

// Draws a team's window and returns -1 on every path. In UI_ITEMHOLDER it is also a chooser that
// hands ItemNoticeItem to a member; in other states it marks the controlled unit and needs the
// mouse inside the game window.
int Roster_Paint(int team, int side) {
    if (UiState != UI_ITEMHOLDER && !g_bMouseInside) return -1;
    if (team < 0 || team >= TEAM_MAX) return -1;
    const int n = Team_NINZU[team];
    if (n <= 0) return -1;
    // Set only after the early returns, so an empty or invalid team does not raise it. Nothing
    // here clears it again.
    RosterPause = 1;
    const int W = g_iLogicalW, H = g_iLogicalH;
    // The free height is shared among the members within 34 to 48 pixels. With H 720, a bottom
    // panel of 100 and a top bar of 40, ten members get 540 / 10 = 54, cut to 48, and twenty get
    // 27, raised to 34.
    const int e = std::clamp((H - BottomPanelH - TopBarHeight - 40) / n, 34, 48);
    static const int kX[4] = {80, 160, 0, 0};
    // The mask keeps the index inside kX for any side. Sides 2 and 3 are measured from the right
    // screen edge, so their zeros in the table are replaced below.
    int x = kX[side & 3];
    if (side == 2) x = W - 940;
    if (side == 3) x = W - 860;
    const int top = TopBarHeight;
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, top, 780, n * e + 20);
    SetDrawColor(250, 250, 250, 255);
    DrawUiTexture(kWhiteSlot, x, top, 780, n * e + 20, 0xA0101010, true);
    for (const Header& c : kHeaders)
        DrawUiAtlas(x + c.x, top + (c.v == 264 ? 3 : 2), c.w, c.h, c.u, c.v, c.w, c.h, kWhite, true);
    const bool holder = UiState == UI_ITEMHOLDER;
    if (KeyNavMode) {
        // A key press is consumed only when the cursor moves; at either end of the list NavCode
        // keeps its value.
        if (NavCode == 2 && DialogCursor < n - 1) {
            ++DialogCursor;
            NavCode = -1;
        } else if (NavCode == 0 && DialogCursor > 0) {
            --DialogCursor;
            NavCode = -1;
        }
    }
    // A cursor left from a longer list points at no row.
    if (holder) DialogCursor = std::clamp(DialogCursor, 0, n - 1);
    MouseOnList = 0;
    for (int i = 0; i < HitoNum && i < HITO_MAX; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        // The row comes from iMemberNo, not from the order of this scan, and numbers outside 0 to
        // 19 are not shown.
        if (h == nullptr || h->iTeam != team || h->iMemberNo < 0 || h->iMemberNo >= 20) continue;
        const int l = h->iMemberNo;
        Roster_Row(i, x, top, l, e, 764, e - 6);
        // Has to equal the row top that Roster_Row computes, or frame and hit area would drift
        // away from the text.
        const int o = top + e * l + 20;
        if (!holder) {
            if (i == Control_Hito) DrawFrameRect(float(x + 2), float(o), 764, float(e - 6), kHighlight);
            continue;
        }
        if (CursorX > x && CursorX < x + 764 && CursorY > o && CursorY < o + e - 6) {
            MouseOnList = 1;
            DialogCursor = l;
        }
        if (l != DialogCursor) continue;
        DrawFrameRect(float(x + 2), float(o), 764, float(e - 6), kHighlight);
        // A press counts only with the mouse on a row or in key mode, and only while there is an
        // item to hand over.
        if ((MouseOnList || KeyNavMode) && InputDecide && !InputUsed && ItemNoticeItem > 0) {
            // The member takes the offered item and its former one becomes the next on offer. If
            // it held 12 and gets 30, the window stays open with 12 to place; if it held nothing,
            // the round ends. InputUsed keeps one press from causing a second swap further down
            // the loop.
            const int former = h->ITEM;
            h->ITEM = ItemNoticeItem;
            ItemNoticeItem = former;
            if (former <= 0) {
                ItemNoticeItem = 0;
                UiState = UI_NONE;
            }
            PlaySe_Decide();
            InputUsed = 1;
        }
    }
    return -1;
}

// Draws one line of figures at three heights: the value after bonuses on top, the slash lower, and
// the unit's own value lowest and to the right.
void Roster_Row(int unit, int x, int top, int row, int e, int, int hitHeight) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return;
    const int r = top + 20 + row * e;
    const float ny = float(r + 4), sy = float(r + 8), oy = float(r + 16);
    constexpr float s = 1.25f;
    DrawSoldierName(h->h_num, 0, x + 8, r + 5, 8, false, 16);
    DrawKindName(h->CHN, 1, x + 88, r + 5, 8, 16);
    DrawSuujiNumber(h->LV, h->LV >= LvMax ? 3 : 1, float(x + 190), ny, s, 2);
    // Ten points of fatigue cost one percent: 250 shows 75, and 1000 or more shows 0. A fatigue of
    // 5 would round to 100, so the cap of 99 keeps a full 100 for a unit with no fatigue at all.
    int st = std::max(0, 100 - h->iFatigue / 10);
    if (h->iFatigue > 0) st = std::min(st, 99);
    DrawSuujiNumber(st, 3, float(x + 230), ny, s, 2);
    // HP and its maximum are shown in eighths, rounded down: 100 appears as 12.
    DrawSuujiNumber(h->HP / 8, 0, float(x + 262), ny, s, 2);
    Slash(float(x + 262), sy, s, 2);
    DrawSuujiNumber(h->iMaxHP / 8, 8, float(x + 294), oy, s, 2);
    DrawSuujiNumber(TeamManeger::Hito_GetHR(unit), 2, float(x + 326), ny, s, 2);
    TeamManeger::Hito_AttackCalc(unit);
    TeamManeger::Hito_DefenceCalc(unit);
    // The results are copied here straight after the two calls, before the next row overwrites
    // them. "at" is the offset of the upper number; the unit's own value goes 24 pixels further
    // right.
    const struct {
        int calc, own, at, color, ownColor;
    } pairs[4] = {{AttackParam.CalcAT, h->AT, 358, 3, 11},
                  {AttackParam.CalcAR, h->AR, 406, 3, 11},
                  {DefenceParam.CalcDF, h->DF, 462, 4, 12},
                  {DefenceParam.CalcDR, h->DR, 510, 4, 12}};
    for (const auto& p : pairs) {
        DrawSuujiNumber(p.calc, p.color, float(x + p.at), ny, s, 2);
        Slash(float(x + p.at), sy, s, 2);
        DrawSuujiNumber(p.own, p.ownColor, float(x + p.at + 24), oy, s, 2);
    }
    DrawSuujiNumber(MagicManager::CalcYD(h->ITEM, h->YD, h->CHN), 2, float(x + 566), ny, s, 2);
    DrawSuujiNumber(MagicManager::CalcMD(h->ITEM, h->MD, h->CHN), 2, float(x + 598), ny, s, 2);
    const int item = h->ITEM;
    // An item whose first cell is 0 is treated like no item: no icon, no name and no hint.
    if (!Item_IsValid(item) || Item_GetCell(item, 0) == 0) return;
    const int kind = Item_GetKind(item);
    DrawUiGlyph16F(Item_GetCell(item, 0), float(x + 600), ny, s, Item_GetColor(item));
    DrawSuujiGlyph(Item_GetCell(item, 1), ItemCellColor(kind), float(x + 620), ny, s, 0);
    SetItemNameColor(kind);
    DrawCanvasText(ItemNameTable[item], x + 640, r + 5, 0, 16);
    SetDrawColor(250, 250, 250, 255);
    if (CursorX > 0 && CursorY > r + 5 && CursorY < r + 5 + hitHeight && CampPickItem < 0)
        HintText = ItemDescTable[item];
}

void RosterHeader_Hint(int x, int y) {
    if (!(CursorY > y + 25 && CursorY < y + 41)) return;
    for (int c = 0; c < ROSTER_COLUMNS; ++c) {
        const int off = RosterHeaderSpan[c][0], w = RosterHeaderSpan[c][1];
        // There is no break, so where two zones overlap the later column wins. At x + 335 the
        // cursor is inside both ST (310 to 340) and HR (332 to 362), and the HR line stays.
        if (off > 0 && CursorX > x + off && CursorX < x + off + w) HintText = RosterHeaderHint[c];
    }
}
