// The camp settings menu and the camp manual list, both opened from the camp status bar.
#include "ui/camp_settings.h"

#include <algorithm>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

// Kept between frames; CampSettings_Paint clamps it to 0..4 before it indexes a table.
int CampSettingsRow = 0;
int CampManualRow = 0;

namespace {

// The text, hint, option and action tables share this row order, so a new row goes into all four.
// The plate height of 144 is 28 per row plus 4.
constexpr int kSettingsRows = 5;
const char* const kSettingsText[kSettingsRows] = {"全体図表示切替", "キャンプ背景設定", "マップ名を表示",
                                                  "音量・画面設定", "ゲーム終了"};
const char* const kSettingsHint[kSettingsRows] = {
    "全体図表示切替：全体図を２種類から選択します",
    "キャンプ背景設定：キャンプ場所を知るための表示を選択します",
    "マップ名を表示：全体図の地名表示を選択します", "音量・画面設定：ゲームの音量と画面表示の設定を行います",
    "ゲーム終了：プログラムを終了します"};
// The column is the number the popup gives back, and the first two settings store it as it is, so
// swapping their options would change what a stored value means.
const char* const kSettingsOptions[kSettingsRows][2] = {{"コース表示", "ビジュアル"},
                                                        {"キャンプ地", "全体図"},
                                                        {"表示する", "表示しない"},
                                                        {"設定する", "キャンセル"},
                                                        {"続ける", "終了する"}};
constexpr int kManualTopics = 8;
const char* const kManualText[kManualTopics] = {
    "キャンプ設定の説明", "部隊出動の操作",     "メンバー交換の操作", "部隊を作る操作",
    "アイテム交換の操作", "部隊切り替えの操作", "データセーブの操作", "ポイント交換の操作"};

// Width in pixels at text size 20 of the widest of n texts, 0 for n = 0; both lists size their
// plates from it.
int Widest(const char* const* texts, int n) {
    int w = 0;
    for (int i = 0; i < n; ++i)
        w = std::max(w, GetJpTextWidth(texts[i], 0, 0, 20));
    return w;
}

// Camp-style rows: text at (x + 8, y + 8 + 28 row), the highlighted one orange.
void Rows(const char* const* texts, int n, int x, int y, int highlighted) {
    for (int i = 0; i < n; ++i) {
        if (i == highlighted)
            SetDrawColor(250, 100, 0, 255);
        else
            SetDrawColor(250, 250, 250, 255);
        DrawCanvasText(texts[i], x + 8, y + 8 + 28 * i, 0, 20);
    }
}

// With place names shown, the area is first filled with a fully transparent color, so canvas
// content already there does not mix with the texts of the list.
void Plate(int x, int y, int w, int h) {
    if (ShowPlaceNames) {
        SetDrawColor(0, 0, 0, 0);
        FillCanvasRect(x, y, w, h);
    }
    SteamPanel_Draw(x, y, w, h);
}

// The popup of settings row `row` at (x, y) with its current option; the choice this frame, -1 none.
int RowPopup(int row, int current, int x, int y) {
    return CampOptionPopup(2, 0, current, kSettingsOptions[row], x, y, 0);
}

} // namespace

// The new kind is stored before Allmap_graphicload, which takes no argument. Choosing the option
// already set loads the picture again too.
int CampOpt_AllmapKind(int x, int y) {
    const int choice = RowPopup(0, AllmapKind, x, y);
    if (choice >= 0) {
        AllmapKind = choice;
        Allmap_graphicload();
    }
    return choice;
}

int CampOpt_Background(int x, int y) {
    const int choice = RowPopup(1, CampBackAllmap, x, y);
    if (choice >= 0) CampBackAllmap = choice;
    return choice;
}

// The popup lists "show" first, so the index is the flag reversed: ShowPlaceNames 1 marks option
// 0, and picking option 1 stores 0.
int CampOpt_PlaceNames(int x, int y) {
    const int choice = RowPopup(2, ShowPlaceNames ? 0 : 1, x, y);
    if (choice >= 0) ShowPlaceNames = choice == 0 ? 1 : 0;
    return choice;
}

// This row has no stored value, so option 1, cancel, is passed as the current one. It closes the
// menu, while option 0 moves on to the sound and screen step.
int CampOpt_SoundScreen(int x, int y) {
    const int choice = RowPopup(3, 1, x, y);
    if (choice >= 0) CampStep = choice == 0 ? CAMP_SOUNDSCREEN : CAMP_IDLE;
    return choice;
}

int CampOpt_Quit(int x, int y) {
    const int choice = RowPopup(4, 0, x, y);
    if (choice == 1) {
        // The old answer is cleared before the step changes, or the quit question could take it as
        // its own. Cursor 1 is the No row, so a hasty decide does not quit.
        DialogAnswer = 0;
        DialogOpen = 1;
        DialogCursor = 1;
        CampStep = CAMP_QUIT;
    } else if (choice == 0) {
        CampStep = CAMP_IDLE;
    }
    return choice;
}

const char* CampSettingsHint(int row) {
    return row >= 0 && row < kSettingsRows ? kSettingsHint[row] : nullptr;
}

// MenuFocus 0 puts the keys on the list, 1 on the popup. Pointer and keys move the row first, then
// the list is drawn and the popup of that row runs, so a newly reached row shows its own popup in
// the same frame.
int CampSettings_Paint() {
    const int w = std::max(Widest(kSettingsText, kSettingsRows), 160);
    const int right = ToolbarLayout[17], top = TopBarHeight, left = right - w;
    Plate(left, top, w, 144);
    MouseOnList = 0;
    if (CursorX > left && CursorX < right && CursorY > top && CursorY < top + 144) {
        MouseOnList = 1;
        MenuFocus = 0;
        // Rows are 28 high from top + 6: a pointer at top + 63 gives 57 / 28 = row 2. The last
        // pixel inside, top + 143, gives row 4.
        CampSettingsRow = (CursorY - top - 6) / 28;
    }
    // A code used here is set to -1 so the popup called below does not act on it again. With the
    // focus on the popup, up and down are left for it.
    if (KeyNavMode) {
        if (NavCode == 1) {
            MenuFocus = 0;
            NavCode = -1;
        } else if (NavCode == 3) {
            MenuFocus = 1;
            NavCode = -1;
        } else if (MenuFocus == 0 && (NavCode == 0 || NavCode == 2)) {
            CampSettingsRow += NavCode == 2 ? 1 : -1;
            NavCode = -1;
        }
    }
    // Clamping stops the keys at the first and last row instead of wrapping, and keeps the row
    // valid for the hint and action tables.
    CampSettingsRow = std::clamp(CampSettingsRow, 0, kSettingsRows - 1);
    const int row = CampSettingsRow;
    Rows(kSettingsText, kSettingsRows, left, top, MenuFocus == 0 ? row : -1);
    if (MenuFocus == 0) {
        DrawFrameRect(static_cast<float>(left + 6), static_cast<float>(top + 6 + 28 * row),
                      static_cast<float>(w - 10), 24, 0xFFFFFFFF);
        HintText = kSettingsHint[row];
    }
    int (*const kRowAction[kSettingsRows])(int, int) = {
        CampOpt_AllmapKind, CampOpt_Background, CampOpt_PlaceNames, CampOpt_SoundScreen, CampOpt_Quit};
    const int choice = kRowAction[row](right, top + 28 * row);
    // Tested after the popup, so leaving wins over a step that the popup's choice set in the same
    // frame.
    if (NavCode == 99) {
        CampStep = CAMP_IDLE;
        NavCode = -1;
    }
    return choice;
}

void CampManualList_Paint() {
    const int w = std::max(Widest(kManualText, kManualTopics) + 16, 100);
    const int right = ToolbarLayout[15] + 48, top = TopBarHeight, left = right - w;
    Plate(left, top, w, 228);
    MouseOnList = 0;
    const bool over = CursorX > left && CursorX < right && CursorY > top && CursorY < top + 228;
    if (over) {
        MouseOnList = 1;
        MenuFocus = 0;
        CampManualRow = (CursorY - top - 6) / 28;
    }
    const bool focus = MenuFocus == 0 || over;
    if (focus && KeyNavMode && (NavCode == 0 || NavCode == 2)) {
        CampManualRow += NavCode == 2 ? 1 : -1;
        NavCode = -1;
    }
    CampManualRow = std::clamp(CampManualRow, 0, kManualTopics - 1);
    Rows(kManualText, kManualTopics, left, top, focus ? CampManualRow : -1);
    if (focus) {
        DrawFrameRect(static_cast<float>(left + 6), static_cast<float>(top + 6 + 28 * CampManualRow),
                      static_cast<float>(w - 10), 24, 0xFFFFFFFF);
        if ((MouseOnList || KeyNavMode) && InputDecide && !InputUsed) {
            InputUsed = 1;
            NavCode = -1;
            // The camp topics are manual pages 8 to 15: row 0 opens page 8, row 7 page 15.
            ManualPage = CampManualRow + 8;
            LoadManualPage(CampManualRow + 8);
            return;
        }
    }
    if (NavCode == 99) {
        // Leaving releases texture slot 20 if it is loaded and sets ManualPage to -1, so no page
        // stays chosen.
        if (g_lpUiTex[20] != nullptr) ReleaseTextureSlot(&g_lpUiTex[20]);
        ManualPage = -1;
        CampStep = CAMP_IDLE;
        NavCode = -1;
    }
}

void CampSettings_ResetState() {
    CampSettingsRow = 0;
    CampManualRow = 0;
}
