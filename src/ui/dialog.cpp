// The dialog and message machine of the map screen: questions, choices, the route choice, notices,
// member-fate boxes, the talk window and the event text.
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/hito.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "game/groups.h"
#include "ui/screen_layout.h"
#include "game/world_tables.h"
#include "platform/window.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/group_list.h"
#include "ui/member_command.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"

// The camp's exchange question opens on its second row.
[[maybe_unused]] const bool kAskReduceHooked = (
    Group_AskReduceHook = [] { DialogCursor = 1; }, true);

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHighlight = 0xFFF0F0F0;
constexpr uint32_t kInner = 0xFF050505;

// A choice picture was asked for once; a missing one is not read again every frame.
bool ChoicePictureTried[UI_TEX_MAX] = {};

// Also leaves the text height in g_JpTextH. The next measurement overwrites it, so callers copy it
// right after each call; a null text gives width and height 0.
int TextW(const char* s, int size) {
    g_JpTextW = g_JpTextH = 0;
    return s ? GetJpTextWidth(s, 0, 0, size) : 0;
}

void ClearCanvas(int x, int y, int w, int h) {
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, y, w, h);
}

// Both bounds are outside the range, so a pointer exactly on the line between two areas hits
// neither.
bool Strictly(int v, int lo, int hi) {
    return v > lo && v < hi;
}

// Tests the decide input without taking it; a caller that acts on it sets InputUsed itself.
bool Decided() {
    return (MouseOnList || KeyNavMode) && InputDecide && !InputUsed;
}

// The blinking cursor cell, stretched over the given corners.
void Cursor(int x0, int y0, int x1, int y1) {
    // The second modulo keeps the cell in 0..3 for a negative clock as well: -1 gives 3. The four
    // cells lie side by side from u = 128.
    const int c = ((g_AnimClock3 % 4) + 4) % 4;
    DrawUiAtlasCorners(x0, y0, x1, y1, (c + 8) * 16, 144, (c + 9) * 16, 160, kWhite, true);
}

// Up and down in key navigation move `row`, consuming the code.
void NavUpDown(int* row) {
    // The row is not limited here; callers clamp it to their own number of rows afterwards.
    if (!KeyNavMode) return;
    if (NavCode == 2) {
        ++*row;
        NavCode = -1;
    } else if (NavCode == 0) {
        --*row;
        NavCode = -1;
    }
}

// Item numbers run from 1 to ITEM_MAX - 1. Null stands for "no item", and callers use it as their
// validity test.
const char* ItemName(int k) {
    return k >= 1 && k < ITEM_MAX ? Item_GetName(k) : nullptr;
}

} // namespace

void Dialog_ResetState() {
    UiState = UI_NONE;
    DialogOpen = 0;
    DialogCursor = 0;
    DialogAnswer = 0;
    SaveDialogTop = 400;
    Notice_ResetState();
    // A NoticeCode2 of -1 fails NoticeRow, so notices have no second line; a NoticeY of -1 makes
    // Notice_Box centre itself vertically.
    NoticeCode2 = NoticeY = -1;
    ExchangedItem = 0;
    for (FateEntry& e : FateQueue)
        e = FateEntry{};
    FateUnit = FateHnum = -1;
    FateLevel = FateChn = 0;
    TalkAnchorX = TalkAnchorY = -1;
    UseTalkBufMap = 0;
    DragMember = DragSlot = -1;
    TalkWindowIndex = 0;
    for (const char*& l : TalkLines)
        l = nullptr;
    TalkLineCount = 0;
    TalkShakePhase = TalkRiseStep = 0;
    TalkWindowX = TalkWindowY = TalkWindowW = TalkWindowH = 0;
    ReloadChoice = 0;
    // With the marks cleared, a choice picture that failed to load is asked for once more.
    for (bool& t : ChoicePictureTried)
        t = false;
}

// Turns a place code into an index of PlaceNameTable, or -1. Codes from 60 up are looked up first,
// code 60 at coordinate index 240, and the result is checked again because the table may hold a
// value outside 0..59.
int Dialog_PlaceOf(int place) {
    if (place < 0) return -1;
    if (place >= 60) place = GetPlaceCoord(place + 180);
    return place >= 0 && place < 60 ? place : -1;
}

// Frames.

void NoticeFrame_Paint(int x, int y, int w, int h) {
    // The source rectangle is as large as the frame, so the picture is not scaled: a wider frame
    // shows more of it. NoticeBoxFrame_Paint instead stretches one 64 x 16 cell over its box.
    DrawUiTextureCorners(5, x, y, x + w, y + h, 16, 48, w + 16, h + 48, kWhite, true);
    DrawFrameRect(float(x + 1), float(y + 1), float(w - 2), float(h - 2), kInner);
    DrawFrameRect(float(x), float(y), float(w), float(h), 0xFFFFFF70);
}

void CaptionFrame_Paint(int x, int y, int w, int h) {
    DrawUiTextureCorners(5, x, y, x + w, y + h, 16, 48, w + 16, h + 48, kWhite, true);
    DrawFrameRect(float(x + 1), float(y + 1), float(w - 2), float(h - 2), kInner);
    DrawFrameRect(float(x), float(y), float(w), float(h), kWhite);
}

void NoticeBoxFrame_Paint(int x, int y, int w, int h) {
    ClearCanvas(x, y, w, h);
    DrawUiAtlasCorners(x, y, x + w, y + h, 0, 112, 64, 128, kWhite, true);
    DrawFrameRect(float(x + 1), float(y + 1), float(w - 2), float(h - 2), kInner);
    DrawFrameRect(float(x), float(y), float(w), float(h), 0xFFFFF000);
}

void PlaceNoticeFrame_Paint(int x, int y, int w, int h, int code) {
    ClearCanvas(x, y, w, h);
    // The notice code picks one of three neighbouring cells, each 64 wide: codes 3 and 5 take the
    // first, 7 the third, the others the middle one.
    const int u = (code == 3 || code == 5) ? 0 : code == 7 ? 128 : 64;
    DrawUiAtlasCorners(x, y, x + w, y + h, u, 112, u + 64, 128, kWhite, true);
    ClearCanvas(x, y, w, h);
    DrawFrameRect(float(x + 1), float(y + 1), float(w - 2), float(h - 2), kInner);
    DrawFrameRect(float(x), float(y), float(w), float(h), kWhite);
}

// Fill and borders go onto the canvas itself, half transparent, so callers draw their text after
// this call or the box would cover it.
void BlueBox_Paint(int x, int y, int w, int h) {
    SetDrawColor(0, 0, 100, 150);
    FillCanvasRect(x, y, w, h);
    SetDrawColor(5, 5, 5, 255);
    DrawCanvasRect(x + 1, y + 1, w - 2, h - 2);
    SetDrawColor(230, 230, 100, 255);
    DrawCanvasRect(x, y, w, h);
}

void Camp_PaintHook() {}
void Camp_StepHook(int) {}
void Dialog_NoOp() {}

// Questions.

void Dialog_YesNo(int kind) {
    // Draws the question and reads its input, once per frame. DialogAnswer becomes 1 for yes and
    // -1 for no, and is left alone while nothing is decided. The question is not closed here: the
    // caller acts on the answer and then clears it, or it would act again next frame.
    if (kind < 0 || kind > 35) return;
    char line1[160] = "";
    char line2[160] = "";
    bool twoLines = false;
    int size = 32;
    bool noItem = false;
    if (kind == DLG_USEITEM) {
        const Hito* h = TeamManeger::GetHito(Control_Hito);
        const char* name = h ? ItemName(h->ITEM) : nullptr;
        // Without a named item nothing is drawn and no input is read, so the answer stays as it
        // was.
        if (!name) return;
        std::snprintf(line1, sizeof line1, "%s %s", name, DialogText[7]);
    } else if (kind == DLG_POINTEXCHANGE) {
        twoLines = true;
        size = 24;
        const char* name = ItemName(ItemNoticeItem);
        if (name) {
            std::snprintf(line1, sizeof line1, "%s", name);
            std::snprintf(line2, sizeof line2, "を %d point %s", Item_GetPrice(ItemNoticeItem),
                          DialogText[29]);
        } else {
            std::snprintf(line1, sizeof line1, "表示エラー");
            // The error text takes the place of the question, but both rows can still be chosen;
            // just their pointer areas shrink to a height of 32.
            noItem = true;
        }
    } else if (kind == DLG_LOADCAMPSAVE) {
        twoLines = true;
        size = 24;
        std::snprintf(line1, sizeof line1, "%s", DialogText[32]);
        std::snprintf(line2, sizeof line2, "%s", DialogText[33]);
    } else {
        if (!DialogText[kind]) return;
        std::snprintf(line1, sizeof line1, "%s", DialogText[kind]);
    }
    const int w1 = TextW(line1, size), h1 = g_JpTextH;
    int w2 = 0, h2 = 0;
    if (line2[0]) {
        w2 = TextW(line2, size);
        h2 = g_JpTextH;
    }
    // Height of each row's pointer area. With h1 = 32 a one-line question has 96, so the areas
    // cover top + 107..203 and top + 180..276. Where they overlap the later test wins: a pointer
    // at top + 190 takes row 1.
    const int band = noItem ? 32 : twoLines ? h1 + h2 + 32 : h1 + 64;
    // The two save questions sit at SaveDialogTop, which other code can move; the rest are placed
    // from the dialog centre.
    const int top = (kind == DLG_SAVE || kind == DLG_OVERWRITE) ? SaveDialogTop : DialogCenterY - 128;
    const int left = DialogCenterX - 192;
    ClearCanvas(left, top, 384, 256);
    DrawUiTexture(11, left, top, 384, 256, kWhite, true);
    SetDrawColor(250, 250, 0, 255);
    if (twoLines) {
        DrawCanvasText(line1, DialogCenterX - w1 / 2, top + 42, 0, 24);
        if (line2[0]) DrawCanvasText(line2, DialogCenterX - w2 / 2, top + 78, 0, 24);
    } else {
        DrawCanvasText(line1, DialogCenterX - std::max(w1, w2) / 2, top + 48, 0, 32);
    }
    MouseOnList = 0;
    int row = DialogCursor;
    if (Strictly(CursorX, left, left + 416)) {
        if (Strictly(CursorY, top + 107, top + 107 + band)) {
            row = 0;
            MouseOnList = 1;
        }
        if (Strictly(CursorY, top + 180, top + 180 + band)) {
            row = 1;
            MouseOnList = 1;
        }
    }
    NavUpDown(&row);
    // The cursor stops at either end; the clamp also repairs a DialogCursor left over from a
    // longer list.
    DialogCursor = row = std::clamp(row, 0, 1);
    DrawFrameRect(float(DialogCenterX - 167), float(top + (row == 0 ? 114 : 188)), 334, 46, kHighlight);
    if (Decided()) {
        DialogAnswer = row == 0 ? 1 : -1;
        PlaySe_Decide();
        InputUsed = 1;
    }
}

// Paints a choice under a title and returns the row decided this frame, or -1. The arguments are
// rows of DialogText, used for the width and for the plain version; titles 11, 18 and 35 have
// their own pictures and a fixed width.
int Dialog_Choice3(int title, int c1, int c2, int c3) {
    int width;
    if (title == 11 || title == 18 || title == 35) {
        width = 320;
    } else {
        width = TextW(title >= 0 && title < DIALOG_TEXT_ROWS ? DialogText[title] : nullptr, 20);
        // The title is measured, while each option counts 24 pixels per byte. If the longest
        // option has 10 bytes and the title is narrower, the width is 240 + 32 = 272.
        for (int c : {c1, c2, c3})
            if (c >= 0 && c < DIALOG_TEXT_ROWS && DialogText[c])
                width = std::max(width, 24 * int(std::strlen(DialogText[c])));
        width += 32;
    }
    const int left = DialogCenterX - width / 2;
    const int top = DialogCenterY - 132;
    const int slot = title == 11 ? 15 : title == 18 ? 12 : title == 35 ? 13 : 8;
    // The first call without a picture only asks for it and draws nothing. The slot is marked as
    // tried before loading, so if it is still empty on the next call the plain version below is
    // drawn instead of loading again.
    if (!g_lpUiTex[slot] && !ChoicePictureTried[slot]) {
        ChoicePictureTried[slot] = true;
        if (slot == 15) LoadSysBmp_koutai();
        if (slot == 12) LoadSysBmp_gamelevel();
        if (slot == 13) LoadSysBmp_gamelevel_2();
        if (slot == 8) LaodSysBMP_TEXTURE(8, "steam");
        return -1;
    }
    // Title 35 offers two rows, so its third text is not drawn and cannot be chosen; the two rows
    // are spaced wider to fill the same panel.
    const int rows = title == 35 ? 2 : 3;
    const int rowY3[3] = {top + 68, top + 124, top + 180};
    const int rowY2[2] = {top + 87, top + 159};
    const int* rowY = rows == 2 ? rowY2 : rowY3;
    if (g_lpUiTex[slot]) {
        DrawUiTexture(slot, left, top, width, 232, kWhite, true);
    } else {
        // Without its picture the choice still reads: the panel and the texts of its rows.
        DrawUiTexture(8, left, top, width, 232, kWhite, true);
        SetDrawColor(250, 250, 250, 255);
        const int texts[3] = {c1, c2, c3};
        if (title >= 0 && title < DIALOG_TEXT_ROWS && DialogText[title])
            DrawCanvasTextCentred(DialogText[title], DialogCenterX, top + 24, 0, 20);
        for (int i = 0; i < rows; ++i)
            if (texts[i] >= 0 && texts[i] < DIALOG_TEXT_ROWS && DialogText[texts[i]])
                DrawCanvasTextCentred(DialogText[texts[i]], DialogCenterX, rowY[i] + 4, 0, 20);
    }
    MouseOnList = 0;
    int row = DialogCursor;
    for (int i = 0; i < rows; ++i)
        if (Strictly(CursorX, left, left + width) && Strictly(CursorY, rowY[i], rowY[i] + 30)) {
            row = i;
            MouseOnList = 1;
        }
    NavUpDown(&row);
    // The clamp has to come before rowY[row] is read, since the keys may have moved the row past
    // either end.
    DialogCursor = row = std::clamp(row, 0, rows - 1);
    DrawFrameRect(float(left + 8), float(rowY[row] - 2), float(width - 16), 38, kHighlight);
    if (Decided()) {
        PlaySe_Decide();
        InputUsed = 1;
        return DialogCursor;
    }
    return -1;
}

int Dialog_ReinforceChoice() {
    return Dialog_Choice3(11, 12, 13, 14);
}
int Dialog_DifficultyChoice() {
    return Dialog_Choice3(18, 19, 20, 21);
}
int Dialog_BattleStyleChoice() {
    return Dialog_Choice3(35, 36, 37, 38);
}

// Asks for one of two exits side by side. It reports through NextPlace, NextEntry and the entry
// point and leaves UiState alone on a choice; Dialog_Run sees that NextPlace is set and moves on.
void Dialog_Route() {
    const int cx = DialogCenterX, cy = DialogCenterY;
    DrawUiTextureCorners(5, cx - 224, cy - 104, cx + 224, cy - 24, 16, 48, 464, 128, kWhite, true);
    DrawFrameRect(float(cx - 223), float(cy - 103), 446, 78, kInner);
    DrawFrameRect(float(cx - 225), float(cy - 105), 450, 82, 0xFFFF9000);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasTextCentred("どちらに進みますか？", cx, cy - 88, 0, 20);
    MouseOnList = 0;
    int row = DialogCursor;
    if (Strictly(CursorY, cy - 72, cy - 40)) {
        if (Strictly(CursorX, cx - 224, cx)) {
            row = 0;
            MouseOnList = 1;
        } else if (Strictly(CursorX, cx, cx + 224)) {
            row = 1;
            MouseOnList = 1;
        }
    }
    // The names stand left and right, so codes 1 and 3 choose here instead of up and down. With
    // the mouse, a decide outside both names drops the question with no exit chosen.
    if (KeyNavMode) {
        if (NavCode == 3) {
            row = 1;
            NavCode = -1;
        } else if (NavCode == 1) {
            row = 0;
            NavCode = -1;
        }
    } else if (!MouseOnList && InputDecide && !InputUsed) {
        NavCode = -1;
        UiState = UI_NONE;
        InputUsed = 1;
        return;
    }
    DialogCursor = row = std::clamp(row, 0, 1);
    // Resolved places are used for the names alone; one that resolves to -1 is left without a
    // label. The choice below passes on the unresolved code.
    const int places[2] = {Dialog_PlaceOf(ChoicePlaceL), Dialog_PlaceOf(ChoicePlaceR)};
    for (int i = 0; i < 2; ++i) {
        if (places[i] < 0) continue;
        if (i == row)
            SetDrawColor(250, 150, 0, 255);
        else
            SetDrawColor(250, 250, 0, 255);
        DrawCanvasTextCentred(PlaceNameTable[places[i]], cx + (i == 0 ? -112 : 112), cy - 56, 0, 20);
    }
    DrawFrameRect(float(row == 0 ? cx - 220 : cx + 4), float(cy - 61), 216, 29, kHighlight);
    if (Decided()) {
        NextPlace = row == 0 ? ChoicePlaceL : ChoicePlaceR;
        NextEntry = row == 0 ? ChoiceEntryL : ChoiceEntryR;
        // The entry point stays -1, -1 unless the entry number is 3..48 and inside the table.
        // Points are stored as pairs: entry 5 reads x at index 10 and y at 11.
        EntryX = EntryY = -1;
        if (NextEntry >= 3 && NextEntry <= 48 && NextEntry < ENTRY_CODES) {
            EntryX = GetEntryPoint(NextEntry * 2);
            EntryY = GetEntryPoint(NextEntry * 2 + 1);
        }
        PlaySe_Decide();
        InputUsed = 1;
    }
}

// Notices.

void Notice_Box(const char* line1, const char* line2) {
    if (!line1) return;
    const int w1 = TextW(line1, 32), h1 = g_JpTextH;
    int w2 = 0, h2 = 0;
    if (line2) {
        w2 = TextW(line2, 32);
        h2 = g_JpTextH;
    }
    const int height = h2 == 0 ? h1 + 16 : h1 + h2 + 19;
    const int width = std::max(w1, w2) + 32;
    const int x = DialogCenterX - width / 2;
    const int y = NoticeY > 0 ? NoticeY : DialogCenterY - height / 2;
    NoticeBoxFrame_Paint(x, y, width, height);
    SetDrawColor(255, 255, 0, 255);
    DrawCanvasText(line1, (g_iLogicalW - w1) / 2, y + 7, 0, 32);
    if (line2 && line2[0]) DrawCanvasText(line2, (g_iLogicalW - w2) / 2, y + h1 + 10, 0, 32);
}

void Notice_PlaceBox(int place, int code) {
    // The place indexes PlaceNameTable directly, so it must already be resolved to 0..59; anything
    // else, such as -1 from Dialog_PlaceOf, draws nothing.
    if (code < 3 || code > 8 || place < 0 || place >= 60 || !NoticeText[code]) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s%s", PlaceNameTable[place], NoticeText[code]);
    const int w = TextW(text, 24), h = g_JpTextH;
    const int x = DialogCenterX - w / 2, y0 = DialogCenterY - h / 2;
    PlaceNoticeFrame_Paint(x, y0 - 80, w + 32, h + 13, code);
    SetDrawColor(255, 255, 255, 255);
    DrawCanvasText(text, x + 12, y0 - 74, 0, 24);
    Cursor(x + w + 12, y0 + h - 96, x + w + 28, y0 + h - 80);
}

// Joins the item's name and a row of ItemVerbText into one sentence. An unknown item or verb draws
// nothing.
void Notice_Item(int item, int verb) {
    const char* name = ItemName(item);
    if (!name || verb < 0 || verb >= ITEM_VERB_ROWS) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s%s", name, ItemVerbText[verb]);
    const int w = TextW(text, 24), h = g_JpTextH;
    const int x = g_iLogicalW / 2 - (w + 32) / 2;
    const int y = g_iLogicalH / 2 - (h + 13) / 2 + 16;
    NoticeFrame_Paint(x, y, w + 32, h + 13);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasText(text, (g_iLogicalW - w) / 2, y + 6, 0, 24);
    // These verbs alone get the blinking cursor at the corner of the box.
    if (verb == 0 || verb == 6 || verb == 7 || verb == 8)
        Cursor(x + w + 16, y + h - 8, x + w + 32, y + h + 8);
}

void Notice_Point(int points) {
    if (points <= 0) return;
    char text[80];
    std::snprintf(text, sizeof text, "%d ポイントを手に入れた！", points);
    const int w = TextW(text, 24), h = g_JpTextH;
    const int x = DialogCenterX - (w + 32) / 2, y = DialogCenterY - (h + 13) / 2;
    NoticeFrame_Paint(x, y + 64, w + 32, h + 13);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasText(text, (g_iLogicalW - w) / 2, y + 70, 0, 24);
    Cursor(x + w + 16, y + h + 56, x + w + 32, y + h + 72);
}

// The kind selects both the box width and row 0, 1 or 2 of NoticeText. Name, level and portrait
// come in as numbers, so the box does not need the unit to exist any more.
void Notice_FateBox(int kind, int soldier, int level, int chn) {
    if (kind < 0 || kind > 2) return;
    static const int kWidth[3] = {256, 192, 208};
    const int width = kWidth[kind];
    const int x = DialogCenterX - width / 2, t = DialogCenterY - 112;
    DrawUiAtlasCorners(x, t, x + width, t + 64, 0, 112, 64, 128, kWhite, true);
    DrawFrameRect(float(x), float(t), float(width), 64, kHighlight);
    const int k = KindToCharaCell(chn);
    // Four cells to a column of the sheet: cell 5 lies at u = 64, v = 256. A negative cell leaves
    // the portrait out.
    if (k >= 0)
        DrawUiTextureCorners(21, x - 8, t - 6, x + 64, t + 72, (k / 4) * 64, (k % 4) * 256, (k / 4) * 64 + 64,
                             (k % 4) * 256 + 64, kWhite, true);
    DrawSoldierName(soldier, 0, x + 64, t + 6, 8, false, 20);
    DrawSuujiGlyph(GlyphIndexOfChar('L'), 0, float(x + 144), float(t + 6), 1.25f, 0);
    DrawSuujiGlyph(GlyphIndexOfChar('V'), 0, float(x + 152), float(t + 6), 1.25f, 0);
    DrawSuujiNumber(level, 0, float(x + 180), float(t + 6), 1.1f, 0);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasText(NoticeText[kind], x + 64, t + 36, 0, 20);
    Cursor(x + width + 4, t + 48, x + width + 20, t + 64);
}

// Sorts a fate code into a box kind: 0 to 100 give 0, 101 to 999 give 1, 1000 and above give 2. A
// negative code is an empty entry and gives -1.
int FateKindOfCode(int code) {
    if (code < 0) return -1;
    if (code <= 100) return 0;
    if (code < 1000) return 1;
    return 2;
}

// Shows the first waiting entry and returns true while there was one to show. A decide empties
// that entry by setting its code to -1, so the next call shows the following one; taking the input
// keeps one press from clearing several boxes.
bool Notice_FateQueue() {
    for (FateEntry& e : FateQueue) {
        if (e.code < 0) continue;
        Notice_FateBox(FateKindOfCode(e.code), e.soldier, e.level, e.kind);
        if (InputDecide && !InputUsed) {
            e.code = -1;
            InputUsed = 1;
        }
        return true;
    }
    return false;
}

namespace {

bool NoticeRow(int code) {
    return code >= 0 && code < NOTICE_TEXT_ROWS && NoticeText[code];
}

} // namespace

// A valid second code comes first and gives a plain two-line box, even for codes with a special
// form. Otherwise 3 and 8 name the enemy's destination, 5 the enemy's place and 59 the exchanged
// item. The timer is read here but not counted down.
void Notice_Paint() {
    if (NoticeTimer == 0 || !NoticeRow(NoticeCode)) return;
    if (NoticeRow(NoticeCode2)) {
        Notice_Box(NoticeText[NoticeCode], NoticeText[NoticeCode2]);
    } else if (NoticeCode == 3 || NoticeCode == 8) {
        Notice_PlaceBox(Dialog_PlaceOf(EnemyDestPlace), NoticeCode);
    } else if (NoticeCode == 5) {
        Notice_PlaceBox(Dialog_PlaceOf(EnemyPlace), 5);
    } else if (NoticeCode == 59) {
        const char* name = ItemName(ExchangedItem);
        if (!name) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s%s", name, NoticeText[59]);
        Notice_Box(text, "");
    } else {
        Notice_Box(NoticeText[NoticeCode], "");
    }
}

void PlaceTitle_Paint(int place) {
    // Resolving the code first lets callers pass codes of 60 and above; a place without a name
    // draws no title.
    place = Dialog_PlaceOf(place);
    if (place < 0) return;
    const char* text = PlaceNameTable[place];
    const int w = TextW(text, 32), h = g_JpTextH;
    const int x = g_iLogicalW / 2 - (w + 32) / 2, y = g_iLogicalH / 4 - (h + 12) / 2;
    CaptionFrame_Paint(x, y, w + 32, h + 12);
    SetDrawColor(255, 255, 155, 255);
    DrawCanvasText(text, (g_iLogicalW - w) / 2, y + 6, 0, 32);
}

// cx and cy are the centre of the box, not its corner; the frame grows around the measured text by
// 32 and 12.
void Caption_Paint(int index, int cx, int cy) {
    if (index < 0 || index >= CAPTION_TEXT_ROWS) return;
    const int w = TextW(CaptionText[index], 24), h = g_JpTextH;
    const int bw = w + 32, bh = h + 12;
    const int x = cx - bw / 2, y = cy - bh / 2;
    CaptionFrame_Paint(x, y, bw, bh);
    SetDrawColor(255, 255, 255, 255);
    DrawCanvasText(CaptionText[index], x + 15, y + 6, 0, 24);
}

namespace {

// boxDy, dy1 and dy2 are offsets from the dialog centre. Box and first line are placed by the
// first text's width; centreSecond centres the second line by its own width instead of starting it
// at the box edge.
void Warning(const char* l1, const char* l2, int boxDy, int dy1, int dy2, bool centreSecond) {
    const int cx = DialogCenterX, cy = DialogCenterY;
    const int w1 = TextW(l1, 20), h1 = g_JpTextH;
    const int w2 = TextW(l2, 20), h2 = g_JpTextH;
    const int x = cx - w1 / 2;
    BlueBox_Paint(x, cy + boxDy, w1 + 4, h1 + h2 + 48);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasText(l1, x + 4, cy + dy1, 0, 20);
    DrawCanvasText(l2, (centreSecond ? cx - w2 / 2 : x) + 12, cy + dy2, 0, 20);
}

} // namespace

void RestartWarning_Paint() {
    Warning("やりなおすと、アイテムは全部元の状態に戻ります！",
            "ポイントで交換したアイテムもポイントに戻ります", 136, 156, 184, false);
}

void MainChapterWarning_Paint() {
    Warning("「本章から始める」では、序章の結果は反映されず", "あらかじめ設定された数値になります。", 124,
            144, 172, true);
}

// Talk windows.

int TalkLines_Copy(const char* const* buf, int index) {
    // Takes lines from index on until TALK_LINES_MAX, the end of the buffer, or a line that is
    // null or shorter than two bytes, which ends a block. Pointers are stored, not text, so the
    // buffer must outlive the window. The unused entries are cleared to drop the previous block.
    int n = 0;
    while (n < TALK_LINES_MAX && index + n >= 0 && index + n < TALK_BUF_LINES) {
        const char* line = buf[index + n];
        if (!line || std::strlen(line) < 2) break;
        TalkLines[n++] = line;
    }
    for (int i = n; i < TALK_LINES_MAX; ++i)
        TalkLines[i] = nullptr;
    TalkLineCount = n;
    return n;
}

// Sizes the window around TalkLines and draws it. Anchors of 0 or more centre it on ax with its
// top at ay; ay = -3 places it by the unit i_EventTooshiNum, -2 centres it at three fifths of the
// screen height, and other negative values centre it on the screen.
void TalkWindow_Draw(int count, int ax, int ay, bool cursor) {
    count = std::clamp(count, 0, TALK_LINES_MAX);
    const int size = TalkFont == 1 ? 14 : TalkFont == 3 ? 32 : 24;
    const int margin = TalkFont == 1 ? 8 : 12;
    int w1 = 0, h1 = 0;
    for (int i = 0; i < count; ++i)
        if (TalkLines[i] && TalkLines[i][0]) {
            w1 = std::max(w1, TextW(TalkLines[i], size));
            h1 = std::max(h1, g_JpTextH);
        }
    const int width = std::min(w1 + 2 * margin, 800);
    const int height = std::min(margin + count * (h1 + 3), 480);
    const int W = g_iLogicalW, H = g_iLogicalH;
    int x, y;
    if (ax >= 0 && ay >= 0) {
        x = ax - width / 2;
        y = ay;
    } else if (ay == -3) {
        const Hito* h = TeamManeger::GetHito(i_EventTooshiNum);
        if (h) {
            x = h->iDispX + TalkOffsetX - width / 2;
            y = h->iDispY + TalkOffsetY;
        } else {
            x = W / 2 - width / 2;
            y = H / 4 - height / 2;
        }
    } else {
        x = W / 2 - width / 2;
        y = ay == -2 ? (H / 5) * 3 - height / 2 : H / 2 - height / 2;
    }
    // Every draw uses up one count, so the shake lasts as many draws as TalkShake holds. The phase
    // flips each time and moves the window 2 pixels up, then 2 down.
    if (TalkShake > 0) {
        --TalkShake;
        if (TalkShakePhase == 1) {
            y += 2;
            TalkShakePhase = 0;
        } else {
            y -= 2;
            TalkShakePhase = 1;
        }
    }
    // The offset grows with each draw: 2, 4, then 6 pixels above the anchor. TalkRiseStep is not
    // reset here.
    if (TalkRise > 0) {
        --TalkRise;
        ++TalkRiseStep;
        y -= 2 * TalkRiseStep;
    }
    // Shake and rise are applied before the limits, so they cannot push the window out. The right
    // and bottom limits come last and win when the window is larger than the space.
    x = std::max(x, TalkLeftLimit);
    if (x + width > TalkRightLimit) x = TalkRightLimit - width;
    y = std::max(y, TalkTopLimit);
    if (y + height > TalkBottomLimit) y = TalkBottomLimit - height;
    // The final rectangle, after all limits, is kept in globals so it can be read after drawing.
    TalkWindowX = x;
    TalkWindowY = y;
    TalkWindowW = width;
    TalkWindowH = height;
    BlueBox_Paint(x, y, width, height);
    // Color 0 means the default light grey. Other values are split as 0xRRGGBB: 0xFF8000 gives
    // 255, 128, 0.
    if (TalkColor == 0)
        SetDrawColor(230, 230, 230, 255);
    else
        SetDrawColor((TalkColor >> 16) & 255, (TalkColor >> 8) & 255, TalkColor & 255, 255);
    for (int i = 0; i < count; ++i) {
        if (!TalkLines[i] || !TalkLines[i][0]) continue;
        // h1 is shared by all lines, which keeps the spacing even. At size 24 with h1 = 24 the
        // first line starts at y + 7 and the second at y + 34.
        int ly;
        if (size == 32)
            ly = y + (i + 1) * (h1 - 17) - 9;
        else if (size == 24)
            ly = y + (i + 1) * (h1 + 3) - 20;
        else
            ly = y + (i + 1) * (h1 + 3) - 11;
        DrawCanvasText(TalkLines[i], x + margin, ly, 0, size);
    }
    if (cursor) Cursor(x + width + 16, y + height - 16, x + width, y + height);
}

// Paints a block of the map's talk buffer at the current anchor, without the cursor that asks for
// a decide.
void TalkWindow_Paint(int index) {
    if (index < 0) return;
    const int n = TalkLines_Copy(TalkBuf_Map, index);
    TalkWindow_Draw(n, TalkAnchorX, TalkAnchorY, false);
}

// The machine.

namespace {

// TalkIndex selects what is shown: 0 ends the text by stopping its timer, 10000 and up show a fate
// box, 9000 to 9999 a place notice, and the rest is a block of talk lines. The larger range is
// tested first, since it would pass the 9000 test too.
void EventText() {
    if (TalkIndex == 0) {
        TalkTimer = 0;
        return;
    }
    // Fast forward is switched off on each frame an event text is up, so the text cannot rush by.
    FastForward = 0;
    if (TalkIndex >= 10000) {
        Notice_FateBox(1, FateHnum, FateLevel, FateChn);
        return;
    }
    if (TalkIndex >= 9000) {
        // The part above 9000 is the notice code: 9004 shows notice 4 with the name of NextPlace.
        Notice_PlaceBox(Dialog_PlaceOf(NextPlace), TalkIndex - 9000);
        return;
    }
    const char* const* buf = UseTalkBufMap ? TalkBuf_Map : TalkBuf_Common;
    const int n = TalkLines_Copy(buf, TalkIndex);
    int x = TalkAnchorX, y = TalkAnchorY;
    const int next = TalkIndex + n;
    // When the block ended before the maximum, the line that stopped it may be a mark. Mark 2
    // moves the window to the commanded unit, and both marks queue the block after them: with
    // TalkIndex 40 and two lines, the mark is 42 and QueuedTalk becomes 43.
    if (n < TALK_LINES_MAX && next >= 0 && next < TALK_BUF_LINES && buf[next]) {
        const char mark = buf[next][0];
        if (mark == '2' || mark == '1') {
            const Hito* h = TeamManeger::GetHito(Control_Hito);
            if (mark == '2' && h) {
                x = h->iDispX + TalkOffsetX;
                y = h->iDispY + TalkOffsetY;
            }
            QueuedTalk = next + 1;
        }
    }
    TalkWindow_Draw(n, x, y, true);
}

// As in Notice_Paint, a valid second code takes precedence over the place notices 3, 5 and 8.
void OneLineNotice() {
    if (NoticeTimer == 0 || !NoticeRow(NoticeCode)) return;
    if (NoticeRow(NoticeCode2))
        Notice_Box(NoticeText[NoticeCode], NoticeText[NoticeCode2]);
    else if (NoticeCode == 5)
        Notice_PlaceBox(EnemyPlace, 5);
    else if (NoticeCode == 3 || NoticeCode == 8)
        Notice_PlaceBox(EnemyDestPlace, NoticeCode);
    else
        Notice_Box(NoticeText[NoticeCode], nullptr);
}

void PauseSign() {
    // v runs from -255 up to 241 in steps of 16 and starts over after 32 ticks, so its absolute
    // value falls and rises again. Clock 0 gives nearly full alpha; clock 16 gives 1 / 256, raised
    // to 0.3 so the sign never vanishes.
    const int v = ((g_AnimClock2 * 16) % 512) - 255;
    const float a = std::clamp(float(std::min(std::abs(v), 255)) / 256.0f, 0.3f, 1.0f);
    const uint32_t argb = (uint32_t(a * 255) << 24) | 0xFFFFFFu;
    const int y0 = g_iLogicalH - BottomPanelH - 180;
    DrawUiAtlasCorners(DialogCenterX - 64, y0, DialogCenterX + 84, y0 + 64, 0, 193, 74, 223, argb, true);
}

// Yes answer of a leave question.
void LeaveYes(bool capture) {
    // With no destination known, the route question comes first; the used input keeps this yes
    // from deciding there too. Capturing is then done by Dialog_Run once a route is chosen.
    if (NextPlace < 0) {
        UiState = UI_ROUTE;
        InputUsed = 1;
        DialogOpen = 0;
        DialogAnswer = 0;
        return;
    }
    if (capture) TeamManeger::Member_Capture();
    UiState = UI_LEAVERESULT;
    DialogAnswer = 0;
    DialogOpen = 0;
}

// The question is drawn even while DialogOpen is 0, but its answer is acted on just when it is
// open. No closes it.
void LeaveQuestion(int kind, bool capture) {
    Dialog_YesNo(kind);
    if (!DialogOpen) return;
    if (DialogAnswer == 1)
        LeaveYes(capture);
    else if (DialogAnswer == -1)
        Dialog_Close();
}

// The order of the cases matters. Going from map 52 to place 59 asks the final battle question,
// whatever groups are about. A present SubGroup is asked without capturing; after that an ally
// nearby brings up the three-way choice, and the plain leave question captures members.
void LeavePlace() {
    if (g_NowMap == 52 && NextPlace == 59) {
        LeaveQuestion(DLG_FINALBATTLE, false);
    } else if (SubGroup >= 0) {
        LeaveQuestion(DLG_LEAVEPLACE, false);
    } else if (Place_FindAllyNear() >= 0) {
        // The three-way choice returns its row directly, so the yes/no state is kept cleared
        // meanwhile.
        DialogAnswer = 0;
        DialogOpen = 0;
        switch (Dialog_ReinforceChoice()) {
        case 0:
            UiState = UI_NEXTGROUP;
            InputUsed = 1;
            break;
        case 1:
            if (NextPlace >= 0) {
                TeamManeger::Member_Capture();
                UiState = UI_LEAVERESULT;
            } else {
                UiState = UI_ROUTE;
                InputUsed = 1;
            }
            break;
        case 2:
            UiState = UI_NONE;
            break;
        default:
            break;
        }
    } else {
        LeaveQuestion(DLG_LEAVEPLACE, true);
    }
}

// Runs each frame until all fate boxes are dismissed, and then takes one way out: swap in the
// reinforcement, restart the map with another player group while enemies remain, or change the
// map.
void LeaveResult() {
    if (Notice_FateQueue()) return;
    if (SubGroup >= 0) {
        UiState = UI_REINFORCESWAP;
        return;
    }
    const int g = FindPlayerGroupOnMap(g_NowMap);
    if (TeamManeger::Hito_CountEnemies() > 0 && OtherGroup >= 0 && g >= 0 && g != g_NowGroup &&
        g_pTeamManeger) {
        // The teams go back under the old group number, so g_NowGroup may change only after these
        // calls. The restart then runs for group g.
        g_pTeamManeger->Team_Back(g_NowGroup, MyTeam);
        g_pTeamManeger->Team_Back(OtherGroup, OtherTeam);
        g_pTeamManeger->Team_Back(ExtraGroup, ExtraTeam);
        TeamManeger::Hito_WriteBack(MyTeam);
        TeamManeger::Team_SaveMyGroupPos();
        g_NowGroup = g;
        GameStep = STEP_RESTARTMAP;
        UiState = UI_NONE;
        return;
    }
    TeamManeger::Team_ChangeMap();
    UiState = UI_NONE;
}

// A SubTeam already there leads straight to the swap, and code 99 goes back to the leave choice.
// Otherwise the list runs until a group is chosen, which then takes over this map.
void NextGroup() {
    if (SubTeam >= 0) {
        UiState = UI_REINFORCESWAP;
        return;
    }
    if (NavCode == 99) {
        UiState = UI_LEAVEPLACE;
        NavCode = -1;
        return;
    }
    const int g = GroupList_Choose(ExitSide);
    if (g < 0) return;
    if (g_pTeamManeger) g_pTeamManeger->Team_Back(g_NowGroup, MyTeam);
    TeamManeger::Hito_WriteBack(MyTeam);
    // Read before parameter 0 of the group is overwritten with the current map below; afterwards
    // the group's former place would be lost.
    NextPlace = GetGroupPara(g, 0);
    TeamManeger::Team_SaveMyGroupPos();
    // From here on the chosen group is the current one, so the old group's team and position must
    // have been saved by now.
    g_NowGroup = g;
    SetGroupPara(g, 0, g_NowMap);
    SetGroupPara(g, 2, ExitSide != 0 ? 1 : 2);
    for (int f = 3; f <= 5; ++f)
        SetGroupPara(g, f, 0);
    SetGroupPara(g, 12, ExitSide != 0 ? 0 : 2);
    TeamManeger::Team_RemakeMyTeam();
    GameStep = STEP_ENTRYBLACK;
    UiState = UI_NONE;
}

// PendingAction decides what a yes does: 15 and 13 recruit with another argument, 6 and 7 run a
// story event, the rest recruit with 0. Either answer closes the question and clears the action so
// it cannot run twice.
void Recruit() {
    Dialog_YesNo(DLG_RECRUIT);
    if (!DialogOpen || DialogAnswer == 0) return;
    if (DialogAnswer == 1) {
        switch (PendingAction) {
        case 15:
            TeamManeger::Member_Recruit(2);
            break;
        case 13:
            TeamManeger::Member_Recruit(1);
            break;
        case 6:
            StoryEvent_1864();
            break;
        case 7:
            StoryEvent_1866();
            break;
        default:
            TeamManeger::Member_Recruit(0);
            break;
        }
    }
    Dialog_Close();
    PendingAction = 0;
}

// The item is checked ahead of Dialog_YesNo, which without one returns before reading input; the
// question would then stay open with no way to answer it.
void UseItemQuestion() {
    Hito* h = TeamManeger::GetHito(Control_Hito);
    if (!h || !ItemName(h->ITEM)) {
        // Nothing to use: the question closes unanswered.
        Dialog_Close();
        PendingAction = 0;
        return;
    }
    Dialog_YesNo(DLG_USEITEM);
    if (DialogAnswer == 0) return;
    if (DialogAnswer == 1) h->UseItem();
    Dialog_Close();
    PendingAction = 0;
}

// ReloadChoice selects both the wording and the source: nonzero loads slot 0, zero the automatic
// save.
void Reload() {
    Dialog_YesNo(ReloadChoice != 0 ? DLG_LOADCAMPSAVE : DLG_RESTARTSCENE);
    if (DialogAnswer == 0) return;
    if (DialogAnswer == 1) {
        g_bGrbufValid = 0;
        if (ReloadChoice != 0) {
            // When slot 0 cannot be loaded, the automatic save is used instead.
            if (!ParaLoad_Slot(0)) ParaLoad_Auto();
        } else {
            ParaLoad_Auto();
        }
        GameStep = STEP_RELOAD;
    }
    Dialog_Close();
}

void Difficulty() {
    const int row = Dialog_DifficultyChoice();
    if (row < 0) return;
    // Rows 0 to 2 are stored as difficulty 1 to 3.
    g_Difficulty = row + 1;
    ItemBuffa_Set(1999);
    UiState = UI_BATTLESTYLE;
    // The battle style choice follows on the next frame and should open on its first row, not on
    // the row picked here.
    DialogCursor = 0;
}

// Finishes within one frame. Position and team are written back first, because Team_SwapMyTeam
// then replaces the current team.
void ReinforceSwap() {
    TeamManeger::Team_SaveMyGroupPos();
    if (g_pTeamManeger) g_pTeamManeger->Team_Back(g_NowGroup, MyTeam);
    TeamManeger::Hito_WriteBack(MyTeam);
    TeamManeger::Team_SwapMyTeam(0);
    // LeaveResult and NextGroup take a number of 0 or more here as a waiting reinforcement, so
    // both are cleared or the swap would be started again.
    SubTeam = -1;
    SubGroup = -1;
    SetLayout(true);
    UiState = UI_NONE;
}

void BattleStyle() {
    const int row = Dialog_BattleStyleChoice();
    if (row < 0) return;
    TwoTeamMode = row == 0 ? 0 : 1;
    Dialog_Open(UI_MOUSEUSE, 1);
    InputUsed = 1;
}

// The yes/no panel comes first, then an explanation below it. The box is as wide as the first
// line; kDx indents the later lines step by step.
void MouseUseQuestion() {
    Dialog_YesNo(DLG_MOUSEUSE);
    static const char* const kLines[3] = {"YES を選ぶと、マップの周りに黒い領域を表示し、",
                                          "マウス操作でのマップアウトをし易くします。",
                                          "この設定はゲーム中に変えられます。"};
    int w[3], h[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = TextW(kLines[i], 20);
        h[i] = g_JpTextH;
    }
    const int x = DialogCenterX - w[0] / 2;
    BlueBox_Paint(x, DialogCenterY + 136, w[0] + 4, h[0] + h[1] + h[2] + 48);
    SetDrawColor(230, 230, 100, 255);
    static const int kDx[3] = {4, 24, 48};
    for (int i = 0; i < 3; ++i)
        DrawCanvasText(kLines[i], x + kDx[i], DialogCenterY + 156 + 28 * i, 0, 20);
    if (DialogAnswer == 0) return;
    // No arrives as -1 and is stored as 0.
    MouseUse = DialogAnswer == 1 ? 1 : 0;
    MouseHold = 0;
    Dialog_Close();
}

// Shows the prompt each frame and handles code 99, which puts the item into the group's bag.
// Without a valid item, code 99 just ends the state.
void ItemHolder() {
    const char* name = ItemName(ItemNoticeItem);
    if (name) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "%s　を、誰が持ちますか？　左クリックで指定します。右のアイコンクリックでアイテム袋にし"
                      "まいます。",
                      name);
        SetDrawColor(250, 250, 250, 255);
        DrawCanvasTextCentred(text, DialogCenterX, 16, 0, 20);
    }
    if (NavCode != 99) return;
    if (name) {
        if (ItemStock_Room(g_NowGroup, ItemNoticeItem) < 1) {
            // The bag is full: the item keeps waiting for a holder and the player is told.
            NoticeCode = NOTICE_BAGFULL;
            NoticeCode2 = -1;
            NoticeTimer = 16;
            NavCode = -1;
            PlaySe_Cancel();
            return;
        }
        // The room was tested above, so the item is added before the state ends; the notice with
        // verb 6 is then painted by Dialog_Run while ItemNoticeTimer is not 0.
        ItemStock_Add(g_NowGroup, ItemNoticeItem, 1, true);
        ItemStock_Sort(g_NowGroup);
        ItemNoticeVerb = 6;
        ItemNoticeTimer = 5;
    }
    UiState = UI_NONE;
    NavCode = -1;
    PlaySe_Cancel();
}

// Yes posts a close event to the window instead of ending the program here, so this frame still
// runs to its end and the question is closed either way.
void Quit() {
    Dialog_YesNo(DLG_QUIT);
    if (DialogAnswer == 0) return;
    if (DialogAnswer == 1) {
        WinEvent close;
        close.msg = WinMsg::Close;
        PlatformPostEvent(close);
    }
    Dialog_Close();
}

} // namespace

// Called per frame. Titles, talk and notices are painted first, independent of the state; then the
// handler of the current UiState runs. A handler that changes UiState hands over on the next call,
// so two questions do not run in one frame.
void Dialog_Run() {
    // The place title stays for the first 48 paints. A decide sets the count to 60, past the
    // limit, and so ends the title early; the input is not marked used.
    if (!EventMode && g_PaintCount < 48) {
        if (g_NowMap < 60) PlaceTitle_Paint(g_NowMap);
        if (InputDecide) g_PaintCount = 60;
    }
    if (g_bEventPlaceTitle) PlaceTitle_Paint(g_NowMap);
    if (TalkWindowIndex != 0) TalkWindow_Paint(TalkWindowIndex);
    if (TalkTimer != 0) EventText();
    OneLineNotice();
    if (ItemNoticeTimer != 0 && ItemNoticeItem > 0) Notice_Item(ItemNoticeItem, ItemNoticeVerb);
    if (PointNoticeTimer != 0 && PointGain > 0) Notice_Point(PointGain);
    switch (UiState) {
    case UI_PAUSE:
        PauseSign();
        break;
    case UI_LEAVEPLACE:
        LeavePlace();
        break;
    case UI_LEAVERESULT:
        LeaveResult();
        break;
    case UI_ROUTE:
        Dialog_Route();
        // Dialog_Route leaves the state alone when an exit is chosen but sets UI_NONE when it is
        // dropped. Testing the state again keeps a dropped question from capturing members and
        // leaving.
        if (UiState == UI_ROUTE && NextPlace >= 0) {
            TeamManeger::Member_Capture();
            UiState = UI_LEAVERESULT;
        }
        break;
    case UI_RECRUIT:
        Recruit();
        break;
    case UI_CLASSCHANGE:
        ClassChange_Run();
        break;
    case UI_NEXTGROUP:
        NextGroup();
        break;
    case UI_REINFORCECALL:
        Reinforcement_Call();
        break;
    case UI_USEITEM:
        UseItemQuestion();
        break;
    case UI_RELOAD:
        Reload();
        break;
    case UI_DIFFICULTY:
        Difficulty();
        break;
    case UI_REINFORCESWAP:
        ReinforceSwap();
        break;
    case UI_BATTLESTYLE:
        BattleStyle();
        break;
    case UI_MOUSEUSE:
        MouseUseQuestion();
        break;
    case UI_ITEMHOLDER:
        ItemHolder();
        break;
    case UI_QUIT:
        Quit();
        break;
    default:
        break;
    }
}
