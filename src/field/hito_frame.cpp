// Sprite frame choice of a unit, once per tick after its step.
#include "field/hito.h"

#include "game/input_latches.h"
#include "field/team_maneger.h"
#include "game/tick_state.h"

namespace {

// Sheet column of each facing (0 up, 1 left, 2 down, 3 right): columns are down, up, left, right.
constexpr int kFacingColumn[4] = {1, 2, 0, 3};
// Running backwards shows the opposite facing with the phases reversed.
constexpr int kBackwardsBase[4] = {15, 18, 16, 17};
// A frame number is row * 5 + column, so the sheet has 8 rows. Columns 0 to 3 are facings; column
// 4 holds the hurt, dying and pose cells.
constexpr int kSheetCols = 5;
constexpr int kSheetFrames = 40;

} // namespace

int Hito::HurtFrameBase(int facing) const {
    const bool plain = !(iHmFlag2 & 0x04) && !(iHmFlag2 & 0x02);
    const bool vertical = (iHmFlag2 & 0x04) && (facing == 0 || facing == 2);
    return plain || vertical ? 14 : 4;
}

void Hito::SelectFrame() {
    // Bits 2 and 3 of iScriptDir give the facing, while RepeatSteps walks by bits 0 and 1: the
    // value 9 faces down and walks left.
    const int f = (iMove & 0x100) ? (iScriptDir >> 2) & 3 : DIR;

    int p;
    // iStrike 8 gives phase 0, 5 gives 1 and 1 gives 3.
    if (iAct & 0x04)
        p = iStrike != 0 ? (8 - iStrike) / 2 : g_AnimClock2;
    else if (f == 4 || (iHmFlag2 & 0x01) || (TOOSI_NUM == Control_Hito && TOOSI_NUM == ClickUnit))
        p = g_AnimClock3;
    else
        p = iWalkPhase;
    p &= 3;

    int frame;
    // Facing 4 turns on the spot, the phase picking the column. Running backwards upward at phase
    // 1 gives 15 - 5 = 10, the down column of row 2.
    if (f == 4)
        frame = kFacingColumn[p];
    else if (f < 0 || f > 4)
        frame = p * kSheetCols; // no facing: the down column
    else if (iAct & 0x4000)
        frame = kBackwardsBase[f] - kSheetCols * p;
    else
        frame = p * kSheetCols + kFacingColumn[f];

    if (iStrike != 0) frame += 20;
    // From here on a later match overwrites an earlier one, so the order of these tests is their
    // priority.
    if ((CHN == 74 && iCoolDown > 0) || (iAct & 0x08)) {
        frame = (g_AnimClock3 & 1) ? 9 : 4;
        if (iHmFlag6 & 0x20) frame += 20;
    }
    if (iState & HITO_HITFLASH) frame = HurtFrameBase(f) + ((iState & 0x20) ? 5 : 0);
    if (iStatus == 1) frame = HurtFrameBase(f) + ((g_AnimClock2 & 2) ? 0 : 5);
    if (iState & HITO_DYING) {
        // As iDeathTime falls the frame goes 24, 29, 34, 39, or 4, 9, 14, 19 when iBuff is 1.
        const int d = iDeathTime >= 13 ? 0 : iDeathTime >= 9 ? 1 : iDeathTime >= 5 ? 2 : 3;
        frame = 5 * d + (iBuff == 1 ? 4 : 24);
    }
    // Counts down here, so a second call in one tick would shorten the pose. A row lasts 16 ticks.
    if (iPoseTime > 0) {
        --iPoseTime;
        frame = ((iPoseTime >> 4) & 3) * kSheetCols + 4;
    }
    if ((iMove & 0x800) && iLookCell >= 0 && iLookCell < kSheetFrames) frame = iLookCell;
    if (iMove & 0x8000) {
        // Toggles the lowest bit of the row and keeps the column: frame 12 alternates with 17.
        const int row = (g_AnimClock3 & 1) ? ((frame / kSheetCols) | 1) : ((frame / kSheetCols) & ~1);
        frame = row * kSheetCols + frame % kSheetCols;
    }
    iFrame = frame;
}

void Hito::SelectFrameLarge() {
    // Large units use frames 0 to 8 with no facing; again the last match wins.
    int frame = g_AnimClock3 & 3;
    if (iStrike != 0) frame = 4 + (g_AnimClock2 & 1);
    if (iAct & 0x08) frame = 6 + (g_AnimClock3 & 1);
    if (iState & HITO_HITFLASH) frame = (iState & 0x20) ? 7 : 6;
    if (iState & HITO_DYING) frame = iDeathTime >= 13 ? 6 : iDeathTime >= 9 ? 7 : 8;
    iFrame = frame;
}
