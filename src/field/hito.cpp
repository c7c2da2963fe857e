// The unit record: its set-up for a map and its character flags.
#include "field/hito.h"

#include "field/map_route.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/gfx.h"
#include "platform/log.h"

#include <algorithm>

// Copying is deleted in the class, so a hold on a shared picture is given up by the unit that took
// it and not by a duplicate.
Hito::~Hito() {
    ReleaseOwnTexture();
}

// Reloads all six words from the table for the current CHN, so CHN must be set first. Bits added
// at run time are lost, such as the 0x80 that Initialize may put into iHmFlag6.
void Hito::ApplyCharaFlags() {
    iHmFlag2 = uint32_t(GetHMBUF(CHN, 2));
    iHmFlag3 = uint32_t(GetHMBUF(CHN, 3));
    iHmFlag4 = uint32_t(GetHMBUF(CHN, 4));
    iHmFlag5 = uint32_t(GetHMBUF(CHN, 5));
    iHmFlag6 = uint32_t(GetHMBUF(CHN, 6));
    iHmFlag7 = uint32_t(GetHMBUF(CHN, 7));
    const bool hero = CHN == 0 || CHN == 68 || CHN == 72 || CHN == 74 || (CHN >= 79 && CHN <= 83);
    if (!hero) return;
    if (CHN == 72)
        iHmFlag2 += 0x3000; // an addition: the byte's own bits stay below it
    else
        iHmFlag2 |= 0x1000;
    if (CHN == 74) iHmFlag2 |= 0x4000;
    if (CHN >= 79 && CHN <= 83) iHmFlag2 |= 0x8000;
}

namespace {

// Random draws before the placement gives up on luck and searches outward.
constexpr int kPlaceRetries = 300;

// Leaves out the top row of the body: size 2 at (10, 20) tests two cells of row 21 only.
bool BodyBlocked(int x, int y, int size) {
    return IsAreaBlocked(x, y + 1, size, size - 1);
}

// Nearest cell around (x, y), ring by ring, whose body area is free and inside the map; false when none.
bool SpiralFreeCell(int* px, int* py, int size) {
    // The start is copied because the results go out through the same pointers. They are written
    // on success only, so after a failure the caller still has its own cell.
    const int x = *px, y = *py;
    // The upper limits are the last cells where the whole body fits: MapLeft 0, 100 cells wide and
    // size 2 give 98.
    const int loX = MapLeft, hiX = MapLeft + MapTilesW - size;
    const int loY = MapTop, hiY = MapTop + MapTilesH - size;
    auto ok = [&](int cx, int cy) {
        // The bounds come first, so the blocked test is not asked about cells outside them.
        return cx >= loX && cx <= hiX && cy >= loY && cy <= hiY && !BodyBlocked(cx, cy, size);
    };
    const int rings = std::max(MapTilesW, MapTilesH);
    for (int r = 1; r <= rings; ++r) {
        for (int k = -r; k < r; ++k) {
            const int cells[4][2] = {{x + r, y + k}, {x + k, y + r}, {x - r, y + k}, {x + k, y - r}};
            for (const auto& c : cells)
                if (ok(c[0], c[1])) {
                    *px = c[0];
                    *py = c[1];
                    return true;
                }
        }
    }
    return false;
}

} // namespace

// Fills the record in a dependent order: CHN and its flags, picture, size, placement, stats, then
// the life and side rules that adjust them. Existing values are overwritten, and the result is 1
// even when no free cell was found.
int Hito::Initialize(int serial, int chn, int team, int hNum, int member, int leader, int placement, int x0,
                     int y0, int x1, int y1, int sideType, int retreatDir, int group, int facing,
                     int orderMode, int talkId, int talkKind, int recruitFlag, int /*spare*/) {
    iSpeed = 4;
    iStepFrames = 4;
    iWalkPhase = 0;
    iMoveResult = 0;
    iState = 0;
    iAct = 0;
    iMove = 0x80;
    iMode = orderMode == 1 ? 0x04u : orderMode == -1 ? 0x10u : 0u;

    h_num = hNum;
    iTeam = team;
    iGroup = group;
    // The leader is passed as -1 and so gets number 0.
    iMemberNo = member + 1;
    TOOSI_NUM = serial;
    iLeader = leader;
    CHN = chn;

    ApplyCharaFlags();
    CHN_D = 0;
    wTexReady = 0;
    // Bit 0x80 selects a picture of the unit's own instead of a shared stock slot. When the stock
    // yields no slot, the bit is set here too, so the flag agrees with the picture in use.
    if (iHmFlag6 & 0x80) {
        CharaLoadone();
    } else if (Char_stock() < 0) {
        iHmFlag6 |= 0x80;
        CharaLoadone();
    }
    dwColor = 0xFFFFFFFF;

    if (CHN == 93) {
        iSize = HITO_SIZE_93;
        iViewMargin = 48;
    } else {
        iSize = HITO_SIZE_NORMAL;
        iViewMargin = 32;
    }
    // This byte overrides the sizes set just above. iSize has to be final before the placement,
    // the bounds and the life scaling below read it.
    if (GetHMBUF(CHN, 1) == 'y') {
        OutputDebugString("charadata.HMBUF[CHN, 1] == 0x79 \n");
        iViewMargin = 112;
        iSize = HITO_SIZE_LARGE;
    } else if (GetHMBUF(CHN, 1) == 'f') {
        OutputDebugString("charadata.HMBUF[CHN, 1] == 0x66 \n");
        iViewMargin = 96;
        iSize = HITO_SIZE_LARGE;
    }

    DIR = facing;
    iPrefDir = 0;
    iRetreatDir = recruitFlag != 0 ? recruitFlag : retreatDir;
    iMarkTime = 0;
    iStatus = 0;
    iStatusTime = 0;
    iBuff = 0;
    iBuffVal = 0;
    iBuffTime = 0;
    iBlink = 0;
    fAlphaMin = fAlpha = 0.5f;
    bAlphaUp = 1;

    int cx = x0, cy = y0;
    // A placement of zero or more takes (x0, y0) as given, with no test for blocked ground.
    if (placement < 0) {
        iMode |= 0x10;
        // One negative start coordinate is enough to draw from the whole map instead of the given
        // rectangle.
        const bool whole = x0 < 0 || y0 < 0;
        auto draw = [&] {
            if (whole) {
                cx = MapLeft + RandN(MapTilesW - iSize);
                cy = MapTop + RandN(MapTilesH - iSize);
            } else {
                cx = x0 + RandN(x1 - x0);
                cy = y0 + RandN(y1 - y0);
            }
        };
        draw();
        // Units with flag 0x10 keep their first draw even on blocked ground.
        if (!(iHmFlag2 & 0x10)) {
            int tries = 0;
            // Allows 299 redraws after the first draw. The last one is not tested by the loop,
            // hence the repeated test before the outward search.
            while (BodyBlocked(cx, cy, iSize) && ++tries < kPlaceRetries)
                draw();
            if (BodyBlocked(cx, cy, iSize) && !SpiralFreeCell(&cx, &cy, iSize))
                DebugPrintf("--- Initialize no free cell for unit %d, kept (%d, %d) \n", serial, cx, cy);
        }
    }
    f_X = float(cx);
    f_Y = float(cy);
    fRestX = f_X;
    fRestY = f_Y;

    // Stats: a template's row, or the soldier's record (a missing record reads as zeros).
    const bool fromTemplate = h_num > 998;
    auto para = [&](int i) {
        return fromTemplate ? GetCharaPara(CHN, i) : std::max(0, GetSoldierPara(h_num, i));
    };
    AT = para(14);
    DF = para(15);
    AR = para(12);
    DR = para(13);
    YD = para(16);
    MD = para(17);
    iEvade = para(4);
    HR = para(11);
    // The stored life is in eighths: 25 gives 200 HP.
    HP = para(10) * 8;
    iTemper = para(1);
    iMoveStat = para(2);
    if (iMoveStat == 0) iMoveStat = 256;
    LV = para(9);
    if (fromTemplate) {
        iFatigue = 0;
        ITEM = 0;
        iExp = 0;
        iSkill = 0;
        iKills = 0;
        iKills2 = 0;
    } else {
        // The record holds fatigue in tens: 45 becomes 450, and anything from 100 up is held at
        // 1000.
        iFatigue = std::min(para(SOLDIER_FATIGUE) * 10, 1000);
        // Values above 512 are scaled down, so 2560 becomes 256. For side type 0 the character's
        // own stat is then the least the soldier can have.
        if (iMoveStat > 512) iMoveStat /= 10;
        if (sideType == 0) {
            int own = GetCharaPara(CHN, 2);
            if (own == 0) own = 256;
            iMoveStat = std::max(iMoveStat, own);
        }
        ITEM = para(SOLDIER_ITEM);
        if (ITEM > ITEM_MAX) ITEM = 0; // held items are 1..98
        iExp = para(18);
        iSkill = para(20);
        iKills = std::max(0, GetSoldierPara16(h_num, 22));
        iKills2 = std::max(0, GetSoldierPara16(h_num, 24));
    }
    iHpRegen = 0;
    iFatigueRegen = 0;
    iStimTime = 0;

    if (CHN == 93) {
        if (iGroup == 23) HP += 240;
        if (TwoTeamMode) {
            AT = std::min(AT + 20, 99);
            DF = std::min(DF + 30, 99);
            AR = std::min(AR + 20, 99);
            DR = std::min(DR + 20, 99);
        }
    }

    // Taken after the bonus for group 23, so that bonus counts towards the maximum. The large size
    // scales HP further down and has to set the maximum again.
    iMaxHP = HP;
    iForcedSteps = 0;
    iLevelUpTime = 0;
    iPotionTime = 0;
    iSkillUses = 0;
    iCoolDown = 0;
    iSideSteps = 0;
    iTurnSteps = 0;
    iClockSeen = 0;
    iClockSeen2 = 0;
    iDeathTime = 0;
    iStrike = 0;
    iRand = RandN(512);
    iStuck = 0;
    iPendDir = -1;
    iWantDir = -1;
    iRoutePatience = 0;
    // Previous, goal, target and clicked cells all start on the unit's own cell, so no old
    // destination survives from an earlier use of the slot.
    fPrevX = fPrev2X = fGoalX = XMOKU = fClickX = f_X;
    fPrevY = fPrev2Y = fGoalY = YMOKU = fClickY = f_Y;
    bRoute = 0;
    iIDOCOUNT = 0;
    iIDOROUTEMAX = 0;
    iRouteTime = 0;

    iCellW = 64;
    iCellH = 64;
    if (iSize == HITO_SIZE_LARGE) {
        iCellW = 112;
        iCellH = 144;
        // A large unit with 200 HP gets 4000, or 6000 as character 91.
        HP *= CHN == 91 ? 30 : 20;
        iMaxHP = HP;
        if (g_Difficulty > 2)
            AT += 10;
        else if (g_Difficulty == 2)
            AT += 5;
    }

    iSide = SIDE_PLAYER;
    iFoeSide = SIDE_ENEMY;
    if (sideType == 2) {
        iSide = SIDE_ALLY;
        iFoeSide = SIDE_ENEMY;
    } else if (sideType == 1) {
        iSide = SIDE_ENEMY;
        iFoeSide = SIDE_PLAYER;
    }
    // Comes after the sideType cases because group -2 makes a unit neutral whatever side was
    // passed in.
    if (iGroup == -2) {
        iSide = SIDE_NEUTRAL;
        iFoeSide = SIDE_ENEMY;
    }

    iRangeNear = 16;
    iRangeMid = 32;
    iSight = 50;
    // Hostile units without a group that carry flag 0x08 work with half of each range.
    if (sideType == 1 && iGroup == -1 && (iHmFlag5 & 0x08)) {
        iRangeNear = 8;
        iRangeMid = 16;
        iSight = 25;
    }

    iTarget = -1;
    iAttacker = -1;
    iTargetDist = -1;
    iMeleePrev = 0;
    iMelee = 0;
    iTalkId = talkId;
    iTalkKind = talkKind;
    iExpTick = 0;
    iShout = 0;
    iShoutTime = 0;
    iTalkWait = 0;
    iTalkSaved = 0;

    iMinX = MapLeft;
    iMinY = MapTop;
    // The last column where the body still fits: MapLeft 0, 100 cells wide and size 6 give 94.
    iMaxX = MapLeft + MapTilesW - iSize;
    iMaxY = MapTop + MapTilesH - iSize;
    iSpeed = 4;
    iStepFrames = 4;
    iScrX = iScrY = 0;
    iDispX = iDispY = 0;
    iSubX = iSubY = 0;
    iStepDX = iStepDY = 0;
    iSubStep = 0;
    iLookCell = 0;
    iScriptDir = 0;
    iHitDir = 0;
    iPoseTime = 0;
    iLethalTime = 0;
    iFrame = 0;
    iKillerClass = 0;

    // Needs the final iSide: strays of group -2 are neutral by now and do not get the bit. Or-ing
    // keeps the 0x80 set at the top.
    if (iGroup < 0 && iSide == SIDE_ENEMY && (iHmFlag6 & 0x20)) iMove |= 0x10;
    if (ITEM == 60) iMove |= 0x4000;
    return 1;
}
