// Script setters on units and teams, stray units by event number, look codes, random cells and units,
// the binding mark's spread, and the talk lists of a map.
#include "field/map_route.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"

#include <utility>
#include "game/world_residents.h"

// Both buffers hold borrowed pointers: the talk list functions copy addresses and not text, so the
// strings must outlive them.
const char* TalkBuf_Common[TALK_BUF_LINES] = {};
const char* TalkBuf_Map[TALK_BUF_LINES] = {};

void TalkBuf_ResetState() {
    for (int i = 0; i < TALK_BUF_LINES; ++i)
        TalkBuf_Common[i] = TalkBuf_Map[i] = nullptr;
}

int LookCode_ToCell(int b) {
    // Codes 0 to 31 run down eight rows of a five-wide table before going to the next column: 10
    // gives 2 * 5 + 1 = 11. Codes 32 to 35 fill the last column of the first four rows: 33 gives
    // 9.
    if (b >= 0 && b <= 31) return (b % 8) * 5 + b / 8;
    if (b >= 32 && b <= 35) return (b - 32) * 5 + 4;
    return 0;
}

// Unit setters.

void TeamManeger::Hito_SetX(int i, int x) {
    // The two previous positions and the rest position are set too, so no trace of the old x is
    // left in them. Hito_Warp, by contrast, keeps the old place as history.
    if (Hito* h = GetHito(i)) h->f_X = h->fPrevX = h->fPrev2X = h->fRestX = float(x);
}

void TeamManeger::Hito_SetY(int i, int y) {
    if (Hito* h = GetHito(i)) h->f_Y = h->fPrevY = h->fPrev2Y = h->fRestY = float(y);
}

void TeamManeger::Hito_SetFacing(int i, int b) {
    Hito* h = GetHito(i);
    if (!h) return;
    if (b < 0) {
        h->iMove &= ~0x100u;
        return;
    }
    // iScriptDir packs two directions: bits 0 and 1 belong to Hito_SetMoveDir and bits 2 and 3 to
    // the facing. b = 3 writes 0x0C and leaves the move direction alone.
    h->iScriptDir = (h->iScriptDir & ~0x0C) | ((b & 3) << 2);
    h->iMove |= 0x100;
}

void TeamManeger::Hito_SetForcedMove(int i) {
    if (Hito* h = GetHito(i)) h->iMove |= 0x200;
}

void TeamManeger::Hito_SetForcedSteps(int i, int b) {
    if (Hito* h = GetHito(i)) {
        h->iForcedSteps = b;
        h->iMove &= ~0x400u;
    }
}

void TeamManeger::Hito_SetMoveDir(int i, int b) {
    if (Hito* h = GetHito(i)) h->iScriptDir = (h->iScriptDir & ~0x03) | (b & 3);
}

void TeamManeger::Hito_SetSpeed(int i, int b) {
    if (Hito* h = GetHito(i)) h->iMoveStat = b;
}

void TeamManeger::Hito_SetForcedTurn(int i, int b) {
    Hito* h = GetHito(i);
    if (!h) return;
    // Multiplying by 5 puts the same direction into both pairs of bits: b = 2 gives 10, binary
    // 1010, so move and facing are both 2. Other values keep the stored directions and just raise
    // the flag.
    if (b >= 0 && b <= 2) h->iScriptDir = (h->iScriptDir & ~0x0F) | (b * 5);
    h->iMove |= 0x400;
}

static void SetLook(Hito* h, int b) {
    if (b >= 0 && b <= 35) {
        h->iLookCell = LookCode_ToCell(b);
        h->iMove |= 0x800;
    } else {
        h->iLookCell = h->CHN;
        h->iMove &= ~0x800u;
    }
}

void TeamManeger::Hito_SetLook(int i, int b) {
    if (Hito* h = GetHito(i)) SetLook(h, b);
}

void TeamManeger::Hito_SetScriptFlag(int i, int b) {
    Hito* h = GetHito(i);
    if (!h) return;
    if (b >= 0)
        h->iMove |= 0x8000;
    else
        h->iMove &= ~0x8000u;
}

void TeamManeger::Hito_SetAttrFlags(int i, int b) {
    Hito* h = GetHitoSlot(i);
    if (!h) return;
    // A negative b clears bits: b - 1 is the complement of -b, so b = -4 gives the mask ~4. Zero
    // changes nothing.
    if (b >= 0)
        h->iHmFlag2 |= uint32_t(b);
    else
        h->iHmFlag2 &= uint32_t(b - 1);
}

// Team setters.

void TeamManeger::Team_SetLook(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHitoSlot(i); h->iTeam == t) SetLook(h, b);
}

void TeamManeger::Team_SetLookPose(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = GetHitoSlot(i);
        if (h->iTeam != t) continue;
        if (b < 0) {
            h->iLookCell = h->CHN;
            h->iMove &= ~0x400u;
            h->iMode &= ~0x04u;
        } else {
            h->iLookCell = LookCode_ToCell(b);
            h->iMove |= 0x400;
            h->iForcedSteps = 0;
        }
    }
}

void TeamManeger::ControlTeam_Release() {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == Control_Team) h->iMove &= ~0xA0u;
}

void TeamManeger::Team_SetAiFlags(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t) h->iHmFlag5 |= uint32_t(b);
}

void TeamManeger::Team_SetAiFlagsMembers(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t && h->iMemberNo != 0) h->iHmFlag5 |= uint32_t(b);
}

static void SetOrClearAct(Hito* h, int b) {
    if (b >= 0)
        h->iAct |= uint32_t(b);
    else
        h->iAct &= uint32_t(b - 1);
}

void TeamManeger::Team_LeaderFlagSet(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHitoSlot(i); h->iTeam == t && h->iMemberNo == 0) SetOrClearAct(h, b);
}

void TeamManeger::Team_FlagSet116(int t, int b) {
    for (int i = 0; i < HITO_MAX; ++i)
        if (Hito* h = GetHitoSlot(i); h->iTeam == t) SetOrClearAct(h, b);
}

// Stray units by event number.

int TeamManeger::Zako_sarch(int k) {
    for (int i = 0; i < HitoNum && i < HITO_MAX; ++i) {
        const Hito* h = GetHitoSlot(i);
        // In group -2 iMemberNo serves as the event number. The lowest slot wins if a number
        // occurs twice.
        if (h->iMemberNo == k && h->iGroup == -2) return i;
    }
    return -1;
}

int TeamManeger::Zako_Active(int k) {
    const int i = Zako_sarch(k);
    if (i >= 0) GetHitoSlot(i)->iMove &= ~0x20u;
    return i;
}

int TeamManeger::Zako_Passive(int k) {
    const int i = Zako_sarch(k);
    if (i >= 0) GetHitoSlot(i)->iMove |= 0x20;
    return i;
}

int TeamManeger::Zako_ClearMove(int k) {
    const int i = Zako_sarch(k);
    // 0x780 covers the warp bit 0x80, facing 0x100, forced move 0x200 and forced turn 0x400; the
    // look bit 0x800 stays.
    if (i >= 0) GetHitoSlot(i)->iMove &= ~0x780u;
    return i;
}

int TeamManeger::Zako_Delete(int k) {
    const int i = Zako_sarch(k);
    if (i >= 0) GetHitoSlot(i)->iState |= HITO_FREE;
    return i;
}

static void ZakoReset(int side, bool fearless) {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        if (h->iGroup != -2) continue;
        h->iMode = 0;
        h->iRangeNear = 16;
        h->iRangeMid = 32;
        h->iSight = 50;
        h->iSide = side;
        if (fearless) h->iAct |= 0x80;
    }
}

void TeamManeger::Zako_Reset(int side) {
    ZakoReset(side, false);
}

void TeamManeger::Zako_ResetFearless(int side) {
    ZakoReset(side, true);
}

// Unit utilities.

void TeamManeger::Hito_Warp(int i, int x, int y) {
    Hito* h = GetHito(i);
    if (!h) return;
    // The history moves back one step first; writing the new position earlier would lose the place
    // the unit came from.
    h->fPrev2X = h->fPrevX;
    h->fPrev2Y = h->fPrevY;
    h->fPrevX = h->f_X;
    h->fPrevY = h->f_Y;
    h->f_X = h->XMOKU = h->fRestX = float(x);
    h->f_Y = h->YMOKU = h->fRestY = float(y);
    h->iSubStep = 0;
    h->iMode &= ~0x08u;
    h->iMove |= 0x80;
}

void TeamManeger::Hito_RandomSpotNear(int i, int a, float& x, float& y) {
    const Hito* h = GetHitoSlot(i);
    const int cx = h ? int(h->f_X) : MapLeft, cy = h ? int(h->f_Y) : MapTop;
    const int half = a / 2;
    int x0 = cx - half, x1 = cx + half;
    // A box that sticks out is shifted, not cut, so it keeps its width. With MapLeft 0, the unit
    // at 3 and a = 10, -2 to 8 becomes 0 to 10.
    if (x0 < MapLeft) x0 = MapLeft, x1 = MapLeft + a;
    if (x1 > MapRight - 2) x0 = MapRight - 2 - a, x1 = MapRight - 2;
    int y0 = cy - half, y1 = cy + half;
    if (y0 < MapTop) y0 = MapTop, y1 = MapTop + a;
    if (y1 > MapBottom - 2) y0 = MapBottom - 2 - a, y1 = MapBottom - 2;
    Hito_RandomSpotIn(x0, y0, x1, y1, i, x, y);
}

void TeamManeger::Hito_RandomSpotIn(int x0, int y0, int x1, int y1, int i, float& x, float& y) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const int left = x0 > MapLeft ? x0 : MapLeft;
    // The right and bottom limits stay two cells inside the map. A width or height of zero or less
    // pins the draw to the left or top edge.
    const int width = (x1 < MapRight - 2 ? x1 : MapRight - 2) - left;
    const int top = y0 > MapTop ? y0 : MapTop;
    const int height = (y1 < MapBottom - 2 ? y1 : MapBottom - 2) - top;
    const Hito* h = GetHito(i);
    // Draws are bounded; the last draw is kept when no free cell turned up.
    constexpr int MAX_DRAWS = 400;
    for (int n = 0; n < MAX_DRAWS; ++n) {
        x = float(left + (width > 0 ? RandN(width) : 0));
        y = float(top + (height > 0 ? RandN(height) : 0));
        if (!h) return;
        // Units with 0x10 skip the terrain test and need only a spot free of overlap. The others
        // test terrain from the row below y with one row less: size 2 checks 2 by 1.
        if (h->iHmFlag2 & 0x10) {
            if (Hito_FindOverlap(i, x, y) < 0) return;
            continue;
        }
        if (!IsAreaBlocked(int(x), int(y) + 1, h->iSize, h->iSize - 1) && Hito_FindOverlap(i, x, y + 1) < 0)
            return;
    }
}

int TeamManeger::Hito_SpreadMark(int i) {
    const Hito* h = GetHito(i);
    if (!h) return -1;
    for (int j = 0; j < HITO_MAX; ++j) {
        Hito* o = GetHito(j);
        if (!o || j == i || o->iMarkTime != 0 || o->iSize != 2) continue;
        // Contact is tested first, so a random number is drawn only for touching units. One call
        // marks at most one unit.
        if (ContactDir(int(h->f_X), int(h->f_Y), int(o->f_X), int(o->f_Y), h->iSize, o->iSize) >= 0 &&
            RandN(100) == 0) {
            o->iMarkTime = 128;
            return j;
        }
    }
    return -1;
}

int TeamManeger::Hito_RandomOfSide(int s) {
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = GetHito(i);
        // A result of -1 does not mean that the side is empty: a unit is taken only when its own
        // draw gives 0, and lower slots are asked first.
        if (h && h->iSide == s && RandN(20) == 0) return i;
    }
    return -1;
}

// Talk lists.

void TeamManeger::TalkList_CopyCommon(const char* const* list) {
    for (int i = 0; list && i < TALK_BUF_LINES && list[i]; ++i)
        TalkBuf_Common[i] = list[i];
}

void TeamManeger::TalkList_CopyMap(const char* const* list) {
    for (int i = 0; list && i < TALK_BUF_LINES && list[i]; ++i)
        TalkBuf_Map[i] = list[i];
}

void TeamManeger::Map_ResidentTalkSet(int map) {
    // The common lines go in first and the map's own list is laid over them, so a short list
    // leaves common lines behind it. Reversing the order would wipe out the map's lines.
    TalkList_CopyCommon(TalkList_Common);
    TalkList_CopyMap(TalkList_Common);
    if (map < 0 || map > 203) return;
    const MapResidentChoice c = MapResident_Choose(map);
    if (c.residents) Map_ResidentsSet(c.residents);
    if (c.talk) TalkList_CopyMap(c.talk);
}
