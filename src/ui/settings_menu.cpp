// The map-screen settings menus: display, system and manual topics, with one popup per setting.
#include "ui/settings_menu.h"

#include <algorithm>

#include "game/input_latches.h"
#include "field/hito.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "game/tick_state.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "mapplay/map_command_entry.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"

namespace {

// Equal to the row step inside the option popups, so a popup opened beside a row lines up with it.
constexpr int kRowH = 28;
constexpr int kFormationField = 10; // GroupRecord byte of the formation, +100 while following

// System menu.
constexpr int kSystemRows = 10;
// The row order is shared with kSystemHint and with the switch in SystemMenu_Paint; a row inserted
// here must be inserted in both.
const char* const kSystemText[kSystemRows] = {"ゲーム速度切替",   "戦闘時のフキダシ",   "音量と画面モード",
                                              "自キャラ自動移動", "ピンチ自動チェンジ", "ダイレクトチェンジ",
                                              "キャラ移動方法",   "JOYPADのボタン設定", "データを読みなおす",
                                              "ゲーム終了"};
const char* const kSystemHint[kSystemRows] = {
    "ゲーム速度切替：ゲーム速度を設定します。PC環境や状態で速度に影響が出ます",
    "戦闘時のフキダシ：戦闘中キャラの小さいセリフを切替えます",
    "音量と画面モード：ゲームの音量と画面表示の設定を行います",
    "自キャラ自動移動：コントロールキャラの自動敵追尾を切替えます",
    "ピンチ自動チェンジ：ライフが減ったキャラ（援軍は除く）に自動的にコントロールを移すか決めます",
    "ダイレクトチェンジ：キャラの上をクリックする事でそのキャラにコントロールを移すか決めます",
    "キャラ移動方法：マウスでの移動を目標までの移動にするか決めます。",
    "JOYPADのボタン設定：JOYPADのボタンに対応するキーボードキーを設定します",
    "データを読みなおす：直前のセーブデータを読み込みます",
    "ゲーム終了：プログラムを終了します"};

// Display menu: the side layout's rows, then the bottom layout's own rows 4..8.
constexpr int kDisplaySideRows = 8;
// Rows 0 to 4 mean the same in both layouts, which lets DisplayMenu_Paint handle them with common
// cases. From row 5 on the lists differ.
const char* const kDisplaySideText[kDisplaySideRows] = {
    "追尾フォーメーション", "フォーメーション切替", "マーク表示切替",     "ゲージ表示切替",
    "ステータス表示切替",   "ステータスゲージ",     "ステータス表示位置", "ステータス詳細表示"};
constexpr int kDisplayBottomRows = 9;
const char* const kDisplayBottomText[kDisplayBottomRows] = {
    "追尾フォーメーション", "フォーメーション切替", "マーク表示切替", "ゲージ表示切替", "ステータス表示切替",
    "第一欄表示切替",       "第三欄表示切替",       "第四欄表示切替", "第六欄表示切替"};
const char* const kDisplayHintSide[kDisplaySideRows] = {
    "追尾フォーメーション：敵部隊がいない時、チームリーダーの後を一列に移動するか決めます",
    "フォーメーション切替：戦闘時のチームフォーメーションを選択します",
    "マーク表示切替：コントロールキャラのマークを設置を選択します",
    "ゲージ表示切替：キャラのライフ・スタミナゲージの設置を選択します",
    "ステータス表示切替：現在、画面左右に表示されるステータスの表示方法を選択します",
    "ステータスゲージ：ステータス表示用のキャラに付けられたゲージを設定します",
    "ステータス表示位置：自軍・援軍チームの表示位置を選びます",
    "ステータス詳細表示：ステータスの詳細を行うか決めます"};
const char* const kDisplayHintBottom[kDisplayBottomRows] = {
    "追尾フォーメーション：敵部隊がいない時、チームリーダーの後を一列に移動するか決めます",
    "フォーメーション切替：戦闘時のチームフォーメーションを選択します",
    "マーク表示切替：コントロールキャラのマークを設置を選択します",
    "ゲージ表示切替：キャラのライフ・スタミナゲージの設置を選択します",
    "ステータス表示切替：現在、画面下に表示されるステータスの表示方法を選択します",
    "第一欄表示切替：自軍チームの表示内容を選びます",
    "第三欄表示切替：自軍チームの表示内容を選びます",
    "第四欄表示切替：援軍チームの表示内容を選びます",
    "第六欄表示切替：援軍チームの表示内容を選びます"};

// Manual topics.
constexpr int kManualRows = 9;
// The position of a row is also its manual page number, except for the last row, which opens the
// whole map.
const char* const kManualText[kManualRows] = {"キー入力一覧",       "どんなゲーム？",   "ゲームの勝敗",
                                              "ゲームの進め方",     "ゲーム画面の説明", "ゲーム操作説明",
                                              "システム設定の説明", "表示設定の説明",   "全体図表示"};

// Popup options.
const char* const kSpeedOpt[5] = {"低速", "中低速", "中速", "中高速", "高速"};
// Matched by index with kSpeedOpt: a smaller interval is a faster game. CurrentSpeed maps these
// same values back to rows, so a changed number must be changed there too.
constexpr int kSpeedInterval[5] = {32, 22, 14, 6, 2};
const char* const kBubbleOpt[2] = {"つける", "つけない"};
const char* const kSetCancelOpt[2] = {"設定する", "キャンセル"};
const char* const kAutoOpt[2] = {"自動", "手動"};
// "Off" comes first here, so the index is the flag itself. kDirectOpt lists "on" first, and its
// handler has to invert the index.
const char* const kPinchOpt[2] = {"しない", "する"};
const char* const kDirectOpt[2] = {"する", "しない"};
const char* const kMoveOpt[3] = {"方向移動", "マウス位置移動", "マウス位置保持"};
const char* const kReloadOpt[3] = {"続ける", "キャンプセーブを読む", "この場面からやり直し"};
const char* const kQuitOpt[2] = {"続ける", "終了する"};
const char* const kFollowOpt[3] = {"ON", "OFF", "隊形維持"};
const char* const kFormationOpt[8] = {"三列標準隊形", "四列援護隊形", "三列翼隊形",   "二列攻撃隊形",
                                      "二列防御隊形", "三列展開隊形", "四列ペア隊形", "四人組隊形"};
const char* const kMarkOpt[3] = {"チーム全員", "マイキャラ", "表示しない"};
const char* const kGaugeOpt[4] = {"両方表示", "LIFEのみ", "敵のみ", "表示しない"};
const char* const kLayoutOpt[2] = {"縦表示にする", "下表示にする"};
const char* const kStatusGaugeOpt[3] = {"ゲージ無し", "ゲージ付き", "名前付き"};
const char* const kSideOpt[3] = {"左側のみ", "右側のみ", "左右表示"};
const char* const kDetailOpt[2] = {"詳細表示する", "詳細表示しない"};
const char* const kFieldOpt[5] = {"名前", "アイテム", "レベル", "状態マーク", "スタミナ"};

void CloseMenu() {
    UiState = UI_NONE;
}

bool Inside(int x, int y, int w, int h) {
    return CursorX > x && CursorX < x + w && CursorY > y && CursorY < y + h;
}

// The widest row at size 20, at least 100.
int RowsWidth(const char* const* texts, int n) {
    // Takes off the 16 units of padding that MenuPanelWidth adds; callers add them back where they
    // need the outer width.
    return MenuPanelWidth(texts, n, 100) - 16;
}

// The common frame of the three menus: the cleared panel with its picture, the hit test, the keys and
// the rows. Left and right switch the focus on rows from `sideKeysFrom` on (a negative value: never).
// Returns the clamped row.
int MenuFrame(const char* const* texts, int n, int x, int h, bool border, int sideKeysFrom, bool lit) {
    const int w = RowsWidth(texts, n) + 16, top = TopBarHeight;
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, top, w, h);
    SteamPanel_Draw(x, top, w, h);
    if (border) DrawFrameRect(float(x), float(top), float(w), float(h), 0xFFF0F000);
    // Cleared before the hit test, so a hit from an earlier frame can't let a decide through. The
    // popup drawn afterwards may set it again. MenuRow is left alone when the cursor is outside,
    // which keeps the popup beside its row while the cursor moves over to it.
    MouseOnList = 0;
    if (Inside(x, top, w, h)) {
        MouseOnList = 1;
        // The panel is 12 units taller than its rows, so the bottom edge can give one row too
        // many: 285 units down a ten-row menu gives 10, which the clamp below turns into 9.
        MenuRow = (CursorY - top) / kRowH;
        MenuFocus = 0;
    }
    if (KeyNavMode && lit) {
        // On these rows the code is used up here, before the popup is drawn. On earlier rows it
        // passes through, and the popup itself moves the focus.
        if (sideKeysFrom >= 0 && MenuRow >= sideKeysFrom && (NavCode == 1 || NavCode == 3)) {
            MenuFocus = NavCode == 3 ? 1 : 0;
            NavCode = -1;
        } else if (MenuFocus == 0 && (NavCode == 0 || NavCode == 2)) {
            MenuRow += NavCode == 2 ? 1 : -1;
            NavCode = -1;
        }
    }
    // Stops at the ends without wrapping. It also brings a row left over from a longer menu back
    // into range before it is used as an index.
    MenuRow = std::clamp(MenuRow, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        if (lit && i == MenuRow)
            SetDrawColor(220, 100, 0, 255);
        else
            SetDrawColor(220, 220, 220, 255);
        DrawCanvasText(texts[i], x + 8, top + 11 + kRowH * i, 0, 20);
    }
    // While the popup has the focus it draws its own frame, so just one of the two panels shows
    // one.
    if (lit && MenuFocus == 0)
        DrawFrameRect(float(x + 4), float(top + 6 + kRowH * MenuRow), float(w - 8), float(kRowH), 0xFFF0F0F0);
    return MenuRow;
}

// The current group's formation byte and its write-back.
int FormationByte() {
    return GetGroupPara(g_NowGroup, kFormationField);
}
void SetFormationByte(int v) {
    SetGroupPara(g_NowGroup, kFormationField, v);
}

int CurrentSpeed() {
    switch (g_LogicInterval) {
    case 22:
        return 1;
    case 14:
        return 2;
    case 6:
        return 3;
    case 2:
        return 4;
    // Covers 32, the slowest setting, and also any interval outside the table.
    default:
        return 0;
    }
}

int CurrentStatusGauge() {
    // 4 and 3 lie beyond the three options of the popup, so it marks none of them as current while
    // the status is hidden or no gauge has been chosen.
    if (!StatusShow) return 4;
    if (!StatusGaugeSet) return 3;
    if (!StatusGauge) return 0;
    return StatusGaugeName ? 2 : 1;
}

} // namespace

const char* SystemHint(int row) {
    return row >= 0 && row < kSystemRows ? kSystemHint[row] : nullptr;
}
const char* DisplayHintSide(int row) {
    return row >= 0 && row < kDisplaySideRows ? kDisplayHintSide[row] : nullptr;
}
const char* DisplayHintBottom(int row) {
    return row >= 0 && row < kDisplayBottomRows ? kDisplayHintBottom[row] : nullptr;
}

const char* SpellDesc(int row) {
    // Reads the second half of the table: row 2 is entry SPELL_ROWS + 2. The costume, whip and
    // song lookups below index their tables in the same way, and a row out of range gives null.
    return row >= 0 && row < SPELL_ROWS ? SpellText[SPELL_ROWS + row] : nullptr;
}
const char* CostumeDesc(int row) {
    return row >= 0 && row < COSTUME_ROWS ? CostumeText[COSTUME_ROWS + row] : nullptr;
}
const char* WhipDesc(int row) {
    return row >= 0 && row < WHIP_ROWS ? WhipText[WHIP_ROWS + row] : nullptr;
}
const char* SongDesc(int row) {
    return row >= 0 && row < SONG_ROWS ? SongText[SONG_ROWS + row] : nullptr;
}

// System settings.

int Opt_GameSpeed(int x, int y) {
    // Pattern of the setting popups: the current value is turned into a row for marking, and a
    // result of 0 or more appears in the single frame of the choice. The setting is then stored
    // and the menu closed; -1 leaves both as they were.
    const int c = OptionPopup(5, CurrentSpeed(), kSpeedOpt, x, y);
    if (c >= 0) {
        g_LogicInterval = kSpeedInterval[c];
        CloseMenu();
    }
    return c;
}

int Opt_Bubbles(int x, int y) {
    // The flag means "off", so its value is the row number: 0 shows the bubbles and 1 hides them.
    const int c = OptionPopup(2, FukidashiOff ? 1 : 0, kBubbleOpt, x, y);
    if (c >= 0) {
        FukidashiOff = c;
        CloseMenu();
    }
    return c;
}

int Opt_SoundScreen(int x, int y) {
    // There is no value to mark, so the cancel row gets the colour of the current one. Choosing
    // row 0 replaces the menu state with the settings screen instead of closing.
    const int c = OptionPopup(2, 1, kSetCancelOpt, x, y);
    if (c == 0) UiState = UI_SOUNDSCREEN;
    if (c == 1) CloseMenu();
    return c;
}

int Opt_AutoMove(int x, int y) {
    // "Automatic" is row 0 but flag value 1, so the value is inverted both when read and when
    // stored.
    const int c = OptionPopup(2, AutoMove ? 0 : 1, kAutoOpt, x, y);
    if (c >= 0) {
        AutoMove = c == 0 ? 1 : 0;
        CloseMenu();
    }
    return c;
}

int Opt_PinchChange(int x, int y) {
    const int c = OptionPopup(2, PinchAutoChange ? 1 : 0, kPinchOpt, x, y);
    if (c >= 0) {
        PinchAutoChange = static_cast<uint8_t>(c);
        CloseMenu();
    }
    return c;
}

int Opt_DirectChange(int x, int y) {
    const int c = OptionPopup(2, DirectChange ? 0 : 1, kDirectOpt, x, y);
    if (c >= 0) {
        DirectChange = c == 0 ? 1 : 0;
        CloseMenu();
    }
    return c;
}

int Opt_MoveMethod(int x, int y) {
    // Two flags make three choices: no mouse use is row 0 whatever MouseHold says, then hold is 2
    // and plain mouse movement 1. Storing row 0 or 1 clears MouseHold.
    const int current = !MouseUse ? 0 : MouseHold ? 2 : 1;
    const int c = OptionPopup(3, current, kMoveOpt, x, y);
    if (c >= 0) {
        MouseUse = c == 0 ? 0 : 1;
        MouseHold = c == 2 ? 1 : 0;
        // True for the first two methods and false for holding the mouse position.
        TeamManeger::Hito_MoveModeReset(c != 2);
        SetLayout(true);
        MapView_Clamp();
        CloseMenu();
    }
    return c;
}

int Opt_Joypad(int x, int y) {
    const int c = OptionPopup(2, 1, kSetCancelOpt, x, y);
    if (c == 0) {
        // Reset before the screen opens, so a slot picked on an earlier visit is not carried over.
        JoyAssignSlot = -1;
        UiState = UI_JOYPAD;
    }
    if (c == 1) CloseMenu();
    return c;
}

int Opt_Reload(int x, int y) {
    const int c = OptionPopup(3, 0, kReloadOpt, x, y);
    if (c < 0) return c;
    // Cleared before the question opens; otherwise an answer left from an earlier dialog could be
    // taken as the answer to this one.
    DialogAnswer = 0;
    if (c == 0) {
        DialogOpen = 0;
        CloseMenu();
        return c;
    }
    InputUsed = 1;
    DialogOpen = 1;
    DialogCursor = 1;
    // 1 stands for loading the camp save and 0 for restarting the scene. Nothing is loaded here:
    // the choice is kept while the UI_RELOAD state asks for confirmation.
    ReloadChoice = c == 1 ? 1 : 0;
    UiState = UI_RELOAD;
    return c;
}

int Opt_Quit(int x, int y) {
    const int c = OptionPopup(2, 0, kQuitOpt, x, y);
    if (c == 0) CloseMenu();
    // Choosing to quit opens a question in the UI_QUIT state; the game doesn't end here.
    if (c == 1) {
        InputUsed = 1;
        DialogOpen = 1;
        DialogCursor = 1;
        DialogAnswer = 0;
        UiState = UI_QUIT;
    }
    return c;
}

// Display settings.

int Opt_FollowFormation(int x, int y) {
    int f = FormationByte();
    // FollowKeep is looked at first, so it decides the marked row whatever the formation byte
    // holds.
    const int current = FollowKeep ? 2 : f >= 100 ? 0 : 1;
    const int c = OptionPopup(3, current, kFollowOpt, x, y);
    if (c < 0) return c;
    FollowKeep = c == 2 ? 1 : 0;
    // The two tests keep the 100 from being added or removed twice. Formation 3 becomes 103 for
    // ON, stays 103 if ON is chosen again, and returns to 3 for the other two choices.
    if (c == 0 && f < 100) f += 100;
    if (c != 0 && f >= 100) f -= 100;
    SetFormationByte(f);
    CloseMenu();
    return c;
}

int Opt_Formation(int x, int y) {
    const int f = FormationByte();
    // Formations count from 1 and rows from 0. A byte of 103 is formation 3 with following, so row
    // 2 is marked.
    const int base = f >= 100 ? f - 100 : f;
    const int c = OptionPopup(8, base - 1, kFormationOpt, x, y);
    if (c < 0) return c;
    // A new formation ends the following; the follow popup sets it again.
    TeamManeger::Group_FormationSet(g_NowGroup, c + 1);
    // Clears two movement bits of the controlled team's members, skipping free slots. Other teams
    // keep theirs, even a second player team.
    for (int i = 0; i < HitoNum; ++i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        if (h && !(h->iState & HITO_FREE) && h->iTeam == Control_Team) h->iMove &= ~0xA0u;
    }
    CloseMenu();
    return c;
}

int Opt_Marks(int x, int y) {
    const int c = OptionPopup(3, MarkMode, kMarkOpt, x, y);
    if (c >= 0) {
        MarkMode = c;
        CloseMenu();
    }
    return c;
}

int Opt_Gauges(int x, int y) {
    const int c = OptionPopup(4, GaugeMode, kGaugeOpt, x, y);
    if (c >= 0) {
        GaugeMode = c;
        // GaugeMode is stored first, because this call gets no argument to tell it the new choice.
        ApplyGaugeSetting();
        CloseMenu();
    }
    return c;
}

int Opt_StatusLayout(int x, int y) {
    const int c = OptionPopup(2, StatusBottom ? 1 : 0, kLayoutOpt, x, y);
    if (c >= 0) {
        StatusBottom = c;
        // SetLayout writes the new view size and origin, so it comes before the map position is
        // clamped to them.
        SetLayout(true);
        MapView_Clamp();
        CloseMenu();
    }
    return c;
}

int Opt_StatusGauge(int x, int y) {
    const int c = OptionPopup(3, CurrentStatusGauge(), kStatusGaugeOpt, x, y);
    if (c >= 0) {
        // Rows 0, 1 and 2 give gauge and name flags of 0/0, 1/0 and 1/1. The two flags set below
        // make CurrentStatusGauge return the chosen row from now on, instead of 3 or 4.
        StatusGauge = c == 0 ? 0 : 1;
        StatusGaugeName = c == 2 ? 1 : 0;
        StatusShow = 1;
        StatusGaugeSet = 1;
        CloseMenu();
    }
    return c;
}

int Opt_StatusSide(int row, int x, int y) {
    // Stored sides 1 to 3 are rows 0 to 2, and 0 counts as the left side. A larger value falls
    // back to `row`, which is 6 when the display menu calls this, so no option is marked.
    const int current = StatusSide <= 1 ? 0 : StatusSide == 2 ? 1 : StatusSide == 3 ? 2 : row;
    const int c = OptionPopup(3, current, kSideOpt, x, y);
    if (c >= 0) {
        StatusSide = c + 1;
        SetLayout(true);
        CloseMenu();
    }
    return c;
}

int Opt_StatusDetail(int x, int y) {
    const int c = OptionPopup(2, StatusDetail ? 0 : 1, kDetailOpt, x, y);
    if (c >= 0) {
        StatusDetail = c == 0 ? 1 : 0;
        CloseMenu();
    }
    return c;
}

int Opt_StatusField(int current, int x, int y) {
    // Stores nothing and leaves the menu open; the caller writes the result to the field it passed
    // in.
    return OptionPopup(5, current, kFieldOpt, x, y);
}

// The menus.

int SystemMenu_Paint() {
    const int x = ToolbarLayout[TB_SYSTEM], w = RowsWidth(kSystemText, kSystemRows);
    // The height is 10 rows of 28 plus 12. MenuFrame runs before the popup, so a row changed in
    // this frame already shows its own popup.
    const int row = MenuFrame(kSystemText, kSystemRows, x, 292, false, 3, true);
    if (MenuFocus == 0) HintText = kSystemHint[row];
    // The popup touches the right edge of the menu, since `w` lacks the 16 units of padding, and
    // starts level with the highlighted row.
    const int px = x + w + 16, py = TopBarHeight + kRowH * row;
    switch (row) {
    case 0:
        return Opt_GameSpeed(px, py);
    case 1:
        return Opt_Bubbles(px, py);
    case 2:
        return Opt_SoundScreen(px, py);
    case 3:
        return Opt_AutoMove(px, py);
    case 4:
        return Opt_PinchChange(px, py);
    case 5:
        return Opt_DirectChange(px, py);
    case 6:
        return Opt_MoveMethod(px, py);
    case 7:
        return Opt_Joypad(px, py);
    case 8:
        return Opt_Reload(px, py);
    default:
        return Opt_Quit(px, py);
    }
}

int DisplayMenu_Paint() {
    const bool bottom = StatusBottom != 0;
    // Without a second group the last two rows, which set the support team's columns, are left
    // off. The list is cut from the end, so those rows have to stay last.
    const int n = bottom ? (SubGroup >= 0 ? 9 : 7) : kDisplaySideRows;
    const char* const* texts = bottom ? kDisplayBottomText : kDisplaySideText;
    const int x = ToolbarLayout[TB_DISPLAY], w = RowsWidth(texts, n);
    const int row = MenuFrame(texts, n, x, n * kRowH + 12, true, 3, true);
    if (MenuFocus == 0) HintText = bottom ? kDisplayHintBottom[row] : kDisplayHintSide[row];
    const int px = x + w + 16, py = TopBarHeight + kRowH * row;
    int c = -1;
    switch (row) {
    case 0:
        c = Opt_FollowFormation(px, py);
        break;
    case 1:
        c = Opt_Formation(px, py);
        break;
    case 2:
        c = Opt_Marks(px, py);
        break;
    case 3:
        c = Opt_Gauges(px, py);
        break;
    case 4:
        c = Opt_StatusLayout(px, py);
        break;
    default:
        if (bottom) {
            // The bottom strip's fields: the menu stays open.
            int* const fields[4] = {&StatusField1, &StatusField3, &StatusField4, &StatusField6};
            // Rows 5 to 8 pick the four fields in order: row 7 is StatusField4. With seven rows
            // the clamp stops at row 6, so just the first two can be reached.
            int* field = fields[row - 5];
            c = Opt_StatusField(*field, px, py);
            if (c >= 0) *field = c;
        } else if (row == 5) {
            c = Opt_StatusGauge(px, py);
        } else if (row == 6) {
            c = Opt_StatusSide(row, px, py);
        } else {
            c = Opt_StatusDetail(px, py);
        }
        break;
    }
    // A decide over the menu goes no further.
    if ((MouseOnList || KeyNavMode) && InputDecide) InputUsed = 1;
    return c;
}

void ManualMenu_Paint() {
    const int x = ToolbarLayout[TB_MANUAL], w = RowsWidth(kManualText, kManualRows) + 16;
    // Tested ahead of MenuFrame, which needs to know whether the menu is lit. 264 is nine rows of
    // 28 plus 12 and must match the height passed below.
    const bool over = Inside(x, TopBarHeight, w, 264);
    // When the focus is elsewhere the menu is drawn without a highlight and ignores keys and
    // decides, until the cursor comes back over it.
    const bool lit = MenuFocus == 0 || over;
    const int row = MenuFrame(kManualText, kManualRows, x, 264, false, -1, lit);
    // The topics have no popup to take the decide, so the checks that Popup makes are repeated
    // here.
    if (!lit || !(MouseOnList || KeyNavMode) || !InputDecide || InputUsed) return;
    if (row == kManualRows - 1) {
        Cmd_Allmap();
        return;
    }
    // Marks the decide as used and drops any pending navigation code, so neither acts on the page
    // that opens.
    InputUsed = 1;
    NavCode = -1;
    ManualPage = row;
    LoadManualPage(row);
}
