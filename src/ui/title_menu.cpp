// The save-slot list (title menu, camp save and load lists), the ending text and the ending roll.
#include "ui/title_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/input_latches.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "input/input.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

// Draws and runs the save-slot list and the two ending screens, one call per frame. SaveSlot_List
// draws the list, moves the shared CampListRow by keys or pointer and returns the chosen row from
// the same call, or -2 while nothing is decided. EndingText_Step scrolls the ending text and hands
// over to the roll through GameStep. EndingRoll_Step sets the roll up before its first row, then
// draws the marked soldiers through EndingRoll_Line and EndingRoll_Fate, and starts over at the
// end until the player skips. TitleMenu_ResetState clears EndRollInit, so that the next ending
// sets up its roll afresh.
int EndRollInit = 0;
int EndRollDone = 0;
int EndRollPictureTried = 0;
int RollCounter = -64;
int RollCount = 0;
int RollBase = 0;

int CampListRow = -1;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kRolledSoldiers = 448; // soldiers with names: the roll lists these

void Text(const char* text, int x, int y, int r, int g, int b, int size) {
    SetDrawColor(r, g, b, 255);
    DrawCanvasText(text, x, y, 0, size);
}

// Two digits as glyphs at x and x + 12.
void Digits2(int v, int x, int y) {
    // Digits above the tens are dropped and a leading zero is kept, so every value fills the same
    // two places: 2024 shows as 24 and 5 as 05.
    DrawSuujiGlyphI(v / 10 % 10, 0, x, y, 1.25f, 0);
    DrawSuujiGlyphI(v % 10, 0, x + 12, y, 1.25f, 0);
}

void SlotSummary(int i, int cx, int y) {
    // A slot with less than 60 seconds of play time shows dashes in the date and time columns, and
    // neither place nor mode.
    if (SaveSlotPlayTime[i] < 60) {
        static const char* const kDash[5] = {"－年", "－月", "－日", "－時", "－分"};
        for (int j = 0; j < 5; ++j)
            Text(kDash[j], cx - 310 + 48 * j, y + 2, 255, 255, 255, 0);
        Text("－時間", cx + 94, y + 2, 255, 255, 255, 0);
        Text("－分", cx + 162, y + 2, 255, 255, 255, 0);
        return;
    }
    const int date[5] = {SaveSlotYear[i], SaveSlotMonth[i], SaveSlotDay[i], SaveSlotHour[i],
                         SaveSlotMinute[i]};
    static const char* const kUnit[5] = {"年", "月", "日", "時", "分"};
    for (int j = 0; j < 5; ++j) {
        Digits2(date[j], cx - 318 + 48 * j, y);
        Text(kUnit[j], cx - 294 + 48 * j, y + 2, 255, 255, 255, 0);
    }
    DrawPlaceName(Dialog_PlaceOf(SaveSlotMap[i]), cx - 54, y + 2, 0xFFFF80, 0);
    // Play time is in seconds: 37230 gives 10 hours and 620 % 60 = 20 minutes. The cap at 999
    // keeps the hours to three digits, the first of which is drawn only from 100 hours on.
    const int hours = std::min(SaveSlotPlayTime[i] / 3600, 999);
    if (hours >= 100) DrawSuujiGlyphI(hours / 100, 0, cx + 74, y, 1.25f, 0);
    Digits2(hours % 100, cx + 86, y);
    Text("時間", cx + 110, y + 2, 255, 255, 255, 0);
    Digits2(SaveSlotPlayTime[i] / 60 % 60, cx + 154, y);
    Text("分", cx + 178, y + 2, 255, 255, 255, 0);
    char mode[32];
    // Bit 0x20 decides whether the other bits are read at all. With 0x32 it is set, the low three
    // bits give difficulty 2 and 0x10 is set, which makes "強い・二部隊"; without 0x20 the text is
    // always "序章戦".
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
    Text(mode, cx + 210, y + 2, 150, 250, 150, 0);
}

bool CursorOverColumn(int cx) {
    // The strict bounds keep the pointer inside the 665 wide row frame that SaveSlot_List draws
    // from cx - 334.
    return CursorX > cx - 334 && CursorX < cx + 331;
}

// A decide that this list may act on: the pointer over it or the keys in use.
bool ListDecide() {
    if (!(MouseOnList || KeyNavMode) || !InputDecide || InputUsed) return false;
    // Marks the press as taken, so that a later check of InputUsed, here or in EndingRoll_Step,
    // does not act on it a second time.
    InputUsed = 1;
    return true;
}

} // namespace

int SaveSlot_List(int type) {
    const bool title = type == 0;
    const int m = title ? 464 : 400;
    int t = TopBarHeight + 32 + (title ? 320 : 0);
    // On a low screen the panel moves up until its bottom is 16 above the screen's bottom edge.
    if (t + m > g_iLogicalH - 16) t = g_iLogicalH - m - 16;
    // The dialog goes right below the panel if its 256 lines and a margin of 16 still fit,
    // otherwise to the bottom of the screen, where it may cover the list. With t = 100 and m = 400
    // it starts at 500 on a height of 1080, but at 720 - 272 = 448 on a height of 720.
    SaveDialogTop = t + m + 256 > g_iLogicalH - 16 ? g_iLogicalH - 272 : t + m;
    const int cx = DialogCenterX;

    if (g_lpUiTex[9] != nullptr) DrawUiTexture(9, cx - 350, t, 700, m, kWhite, true);
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(cx - 350, t, 700, m);
    static const char* const kTitles[4] = {"どこから始めますか？", "どこにセーブしますか？",
                                           "どれをロードしますか？", "そこにセーブしますか？"};
    Text(kTitles[type >= 0 && type <= 3 ? type : 1], cx - 318, t + 26, 250, 250, 0, 24);

    // Row n starts at r0 + 32 * n for text, hit test and frame alike. In the title menu row -1 is
    // therefore at r0 - 32 and row 10 at r0 + 320; a change of the spacing has to be made in all
    // three.
    const int r0 = t + (title ? 96 : 64);
    const int minRow = title ? -1 : 0;
    const int maxRow = title ? 10 : 9;
    // CampListRow is shared by lists of different range: a -1 or 10 left by the title menu is no
    // row of the other lists and becomes 0.
    if (CampListRow < minRow || CampListRow > maxRow) CampListRow = title ? -1 : 0;
    // Setting NavCode to -1 uses the key up, so one press moves one row. The row stops at either
    // end and does not wrap. The pointer test comes later and wins when the pointer is on a row.
    if (type <= 2 && KeyNavMode) {
        if (NavCode == 2) {
            CampListRow = std::min(CampListRow + 1, maxRow);
            NavCode = -1;
        } else if (NavCode == 0) {
            CampListRow = std::max(CampListRow - 1, minRow);
            NavCode = -1;
        }
    }

    if (title) Text("始めから", cx - 318, r0 - 34, 250, 100, 100, 24);
    if (title)
        Text("前回の続きから", cx - 318, r0 - 2, 150, 250, 150, 24);
    else
        Text("戻る", cx - 318, r0 - 2, 0, 250, 250, 24);
    for (int i = 1; i <= 9; ++i)
        SlotSummary(i, cx, r0 + 32 * i);

    MouseOnList = 0;
    if (type <= 2 && CursorOverColumn(cx)) {
        // A row takes the pointer on 31 of its 32 lines. On the line between two rows the
        // highlight stays where it was, but MouseOnList is 0, so a click there decides nothing
        // unless the keys are in use.
        for (int i = minRow; i <= 9; ++i)
            if (CursorY >= r0 + 32 * i && CursorY <= r0 + 32 * i + 30) {
                CampListRow = i;
                MouseOnList = 1;
            }
        if (title && CursorY >= r0 + 320 && CursorY <= r0 + 350) {
            CampListRow = 10;
            MouseOnList = 1;
        }
    }
    // The confirmation list cannot be moved in: its row is pinned to the chosen slot, which is
    // framed and returned every frame without waiting for a decide.
    if (type == 3) CampListRow = CampChosenSlot;

    int result = -2;
    if (CampListRow >= minRow && CampListRow <= 9) {
        DrawFrameRect(static_cast<float>(cx - 334), static_cast<float>(r0 + 32 * CampListRow - 4), 665, 30,
                      kWhite);
        if (type == 3) return CampChosenSlot;
        if (ListDecide()) result = CampListRow;
    }
    // NavCode 99 gives the same result as deciding on row 0, which is the "戻る" row outside the
    // title menu, and it overrides whatever row was decided above.
    if (NavCode == 99) return 0;
    if (!title) return result;

    Text("音量・画面設定", cx - 318, r0 + 318, 0, 250, 250, 24);
    if (CampListRow == 10) {
        DrawFrameRect(static_cast<float>(cx - 334), static_cast<float>(r0 + 316), 665, 30, kWhite);
        if (ListDecide()) return -5;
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
        // Later lines have larger offsets and so follow from above. At counter 300 the first line
        // is at y 300, the fourth at 0 and the last at -380, where it is left out.
        const int y = counter - line.offset;
        if (y < -40 || y > g_iLogicalH) continue;
        DrawCanvasText(line.text, x, y, 0, 32);
    }
}

namespace {

// The bar across the top of the ending screens.
void EndingTopBar() {
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(0, 0, g_iLogicalW, 60);
    if (g_lpUiTex[1] == nullptr) return;
    DrawUiTextureRect(1, 0, 0, g_iLogicalW, 60, 0, 40, 512, 40, kWhite, true);
    DrawUiTextureRect(1, g_iLogicalW > 1900 ? 50 : 20, 16, 180, 40, 2, 82, 178, 38, kWhite, true);
}

// Listed soldiers: served (roll mark bit 0) or still in a player group (bit 1).
bool Rolled(int soldier) {
    return (GetSoldierPara(soldier, 6) & 3) != 0;
}

} // namespace

void EndingText_Step() {
    EndingText_Lines(EndingTextX, EndingTextCounter);
    // The end depends on the counter alone, not on the screen height: starting from -20, the
    // 1321st call moves on to the roll. By then the last line has reached y 621.
    if (++EndingTextCounter > 1300) GameStep = STEP_ENDROLLINIT;
    EndingTopBar();
}

// Kinds 0 to 63 are their own cell, and a few higher kinds borrow one, such as 66 with cell 24.
// For the rest, -1 makes EndingRoll_Fate write the whole sentence without a portrait.
int EndKindToCharaCell(int kind) {
    if (kind >= 0 && kind < 64) return kind;
    switch (kind) {
    case 66:
        return 24;
    case 67:
        return 25;
    case 68:
        return 28;
    case 69:
        return 23;
    case 84:
        return 26;
    case 85:
        return 27;
    case 86:
        return 59;
    case 87:
        return 20;
    case 88:
        return 60;
    case 89:
        return 62;
    case 93:
        return 63;
    case 94:
        return 53;
    default:
        return -1;
    }
}

void EndingRoll_Init() {
    EndRollInit = 1;
    EndRollPictureTried = 0;
    RollCounter = -64;
    RollCount = 0;
    RollBase = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
            // Named characters are no soldiers: their records stay untouched.
            const int h = GetGroupMember(g, s);
            // This overwrites the mark instead of adding a bit, so a member who also had bit 0
            // ends up with exactly 2. EndingRoll_Fate relies on that when it tests for 1.
            if (h >= 0 && h < SOLDIER_COUNT) SetSoldierPara(h, 6, 2);
        }
    // Counted after the group members are marked, because the count sets both the length of the
    // roll and the row that carries the closing lines.
    for (int h = 0; h < kRolledSoldiers; ++h)
        RollCount += Rolled(h);
}

int EndingRoll_Fate(int soldier, char out[64]) {
    const int status = GetSoldierPara(soldier, 0);
    const int placeField = GetSoldierPara(soldier, 7);
    const int place = Dialog_PlaceOf(placeField);
    const char* placeText = place >= 0 && PlaceNameTable[place] ? PlaceNameTable[place] : "知らない場所";
    // The fates are tested in a fixed order and the first match wins, so a fallen soldier is shown
    // as fallen whatever other status bits are set.
    if (status & 0x40) {
        const int killer = GetSoldierPara(soldier, 19);
        const int portrait = killer >= 1 ? EndKindToCharaCell(killer) : -1;
        // With a portrait only the place is written here; EndingRoll_Line then adds the picture
        // and "に倒される" to finish the sentence.
        std::snprintf(out, 64, portrait < 0 ? "%s にて　帰らぬ人になる" : "%s にて", placeText);
        return portrait;
    }
    const int enemies = GetSoldierPara16(soldier, 22);
    const int monsters = GetSoldierPara16(soldier, 24);
    // Mark 1 is left only on soldiers who served but were in no player group when the roll was set
    // up.
    if (GetSoldierPara(soldier, 6) == 1 || (status & 0x80))
        std::snprintf(out, 64, "%s にて　はぐれた", placeText);
    else if (status & 0x20)
        std::snprintf(out, 64, "%s にて　捕まった", placeText);
    else if (status & 0x10)
        std::snprintf(out, 64, "%s にて　リタイア", placeText);
    else if (place != 0 || enemies != 0 || monsters != 0)
        std::snprintf(out, 64,
                      placeField == 141 ? "%s で行方不明  倒した敵：%d、魔物：%d"
                                        : "%s より生還  倒した敵：%d、魔物：%d",
                      placeText, enemies, monsters);
    else
        std::snprintf(out, 64, "%s", "留守を守った");
    return -1;
}

void EndingRoll_Line(int soldier, int y, int ordinal) {
    const int w = g_iLogicalW;
    const int ty = y + 30;
    const bool fallen = (GetSoldierPara(soldier, 0) & 0x40) != 0;
    const int kind = GetSoldierPara(soldier, 8);
    const int cell = CampKindToCharaCell(kind);
    if (y > -16 && cell >= 0 && g_lpUiTex[21] != nullptr) {
        // Each cell is a strip of four frames, 64 apart downwards, and the sheet has four cells to
        // a column: cell 5 starts at x 64, y 256. A fallen soldier stays on the first frame.
        const int frame = fallen ? 0 : (g_AnimClock3 / 2) % 4;
        DrawUiTextureRect(21, w / 10 - 32, y - 16, 96, 96, (cell / 4) * 64, (cell % 4) * 256 + frame * 64, 64,
                          64, kWhite, true);
    }
    if (ty > 0) {
        DrawSoldierName(soldier, 0, w / 10 + 64, ty, 8, false, 24);
        DrawKindName(kind, 1, 3 * w / 10, ty, 8, 24);
        Text("LV", 3 * w / 10 + 120, ty, 255, 255, 255, 24);
        DrawSuujiNumberI(GetSoldierPara(soldier, 9), 1, 3 * w / 10 + 170, ty, 1.5f, 0);

        char fate[64];
        const int portrait = EndingRoll_Fate(soldier, fate);
        const int x = 5 * w / 10;
        Text(fate, x, ty, 255, 255, 255, 24);
        // This sheet has eight cells to a column, counted downwards: cell 53 is at x 6 * 64 = 384,
        // y 5 * 64 = 320.
        if (portrait >= 0) {
            if (g_lpUiTex[23] != nullptr)
                DrawUiTextureRect(23, x + 224, y - 16, 96, 96, (portrait / 8) * 64, (portrait % 8) * 64, 64,
                                  64, kWhite, true);
            Text("に倒される", x + 324, ty, 255, 255, 255, 24);
        }
    }
    // Rows move down the screen, so the heading sits below the first soldier to come in ahead of
    // him, and the closing lines sit above the last one to follow him.
    if (ordinal == 1 && y > -96) Text("あなたの勇敢なる兵士たち", w / 10, y + 96, 250, 250, 0, 24);
    if (ordinal == RollCount) {
        static const char* const kClosing[3] = {"ＶＥＬＭＯＲＡ", "制作　ＶＥＬＭＯＲＡ制作班",
                                                "遊んでくれてありがとう"};
        for (int i = 0; i < 3; ++i) {
            const int ly = y - 80 - 40 * i;
            if (ly > 0) Text(kClosing[i], w / 10, ly, 255, 255, 255, 24);
        }
    }
}

void EndingRoll_Step() {
    if (!EndRollInit) {
        // The portrait sheet is loaded once before the roll starts; the roll goes on without it.
        if (g_lpUiTex[23] == nullptr && !EndRollPictureTried) {
            // Set before loading, so a failed load is not tried again on the next frame; that call
            // goes straight to EndingRoll_Init.
            EndRollPictureTried = 1;
            LoadSysBmp_AllcharaEnd();
            return;
        }
        EndingRoll_Init();
    }
    int i = 0;
    for (int h = 0; h < kRolledSoldiers; ++h) {
        if (!Rolled(h)) continue;
        ++i;
        // Soldier i is 64 * i above the scroll position. At the start value -64 the first is at
        // -128, and he is drawn from counter 1 on, at y -63.
        const int y = (RollBase - i) * 64 + RollCounter;
        if (y > -64 && y < g_iLogicalH) EndingRoll_Line(h, y, i);
    }
    // At this limit the last soldier's y equals the screen height, so he has just left at the
    // bottom. The roll then starts over, and from now on it can be skipped.
    if (RollCounter < RollCount * 64 + g_iLogicalH) {
        ++RollCounter;
    } else {
        RollCounter = -64;
        RollBase = 0;
        EndRollDone = 1;
    }
    if (EndRollDone) {
        SkipButton_Paint();
        const bool overSkip = CursorX > g_iLogicalW - 200 && CursorX < g_iLogicalW - 72 &&
                              CursorY > g_iLogicalH - 128 && CursorY < g_iLogicalH - 64;
        if (g_InputAction[44] || (overSkip && InputDecide && !InputUsed)) {
            InputUsed = 1;
            GameStep = STEP_NEWGAMEAFTEREND;
        }
    }
    EndingTopBar();
}

void TitleMenu_ResetState() {
    CampListRow = -1;
    EndRollInit = 0;
    EndRollDone = 0;
    EndRollPictureTried = 0;
    RollCounter = -64;
    RollCount = 0;
    RollBase = 0;
    EndingText_Init();
}
