// The class change sequence: each member of the commanded team who may change class is announced, asked
// and changed, one member slot per frame.
#include "ui/member_command.h"

#include <algorithm>

#include "game/input_latches.h"
#include "field/team_maneger.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "game/tick_state.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"

// Rows 0 and 1 are empty; TextOfKind picks 2 to 8. Each line continues the soldier's name that the
// box draws above it.
const char* const ClassChangeText[CLASSCHANGE_TEXT_ROWS] = {
    "",
    "",
    "は、ソルジャーになれます",
    "は、ファイターになれます",
    "は、ランス（槍兵）になれます",
    "は、ナイトになれます",
    "は、アーマーシューターになれます",
    "は、ボウファイターになれます",
    "は、シューターになれます",
};

int ClassChangeUnit = -1;
int ClassChangeKind = 0;
int ClassChangeDelay = 0;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kSlotAllchara = 21;

// Row of ClassChangeText for a kind: kind 7 gives row 6. A kind without its own case gets row 2.
int TextOfKind(int k) {
    switch (k) {
    case 4:
        return 5;
    case 6:
        return 7;
    case 7:
        return 6;
    case 8:
        return 3;
    case 12:
        return 4;
    case 17:
        return 8;
    default:
        return 2;
    }
}

// The bonuses of the new class, each stat capped at 99 once it got one; ten levels spent.
void ApplyChange(Hito& u, int k) {
    // Entry c - 1 belongs to bonus column c, so this order must match ClassChange_Bonus. AT 95
    // with a bonus of 8 becomes 99; a bonus of 0 leaves the stat alone.
    int* const stats[7] = {&u.AT, &u.AR, &u.DF, &u.DR, &u.YD, &u.MD, &u.HR};
    for (int c = 1; c <= 7; ++c) {
        const int b = ClassChange_Bonus(k, c);
        if (b > 0) *stats[c - 1] = std::min(99, *stats[c - 1] + b);
    }
    u.LV = std::max(0, u.LV - CLASSCHANGE_LEVEL);
    u.TakeChara(k);
}

// Looks at one slot per call. ClassChangeB moves on before the result is used, so once a member
// has been asked the search goes on with the next slot. When the slots run out it returns to 0 and
// the UI state is released.
void Search() {
    const int u = TeamManeger::Member_FindClassChange(ClassChangeB);
    ClassChangeUnit = u;
    ++ClassChangeB;
    const int k = u >= 0 ? TeamManeger::Hito_ClassChangeKind(u) : -1;
    if (k >= 0) {
        ClassChangeKind = k;
        ClassChangeDelay = 10;
        ClassChangeA = 1;
    } else if (ClassChangeB >= TEAM_MEMBER_MAX) {
        ClassChangeB = 0;
        UiState = UI_NONE;
    }
}

// The box is drawn during the delay of 10 calls too, but a decide is not taken until the delay has
// run out.
void Announce() {
    ClassChange_Box(ClassChangeUnit, ClassChangeKind);
    if (ClassChangeDelay > 0) {
        --ClassChangeDelay;
        return;
    }
    if (!InputDecide || InputUsed) return;
    ClassChangeA = 2;
    // Cursor 1 opens the question on No. Marking the input used keeps the press that ended the
    // announcement from answering it.
    DialogOpen = 1;
    DialogCursor = 1;
    InputUsed = 1;
}

void Ask() {
    Dialog_YesNo(DLG_CLASSCHANGE);
    if (!DialogOpen || DialogAnswer == 0) return;
    if (DialogAnswer > 0) {
        // The map stands still meanwhile; a unit gone all the same is not changed.
        Hito* u = TeamManeger::GetHito(ClassChangeUnit);
        if (u) ApplyChange(*u, ClassChangeKind);
    }
    // After yes or no, step 0 resumes the search at the following slot; the cleared answer cannot
    // be taken for the next member's.
    ClassChangeA = 0;
    DialogAnswer = 0;
    DialogOpen = 0;
}

} // namespace

void ClassChange_Run() {
    switch (ClassChangeA) {
    case 1:
        Announce();
        break;
    case 2:
        Ask();
        break;
    default:
        if (ClassChangeB < 0) ClassChangeB = 0;
        Search();
        break;
    }
}

void ClassChange_Box(int unit, int kind) {
    const Hito* u = TeamManeger::GetHito(unit);
    if (!u) return;
    const int cx = DialogCenterX, cy = DialogCenterY;
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(cx - 164, cy - 112, 328, 64);
    DrawUiTextureCorners(UI_SLOT_ATLAS, cx - 164, cy - 112, cx + 164, cy - 48, 128, 112, 192, 128, kWhite,
                         true);
    DrawFrameRect(float(cx - 164), float(cy - 112), 328, 64, 0xFFF0F0F0);
    const int c = KindToCharaCell(kind);
    if (c >= 0) {
        // Cells run down the sheet, four to a column: cell 6 is column 1, row 2, so tx is 64 and
        // ty is 512.
        const int tx = (c / 4) * 64, ty = (c % 4) * 256;
        DrawUiTextureCorners(kSlotAllchara, cx - 172, cy - 118, cx - 100, cy - 40, tx, ty, tx + 64, ty + 64,
                             kWhite, true);
    }
    DrawSoldierName(u->h_num, 0, cx - 100, cy - 106, 8, false, 20);
    DrawSuujiGlyph(21, 1, float(cx - 20), float(cy - 106), 1.25f, 0);
    DrawSuujiGlyph(31, 1, float(cx - 12), float(cy - 106), 1.25f, 0);
    DrawSuujiNumber(u->LV, 1, float(cx + 16), float(cy - 106), 1.1f, 0);
    SetDrawColor(250, 250, 250, 255);
    DrawCanvasText(ClassChangeText[TextOfKind(kind)], cx - 100, cy - 76, 0, 20);
    const int a = g_AnimClock3 & 3;
    DrawUiAtlasCorners(cx + 168, cy - 64, cx + 184, cy - 48, 128 + 16 * a, 144, 144 + 16 * a, 160, kWhite,
                       true);
}
