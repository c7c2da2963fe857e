// The status panels of the map screen: the bottom strip of small cells, the side columns of portrait
// cards, their status icons, item icons and tooltip, and the clicks and drags that start on them.
#include "ui/status_panel.h"

#include "game/input_latches.h"
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "ui/allmap_view.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "mapplay/map_command_entry.h"
#include "ui/screen_text.h"

#include <algorithm>

// Lays out and draws the members' status on the map screen, either as a bottom strip or as side
// columns of cards, and takes the clicks and drags that begin on the strip. StatusPanel_Paint
// first sets the panel sizes, then the strip or the columns walk the unit slots and place each
// unit by its member number. Most drawing helpers look the unit up again by index and draw nothing
// when it is gone. Item icons under the cursor leave a tooltip in shared variables, which
// ItemTooltip_SetHint or ItemTooltip_Paint then uses up and clears.
float MemberCardPos[40][2] = {};
// Unit index by member number, for my team here and for the second team in StatusSlotMember2.
// Entries are written only while the strip draws that member. Reset fills them with 0, which is
// also a unit index, so 0 does not mean empty.
int StatusSlotMember[20] = {};
int StatusSlotMember2[20] = {};
int StatusSlotSoldier[20] = {};
int StatusSlotSoldier2[20] = {};
int MemberCardX = 0, MemberCardY = 0, MemberCardW = 128, MemberCardH = 240;
int CampBarH = CampBarDefaultH;
// A negative x means that no tooltip is placed; the other tooltip values count only when x is 0 or
// more.
int ItemTooltipX = -1;
int ItemTooltipY = -1;
int ItemTooltipW = -1;
int ItemTooltipH = -1;
int ItemTooltipItem = -1;

const char* const StatusColumnHint[6] = {
    "名前：リーダー以外は他の名前の上にドラッグすると入れ替わります",
    "生命力：０になると戦闘不能になり、メンバーから消えます",
    "体力（％）：減ると、防御が甘くなります。食事や宿で回復します",
    "道具：個人は一つだけアイテムを持てます",
    "レベル：最大では赤く表示されます。最大の制限は変わっていきます",
    "状態：左は各自の行動、右は生命の安全状態を表します",
};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kPanelSlot = 1;  // the bar plates
constexpr int kCharaSlot = 21; // Allchara

// A unit slot that holds a unit (alive, dying or removed this map).
Hito* UsedUnit(int i) {
    Hito* h = TeamManeger::GetHitoSlot(i);
    return h != nullptr && !(h->iState & HITO_FREE) ? h : nullptr;
}

bool CursorInside(int x0, int y0, int x1, int y1) {
    return CursorX > x0 && CursorX < x1 && CursorY > y0 && CursorY < y1;
}

// One strip row of a team: my team (second false) or the second team.
void StripTeam(bool second) {
    const int rowName = second ? Team2Row1Y : Team1Row1Y, rowLife = second ? Team2Row2Y : Team1Row2Y,
              rowLast = second ? Team2Row3Y : Team1Row3Y;
    const int field1 = second ? StatusField4 : StatusField1, field3 = second ? StatusField6 : StatusField3;
    for (int i = 0; i < HitoNum && i < HITO_MAX; ++i) {
        const Hito* h = UsedUnit(i);
        if (h == nullptr) continue;
        // The second row also stays empty while SubTeam is the team under control.
        if (second ? (h->iTeam != SubTeam || h->iTeam == Control_Team) : h->iTeam != MyTeam) continue;
        const int d = h->iMemberNo;
        if (d < 0 || d >= 20) continue;
        (second ? StatusSlotMember2 : StatusSlotMember)[d] = i;
        const int x = int(float(d) * MemberColWidth) + 8;
        const int s = h->h_num;
        if (s < 0) continue;
        (second ? StatusSlotSoldier2 : StatusSlotSoldier)[d] = s;
        StatusPanel_Cell(field1, s, i, x, rowName, d);
        StatusPanel_Life(i, x + int(MemberColWidth) - 8, rowLife);
        // Gets the life row's y, from which StatusPanel_Click tells the two teams apart.
        StatusPanel_Click(i, d, x, rowLife);
        StatusPanel_Cell(field3, s, i, x, rowLast, d);
    }
}

void BottomStrip() {
    const int H = g_iLogicalH;
    StatusPanel_PaintStrip();
    if (StatusLeftW > 0 && UiState == UI_NONE) {
        // Two teams make the strip 112 high but the plate belongs to the lower half, so it starts
        // 56 above the bottom edge. With one team BottomPanel2H is 0 and the full strip height is
        // used.
        const int y0 = BottomPanel2H > 0 ? H - BottomPanel2H : H - BottomPanelH;
        DrawUiTextureRect(kPanelSlot, 0, y0 + 2, 28, 40, 2, 120, 26, 40, kWhite, true);
    }
    // Rows are 16 apart, and the second team's block begins 48 below the first. These must be set
    // before StripTeam draws. With one team the strip is 56 high, so Team2Row2Y falls 12 below the
    // screen and cannot equal a row of the first team.
    Team1Row1Y = H - BottomPanelH + 4;
    Team1Row2Y = H - BottomPanelH + 20;
    Team1Row3Y = H - BottomPanelH + 36;
    Team2Row1Y = H - BottomPanelH + 52;
    Team2Row2Y = H - BottomPanelH + 68;
    Team2Row3Y = H - BottomPanelH + 84;
    StripTeam(false);
    if (SubGroup >= 0) StripTeam(true);
    // Runs after both teams, because the item icons drawn there decide which item is under the
    // cursor.
    ItemTooltip_SetHint();
}

// A side background: screen x range and texel x range, texel rows 260..512.
void SideBack(int x0, int x1, int t0, int t1) {
    DrawUiTextureCorners(kPanelSlot, x0, TopBarHeight, x1, g_iLogicalH, t0, 260, t1, 512, kWhite, true);
}

// Up to 1 puts both teams on the left, 2 puts both on the right, and higher values put one on each
// side. A team takes 80 pixels of width, and the background takes as many texels as pixels, so it
// is not stretched sideways.
void SideColumns() {
    const int W = g_iLogicalW;
    const bool second = SubGroup >= 0;
    if (StatusSide <= 1) {
        SidePanelLeftW = second ? 160 : 80;
        SideBack(0, SidePanelLeftW, 272, 272 + SidePanelLeftW);
        StatusPanel_Column(0, MyTeam);
        if (second) StatusPanel_Column(1, SubTeam);
    } else if (StatusSide == 2) {
        SidePanelRightW = second ? 160 : 80;
        SideBack(W - SidePanelRightW, W, 512 - SidePanelRightW, 512);
        if (second) {
            StatusPanel_Column(2, MyTeam);
            StatusPanel_Column(3, SubTeam);
        } else {
            // A single team on the right uses the outer column, the place the second team has when
            // there are two.
            StatusPanel_Column(3, MyTeam);
        }
    } else {
        SidePanelLeftW = 80;
        SideBack(0, 80, 272, 352);
        StatusPanel_Column(0, MyTeam);
        if (second) {
            SidePanelRightW = 80;
            SideBack(W - 80, W, 432, 512);
            StatusPanel_Column(3, SubTeam);
        }
    }
}

} // namespace

void StatusPanel_ResetState() {
    for (auto& p : MemberCardPos)
        p[0] = p[1] = 0;
    for (int i = 0; i < 20; ++i)
        StatusSlotMember[i] = StatusSlotMember2[i] = StatusSlotSoldier[i] = StatusSlotSoldier2[i] = 0;
    MemberCardX = MemberCardY = 0;
    MemberCardW = 128;
    MemberCardH = 240;
    CampBarH = CampBarDefaultH;
    ItemTooltipX = ItemTooltipY = ItemTooltipW = ItemTooltipH = ItemTooltipItem = -1;
}

// Picks the portrait cell for a unit's CHN. Below 64 the cell is the number itself; some higher
// numbers borrow a cell, such as 70 giving 24 and 74 giving 33. The rest give -1, and
// StatusPanel_Card then draws nothing.
int KindToCharaCell(int chn) {
    if (chn < 0) return -1;
    if (chn < 64) return chn;
    switch (chn) {
    case 68:
        return 0;
    case 69:
    case 70:
    case 71:
        return chn - 69 + 23;
    case 72:
        return 28;
    case 73:
    case 74:
        return chn - 73 + 32;
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
        return 34;
    case 84:
        return 51;
    case 85:
    case 87:
        return 20;
    default:
        return -1;
    }
}

// The result is both a glyph number for StatusPanel_Marks and the base of the card tint. The state
// bits go before the life points, with 0x07 ahead of 0x70. With a maximum of 100, more than 50
// gives 6, more than 25 gives 5, more than 12 gives 9, and the rest 10.
int Member_LifeClass(int unit) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return 11;
    if (h->iState & 0x07) return 11;
    if (h->iState & 0x70) return 8;
    const int m = h->iMaxHP;
    if (h->HP > m / 2) return 6;
    if (h->HP > m / 4) return 5;
    if (h->HP > m / 8) return 9;
    return 10;
}

// The first match wins, so 3 hides the others. A team order of 2 or ForceHold gives 3 to a unit
// whatever it is doing itself. The team number is range-checked before it indexes Team_Order.
int Member_ActionClass(int unit) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return 0;
    const bool retreat = h->iTeam >= 0 && h->iTeam < TEAM_MAX && Team_Order[h->iTeam] == 2;
    if ((h->iAct & 0x13) || retreat || ForceHold) return 3;
    if (h->iAct & 0x44) return 1;
    if (h->iMode & 0x84) return 2;
    return 0;
}

// Works out the room the panels take without drawing them. The sizes repeat those in
// StatusPanel_Paint and SideColumns and have to be changed together with them.
void StatusPanel_ResetSpace() {
    SidePanelLeftW = SidePanelRightW = BottomPanelH = BottomPanel2H = 0;
    CampBarH = CampBarDefaultH;
    const bool second = SubGroup >= 0;
    if (StatusBottom) {
        BottomPanelH = second ? 112 : 56;
        BottomPanel2H = second ? 56 : 0;
    } else if (StatusSide <= 1) {
        SidePanelLeftW = second ? 160 : 80;
    } else if (StatusSide == 2) {
        SidePanelRightW = second ? 160 : 80;
    } else {
        SidePanelLeftW = 80;
        if (second) SidePanelRightW = 80;
    }
}

void StatusPanel_Paint() {
    // Cleared before the early return, so a hidden panel takes no room on the screen.
    SidePanelLeftW = SidePanelRightW = BottomPanelH = BottomPanel2H = 0;
    CampBarH = CampBarDefaultH;
    if (!StatusShow || SceneMode != SCENE_MAPPLAY || EventMode || TravelView || AllmapView) return;
    // While the item holder is open the side columns are drawn even if the bottom strip is chosen.
    if (StatusBottom && UiState != UI_ITEMHOLDER) {
        const bool second = SubGroup >= 0;
        BottomPanelH = second ? 112 : 56;
        BottomPanel2H = second ? 56 : 0;
        BottomStrip();
    } else {
        SideColumns();
        // The card icons place the tooltip too; it must not outlive the frame.
        ItemTooltip_SetHint();
    }
}

void StatusPanel_PaintStrip() {
    const int H = g_iLogicalH;
    DrawUiTextureRect(kPanelSlot, 0, H - BottomPanelH, g_iLogicalW, BottomPanelH + 1, 0, 256, 512,
                      std::min(BottomPanelH, 256), kWhite, true);
}

// Places one team's cards in one of four columns: 0 and 1 count from the left edge, 2 and 3 from
// the right.
void StatusPanel_Column(int side, int team) {
    if (team < 0 || team >= TEAM_MAX) return;
    const int n = Team_NINZU[team];
    // The head count is the divisor of the card step below, so an empty team has to leave here.
    if (n <= 0) return;
    const int W = g_iLogicalW, H = g_iLogicalH;
    static const int kLeft[4] = {8, 88, 0, 0};
    int x = kLeft[side & 3];
    if (side == 2) x = W - 152;
    if (side == 3) x = W - 72;
    // Shares the free height among the members, within 34 to 48 pixels. With 480 free, 12 members
    // get 40 each; 20 members would get 24 and are held at 34, so their cards overlap more and the
    // column runs past the free height.
    const int ch = std::clamp((H - BottomPanelH - TopBarHeight - 40) / n, 34, 48);
    for (int i = 0; i < HitoNum && i < HITO_MAX; ++i) {
        const Hito* h = UsedUnit(i);
        if (h == nullptr || h->iTeam != team || h->iMemberNo < 0 || h->iMemberNo >= 20) continue;
        const int f = h->iMemberNo;
        // The place comes from the member number, so a missing number leaves a gap instead of
        // moving the others up.
        const int y = ch * f + TopBarHeight - 4;
        // Rows 0..19 hold the controlled team and 20..39 another team, which is why member numbers
        // have to stay below 20.
        const int row = team == Control_Team ? f : 20 + f;
        MemberCardPos[row][0] = float(x);
        MemberCardPos[row][1] = float(y);
        StatusPanel_Card(i, float(x), float(y), ch, i == Control_Hito);
    }
}

// The fourth argument, the card step, is not used: a card has a fixed size and only the spacing
// changes.
void StatusPanel_Card(int unit, float x, float y, int, bool focus) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return;
    const int cell = KindToCharaCell(h->CHN);
    if (cell < 0) return;
    int c = Member_LifeClass(unit);
    // Class 5 is first merged into 6 and then used again for a unit in good condition whose action
    // class is 3. The order matters, since otherwise a unit below half life would get that tint
    // too.
    if (c == 5) c = 6;
    if (c == 6 && Member_ActionClass(unit) == 3) c = 5;
    uint32_t tint = kWhite;
    switch (c) {
    case 5:
        tint = 0xFFA0FFC0;
        break;
    case 8:
        tint = 0xFF80A0FF;
        break;
    case 9:
        tint = 0xFFFFFF80;
        break;
    case 10:
        tint = 0xFFFF8080;
        break;
    case 11:
        tint = 0xFF8080FF;
        break;
    default:
        break;
    }
    // The portrait sheet is filled downwards, four cells to a column, with steps of 64 across and
    // 256 down. Cell 23 is column 5, row 3, so its corner is at 320, 768.
    const float tx = float((cell / 4) * 64), ty = float((cell % 4) * 256);
    DrawUiTextureRectF(kCharaSlot, x, y, 64, 64, tx, ty, 64, 64, tint, true);
    if (focus) DrawFrameRect(x + 12, y + 12, 40, 40, kWhite);
    const int ix = int(x), iy = int(y);
    StatusPanel_ItemIcon(unit, ix + 4, iy + 12, 2);
    DrawSuujiNumber(h->LV, h->LV >= LvMax ? 3 : 1, x + 48, y + (StatusGauge ? 28 : 36), 1.0f, 1);
    if (StatusGauge) {
        // The gauge is 12 pixels long per iSize. With iSize 4 it is 48 long, and 50 of 100 life
        // points fill 24. The clamp keeps life above the maximum inside the bar, and a maximum of
        // 0 gives an empty bar without dividing.
        const int m = h->iSize * 12;
        const int t = h->iMaxHP > 0 ? std::clamp(h->HP * m / h->iMaxHP, 0, m) : 0;
        // The black backing is one pixel larger on each side, and it shows through as the line
        // between the two gauges.
        DrawSolidRect(x + 15, y + 43, float(m + 2), 7, 0xFF000000, false);
        DrawSolidRect(x + 16, y + 44, float(t), 2, 0xFF00FF00, false);
        if (t < m) DrawSolidRect(x + 16 + float(t), y + 44, float(m - t), 2, 0xFFFF0000, false);
        // Fatigue counts up to 1000, so the bar shows what is left: 250 on a 48-pixel gauge leaves
        // 36.
        const int st = std::clamp((1000 - h->iFatigue) * m / 1000, 0, m);
        DrawSolidRect(x + 16, y + 47, float(st), 2, 0xFFFFFF00, false);
    }
    DrawUiGlyph16F(Member_ActionClass(unit), x + 2, y + 34, 1.0f, kWhite);
    if (StatusGaugeName) DrawSoldierNameCentred(h->h_num, 1, ix + 32, iy + 48, 8, 0);
}

void StatusPanel_ItemIcon(int unit, int x, int y, int shadow) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return;
    const int item = h->ITEM;
    if (!Item_IsValid(item) || Item_GetCell(item, 0) == 0) return;
    DrawUiGlyph16(Item_GetCell(item, 0), x, y, 1.0f, Item_GetColor(item));
    DrawSuujiGlyphI(Item_GetCell(item, 1), ItemCellColor(Item_GetKind(item)), x + 16, y, 1.0f, shadow);
    // The box covers both 16-pixel glyphs. If icons overlap under the cursor, the one drawn last
    // sets the tooltip.
    if (CursorInside(x, y, x + 32, y + 16)) {
        // The measured size comes back in g_JpTextW and g_JpTextH, so it is copied before another
        // text can be measured.
        GetJpTextWidth(ItemNameTable[item], 0, 0, 12);
        const int w = g_JpTextW, hh = g_JpTextH;
        // Keeps the box on the screen. On a width of 1280 with a text 100 wide, x is at most 1167
        // + 5 = 1172, and the box of 107 ends at 1279.
        ItemTooltipX = std::min(g_iLogicalW - w - 13, CursorX + 8) + 5;
        ItemTooltipY = std::min(g_iLogicalH - hh - 4, CursorY);
        ItemTooltipW = w + 7;
        ItemTooltipH = hh + 3;
        ItemTooltipItem = item;
    }
}

// Turns the tooltip placed during this frame into the hint line. It clears the placement even if
// no hint was set, so a later ItemTooltip_Paint finds nothing unless another icon has been hovered
// since.
void ItemTooltip_SetHint() {
    if (ItemTooltipX >= 0 && Item_IsValid(ItemTooltipItem)) HintText = ItemDescTable[ItemTooltipItem];
    ItemTooltipX = ItemTooltipY = ItemTooltipW = ItemTooltipH = ItemTooltipItem = -1;
}

void ItemTooltip_Paint() {
    if (ItemTooltipX >= 0)
        DrawUiAtlasCorners(ItemTooltipX, ItemTooltipY, ItemTooltipX + ItemTooltipW,
                           ItemTooltipY + ItemTooltipH, 64, 112, 128, 128, 0xFFF0F0F0, true);
    ItemTooltipX = ItemTooltipY = ItemTooltipW = ItemTooltipH = ItemTooltipItem = -1;
}

void StatusPanel_RowHint(int y, int h, int row) {
    if (row >= 0 && row <= 5 && CursorY > y && CursorY < y + h) HintText = StatusColumnHint[row];
}

void StatusPanel_Cell(int kind, int s, int unit, int x, int y, int slot) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return;
    x += StatusLeftW;
    // All kinds but the name are set against the right side of the column: with a width of 80 they
    // start 48 further in.
    if (kind != 0) x += int(MemberColWidth) - 32;
    const float nx = float(x + 24), ny = float(y);
    switch (kind) {
    case 0: {
        // One character per 8 pixels less one, so a width of 80 allows 9. Very narrow columns
        // still show one.
        const int chars = std::max(1, int(MemberColWidth / 8) - 1);
        DrawSoldierName(s, 1, x + (MemberColWidth > 32 ? 4 : 0), y, chars, true, 14);
        // A drag starts on the right three quarters of the name, only in the controlled team and
        // only when none is under way. Slot 0 is left out, because the leader cannot change
        // places.
        if (UiState <= UI_MEMBERCARD && CursorX > x + int(MemberColWidth) / 4 &&
            float(CursorX) < float(x) + MemberColWidth && CursorY > y && CursorY < y + 16 && InputDecide &&
            !InputUsed && slot > 0 && h->iTeam == Control_Team && DragMember < 0) {
            DragSlot = slot;
            DragMember = unit;
            // Marks the press as taken, so nothing that checks InputUsed acts on it as well.
            InputUsed = 1;
        }
        break;
    }
    case 1:
        StatusPanel_ItemIcon(unit, x, y, 0);
        break;
    case 2:
        DrawSuujiNumber(h->LV, h->LV >= LvMax ? 3 : 1, nx, ny, 1.0f, 0);
        break;
    case 3:
        StatusPanel_Marks(unit, x, y);
        break;
    case 4: {
        // Shown as a percentage, rounded down: fatigue 250 gives 75, and fatigue 1 gives 99.
        int st = (1000 - h->iFatigue) * 100 / 1000;
        if (st == 100 && h->iFatigue > 0) st = 99;
        DrawSuujiNumber(st, 3, nx, ny, 1.0f, 0);
        break;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        // Both calls leave their results in the shared AttackParam and DefenceParam, so they must
        // run for this unit right before the values are read.
        TeamManeger::Hito_AttackCalc(unit);
        TeamManeger::Hito_DefenceCalc(unit);
        static const int kColor[4] = {3, 4, 3, 4};
        const int v[4] = {AttackParam.CalcAR, DefenceParam.CalcDR, AttackParam.CalcAT, DefenceParam.CalcDF};
        DrawSuujiNumber(v[kind - 5], kColor[kind - 5], nx, ny, 1.0f, 0);
        break;
    }
    case 9:
        DrawSuujiNumber(MagicManager::CalcYD(h->ITEM, h->YD, h->CHN), 7, nx, ny, 1.0f, 0);
        break;
    case 10:
        DrawSuujiNumber(MagicManager::CalcMD(h->ITEM, h->MD, h->CHN), 7, nx, ny, 1.0f, 0);
        break;
    case 11:
        DrawSuujiNumber(TeamManeger::Hito_GetHR(unit), 2, nx, ny, 1.0f, 0);
        break;
    default:
        break;
    }
}

void StatusPanel_Marks(int unit, int x, int y) {
    DrawUiGlyph16(Member_ActionClass(unit), x - 4, y, 1.0f, kWhite);
    DrawUiGlyph16(Member_LifeClass(unit), x + 12, y, 1.0f, kWhite);
}

void StatusPanel_Life(int unit, int x, int y) {
    const Hito* h = TeamManeger::GetHitoSlot(unit);
    if (h == nullptr) return;
    const int X = x + StatusLeftW;
    if (unit == Control_Hito) DrawUiAtlasCorners(X - 28, y, X + 4, y + 16, 352, 48, 384, 64, kWhite, true);
    const int m = h->iMaxHP;
    int color = 5;
    // The value 2000 has its own colour and is tested first, because the half-life test would
    // otherwise catch it.
    if (h->HP == 2000)
        color = 3;
    else if (h->HP == 0)
        color = 6;
    else if (h->HP > m / 2)
        color = 0;
    else if (h->HP > m / 4)
        color = 4;
    else if (h->HP > m / 8)
        color = 1;
    // The number shown is an eighth of the life points: 100 appears as 12, and 1 to 7 appear as 0
    // while keeping a colour other than that of zero life.
    DrawSuujiNumber(h->HP / 8, color, float(X), float(y), 1.0f, 0);
}

// Handles a decide on a member's life cell: a member of my team becomes the controlled unit, a
// member of the second team brings a team swap. The controlled unit itself does not react.
void StatusPanel_Click(int unit, int slot, int x, int y) {
    if (InputUsed || unit == Control_Hito || !InputDecide) return;
    if (!(CursorX > x && float(CursorX) < float(x) + MemberColWidth && CursorY > y && CursorY < y + 24))
        return;
    if (UiState != UI_NONE && UiState != UI_MEMBERCARD) return;
    if (slot < 0 || slot >= TEAM_MEMBER_MAX) return;
    // The row's y is the only sign of which team was clicked, so the caller has to pass the very
    // value held in Team2Row2Y.
    if (y == Team2Row2Y) {
        if (SubTeam < 0 || SubTeam >= TEAM_MAX) return;
        const int m = Team_Member[SubTeam][slot];
        if (m < 0 || m >= HITO_MAX) return;
        // Called before the swap, so that it still gets the unit controlled until now.
        CancelPinchAutoChange(Control_Hito, unit);
        TeamManeger::Team_SwapMyTeam(slot);
        if (Control_Hito >= 0) CenterViewOnUnit(Control_Hito);
        InputUsed = 1;
    } else {
        // The pinch change is measured against the unit controlled before the pick.
        const int previous = Control_Hito;
        // A negative result means that nobody was selected. The press is then not marked as used,
        // and the card stays as it was.
        if (TeamManeger::SelectMember(slot) < 0) return;
        CancelPinchAutoChange(previous, Control_Hito);
        OpenMemberCard(true);
        // Read again after the selection, so the view goes to the newly controlled unit; a
        // negative index means there is none to centre on.
        if (Control_Hito >= 0) CenterViewOnUnit(Control_Hito);
        InputUsed = 1;
    }
}
