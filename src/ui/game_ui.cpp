// The frame painter of the map screen's interface: tool bar, dialogs, speech bubble, panels, roster,
// the windows of the current state and the hint line.
#include "ui/game_ui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/hito.h"
#include "field/map_view.h"
#include "field/shout_text.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "platform/clock.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/dialog.h"
#include "ui/map_overlay.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"
#include "ui/status_panel.h"

// Button geometry shared by the whole tool bar: ToolBar_Layout fills it, and the painters and the
// hover test read it, so a button is drawn and tested at the same spot. Size and top edge sit in
// the same array as the x positions, told apart by the TB_ indices.
int ToolbarLayout[TOOLBAR_LAYOUT_MAX] = {48, 48, 20};
int ToolbarLogoY = 30;
// Nonzero while the swap button is to look pressed. ToolBar_Paint draws it that way at least once
// and clears it when InputUsed is no longer set.
uint8_t SwapButtonDown = 0;

// ToolBar_Paint passes row numbers as bare integers: 0 to 6 for single buttons, 7 to 10 for the
// four orders, 11 and 12 for the camp. Moving a row means changing both hint tables and those
// calls together.
const char* const ToolbarHintOpen[TOOLBAR_HINT_ROWS] = {
    "説明書を開きます",
    "システム設定を開きます",
    "表示設定を開きます",
    "隊長に操作を戻します",
    "援軍を呼ぶ選択にします",
    "魔法選択モードにします",
    "ゲームをポーズします",
    "敵を無視して隊形を維持させます",
    "全員に攻撃命令を出します",
    "全員を退却させます",
    "全員を停止させます",
    "キャンプ可能です。スタミナ全回復",
    "キャンプ可能です。スタミナ50回復",
};
// Same rows as ToolbarHintOpen, for a button whose window or mode is already on. Rows 7 to 10
// repeat the other table because orders have no closed state, and rows 11 and 12 both say that
// camping is not possible.
const char* const ToolbarHintClose[TOOLBAR_HINT_ROWS] = {
    "説明書を閉じます",         "システム設定を閉じます",
    "表示設定を閉じます",       "隊長の操作を止め、マップを自由に見渡します",
    "援軍呼ぶ選択を閉じます",   "魔法選択モードを終了します",
    "ポーズを解除します",       "敵を無視して隊形を維持させます",
    "全員に攻撃命令を出します", "全員を退却させます",
    "全員を停止させます",       "キャンプできません",
    "キャンプできません",
};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kDim = 0xFF808080;

// One button: the background cell stretched over the button, then the 48 x 48 icon cell.
void Button(int x, int bx, int by, int ix, int iy, uint32_t iconArgb, bool icon = true) {
    const int y = ToolbarLayout[TB_TOP];
    DrawUiAtlas(x, y, ToolbarLayout[TB_WIDTH], ToolbarLayout[TB_HEIGHT], bx, by, 48, 48, kWhite, true);
    if (icon) DrawUiAtlas(x, y, 48, 48, ix, iy, 48, 48, iconArgb, true);
}

// Draws nothing unless two-team mode is on, another group is present and the player's groups hold
// at least one item 97 between them. The player's bars grow left from the screen centre, the
// others grow right, and a second group on a side goes one row lower.
void PowerBars() {
    if (g_NowMap == 59 || !TwoTeamMode || (OtherGroup < 0 && ExtraGroup < 0)) return;
    const int held =
        ItemStock_CountHeld(g_NowGroup, 97) + (SubGroup >= 0 ? ItemStock_CountHeld(SubGroup, 97) : 0);
    if (held <= 0) return;
    const int W = g_iLogicalW, mid = W / 2;
    SetDrawColor(250, 250, 250, 255);
    auto bar = [&](int g, int row, bool mine) {
        const int p = TeamManeger::Group_Power(g);
        // One pixel per 10 points, stopping 160 pixels from the screen edge. At a width of 1280
        // the centre is 640: power 3000 gives a bar from 340 to 640, while 6000 would start at 40
        // and is cut to 160.
        const int len = p / 10;
        const int y = TopBarHeight + 8 + 32 * row;
        int x0, x1;
        if (mine) {
            x0 = std::max(mid - len, 160);
            x1 = mid;
        } else {
            x0 = mid;
            x1 = std::min(mid + len, W - 160);
        }
        // A bar without length is skipped, but its number is still drawn below.
        if (x1 > x0) {
            SetDrawColor(0, 0, 0, 0);
            FillCanvasRect(x0, y, x1 - x0, 24);
            DrawUiAtlasCorners(x0, y, x1, y + 24, mine ? 64 : 0, 112, mine ? 128 : 64, 128, 0xA0FFFFFF, true);
        }
        if (mine)
            DrawSuujiNumber(p, 0, float(mid - 8), float(y + 2), 1.25f, 2);
        else
            DrawSuujiNumberLeft(p, 0, float(mid + 8), float(y + 2), 1.25f, 2);
    };
    if (g_NowGroup >= 0) bar(g_NowGroup, 0, true);
    if (SubGroup >= 0 && SubGroup != g_NowGroup) bar(SubGroup, 1, true);
    if (OtherGroup >= 0) bar(OtherGroup, 0, false);
    if (ExtraGroup >= 0 && ExtraGroup != OtherGroup) bar(ExtraGroup, 1, false);
    SetDrawColor(250, 250, 250, 255);
}

// Picks the roster column to show. The second argument of Roster_Paint is the column: 0 and 1
// count inward from the left edge, 3 and 2 inward from the right, each tested as 80 pixels wide.
// While an item holder is being chosen the roster stays up without any hovering.
void Roster() {
    if (UiState == UI_ITEMHOLDER) {
        if (StatusSide != 2)
            Roster_Paint(MyTeam, 0);
        else
            Roster_Paint(MyTeam, SubGroup >= 0 ? 2 : 3);
        return;
    }
    const int W = g_iLogicalW;
    if (!StatusDetail || StatusSide < 0 || CursorX <= 0 || CursorY <= TopBarHeight || UiState != UI_NONE ||
        SceneMode != SCENE_MAPPLAY || InputUsed)
        return;
    // Relies on the side panel widths of this frame. GameUi_Paint sets them to zero at its start,
    // and with both still zero no cursor inside the screen passes this test.
    if (!(CursorX < SidePanelLeftW || CursorX > W - SidePanelRightW)) return;
    if (StatusSide <= 1) {
        if (CursorX < 80)
            Roster_Paint(MyTeam, 0);
        else if (SubGroup >= 0 && CursorX < 160)
            Roster_Paint(SubTeam, 1);
    } else if (StatusSide == 2) {
        // With no second group, the outer right column falls back to the player's own team.
        if (CursorX > W - 80)
            Roster_Paint(SubGroup >= 0 ? SubTeam : MyTeam, 3);
        else if (CursorX > W - 160)
            Roster_Paint(MyTeam, 2);
    } else {
        if (CursorX < 80) Roster_Paint(MyTeam, 0);
        if (SubGroup >= 0 && CursorX > W - 80) Roster_Paint(SubTeam, 3);
    }
}

} // namespace

void GameUi_ResetState() {
    ToolbarLogoY = 30;
    SwapButtonDown = 0;
    ToolBar_Layout();
}

// Must run again whenever the logical width or TopBarHeight changes, since the painters only read
// the stored results. The left buttons are placed from f rightwards, the others from e leftwards.
void ToolBar_Layout() {
    const int W = g_iLogicalW;
    const int b = 48;
    ToolbarLayout[TB_WIDTH] = b;
    ToolbarLayout[TB_HEIGHT] = b;
    const int c = W < 500 ? b : b + b / 4;
    const int d = W < 500 ? b : b + b / 16;
    int f = 8, e = W - 60;
    if (W >= 1900) {
        f = 320;
        e = W - 200;
    } else if (W >= 1200) {
        f = 220;
        e = W - 100;
    }
    // Worked through for a width of 1280: c is 60, d is 51, f is 220, e is 1180 and g is 1060. The
    // manual button lands at 220, camp at 1120 and pause at 1180.
    const int g = e - 2 * c;
    int* t = ToolbarLayout;
    t[TB_MANUAL] = f;
    t[TB_SYSTEM] = f + c;
    t[TB_DISPLAY] = f + c + d;
    t[TB_LEADER] = f + 2 * c + d;
    t[TB_REINFORCE] = f + 2 * c + 2 * d;
    t[TB_MEMBERCOMMAND] = f + 2 * c + 3 * d + 16;
    t[TB_CAMPBAR1] = g - 2 * (b / 4);
    t[TB_CAMPBAR2] = e - b / 4 - c;
    t[TB_CAMP] = e - c;
    t[TB_CAMPBAR3] = e;
    t[TB_PAUSE] = e;
    // The two order groups and the swap button form one run of nine places, d apart. With g at
    // 1060 and d at 51, the first team's orders stand at 652 to 805, swap at 856 and the second
    // team's orders at 907 to 1060.
    for (int i = 0; i < 4; ++i) {
        t[TB_MYORDER + i] = g - (8 - i) * d;
        t[TB_SUBORDER + i] = g - (3 - i) * d;
    }
    t[TB_SWAP] = g - 4 * d;
    if (TopBarHeight >= 70) {
        t[TB_TOP] = 20;
        ToolbarLogoY = 30;
    } else if (TopBarHeight >= 60) {
        t[TB_TOP] = 6;
        ToolbarLogoY = 20;
    } else {
        t[TB_TOP] = 3;
        ToolbarLogoY = 0;
    }
}

// Start values before any reset runs: the bar laid out for the start screen size.
[[maybe_unused]] static const bool g_ToolbarReady = (ToolBar_Layout(), true);

// Only sets HintText; the text is drawn later by HintLine_Paint. An index outside the tables is
// ignored, and a cursor exactly on the button's border does not count as inside.
void ToolBar_HoverHint(int x, int y, int index, bool open) {
    if (index < 0 || index >= TOOLBAR_HINT_ROWS) return;
    if (CursorX > x && CursorX < x + ToolbarLayout[TB_WIDTH] && CursorY > y &&
        CursorY < y + ToolbarLayout[TB_HEIGHT])
        HintText = open ? ToolbarHintOpen[index] : ToolbarHintClose[index];
}

void ToolBar_PaintStrip() {
    if (TopBarHeight <= 0) return;
    const int W = g_iLogicalW;
    // The source starts at 80 - TopBarHeight, so a lower bar shows the bottom part of the picture:
    // at height 60, rows 20 to 79.
    DrawUiTextureRect(1, 0, 0, W, TopBarHeight, 0, 80 - TopBarHeight, 512, TopBarHeight, kWhite, true);
    if (W > 1200)
        DrawUiTextureRect(1, W > 1900 ? 50 : 20, ToolbarLogoY - 4, 180, 40, 2, 82, 178, 38, kWhite, true);
}

void ToolBar_PaintEventPause() {
    const int x = ToolbarLayout[TB_PAUSE];
    Button(x, 192, 256, 288, 352, kWhite);
    // The marker is centred under the 48-pixel button and moves through offsets of 0, 5, 10 and 15
    // pixels with the animation clock.
    DrawUiAtlas(x + 8, TopBarHeight + 10 + 5 * (g_AnimClock3 % 4), 32, 32, 0, 448, 32, 32, kWhite, true);
}

void ToolBar_PaintEventManual() {
    const int x = ToolbarLayout[TB_MANUAL];
    Button(x, 0, 304, 240, 352, kWhite);
    DrawUiAtlas(x + 8, TopBarHeight + 20 + 5 * (g_AnimClock3 % 4), 32, 32, 0, 448, 32, 32, kWhite, true);
}

// In event mode only the strip and one guided button appear, with no hints and no power bars.
// Otherwise a button that is on takes the background cell 96 pixels to the right of its normal
// one, for example 288 instead of 192.
void ToolBar_Paint() {
    ToolBar_PaintStrip();
    if (EventMode) {
        if (ToolbarGuide == 1) ToolBar_PaintEventPause();
        if (ToolbarGuide == 2) ToolBar_PaintEventManual();
        return;
    }
    const int* t = ToolbarLayout;
    const int y = t[TB_TOP];
    auto hint = [&](int x, int index, bool open) { ToolBar_HoverHint(x, y, index, open); };
    // Manual, system and display.
    const bool manual = UiState == UI_MANUAL || UiState == UI_ALLMAP;
    Button(t[TB_MANUAL], manual ? 96 : 0, 304, 240, 352, kWhite);
    hint(t[TB_MANUAL], 0, !manual);
    const bool system = UiState == UI_SYSTEMMENU;
    Button(t[TB_SYSTEM], system ? 96 : 0, 304, 240, 400, kWhite);
    hint(t[TB_SYSTEM], 1, !system);
    const bool display = UiState == UI_DISPLAYMENU;
    Button(t[TB_DISPLAY], display ? 96 : 0, 304, 192, 400, kWhite);
    hint(t[TB_DISPLAY], 2, !display);
    // Reinforcement call.
    if (TwoTeamMode && ReinforceReady) {
        const bool open = UiState == UI_REINFORCECALL;
        // Greyed once a second team is there, though the hover hint still works.
        Button(t[TB_REINFORCE], open ? 288 : 192, 256, 472, 400, SubTeam >= 0 ? kDim : kWhite);
        hint(t[TB_REINFORCE], 4, !open);
    }
    // Leader / free look.
    const bool leader =
        Control_Hito >= 0 && MyTeam >= 0 && MyTeam < TEAM_MAX && Control_Hito == Team_Leader[MyTeam];
    // With no unit under control the background is drawn without its icon.
    Button(t[TB_LEADER], leader ? 288 : 192, 256, 192, 352, kWhite, Control_Hito >= 0);
    hint(t[TB_LEADER], 3, !leader);
    // Member command.
    const Hito* c = TeamManeger::GetHito(Control_Hito);
    if (c && (c->iHmFlag2 & 0x1000)) {
        const bool open = UiState == UI_MEMBERCOMMAND;
        Button(t[TB_MEMBERCOMMAND], open ? 96 : 0, 304, 336, 352, kWhite);
        hint(t[TB_MEMBERCOMMAND], 5, !open);
    }
    // Camp.
    const bool campOk = CampEnable && UiState == UI_NONE;
    const bool rest = IsRestMap(g_NowMap);
    if (campOk)
        Button(t[TB_CAMP], 192, 256, rest ? 336 : 0, 400, kWhite);
    else
        Button(t[TB_CAMP], 192, 256, 0, 400, kDim);
    // Row 11 announces full recovery on a rest map and row 12 recovery of 50 elsewhere. When
    // camping is not possible, row 11 is read from the closing table instead.
    hint(t[TB_CAMP], rest || !campOk ? 11 : 12, campOk);
    // My team's orders.
    const int myOrder = Control_Team >= 0 && Control_Team < TEAM_MAX ? Team_Order[Control_Team] : -1;
    for (int i = 0; i < 4; ++i)
        Button(t[TB_MYORDER + i], myOrder == i ? 144 : 48, 256, 48 * i, 352, kWhite);
    // The second team: swap and orders.
    if (SubTeam >= 0 && SubTeam < TEAM_MAX) {
        Button(t[TB_SWAP], SwapButtonDown ? 288 : 192, 256, 384, 352, kWhite);
        // Cleared after the drawing above, so even a short press is visible for one frame.
        if (SwapButtonDown && !InputUsed) SwapButtonDown = 0;
        for (int i = 0; i < 4; ++i)
            Button(t[TB_SUBORDER + i], Team_Order[SubTeam] == i ? 96 : 0, 304, 48 * i, 352, kWhite);
    }
    // Pause.
    const bool paused = UiState != UI_NONE && UiState_IsCancelable();
    Button(t[TB_PAUSE], paused ? 288 : 192, 256, 288, paused ? 400 : 352, kWhite);
    hint(t[TB_PAUSE], 6, !paused);
    for (int i = 0; i < 4; ++i)
        hint(t[TB_MYORDER + i], 7 + i, true);
    PowerBars();
}

// Draws a background cell without an icon. Types come in pairs, the even one showing the pressed
// look of the odd one after it; a type outside 1 to 7 uses cell 0.
void ToolBar_PaintButton(int x, int y, int type) {
    static const int kCell[8][2] = {{96, 256}, {0, 256}, {144, 256}, {48, 256},
                                    {96, 304}, {0, 304}, {288, 256}, {192, 256}};
    const int i = type >= 1 && type <= 7 ? type : 0;
    DrawUiAtlas(x, y, ToolbarLayout[TB_WIDTH], ToolbarLayout[TB_HEIGHT], kCell[i][0], kCell[i][1], 48, 48,
                kWhite, true);
}

// Leaves HintText set; the caller has to clear it after painting.
void HintLine_Paint() {
    if (!HintText) return;
    const int w = GetJpTextWidth(HintText, 0, 0, 20);
    SetDrawColor(250, 250, 0, 255);
    const int y = SceneMode == SCENE_MAPPLAY ? g_iLogicalH - BottomPanelH - 20 : g_iLogicalH - 20;
    DrawCanvasText(HintText, g_iLogicalW / 2 - (w + 7) / 2 + 4, y, 0, 20);
}

// Gives way to a hover hint, which uses the same area of the screen.
void InfoLine_Paint(bool camp) {
    if (HintText) return;
    char label[64];
    if (camp) {
        const char* level = g_Difficulty <= 1 ? "普通・" : g_Difficulty == 2 ? "強い・" : "最強・";
        std::snprintf(label, sizeof label, "%s%s：現在のポイント", level, TwoTeamMode ? "二部隊" : "一部隊");
    } else {
        std::snprintf(label, sizeof label, "現在のポイント");
    }
    // The stored total is in seconds and the clock in milliseconds. Subtracting as 32-bit unsigned
    // values survives a wrap of the clock: a start of 4294967000 and a reading of 704 give 1000
    // ms, one second.
    const long long s = (long long)g_PlayTimeTotal +
                        (long long)(uint32_t(PlatformTimeMs()) - uint32_t(g_PlayTimeStart)) / 1000;
    const long long m = s / 60;
    long long hours = m / 60, minutes = m - 60 * hours;
    // Times of 100 hours or more are shown as 99 hours 59 minutes.
    if (hours > 99) {
        hours = 99;
        minutes = 59;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s    %d PT 経過時間 %d時間 %d分", label, Points, int(hours),
                  int(minutes));
    // Keep this order: g_JpTextH is read after the text has been measured.
    const int w = GetJpTextWidth(text, 0, 0, 20), h = g_JpTextH;
    SetDrawColor(250, 250, 0, 255);
    const int y = camp ? g_iLogicalH - h - 16 : g_iLogicalH - BottomPanelH - h - 16;
    DrawCanvasText(text, g_iLogicalW / 2 - w / 2 + 4, y, 0, 20);
}

void SkipButton_Paint() {
    // A triangle wave that repeats every 32 clock steps. Step 0 gives -256 and alpha 255, step 8
    // gives -128 and alpha 128, and step 16 gives 0, which the 0.3 floor raises to alpha 76.
    const int v = ((g_AnimClock2 * 16) % 512) - 256;
    const float a = std::max(float(std::min(std::abs(v), 255)) / 256.0f, 0.3f);
    const uint32_t alpha = std::min(uint32_t(a * 256), 255u);
    DrawUiTextureAt(2, g_iLogicalW - 200, g_iLogicalH - 128, (alpha << 24) | 0xFFFFFFu, true);
}

// Shows a bubble for one frame. While a talk window or notice is up, the early return keeps the
// request; otherwise the position is reset to -1 at the end, even if the bubble did not fit, so it
// has to be set again for the next frame.
void Fukidashi_Paint() {
    if (FukidashiOff || TalkTimer || ItemNoticeTimer || NoticeTimer || TalkWindowIndex || BubbleX < 0 ||
        BubbleText < 0 || BubbleText >= 160)
        return;
    const char* text = GetShoutText(BubbleText);
    if (text) {
        const int w = GetJpTextWidth(text, 0, 0, 16), h = g_JpTextH;
        BubbleW = w + 7;
        BubbleH = h + 6;
        // A bubble that would touch the top bar or the bottom panel is left out whole, not moved
        // or clipped.
        if (BubbleY + BubbleH < g_iLogicalH - BottomPanelH && BubbleY > TopBarHeight) {
            const int u = (BubbleKind & 1) == 0 ? 64 : 0;
            DrawUiAtlasCorners(BubbleX, BubbleY, BubbleX + w + 7, BubbleY + h + 6, u, 112, u + 64, 128,
                               kWhite, true);
            SetDrawColor(230, 230, 230, 255);
            DrawCanvasText(text, BubbleX + 3, BubbleY + 3, 0, 16);
        }
    }
    BubbleX = -1;
    BubbleY = -1;
}

void DrawPlaceName(int place, int x, int y, int color, int size) {
    // A map of 60 to 170 is named after the place it belongs to; anything else has no name.
    if (place < 0 || place > 170) return;
    // Map 60, for instance, looks up entry 240. The result is checked again below, so an alias
    // leading to no named place draws nothing.
    if (place >= 60) place = GetPlaceCoord(place + 180);
    if (place < 0 || place >= 60 || PlaceNameTable[place] == nullptr) return;
    SetDrawColor(0, 0, 0, 255);
    DrawCanvasText(PlaceNameTable[place], x + 1, y + 1, 0, size);
    // The colour is read as 0xRRGGBB and its top byte is ignored. The black copy one pixel lower
    // right, drawn first, serves as a shadow.
    SetDrawColor((color >> 16) & 255, (color >> 8) & 255, color & 255, 255);
    DrawCanvasText(PlaceNameTable[place], x, y, 0, size);
    SetDrawColor(250, 250, 250, 255);
}

void DragName_Paint() {
    const Hito* h = TeamManeger::GetHitoSlot(DragMember);
    if (!h) return;
    // Held 48 pixels above the cursor, but not higher than row 16.
    DrawSoldierNameCentred(h->h_num, 1, CursorX, std::max(CursorY - 48, 16), 8, 0);
}

void YNPanel_Draw(int x, int y, int w, int h) {
    DrawUiTexture(11, x, y, w, h, kWhite, true);
}
void SteamPanel_Draw(int x, int y, int w, int h) {
    DrawUiTexture(8, x, y, w, h, kWhite, true);
}
void PanelFrame_Paint(int x, int y, int w, int h) {
    CaptionFrame_Paint(x, y, w, h);
}
void GameUi_Reserved1() {}
void GameUi_Reserved2() {}

// Paints one frame, later calls covering earlier ones. An open manual page and the whole-map view
// have their own short paths, which return before Dialog_Run.
void GameUi_Paint() {
    SidePanelLeftW = SidePanelRightW = BottomPanelH = BottomPanel2H = 0;
    if (UiState == UI_MANUAL && ManualPage >= 0) {
        // The page lies over the map screen as it was: the panels keep their space (and so the map its
        // place) and show at the sides of the page.
        ToolBar_Paint();
        StatusPanel_Paint();
        Pait_manual();
        // Tested after the page is painted, so a leave code set during painting works in the same
        // frame. Resetting NavCode to -1 keeps the next frame from acting on it again.
        if (NavCode == 99) {
            ReleaseTextureSlot(&g_lpUiTex[20]);
            ManualPage = -1;
            UiState = UI_NONE;
            PlaySe_Cancel();
            NavCode = -1;
        }
        HintLine_Paint();
        HintText = nullptr;
        return;
    }
    if (UiState == UI_ALLMAP) {
        ToolBar_Paint();
        if (NavCode == 99) {
            AllmapView_Leave();
            Zoom_Fit();
            if (Control_Hito >= 0) CenterViewOnUnit(Control_Hito);
            NavCode = -1;
        }
        // The hint of a tool-bar button lives for this frame only.
        HintLine_Paint();
        HintText = nullptr;
        return;
    }
    if (WeatherMode != 0) MapOverlay_Sky();
    int n = TeamManeger::Team_Count(Control_Team);
    if (SubTeam >= 0) n = std::max(n, TeamManeger::Team_Count(SubTeam));
    // The larger team decides the column width. With a width of 1280 and StatusLeftW at 160, 12
    // members get about 92.7 pixels each; 10 would get 111.2 and are capped at 96. The n > 0 test
    // avoids a division by zero.
    MemberColWidth =
        n > 0 ? float(g_iLogicalW - StatusLeftW - 8) / float(n) : float(g_iLogicalW - StatusLeftW) / 20.0f;
    MemberColWidth = std::min(MemberColWidth, 96.0f);
    if (TravelView) {
        ToolBar_PaintStrip();
    } else if (UiState == UI_ITEMHOLDER || UiState == UI_DISCARDITEM) {
        ToolBar_PaintStrip();
        // Only the pause button is offered here, in its pressed look and with the closing hint.
        Button(ToolbarLayout[TB_PAUSE], 288, 256, 288, 400, kWhite);
        ToolBar_HoverHint(ToolbarLayout[TB_PAUSE], ToolbarLayout[TB_TOP], 6, false);
    } else if (ToolbarOn) {
        ToolBar_Paint();
    }
    Dialog_Run();
    Fukidashi_Paint();
    // A true result means the menu is finished. UiState changes at once, so the checks further
    // down already see UI_NONE.
    if (UiState == UI_SOUNDSCREEN && SoundScreenMenu_Paint()) UiState = UI_NONE;
    if (UiState == UI_JOYPAD && JoypadMenu_Paint()) UiState = UI_NONE;
    if (DragMember >= 0) DragName_Paint();
    // UI_ALLMAP is tested again because the state may have changed since the early return above.
    if (!TravelView && UiState != UI_ALLMAP) {
        StatusPanel_Paint();
        if (UiState == UI_MEMBERCARD) MemberCard_Paint();
    }
    // Comes after StatusPanel_Paint because the hover test needs the side panel widths.
    Roster();
    if (UiState == UI_MANUAL) ManualMenu_Paint();
    if (UiState == UI_SYSTEMMENU) SystemMenu_Paint();
    if (UiState == UI_DISPLAYMENU) DisplayMenu_Paint();
    if (UiState == UI_MEMBERCOMMAND) MemberCommandMenu_Paint();
    // Comes after the tool bar and menus so that a hint set by them shows in the same frame.
    // Clearing it means a hint lasts only while something keeps setting it.
    if (HintText) {
        HintLine_Paint();
        HintText = nullptr;
    }
    // The game-over picture stays loaded after the reload: it shows only in its own step, not over the
    // final battle of a later map.
    if (GameStep >= STEP_GAMEOVERWAIT && GameStep < STEP_ENDING && g_lpUiTex[17])
        DrawUiTextureAt(17, g_iLogicalW / 2 - 160, g_iLogicalH / 2 - 100, kWhite, true);
    // Counts only frames that reach this point; the manual page and whole-map paths leave it
    // unchanged.
    ++g_PaintCount;
}
