// The save-slot list (title menu, camp save and load lists), the ending text
// and a least ending roll that ends at once.
#include "ui/title_menu.h"

#include <algorithm>
#include <cstdio>

#include "field/field_input.h"
#include "game/screen_layout.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "game/save.h"
#include "sequence/vl_web.h"

int EndRollInit = 0;
int EndRollDone = 0;

int CampListRow = -1;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

void Text(const char* text, int x, int y, int r, int g, int b) {
    SetDrawColor(r, g, b, 255);
    DrawCanvasText(text, x, y, 0, 24);
}

// Two digits of a summary value.
void Digits(int v, int x, int y) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    Text(buf, x, y, 255, 255, 255);
}

void SlotSummary(int i, int cx, int y) {
    if (SaveSlotPlayTime[i] < 60) {
        static const char* const kDash[5] = {"－年", "－月", "－日", "－時", "－分"};
        for (int j = 0; j < 5; ++j)
            Text(kDash[j], cx - 310 + 48 * j, y + 2, 255, 255, 255);
        Text("－時間", cx + 94, y + 2, 255, 255, 255);
        Text("－分", cx + 162, y + 2, 255, 255, 255);
        return;
    }
    const int date[5] = {SaveSlotYear[i], SaveSlotMonth[i], SaveSlotDay[i], SaveSlotHour[i],
                         SaveSlotMinute[i]};
    static const char* const kUnit[5] = {"年", "月", "日", "時", "分"};
    for (int j = 0; j < 5; ++j) {
        Digits(date[j], cx - 318 + 48 * j, y);
        Text(kUnit[j], cx - 294 + 48 * j, y + 2, 255, 255, 255);
    }
    const int hours = std::min(SaveSlotPlayTime[i] / 3600, 999);
    if (hours >= 100) {
        char h[4];
        std::snprintf(h, sizeof h, "%d", hours / 100);
        Text(h, cx + 74, y, 255, 255, 255);
    }
    Digits(hours, cx + 86, y);
    Text("時間", cx + 110, y + 2, 255, 255, 255);
    Digits(SaveSlotPlayTime[i] / 60 % 60, cx + 154, y);
    Text("分", cx + 178, y + 2, 255, 255, 255);
    char mode[32];
    if (SaveSlotMode[i] & 0x20) {
        const int difficulty = SaveSlotMode[i] & 0x07;
        std::snprintf(mode, sizeof mode, "%s%s",
                      difficulty <= 1   ? "普通・"
                      : difficulty == 2 ? "強い・"
                                        : "最強・",
                      (SaveSlotMode[i] & 0x10) ? "二部隊" : "一部隊");
    } else {
        std::snprintf(mode, sizeof mode, "%s", "序章戦");
    }
    Text(mode, cx + 210, y + 2, 150, 250, 150);
}

bool CursorOverColumn(int cx) {
    return CursorX > cx - 334 && CursorX < cx + 331;
}

} // namespace

int SaveSlot_List(int type) {
    const bool title = type == 0;
    const int m = title ? 464 : 400;
    int t = TopBarHeight + 32 + (title ? 320 : 0);
    if (t + m > g_iLogicalH - 16) t = g_iLogicalH - m - 16;
    SaveDialogTop = t + m + 256 > g_iLogicalH - 16 ? g_iLogicalH - 272 : t + m;
    const int cx = DialogCenterX;

    if (g_lpUiTex[9] != nullptr) DrawUiTexture(9, cx - 350, t, 700, m, kWhite, true);
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(cx - 350, t, 700, m);
    static const char* const kTitles[4] = {"どこから始めますか？", "どこにセーブしますか？",
                                           "どれをロードしますか？", "そこにセーブしますか？"};
    Text(kTitles[type >= 0 && type <= 3 ? type : 1], cx - 318, t + 26, 250, 250, 0);

    const int r0 = t + (title ? 96 : 64);
    const int minRow = title ? -1 : 0;
    const int maxRow = title ? 10 : 9;
    if (CampListRow < minRow || CampListRow > maxRow) CampListRow = title ? -1 : 0;
    if (type <= 2 && KeyNavMode) {
        if (NavCode == 2) {
            CampListRow = std::min(CampListRow + 1, maxRow);
            NavCode = -1;
        } else if (NavCode == 0) {
            CampListRow = std::max(CampListRow - 1, minRow);
            NavCode = -1;
        }
    }

    if (title) Text("始めから", cx - 318, r0 - 34, 250, 100, 100);
    if (title)
        Text("前回の続きから", cx - 318, r0 - 2, 150, 250, 150);
    else
        Text("戻る", cx - 318, r0 - 2, 0, 250, 250);
    for (int i = 1; i <= 9; ++i)
        SlotSummary(i, cx, r0 + 32 * i);

    if (type <= 2 && CursorOverColumn(cx)) {
        for (int i = minRow; i <= 9; ++i)
            if (CursorY >= r0 + 32 * i && CursorY <= r0 + 32 * i + 30) CampListRow = i;
    }
    if (type == 3) CampListRow = CampChosenSlot;

    int result = -2;
    if (CampListRow >= minRow && CampListRow <= 9) {
        DrawFrameRect(static_cast<float>(cx - 334), static_cast<float>(r0 + 32 * CampListRow - 4), 665, 30,
                      kWhite);
        if (type == 3) return CampChosenSlot;
        if (InputDecide && !InputUsed) {
            InputUsed = 1;
            result = CampListRow;
        }
    }
    if (NavCode == 99) return 0;
    if (!title) return result;

    Text("音量・画面設定", cx - 318, r0 + 318, 0, 250, 250);
    if (CursorOverColumn(cx) && CursorY >= r0 + 320 && CursorY <= r0 + 350) CampListRow = 10;
    if (CampListRow == 10) {
        DrawFrameRect(static_cast<float>(cx - 334), static_cast<float>(r0 + 316), 665, 30, kWhite);
        if (InputDecide && !InputUsed) {
            InputUsed = 1;
            return -5;
        }
    }
    return result;
}

void SaveSlot_ReadAll() {
    for (int n = 0; n < SAVE_SLOT_COUNT; ++n)
        GetSaveSlotInfo(n);
}

int EndingTextX = 100;
int EndingTextCounter = -20;

void EndingText_Init() {
    EndingTextX = 100;
    EndingTextCounter = -20;
}

void EndingText_Lines(int x, int counter) {
    static const struct {
        int offset;
        const char* text;
    } kLines[] = {
        {0, "突然の大音響と共に、天井が崩れ出した。"},
        {60, "水晶宮は勇者達を飲み込み崩れ落ちた。"},
        {240, "しかし、瓦礫の下からは妖獣の死骸も"},
        {300, "勇者達の姿も見つける事は出来なかった。"},
        {500, "こうしてログリスは一つの国となり、"},
        {560, "勝利の日を待たずに病に倒れたアルヴェン王に代わり、"},
        {680, "初代女王セリアがその座についたのである。"},
    };
    SetDrawColor(250, 250, 250, 255);
    for (const auto& line : kLines) {
        const int y = counter - line.offset;
        if (y < -40 || y > g_iLogicalH) continue;
        DrawCanvasText(line.text, x, y, 0, 32);
    }
}

// The bar across the top of the ending screens.
void EndingTopBar() {
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(0, 0, g_iLogicalW, 60);
    if (g_lpUiTex[1] == nullptr) return;
    DrawUiTextureRect(1, 0, 0, g_iLogicalW, 60, 0, 40, 512, 40, kWhite, true);
    DrawUiTextureRect(1, g_iLogicalW > 1900 ? 50 : 20, 16, 180, 40, 2, 82, 178, 38, kWhite, true);
}

void EndingText_Step() {
    EndingText_Lines(EndingTextX, EndingTextCounter);
    if (++EndingTextCounter > 1300) GameStep = STEP_ENDROLLINIT;
    EndingTopBar();
}

void EndingRoll_Step() {
    EndRollDone = 1;
    GameStep = STEP_NEWGAMEAFTEREND;
}
